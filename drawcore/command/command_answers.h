// The answers of the dialogs that the command layer asks for through its upper hooks:
// the layer that opened the dialog hands its result back here, and the command goes on
// as it would have after the dialog with what it kept of the request.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawcmd {

// The element dialog asked for ended: changed when it rewrote the element,
// selectionEnds when the group dialog ended the selection.
void ElementDialogAnswered(bool changed, bool selectionEnds);
// The text block asked for was made or edited; false when refused or cancelled.
void TextBlockAnswered(bool done);
// The text block asked for in mode 1 was built again in the paste buffer (false: it
// could not be read).
void TextBlockRebuilt(bool built);
// The dictionary entry chosen for the text entry dialog.
void EntryFromDictionaryTaken(HWND dialog, const char* text);

}  // namespace drawcmd
