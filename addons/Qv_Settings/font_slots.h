// The working copy of the drawing's 8 font slots and their script names that the font
// slot box edits, the marks of the slots texts use, and the font choice of one slot.
#pragma once

#include <cstdint>

#include "drawing_settings_record.h"
#include "win32.h"

#define FONT_TABLE_SIZE 336
#define FONT_SCRIPTS_SIZE 256

FontSlot* WorkingFonts();
char (*WorkingFontScripts())[32];
// The marks of the slots that texts of the drawing use.
bool* FontUsageMarks();
// Marks the slots the drawing's texts and text blocks use (the marks cleared first).
void FontUsageMark();
// Runs "SetFontTypeDlgBox" over the working copy: 1 after OK, 0 after Cancel.
int32_t FontTypeBoxRun(HWND owner);
// The font chooser for slot k of the working copy, beside the remembered button: 1 when a
// face was chosen (its script name looked up), 0 when cancelled.
int32_t FontSlotChoose(HWND dialog, int k);
// The script name of a face and character set as the font enumeration of the main
// window's display context reports it (32 bytes, zero-filled first).
void FontScriptLookup(const char* face, uint8_t charSet, char* script32);
// Runs the font chooser on a face and character set; the chosen ones replace them.
int32_t FontChooserRun(HWND dialog, char* face40, uint8_t* charSet);
