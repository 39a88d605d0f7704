// One entry of the dictionary as its list holds it: the lookups below the text services
// walk the same list that the dictionary dialog edits.
#pragma once

#include <cstdint>

// A source text or a translation is at most 127 characters and its terminator.
#define TRANSLATE_TEXT_SIZE 128

#pragma pack(push, 1)
#define DICTIONARY_LANGUAGES 4
// One dictionary word and its translations; Flags are the marks of the dictionary
// check (bit 0 duplicate word, bits 1..4 missing translation in language 1..4).
struct [[gnu::packed]] DictionaryElem {
  uint8_t Flags;
  char Texts[1 + DICTIONARY_LANGUAGES][TRANSLATE_TEXT_SIZE];  // the word, then languages 1..4
};
static_assert(sizeof(DictionaryElem) == 641);
#pragma pack(pop)
