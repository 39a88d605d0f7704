// The columns of the translation list: one list state per dialog type, with and without
// the second target language, each keeping the user's widths in the list-column ini.
#include "translation_columns.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "text_internal.h"
#include "text.h"
#include "translation.h"

namespace drawtext {
namespace {

// Describes six translation lists, for three dialog types each with and without the second
// language, and hands out their columns and list descriptors. StateOf builds the fixed table on
// its first call and picks an entry by type and language count. TranslationListDescriptor copies
// that entry once into a lasting descriptor, while TranslationListColumnTitles later renames the
// translation columns of a live list by their position.
struct ListState {
  const char* name;
  int32_t titleId;
  std::vector<TranslationColumn> columns;
  // Runs parallel to columns: the same length and order, so a column added to one needs its width
  // in the other.
  std::vector<int32_t> widths;
};

using C = TranslationColumn;

// Index: type x 2 + (with B).
const ListState& StateOf(int32_t type, bool withB) {
  // These four open every list, and TranslationB comes directly after them.
  // TranslationListColumnTitles relies on it, addressing the translations as columns 3 and 4.
  static const std::vector<C> kHead = {C::Source, C::State, C::Replacement, C::TranslationA};
  auto columns = [](bool b, std::initializer_list<C> tail) {
    std::vector<C> out = kHead;
    if (b) out.push_back(C::TranslationB);
    out.insert(out.end(), tail);
    return out;
  };
  auto widths = [](bool b, std::initializer_list<int32_t> tail) {
    std::vector<int32_t> out = {226, 26, 226, 224};
    if (b) out.push_back(224);
    out.insert(out.end(), tail);
    return out;
  };
  static const ListState kStates[6] = {
      {"TextTranslate-1", 19101,
       columns(false, {C::Face, C::Script, C::Colour, C::Name, C::X, C::Y, C::Angle}),
       widths(false, {92, 72, 40, 120, 60, 60, 54})},
      {"TextTranslate-2", 19121,
       columns(true, {C::Face, C::Script, C::Colour, C::Name, C::X, C::Y, C::Angle}),
       widths(true, {92, 72, 40, 120, 60, 60, 54})},
      // The page-wide list keeps its field, page kind and designation columns hidden.
      {"TextTranslate-3", 19141,
       columns(false, {C::Face, C::Script, C::Colour, C::Name, C::Page, C::X, C::Y, C::Angle, C::Field, C::PageKind,
                       C::Designation}),
       widths(false, {92, 72, 40, 120, 60, 60, 60, 54, 0, 0, 0})},
      {"TextTranslate-4", 19161,
       columns(true, {C::Face, C::Script, C::Colour, C::Name, C::Page, C::X, C::Y, C::Angle, C::Field, C::PageKind,
                      C::Designation}),
       widths(true, {92, 72, 40, 120, 60, 60, 60, 54, 0, 0, 0})},
      {"TextTranslate-5", 20081,
       columns(false, {C::Face, C::Script, C::Colour, C::Name, C::Field, C::PageKind, C::Designation, C::Page, C::X,
                       C::Y, C::Angle}),
       widths(false, {92, 72, 40, 120, 60, 60, 60, 60, 60, 60, 54})},
      {"TextTranslate-6", 20101,
       columns(true, {C::Face, C::Script, C::Colour, C::Name, C::Field, C::PageKind, C::Designation, C::Page, C::X,
                      C::Y, C::Angle}),
       widths(true, {92, 72, 40, 120, 60, 60, 60, 60, 60, 60, 54})},
  };
  // Type 1 with the second language gives 1 * 2 + 1 = 3, "TextTranslate-4". A type outside 0 to 2
  // takes the nearest end.
  return kStates[std::clamp(type, 0, 2) * 2 + (withB ? 1 : 0)];
}

bool RightAligned(C c) {
  return c == C::Field || c == C::PageKind || c == C::Designation || c == C::Page || c == C::X || c == C::Y ||
         c == C::Angle;
}

// Indexed as the table in StateOf. They start zeroed, and an empty name marks one not yet filled.
ListControlDesc g_Descs[6];

}  // namespace

const std::vector<TranslationColumn>& TranslationColumns(int32_t type, bool withB) {
  return StateOf(type, withB).columns;
}

ListControlDesc* TranslationListDescriptor(int32_t type, bool withB) {
  const ListState& state = StateOf(type, withB);
  ListControlDesc& d = g_Descs[std::clamp(type, 0, 2) * 2 + (withB ? 1 : 0)];
  // Filled only once, so widths changed later in the descriptor are not overwritten by the
  // defaults. The longest list has 4 + 1 + 11 = 16 columns, which the descriptor's arrays must
  // hold.
  if (d.name[0] == 0) {
    std::snprintf(d.name, sizeof d.name, "%s", state.name);
    d.columnCount = static_cast<int32_t>(state.columns.size());
    d.titleId = state.titleId;
    d.controlId = 32015;
    for (int32_t c = 0; c < d.columnCount; ++c) {
      d.storedWidths[c] = d.currentWidths[c] = state.widths[static_cast<size_t>(c)];
      d.alignment[c] = RightAligned(state.columns[static_cast<size_t>(c)]) ? 1 : 0;
    }
  }
  // Reset at each request, since rows belong to one opening of the list while widths carry over.
  d.rowCount = 0;
  d.currentRow = -1;
  return &d;
}

void TranslationListColumnTitles(HWND list) {
  const TranslationSettings* t = Translation();
  const bool withB = t && (t->Mode & 0x8);
  const DictionaryState& d = drawdb::Dictionary();
  char host[64] = {};
  const char* table = static_cast<const char*>(drawbase::Host()->BaseTextTable);
  if (table) CopyText(host, sizeof host, table + 2990);
  for (int32_t k = 0; k < (withB ? 2 : 1); ++k) {
    const int32_t language = k == 0 ? (t ? t->LanguageA : 0) : (t ? t->LanguageB : 1);
    // A language outside the dictionary's range leaves that column's title as it was.
    if (language < 0 || language >= DICTIONARY_MAX_FOREIGN) continue;
    char title[256];
    // The precisions bound each dictionary field, so a long name is cut and cannot crowd out the
    // face and script after it.
    std::snprintf(title, sizeof title, "%i. %s: %.32s -(%.40s/%.32s)", k + 1, host, d.ForeignName[language],
                  d.ForeignFace[language], d.ForeignScript[language]);
    LVCOLUMNA column{};
    // Only the text is marked as valid, so the column keeps its width and alignment.
    column.mask = LVCF_TEXT;
    column.pszText = title;
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(3 + k), reinterpret_cast<LPARAM>(&column));
  }
}

}  // namespace drawtext
