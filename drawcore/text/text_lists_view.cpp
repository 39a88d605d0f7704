// The result lists of the search and replace dialogs: their columns and rows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "element_edit.h"
#include "text_internal.h"
#include "text_search.h"

namespace drawtext {
namespace {

// Builds the result list shared by the search and replace dialogs, from column layout down to
// single cells. Three flags (replace, page-wide, translation) pick one of eight static
// descriptors, and ColumnsOf turns the same flags into the column order. TextListColumns comes
// first: it creates the columns and remembers the descriptor that TextListColumnsSave stores
// later. TextListFill then inserts the rows and leaves their further cells to TextListRowCells,
// which must follow the ColumnsOf order. A row carries its entry index in lParam, through which
// TextListRowEntry and TextListEntryRow translate between the two.
void Cell(HWND list, int32_t row, int32_t column, const char* text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

constexpr int32_t kSearchTitles = 19060;   // text, face, font, colour, layer, X, Y, angle
constexpr int32_t kReplaceTitles = 19070;  // state, replacement
constexpr int32_t kPageTitles = 19072;     // type, page
constexpr int32_t kMarkTitle = 19068;      // translated mark

struct Column {
  int32_t title, width, right;
};

// One descriptor per list state: each keeps its own widths for the user, read from the
// ini the first time its dialog opens. Index: replace list 4, page-wide 2, translation 1.
ListControlDesc g_Lists[8];
// The descriptor in use by the open search (0) and replace (1) dialog, so that the widths are
// saved to the one the columns were created from, whatever the mode flags say by then.
ListControlDesc* g_Open[2] = {nullptr, nullptr};
const char* const kListNames[8] = {"TextSearch",  "TextSearch-Trans",   "TextSearch-A",  "TextSearch-A-Trans",
                                   "TextReplace", "TextReplace-T", "TextReplace-A", "TextReplace-AT"};

// The columns in the order the rows are painted, so the mark has its own column.
std::vector<Column> ColumnsOf(bool replace, bool page, bool translation) {
  // TextListRowCells counts its column index up in this same order, so a column added, moved or
  // dropped here needs the same change there. The mark and replacement of a replace list must stay
  // at 1 and 2, which ReplaceListClick tests by number.
  std::vector<Column> columns = {{kSearchTitles, 220, 0}};
  if (replace) columns.insert(columns.end(), {{kReplaceTitles, 26, 0}, {kReplaceTitles + 1, 220, 0}});
  if (translation) columns.push_back({kMarkTitle, 30, 0});
  columns.insert(columns.end(), {{kSearchTitles + 1, 92, 0}, {kSearchTitles + 2, 72, 0}, {kSearchTitles + 3, 40, 0},
                                 {kSearchTitles + 4, 110, 0}});
  if (page) columns.insert(columns.end(), {{kPageTitles, 60, 0}, {kPageTitles + 1, 60, 1}});
  columns.insert(columns.end(), {{kSearchTitles + 5, 70, 1}, {kSearchTitles + 6, 70, 1}, {kSearchTitles + 7, 54, 1}});
  return columns;
}

}  // namespace

const char* TextListStateName(bool replace, bool page, bool translation) {
  return kListNames[(replace ? 4 : 0) + (page ? 2 : 0) + (translation ? 1 : 0)];
}

ListControlDesc* TextListDescriptor(bool replace, bool page, bool translation) {
  const int32_t index = (replace ? 4 : 0) + (page ? 2 : 0) + (translation ? 1 : 0);
  ListControlDesc& d = g_Lists[index];
  // An empty name marks a descriptor not yet set up. Later calls skip this block and keep the
  // widths of the earlier dialog; the row count and current row below are reset on each call.
  if (d.name[0] == 0) {
    const std::vector<Column> columns = ColumnsOf(replace, page, translation);
    std::snprintf(d.name, sizeof d.name, "%s", kListNames[index]);
    d.columnCount = static_cast<int32_t>(std::min<size_t>(columns.size(), LIST_CONTROL_MAX_COLUMNS));
    d.controlId = kTextList;
    // The titles are not one run of strings; they are set column by column.
    d.titleId = 0;
    for (int32_t c = 0; c < d.columnCount; ++c) {
      d.storedWidths[c] = d.currentWidths[c] = columns[static_cast<size_t>(c)].width;
      d.alignment[c] = columns[static_cast<size_t>(c)].right;
    }
  }
  d.rowCount = 0;
  d.currentRow = -1;
  return &d;
}

void TextListColumns(HWND dialog, bool replace, ListControlDesc* d) {
  const bool page = TextServiceMode() == 1, translation = TranslationSwitchedOn();
  ListControlDesc* state = TextListDescriptor(replace, page, translation);
  HWND list = ListColumnsCreate(dialog, static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance), state,
                                LIST_COLUMNS_INI);
  g_Open[replace ? 1 : 0] = state;
  *d = *state;
  if (!list) return;
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  const std::vector<Column> columns = ColumnsOf(replace, page, translation);
  for (int32_t c = 0; c < state->columnCount; ++c) {
    char title[128] = {};
    drawbase::BaseStringLoad(columns[static_cast<size_t>(c)].title, title, sizeof title);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
}

void TextListColumnsSave(HWND dialog, bool replace) {
  ListControlDesc*& state = g_Open[replace ? 1 : 0];
  if (state) ListColumnWidthsSave(GetDlgItem(dialog, kTextList), state, LIST_COLUMNS_INI);
  state = nullptr;
}

// Writes the cells after the first; column 0 is the item text set at insertion. The mode is read
// again here, so it has to be the one the columns were created with.
void TextListRowCells(HWND list, int32_t row, const TextsElem& e, bool replace) {
  int32_t column = 1;
  if (replace) {
    static const char* const kStates[5] = {"", "!", "+", "*", "-"};
    Cell(list, row, column++, kStates[std::min<int>(e.ReplaceMark, 4)]);
    // States 1 to 3 show the new text, by putting it into a copy of the entry and formatting that
    // like the original; 0 and 4 show a dash. The temporary string lives until Cell returns, and
    // SendMessage is done with it by then.
    Cell(list, row, column++, e.ReplaceMark >= 1 && e.ReplaceMark <= 3 ? [&] {
      TextsElem shown = e;
      std::memcpy(shown.Text, e.NewText, sizeof shown.Text);
      return TextEntryCell(shown);
    }().c_str() : "-");
  }
  if (TranslationSwitchedOn()) Cell(list, row, column++, e.Kind == 5 ? "+" : "");
  const DrawingSettings& s = drawbase::Settings();
  const bool page = TextServiceMode() == 1;
  const int32_t slot = std::min<int>(e.FontSlot, 7);
  // Page names are cut at the field size with strnlen, so a name that fills its field without a
  // terminator is not read past its end.
  Cell(list, row, column++, page ? std::string(e.Name2, strnlen(e.Name2, sizeof e.Name2)).c_str()
                                 : s.Fonts[slot].Name);
  Cell(list, row, column++, page ? std::string(e.Name3, strnlen(e.Name3, sizeof e.Name3)).c_str()
                                 : drawbase::Host()->FontSlotScripts[slot]);
  char text[96];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(e.Color));
  Cell(list, row, column++, text);
  Cell(list, row, column++, page ? std::string(e.Name1, strnlen(e.Name1, sizeof e.Name1)).c_str()
                                 : std::string(s.Layers.Names[e.Layer % LAYER_COUNT], LAYER_NAME_SIZE).c_str());
  if (page) {
    static const int32_t kTypes[3] = {77, 78, 119};
    Cell(list, row, column++, e.Byte1 <= 2 ? drawbase::BaseString(kTypes[e.Byte1]) : "???");
    // With SortKey 4 and a pageBase of 1 the number shown is 5, padded to three places.
    std::snprintf(text, sizeof text, "%3i. %.6s", e.SortKey + TextCommand().pageBase, drawbase::BaseString(19179));
    Cell(list, row, column++, text);
  }
  // Metres get two decimals, other units one: 12.5 appears as 12.50 or 12.5. Page-wide entries
  // decide by their own unit text, the others by the drawing scale.
  const bool metre = page ? std::strncmp(e.Code, "m ", 2) == 0 : s.DrawingScale == 1000;
  const std::string unit = page ? std::string(e.Code, strnlen(e.Code, sizeof e.Code)) : "";
  std::snprintf(text, sizeof text, metre ? "%.2f %s" : "%.1f %s", e.Position[0], unit.c_str());
  Cell(list, row, column++, text);
  std::snprintf(text, sizeof text, metre ? "%.2f %s" : "%.1f %s", e.Position[1], unit.c_str());
  Cell(list, row, column++, text);
  std::snprintf(text, sizeof text, "%.1f\xB0", e.Angle);
  Cell(list, row, column++, text);
}

// Returns the entry index of the first row shown, or kNoTextEntry when there is none. Entries that
// cannot be read or that the filter rejects take no row.
int32_t TextListFill(HWND dialog, bool replace, bool (*shown)(const TextsElem&), int32_t* rows,
                     ListControlDesc* d) {
  HWND list = GetDlgItem(dialog, kTextList);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  int32_t row = 0, selected = kNoTextEntry;
  const int32_t count = GetTextsElemNumber();
  static TextsElem e;  // 8 kB: kept off the stack of the dialog procedure
  for (int32_t i = 0; i < count; ++i) {
    if (!TextEntryRead(i, &e) || !shown(e)) continue;
    const std::string cell = TextEntryCell(e);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(cell.c_str());
    // Row and entry differ as soon as something is filtered out: with entry 1 of 0, 1, 2 hidden,
    // row 1 holds entry 2.
    item.lParam = i;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    TextListRowCells(list, row, e, replace);
    if (row == 0) selected = i;
    ++row;
  }
  if (row == 0) {
    // The one row of an empty list says why it is empty.
    char text[128] = {};
    drawbase::BaseStringLoad(replace ? 19042 : 19049, text, sizeof text);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = text;
    // The message row is no entry, so it carries kNoTextEntry, is left out of rowCount, and the
    // list is disabled below.
    item.lParam = kNoTextEntry;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  } else {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, 0, FALSE);
  }
  d->rowCount = row;
  d->currentRow = row > 0 ? 0 : -1;
  EnableWindow(list, row > 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  if (rows) *rows = row;
  return selected;
}

int32_t TextListRowEntry(HWND list, int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return kNoTextEntry;
  return static_cast<int32_t>(item.lParam);
}

// The search starts before the first row and gives -1 for an entry that has no row, for instance
// one hidden by the filter.
int32_t TextListEntryRow(HWND list, int32_t entry) {
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = entry;
  return static_cast<int32_t>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

}  // namespace drawtext
