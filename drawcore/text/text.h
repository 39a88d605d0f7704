// What the text services offer each other inside the base beyond their exports. The
// exported faces are in include/ (dictionary.h, translation.h, text_block.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../database/dictionary_entries.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "win32.h"

namespace drawtext {

// The translation settings of the process (the dictionary state is drawdb::Dictionary()).
TranslationSettings* Translation();

// The dictionary's path: folder + name, or the default dictionary under the
// installation root when the name is empty (then true).
bool DictionaryPath(const char* name, const char* folder, char* out, size_t size);

// After a drawing's translation settings were read: the dictionary they name, read-only.
int32_t DictionaryReload();

// A base string by id with a number and a text put into it ("%i", "%s" in either
// order as the string has them).
void BaseStringFormat(int32_t id, char* out, size_t size, int32_t number, const char* text);

// Copies a zero-terminated text into a fixed field, cut to the field and terminated.
inline void CopyText(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (!text) return;
  size_t n = 0;
  while (n + 1 < size && text[n]) ++n;
  std::memcpy(field, text, n);
}

}  // namespace drawtext
