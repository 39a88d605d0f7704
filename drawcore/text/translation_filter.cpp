// The documentation translation's position filter over the cached filter words: the
// packed value, then its field, sub-kind, page-kind and group parts.
#include "translation_filter.h"

#include "text_internal.h"

namespace drawtext {
namespace {

enum Word { kPacked, kField, kSubKind, kKind, kGroup };

// Page-kind choices of the preview's tree that stand for a family of kinds.
bool KindMatches(int32_t k, int32_t kind) {
  if (k == 0 || k == kind + 1) return true;
  if (k == 12) return kind >= 1 && kind <= 4;
  if (k == 13 || k == 14) return kind == 5 || kind == 6;
  if (k == 15) return kind == 8;
  return false;
}

}  // namespace

bool TranslationFilterKeep(int32_t packed) {
  int32_t* w = TranslationFilterWords();
  if (packed == w[kPacked]) return false;
  w[kPacked] = packed;
  w[kField] = packed & 0xFF;
  w[kSubKind] = (packed >> 8) & 0xFF;
  w[kKind] = (packed >> 16) & 0x1F;
  w[kGroup] = (packed >> 21) & 0x7F;
  return true;
}

bool TranslationFilterPasses(const TranslateElem& e) {
  const int32_t* w = TranslationFilterWords();
  const int32_t p = w[kField], s = w[kSubKind], k = w[kKind], g = w[kGroup];
  const int32_t field = e.FieldIndex, kind = e.SortKey2, sub = e.SortKey3;
  // A group node of the tree: its sub-kind when it names one, else the texts of the group.
  if (p == 0 && k == 0 && g != 0) return s != 0 ? s == sub + 1 : g == e.Byte626;
  return (p == 0 || p == field + 1) && KindMatches(k, kind) && (s == 0 || s == sub + 1);
}

}  // namespace drawtext
