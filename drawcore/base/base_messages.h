// The base's texts, message boxes, message line and help topics, which every layer of
// the base speaks through. The texts come from the resource library when it has them, from the
// one table of default texts otherwise.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawbase {

// A base text by string id, kept per id so that the pointer stays valid for the caller.
const char* BaseString(int32_t id);
int BaseBox(HWND owner, const char* text, const char* caption, UINT flags);
// The box of string id 36 with a block tag ("M05 Undo").
void MemoryErrorBox(const char* tag);
// Text of the message line.
void MessageLineText(const char* text);
// A help topic of a help file of the "Help" folder ("ReveRozara" is the base's).
void HelpTopicShow(const char* helpName, int32_t topic);
// Puts the base resource library's icon of that name on an image button of a dialog.
void DialogButtonIconSet(HWND dialog, int id, const char* icon);

}  // namespace drawbase

namespace drawbase {

// A base string by id: the base resource library's text when it has one, else the
// default text of the code (empty when there is none either). Copied into the buffer,
// cut to size - 1 characters; returns the length.
int32_t BaseStringLoad(int32_t id, char* buffer, int32_t size);
// Loads the base text table from the string table (defaults without the library).
void* BaseTextTableLoad();

}  // namespace drawbase
