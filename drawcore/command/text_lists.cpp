// The lists of the text services: the texts of the search and replace, the texts of
// the dictionary translation and the dictionary itself with its saved twin. The
// workers of the text services fill, sort and walk them while their owner dialog
// waits; the stop word ends the long loops.

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "../database/dictionary_entries.h"
#include "list_append.h"
#include "packed_field.h"
#include "selection_lists.h"
#include "command.h"

namespace drawcmd {
namespace {

// Keeps three in-memory lists behind exported functions: found texts with their replacements,
// translation rows, and the dictionary, whose entries live in drawdb while its saved copy lives
// here. A list is filled by its add function, then read through a walk position that moves
// separately from the data, so sorting or removing changes which entry the position means. The
// translation lookup joins two of the lists by copying dictionary columns into the rows. Only the
// stop flag is atomic; the vectors have no lock here, so calls that touch the same list must not
// overlap.
constexpr UINT kProgressMessage = WM_USER + 2;

// Any nonzero value ends the exchange sorts and the full translation lookup at their next outer
// step. Nothing in this file sets it back to zero, so it must be cleared through
// TextServicesStopFlag before the next long run.
std::atomic<int32_t> g_StopFlag{0};

// A found text as the list keeps it: its texts at their own length, so that the
// 256,000 entries a search may collect take megabytes, not the gigabytes of as many
// fixed 8,336-byte records. The walk hands each one out in the record's layout.
struct FoundText {
  int32_t Address = 0;
  uint8_t Kind = 0;
  uint8_t Layer = 0;
  uint8_t FontSlot = 0;
  std::string Text;
  // Stays empty, with ReplaceMark at 0, until SetTextsElemText fills it during a walk.
  std::string NewText;
  // The fixed fields go out whole, at their full size, so a buffer passed to GetNextTextsElem for
  // this one needs 32 bytes, for Name2 40, for Name3 32 and for Code 3.
  char Name1[32] = {};
  uint8_t Byte1 = 0;
  char Name2[40] = {};
  char Name3[32] = {};
  uint8_t Byte2 = 0;
  // First key of SortTextsElemByPosition; the position only decides between entries where this is
  // equal.
  int16_t SortKey = 0;
  char Code[3] = {};
  double Position[2] = {};
  double Angle = 0;
  uint8_t Color = 0;
  uint8_t ReplaceMark = 0;
};
std::vector<FoundText> g_Texts;
// Index of the next entry to hand out. The entry handed out last is therefore at g_TextsWalk - 1,
// which SetTextsElemText relies on.
size_t g_TextsWalk = 0;

// At most the record's text field less its terminating zero.
std::string TextCut(const char* text, size_t length) {
  // The strnlen bound lets the source lack a terminating zero, as long as length bytes can be
  // read; a zero found earlier ends the text.
  if (!text) return {};
  return std::string(text, strnlen(text, std::min(length, sizeof(TextsElem::Text) - 1)));
}

// Out into a caller's text field of the record's size, zero-filled as the record was.
void TextOut(char* out, const std::string& text) {
  if (!out) return;
  // The buffer must have the full size of TextsElem::Text even for a short text, because all of it
  // is cleared. The copy stops one byte short, so the result stays zero-terminated.
  std::memset(out, 0, sizeof(TextsElem::Text));
  std::memcpy(out, text.data(), std::min(text.size(), sizeof(TextsElem::Text) - 1));
}

drawdb::WalkedList<TranslateElem> g_TranslationList;
std::vector<TranslateElem>& g_Translations = g_TranslationList.items;

// The dictionary's entries, which the lookups below the text services hold.
std::vector<DictionaryElem>& DictionaryWords() { return drawdb::DictionaryEntries().items; }
// Empty until the first DictionarySave, so a restore before any save empties the dictionary.
std::vector<DictionaryElem> g_DictionarySaved;

bool Stopped() { return g_StopFlag.load() != 0; }

// Copies a zero-terminated text into a field, cut to the field; null leaves it empty.
void CopyField(char* field, size_t size, const char* text) {
  // Clearing first supplies the terminating zero that strncpy leaves out when the text fills all
  // size - 1 bytes.
  std::memset(field, 0, size);
  if (text) std::strncpy(field, text, size - 1);
}

void CopyOut(char* out, size_t size, const char* field) {
  if (out) std::memcpy(out, field, size);
}

// Sets a walk position, kept within 0..count.
int32_t SetWalk(size_t* walk, size_t count, int32_t position) {
  *walk = position < 0 ? 0 : std::min(static_cast<size_t>(position), count);
  // The count is returned, not the position that was set. With 5 entries, position 9 becomes 5,
  // where the next read reports the end, and -3 becomes 0; both calls return 5.
  return static_cast<int32_t>(count);
}

// Reports in thousandths: entry 3 of 8 gives 375. The message is posted, so the worker does not
// wait for the dialog to handle it.
void Progress(HWND window, size_t done, size_t count) {
  if (window && count > 0)
    PostMessageA(window, kProgressMessage, static_cast<WPARAM>(done * 1000 / count), 0);
}

// Reorders a list by the natural order of one text field of its entries; stopped or
// short of memory it stays as it was.
template <class T>
void SortByTextField(std::vector<T>& list, size_t fieldOffset, int32_t width, int32_t direction,
                     HWND progress) {
  if (list.size() < 2) return;
  try {
    std::vector<int32_t> index(list.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int32_t>(i);
    // Points at the field inside the first entry; a stride of sizeof(T) then reaches the same
    // field in each following one. The list must not be resized while the sort reads through this
    // pointer.
    const char* keys = reinterpret_cast<const char*>(list.data()) + fieldOffset;
    if (NaturalSortIndexStrided(keys, sizeof(T), index.data(), static_cast<int32_t>(list.size()),
                                width, direction, progress) != 0)
      return;
    // The result is built aside and swapped in at the end, so running out of memory here leaves
    // the list untouched.
    std::vector<T> sorted;
    sorted.reserve(list.size());
    // Each index value is an old position: the order {2, 0, 1} turns A B C into C A B.
    for (int32_t i : index) sorted.push_back(list[static_cast<size_t>(i)]);
    list.swap(sorted);
  } catch (const std::bad_alloc&) {
    MessageBeep(MB_ICONWARNING);
  }
}

// For each entry every later one that should come first is exchanged with it.
// before(a, b) says whether a comes before b in ascending order.
template <class T, class Before>
void ExchangeSort(std::vector<T>& list, int32_t ascending, HWND progress, Before before) {
  // Works in place with count * (count - 1) / 2 comparisons, 499,500 for 1,000 entries. Entries
  // that compare equal may end up in a different order than before.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    // Checked once per outer step. A stop here keeps all entries: the places before i are final
    // and the rest are partly exchanged.
    if (Stopped()) return;
    Progress(progress, i, count);
    for (size_t j = i + 1; j < count; ++j) {
      // Descending order swaps the arguments instead of negating the result, so equal entries are
      // not exchanged in either direction.
      const bool first = ascending ? before(list[j], list[i]) : before(list[i], list[j]);
      if (first) std::swap(list[i], list[j]);
    }
  }
}

// Three-way comparison results folded into "a before b" chains.
template <class V>
int Order(V a, V b) {
  // Uses only the less-than operator, so a NaN coordinate counts as equal to everything and the
  // next key decides.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Scans the dictionary from the front and takes the first entry whose source text matches, so
// among duplicates the earliest wins.
void LookupOne(TranslateElem& e, int32_t columnA, int32_t columnB) {
  std::memset(e.ColumnA, 0, sizeof e.ColumnA);
  std::memset(e.ColumnB, 0, sizeof e.ColumnB);
  // The old result is wiped before the translate flag is tested, so an entry no longer marked for
  // translation also loses its columns and its found flag.
  e.Flags &= static_cast<uint8_t>(~TRANSLATE_FLAG_FOUND);
  if (!(e.Flags & TRANSLATE_FLAG_TRANSLATE)) return;
  // A text already changed by SetTranslateElemChange is looked up in place of the original one.
  const char* key = e.Translated[0] ? e.Translated : e.Text;
  for (const DictionaryElem& d : DictionaryWords()) {
    // The match is exact and case-sensitive over the whole text, not a prefix match.
    if (std::strncmp(d.Texts[0], key, TRANSLATE_TEXT_SIZE) != 0) continue;
    // Texts[0] is the source text and the languages follow it, so column 0 reads Texts[1]. A
    // column out of range stays empty, yet the entry still counts as found.
    if (columnA >= 0 && columnA < DICTIONARY_LANGUAGES)
      std::memcpy(e.ColumnA, d.Texts[1 + columnA], TRANSLATE_TEXT_SIZE);
    if (columnB >= 0 && columnB < DICTIONARY_LANGUAGES)
      std::memcpy(e.ColumnB, d.Texts[1 + columnB], TRANSLATE_TEXT_SIZE);
    e.Flags |= TRANSLATE_FLAG_FOUND;
    return;
  }
}

}  // namespace

std::atomic<int32_t>& TextServicesStopFlag() { return g_StopFlag; }

}  // namespace drawcmd

using namespace drawcmd;

// --- Text list ---------------------------------------------------------------------

TARVO_EXPORT void TextsElemListaAdd(int32_t address, uint8_t kind, uint8_t layer, uint8_t fontSlot,
                                    const char* text, int32_t textLength, const char* name1,
                                    uint8_t byte1, const char* name2, const char* name3,
                                    uint8_t byte2, int16_t sortKey, const char* code, double x,
                                    double y, double angle, uint8_t color) {
  // The text goes in first because it is the only field here that allocates; if that fails,
  // nothing has been added to the list.
  FoundText e;
  try {
    // A zero or negative length stores an empty text; the length is not worked out from the
    // terminating zero.
    e.Text = TextCut(text, textLength > 0 ? static_cast<size_t>(textLength) : 0);
  } catch (const std::bad_alloc&) {
    drawbase::MemoryErrorBox("M44 Texts");
    return;
  }
  e.Address = address;
  e.Kind = kind;
  e.Layer = layer;
  e.FontSlot = fontSlot;
  CopyField(e.Name1, sizeof e.Name1, name1);
  e.Byte1 = byte1;
  CopyField(e.Name2, sizeof e.Name2, name2);
  CopyField(e.Name3, sizeof e.Name3, name3);
  e.Byte2 = byte2;
  e.SortKey = sortKey;
  CopyField(e.Code, sizeof e.Code, code);
  e.Position[0] = x;
  e.Position[1] = y;
  e.Angle = angle;
  e.Color = color;
  ListAppend(g_Texts, e, "M44 Texts");
}

// Asking for the count also rewinds the walk, so calling this in the middle of a walk starts it
// over.
TARVO_EXPORT int32_t GetTextsElemNumber(void) {
  g_TextsWalk = 0;
  return static_cast<int32_t>(g_Texts.size());
}

TARVO_EXPORT int32_t SetNextTextsElem(int32_t position) {
  return SetWalk(&g_TextsWalk, g_Texts.size(), position);
}

// Hands out one entry and moves on; any output pointer may be null. At the end it fills the fields
// from kEnd, returns 0 and leaves the walk where it is, so SetTextsElemText still reaches the last
// entry.
TARVO_EXPORT int32_t GetNextTextsElem(int32_t* address, uint8_t* kind, uint8_t* layer,
                                      uint8_t* fontSlot, char* text, char* newText, char* name1,
                                      uint8_t* byte1, char* name2, char* name3, uint8_t* byte2,
                                      int16_t* sortKey, char* code, double* position, double* angle,
                                      uint8_t* color, uint8_t* replaceMark) {
  // The end record is zero and empty except for Layer, which is 1. It is built once, on the first
  // call.
  static const FoundText kEnd = [] {
    FoundText e;
    e.Layer = 1;
    return e;
  }();
  const bool found = g_TextsWalk < g_Texts.size();
  const FoundText& e = found ? g_Texts[g_TextsWalk] : kEnd;
  // The caller's fields may lie in a packed record: each value is copied by its bytes.
  if (address) PackedStore(address, e.Address);
  if (kind) PackedStore(kind, e.Kind);
  if (layer) PackedStore(layer, e.Layer);
  if (fontSlot) PackedStore(fontSlot, e.FontSlot);
  TextOut(text, e.Text);
  TextOut(newText, e.NewText);
  CopyOut(name1, sizeof e.Name1, e.Name1);
  if (byte1) PackedStore(byte1, e.Byte1);
  CopyOut(name2, sizeof e.Name2, e.Name2);
  CopyOut(name3, sizeof e.Name3, e.Name3);
  if (byte2) PackedStore(byte2, e.Byte2);
  if (sortKey) PackedStore(sortKey, e.SortKey);
  CopyOut(code, sizeof e.Code, e.Code);
  if (position) {
    PackedStore(position, e.Position[0]);
    PackedStore(position + 1, e.Position[1]);
  }
  if (angle) PackedStore(angle, e.Angle);
  if (color) PackedStore(color, e.Color);
  if (replaceMark) PackedStore(replaceMark, e.ReplaceMark);
  if (!found) return 0;
  ++g_TextsWalk;
  return 1;
}

// Changes the entry that GetNextTextsElem handed out last: with the walk at 3 this is entry 2.
// Before the first read there is no such entry and the call does nothing. A null text stores an
// empty replacement, and the mark is still set.
TARVO_EXPORT void SetTextsElemText(const char* text, uint8_t mark) {
  if (g_TextsWalk == 0 || g_TextsWalk > g_Texts.size()) return;
  FoundText& e = g_Texts[g_TextsWalk - 1];
  try {
    e.NewText = TextCut(text, sizeof(TextsElem::NewText));
  } catch (const std::bad_alloc&) {
    drawbase::MemoryErrorBox("M44 Texts");
    return;
  }
  // Set only after the text is stored, so a failed allocation leaves the old replacement and its
  // mark together.
  e.ReplaceMark = mark;
}

TARVO_EXPORT void TextsElemListaReset(void) {
  // Swapping with an empty vector gives the memory back, which clear would not do.
  std::vector<FoundText>().swap(g_Texts);
  g_TextsWalk = 0;
}

TARVO_EXPORT void SortTextsElemByText(HWND progress, int32_t direction) {
  if (g_Texts.size() < 2) return;
  try {
    // The keys are views into the entries' own strings, so g_Texts must stay as it is until the
    // index is sorted.
    std::vector<std::string_view> keys;
    keys.reserve(g_Texts.size());
    for (const FoundText& e : g_Texts) keys.emplace_back(e.Text);
    std::vector<int32_t> index(g_Texts.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int32_t>(i);
    if (NaturalSortIndexTexts(keys.data(), index.data(), static_cast<int32_t>(keys.size()),
                              direction ? 1 : -1, progress) != 0)
      return;
    std::vector<FoundText> sorted;
    sorted.reserve(g_Texts.size());
    // Entries are moved to avoid copying their strings. The space was reserved above, so no
    // allocation can fail once the first entry has been moved out of g_Texts.
    for (int32_t i : index) sorted.push_back(std::move(g_Texts[static_cast<size_t>(i)]));
    // The walk position is not adjusted: after a sort the same number means whichever entry now
    // stands there.
    g_Texts.swap(sorted);
  } catch (const std::bad_alloc&) {
    MessageBeep(MB_ICONWARNING);
  }
}

TARVO_EXPORT void SortTextsElemByPosition(HWND progress, int32_t ascending) {
  ExchangeSort(g_Texts, ascending, progress, [](const FoundText& a, const FoundText& b) {
    int r = Order<int16_t>(a.SortKey, b.SortKey);
    if (r == 0) r = Order<double>(a.Position[0], b.Position[0]);
    if (r == 0) r = Order<double>(a.Position[1], b.Position[1]);
    return r < 0;
  });
}

// --- Translation list --------------------------------------------------------------

TARVO_EXPORT void TranslateElemListaAdd(TranslateElem elem) {
  ListAppend(g_Translations, elem, "M45 Translate");
}

TARVO_EXPORT void TranslateElemListaReset(void) { g_TranslationList.Reset(); }

TARVO_EXPORT int32_t GetTranslateElemNumber(void) { return g_TranslationList.Number(); }

TARVO_EXPORT int32_t SetNextTranslateElem(int32_t position) {
  return SetWalk(&g_TranslationList.walk, g_Translations.size(), position);
}

TARVO_EXPORT int32_t GetNextTranslateElem(TranslateElem* out) {
  return g_TranslationList.Next(out);
}

// Writes to the entry at the walk position itself, not the one before it as SetTextsElemText does:
// after SetNextTranslateElem(4) this changes entry 4. At the end of the list it does nothing. All
// flags are replaced, the found flag included.
TARVO_EXPORT void SetTranslateElemChange(const char* text, uint8_t flags) {
  if (g_TranslationList.walk >= g_Translations.size()) return;
  TranslateElem& e = g_Translations[g_TranslationList.walk];
  CopyField(e.Translated, sizeof e.Translated, text);
  e.Flags = flags;
}

TARVO_EXPORT void TranslateElemLookup(HWND progress, int32_t index, int32_t columnA,
                                      int32_t columnB) {
  // An index from 1 up looks up that entry alone, and one past the end does nothing. Zero or a
  // negative index runs through the whole list, entry 0 included.
  if (index >= 1) {
    if (static_cast<size_t>(index) < g_Translations.size())
      LookupOne(g_Translations[static_cast<size_t>(index)], columnA, columnB);
    return;
  }
  const size_t count = g_Translations.size();
  for (size_t i = 0; i < count; ++i) {
    // Rows already done keep their new columns; the rest keep what they had before.
    if (Stopped()) return;
    Progress(progress, i, count);
    LookupOne(g_Translations[i], columnA, columnB);
  }
}

// Codes come in pairs per column, odd for direction 1 and even for -1: code 4 sorts by ColumnA
// with -1. Other codes leave the list as it is.
TARVO_EXPORT void SortTranslateElem(HWND progress, int32_t columnCode) {
  size_t field = 0;
  switch (columnCode) {
    case 1:
    case 2:
      field = offsetof(TranslateElem, Text);
      break;
    case 3:
    case 4:
      field = offsetof(TranslateElem, ColumnA);
      break;
    case 5:
    case 6:
      field = offsetof(TranslateElem, ColumnB);
      break;
    default:
      return;
  }
  SortByTextField(g_Translations, field, TRANSLATE_TEXT_SIZE, (columnCode & 1) ? 1 : -1, progress);
}

TARVO_EXPORT void SortTranslateElemByPlace(HWND progress, int32_t ascending) {
  if (g_Translations.size() < 2) return;
  ExchangeSort(g_Translations, ascending, progress,
               [](const TranslateElem& a, const TranslateElem& b) {
                 // The first key that differs decides; the position only orders entries that agree
                 // in all the keys before it.
                 int r = Order<uint16_t>(a.FieldIndex, b.FieldIndex);
                 if (r == 0) r = Order<uint8_t>(a.SortKey2, b.SortKey2);
                 if (r == 0) r = Order<uint8_t>(a.SortKey3, b.SortKey3);
                 if (r == 0) r = Order<int16_t>(a.PageNumber, b.PageNumber);
                 if (r == 0) r = Order<double>(a.Position[0], b.Position[0]);
                 if (r == 0) r = Order<double>(a.Position[1], b.Position[1]);
                 return r < 0;
               });
}

// --- Dictionary --------------------------------------------------------------------

TARVO_EXPORT void DictionaryElemListaAdd(DictionaryElem elem) {
  ListAppend(DictionaryWords(), elem, "M46 Dictionary");
}

TARVO_EXPORT void DictionaryElemListaReset(void) { drawdb::DictionaryEntries().Reset(); }

TARVO_EXPORT int32_t GetDictionaryElemNumber(void) { return drawdb::DictionaryEntries().Number(); }

TARVO_EXPORT int32_t GetNextDictionaryElem(DictionaryElem* out) {
  return drawdb::DictionaryEntries().Next(out);
}

// Reads by index without touching the walk. An index out of range zeroes the record and returns 0.
TARVO_EXPORT int32_t GetDictionaryElem(int32_t index, DictionaryElem* out) {
  if (index < 0 || static_cast<size_t>(index) >= DictionaryWords().size()) {
    if (out) std::memset(out, 0, sizeof *out);
    return 0;
  }
  if (out) *out = DictionaryWords()[static_cast<size_t>(index)];
  return 1;
}

// Replaces the source text only; the language columns stay. A null or empty text makes the entry
// one that DictionaryRemoveEmpty drops.
TARVO_EXPORT void SetDictionaryWord(int32_t index, const char* text) {
  if (index < 0 || static_cast<size_t>(index) >= DictionaryWords().size()) return;
  DictionaryElem& e = DictionaryWords()[static_cast<size_t>(index)];
  CopyField(e.Texts[0], sizeof e.Texts[0], text);
}

// The target is the index the entry has afterwards, and the others keep their order. A target at
// or past the count deletes the entry instead.
TARVO_EXPORT void DictionaryElemMove(int32_t from, int32_t to) {
  const size_t count = DictionaryWords().size();
  if (from < 0 || static_cast<size_t>(from) >= count || to < 0) return;
  const auto source = DictionaryWords().begin() + from;
  if (static_cast<size_t>(to) >= count) {
    DictionaryWords().erase(source);
  } else if (to < from) {
    // Moving up: from 3 to 1 turns A B C D E into A D B C E.
    std::rotate(DictionaryWords().begin() + to, source, source + 1);
  } else {
    // Moving down: from 1 to 3 turns A B C D E into A C D B E. The + 1 is there because rotate
    // takes an end one past the last entry.
    std::rotate(source, source + 1, DictionaryWords().begin() + to + 1);
  }
  drawdb::DictionaryEntries().KeepWalk();
}

TARVO_EXPORT void DictionaryRemoveEmpty(void) {
  // Only the source text is tested, so an entry with translations but no source goes too.
  std::erase_if(DictionaryWords(), [](const DictionaryElem& e) { return e.Texts[0][0] == 0; });
  drawdb::DictionaryEntries().KeepWalk();
}

TARVO_EXPORT void DictionarySave(void) {
  try {
    g_DictionarySaved = DictionaryWords();
  } catch (const std::bad_alloc&) {
    drawbase::MemoryErrorBox("M47 Dictionary Save");
  }
}

TARVO_EXPORT void DictionaryRestore(void) {
  try {
    // Copies rather than swaps, so the saved twin remains and can be restored again.
    DictionaryWords() = g_DictionarySaved;
  } catch (const std::bad_alloc&) {
    drawbase::MemoryErrorBox("M47 Dictionary Save");
  }
  drawdb::DictionaryEntries().walk = 0;
}

// Marks must hold one byte per dictionary entry and is both read and filled. Bit 0 stands for a
// repeated source text and bit k + 1 for an empty text in language k: mask 0x5 checks for repeats
// and for gaps in Texts[2]. Returns 1 if any entry's flags changed.
TARVO_EXPORT int32_t DictionaryCheckMarks(uint8_t mask, uint8_t* marks, int32_t languageCount) {
  if (!marks) return 0;
  const size_t count = DictionaryWords().size();
  auto complete = [&](size_t i) { return (marks[i] & mask) == mask; };
  const int32_t languages = std::min<int32_t>(languageCount, DICTIONARY_LANGUAGES);
  // A source text that an earlier entry holds: one pass with the texts seen so far, so a
  // dictionary of 32,000 entries is marked at once instead of in half a billion
  // comparisons.
  std::unordered_set<std::string_view> seen;
  for (size_t i = 0; i < count; ++i) {
    // An entry that comes in with all the asked bits set has nothing left to find. With mask 0
    // this holds for every entry, and the call returns 0.
    if (complete(i)) continue;
    const DictionaryElem& e = DictionaryWords()[i];
    if (mask & 0x1) {
      const std::string_view source(e.Texts[0], strnlen(e.Texts[0], TRANSLATE_TEXT_SIZE));
      // The insert fails only when the text is already in the set, so the first of several equal
      // texts stays unmarked. The views point into the entries, which do not move during this
      // loop.
      if (!seen.insert(source).second) marks[i] |= 0x1;
    }
    for (int32_t k = 0; k < languages; ++k) {
      const uint8_t bit = static_cast<uint8_t>(1u << (k + 1));
      if ((mask & bit) && e.Texts[1 + k][0] == 0) marks[i] |= bit;
    }
  }
  int32_t changed = 0;
  for (size_t i = 0; i < count; ++i) {
    DictionaryElem& e = DictionaryWords()[i];
    if ((e.Flags & mask) == (marks[i] & mask)) continue;
    // Only bits inside the mask are replaced: flags 0x09 with mask 0x03 and marks 0x02 become
    // 0x0A.
    e.Flags = static_cast<uint8_t>((e.Flags & ~mask) | (marks[i] & mask));
    changed = 1;
  }
  return changed;
}

TARVO_EXPORT void SortDictionary(HWND progress, int32_t columnCode) {
  if (columnCode < 1 || columnCode > 2 * (1 + DICTIONARY_LANGUAGES)) return;
  // Two codes per column, the source text first: codes 1 and 2 give column 0, code 5 gives column
  // 2. The odd code of a pair sorts with direction 1, the even one with -1.
  const int32_t column = (columnCode - 1) / 2;
  SortByTextField(DictionaryWords(), offsetof(DictionaryElem, Texts) + column * TRANSLATE_TEXT_SIZE,
                  TRANSLATE_TEXT_SIZE, (columnCode & 1) ? 1 : -1, progress);
}
