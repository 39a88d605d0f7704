// Designations after the prefix convention of IEC 81346 ('=' field, '+' place, '-'
// device, the characters being project settings): the prefix appenders, the designation
// of a mounting place and its rail, letter codes and the grid reference of a page
// position. The main window title and the module's boxes are in moduleentry/module_boxes.h.
#pragma once

#include <cstddef>

#include "win32.h"

namespace modulekit {

// Append the character of the project settings (or its stand-by when the byte is 0).
// The caller's text must have room for one more character.
void AppendFieldPrefix(char* text);
void AppendPlacePrefix(char* text);
void AppendDevicePrefix(char* text);
void AppendTerminalStripPrefix(char* text);
// Appends the field mark when the field prefix byte is not 0.
void AppendFieldMarkChar(char* text);

// Designation of place `place` (1-based) of the open field and its rail (0 none); out
// holds at least 40 characters.
void PlaceSignText(int prefix, int place, int rail, char* out);
// The field designation of the place's field, then its place designation; out holds at
// least 64 characters.
void PlaceFullSignText(int prefix, int place, int rail, char* out);
// 'A'-'Z', then two letters; 62 is '-' (or a blank in upper case). Returns the count of
// characters written.
int NumberToLetterCode(int number, int upper, char* out, size_t size);
// "%3i/  %2i  /  .  " with the column and row marks; out holds at least 17 bytes.
void PageGridRefFormat(int page, int column, int row, char* out);
// Whether the module's boxes are shown (otherwise they beep); on by default.
int& ModuleMessagesOn();

}  // namespace modulekit
