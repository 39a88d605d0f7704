// The dictionary lookups of single texts, made while texts are drawn, printed and
// exported: the first entry whose source text equals the text gives its translation.
#include "translation_lookup.h"

#include <algorithm>
#include <cstring>

#include "../base/context.h"
#include "dictionary_entries.h"

namespace {

int32_t Marked(char* out, int32_t* outLength, int32_t n, char marker) {
  std::memset(out, marker, static_cast<size_t>(n));
  if (outLength) *outLength = n;
  return 0;
}

}  // namespace

TARVO_EXPORT int32_t TranslateText(const char* text, int32_t length, char* out, int32_t* outLength,
                                   int32_t flags) {
  if (!out) return 0;
  std::memset(out, 0, TRANSLATE_TEXT_SIZE);
  const int32_t n = std::clamp<int32_t>(length, 0, TRANSLATE_TEXT_SIZE - 1);
  const TranslationSettings* t = drawbase::Host()->TranslationSettingsRecord;
  const DictionaryState& d = drawdb::Dictionary();
  if (!t || !t->On || !(d.Flags & DICTIONARY_LOADED)) return Marked(out, outLength, n, '-');
  const int32_t language = (flags & 1) ? t->LanguageA : t->LanguageB;
  if (language >= d.ForeignCount || language >= DICTIONARY_MAX_FOREIGN)
    return Marked(out, outLength, n, '!');
  // The text up to n characters is the key; the caller's own text stays whole.
  char key[TRANSLATE_TEXT_SIZE] = {};
  if (text) std::memcpy(key, text, strnlen(text, static_cast<size_t>(n)));
  drawdb::WalkedList<DictionaryElem>& entries = drawdb::DictionaryEntries();
  entries.Number();
  DictionaryElem e{};
  while (entries.Next(&e)) {
    if (std::strncmp(e.Texts[0], key, TRANSLATE_TEXT_SIZE) != 0) continue;
    const char* found = e.Texts[1 + language];
    const size_t size = strnlen(found, TRANSLATE_TEXT_SIZE - 1);
    if (size == 0) return Marked(out, outLength, n, '?');
    std::memcpy(out, found, size);
    if (outLength) *outLength = static_cast<int32_t>(size);
    return 1;
  }
  return Marked(out, outLength, n, '*');
}
