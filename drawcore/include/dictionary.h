// The translation dictionary: its languages (the dictionary state that the settings
// add-on compares and copies whole), the dictionary file (a dBASE III table, ".Dic")
// and the dictionary dialog that edits it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define DICTIONARY_MAX_FOREIGN 4
#define DICTIONARY_FIELD_SIZE 128

// Flags of the dictionary state.
#define DICTIONARY_LOADED 0x1u    // usable for translation
#define DICTIONARY_SAVED 0x2u     // saved at least once since the load
#define DICTIONARY_UNSAVED 0x4u   // cleared by a save
#define DICTIONARY_CHANGED 0x8u   // changed in the dictionary dialog

#pragma pack(push, 1)
struct DictionaryState {
  int32_t Flags;
  char SourceName[32];
  char SourceFace[40];
  uint8_t SourceCharSet;
  char SourceScript[32];
  int32_t ForeignCount;                                // 1 to 4
  char ForeignName[DICTIONARY_MAX_FOREIGN][32];
  char ForeignFace[DICTIONARY_MAX_FOREIGN][40];
  uint8_t ForeignCharSet[DICTIONARY_MAX_FOREIGN];
  char ForeignScript[DICTIONARY_MAX_FOREIGN][32];
  int32_t EntryCount;
};
#pragma pack(pop)
static_assert(sizeof(DictionaryState) == 537);
static_assert(offsetof(DictionaryState, SourceName) == 4);
static_assert(offsetof(DictionaryState, SourceFace) == 36);
static_assert(offsetof(DictionaryState, SourceCharSet) == 76);
static_assert(offsetof(DictionaryState, SourceScript) == 77);
static_assert(offsetof(DictionaryState, ForeignCount) == 109);
static_assert(offsetof(DictionaryState, ForeignName) == 113);
static_assert(offsetof(DictionaryState, ForeignFace) == 241);
static_assert(offsetof(DictionaryState, ForeignCharSet) == 401);
static_assert(offsetof(DictionaryState, ForeignScript) == 405);
static_assert(offsetof(DictionaryState, EntryCount) == 533);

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
