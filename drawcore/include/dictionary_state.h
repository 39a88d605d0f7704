// The languages of the loaded dictionary, which the settings add-on compares and copies
// whole and the lookups below the text services read.
#pragma once

#include <cstddef>
#include <cstdint>

#define DICTIONARY_MAX_FOREIGN 4
#define DICTIONARY_FIELD_SIZE 128

// Flags of the dictionary state.
#define DICTIONARY_LOADED 0x1u    // usable for translation
#define DICTIONARY_SAVED 0x2u     // saved at least once since the load
#define DICTIONARY_UNSAVED 0x4u   // cleared by a save
#define DICTIONARY_CHANGED 0x8u   // changed in the dictionary dialog

#pragma pack(push, 1)
struct [[gnu::packed]] DictionaryState {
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
