// The translation dictionary: its languages (the dictionary state that the settings
// add-on compares and copies whole), the dictionary file (a dBASE III table, ".Dic")
// and the dictionary dialog that edits it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dictionary_state.h"
#include "tarvo_export.h"
#include "win32.h"

// Loads folder + name (the default dictionary when the name is empty, and then the
// caller's name and folder are emptied). readOnly 0 keeps the file open for editing.
// 0 when read completely; 1 when missing (the defaults of a new dictionary are set) or
// not a dictionary (a message was shown).
TARVO_EXPORT int32_t LoadingDictionaryFile(HWND owner, char* name, char* folder, int32_t readOnly);
// Writes the whole dictionary into the file held open for editing; name and folder
// name it in messages. 0 saved; 1 not open for writing, or a write failed.
TARVO_EXPORT int32_t SaveingDictionaryFile(HWND owner, const char* name, const char* folder);
// Creates (or empties) a dictionary file for writing: 1 opened, 0 failed (message 200).
TARVO_EXPORT int32_t OpenDictionaryFile(HWND owner, const char* path);
TARVO_EXPORT void CloseDictionaryFile(void);
// 1 while the dictionary file is open for editing.
TARVO_EXPORT int32_t GetDictionaryFileEnabled(void);
// The dictionary state of the process (the record the host record publishes).
TARVO_EXPORT DictionaryState* DictionaryStateRecord(void);

// A dialog font with only these fields set (face at most 31 characters).
TARVO_EXPORT HFONT CreateHfontForDlg(int32_t width, int32_t height, int32_t weight, const char* face,
                                     int32_t charset);
// The dictionary dialog under a control of the owner: 0 cancelled or the dictionary
// cannot be opened, 3 changed and saved, else 1. With a text (128 bytes) it starts on
// that source text and hands back the current entry's source text on OK.
TARVO_EXPORT int32_t TranslationTable(HWND owner, int32_t controlId, char* text);
