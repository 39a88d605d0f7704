// The marker list editor: the field's marker kinds as an owner-drawn list in which the
// user adds, renames, reorders and deletes kinds, switches their outline, chooses their
// line and fill, loads and saves template files, sets the delete choices and starts a
// deletion; the row table with its placeholder, the repair of the list positions, the
// usage of the kinds on the pages, and the row drawing shared with the selection dialog.
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "dialog_place.h"
#include "fill_dialogs.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/previews.h"
#include "host_base_state.h"
#include "list_control.h"
#include "markers_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kList = 1651;
// Some ids serve two senders: kOutline, kLineButton and kFillButton are dialog controls and also
// items of PopupMenu, so one WM_COMMAND branch answers both. kName to kFillButton (32111 to 32114)
// must stay consecutive, because MarkerKindShow disables them as a range.
constexpr int32_t kUnmarked = 32101, kMarked = 32102, kName = 32111, kOutline = 32112, kLineButton = 32113,
                  kFillButton = 32114, kNames = 32115, kKindDelete = 32116;
constexpr int32_t kOnlyKindOff = 32121, kOnlyKindOn = 32122, kOnlyPageOff = 32123, kOnlyPageOn = 32124,
                  kAutomatic = 32125;
constexpr int32_t kTemplateSave = 1121, kTemplateLoad = 1122, kDeleteButton = 1615, kHelpButton = 2082;
constexpr int32_t kCurrentUsage = 32117, kOtherUsage = 32118;
constexpr int32_t kNameCombo = 102, kAddHistory = 2071, kRemoveHistory = 2072;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// Usage bits of each kind, filled by KindUsageCollect: 1 and 2 speak of the current page, 4 and 8
// of the other pages. UsageSquares draws the lower bit of a pair red and the higher one green; the
// delete functions test them through masks.
uint8_t g_Usage[MARKER_KINDS];
// Loaded by whichever list dialog opens and freed in ListDialogClose. It may be null, and the row
// drawing then leaves the mark out and starts the text at the cell's edge.
HBITMAP g_Select = nullptr;
// The list on which the shared functions act: the editor's own, or the selection dialog's while
// that one is open. Null means that just the tables are changed and nothing is redrawn.
HWND g_ListWindow = nullptr;
// The selected kind's name as it was when its row was chosen. NameTyped overwrites the name in the
// working copy at each keystroke, so this is the copy from which a duplicate is undone.
char g_OldName[MARKER_NAME_SIZE] = {};
bool g_AttributeOpen = false;

// Builds the descriptor for a list dialog. The section name differs between the two dialogs, so
// their column widths are kept apart in the user's list file, while both start from the same six
// widths.
ListControlDesc MakeRecord(const char* section) {
  ListControlDesc r{};
  std::snprintf(r.name, sizeof r.name, "%s", section);
  r.columnCount = 6;
  r.currentRow = -1;
  r.titleId = 20661;
  r.controlId = kList;
  const int32_t widths[6] = {118, 42, 100, 100, 52, 56};
  for (int i = 0; i < 6; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
  return r;
}
ListControlDesc g_EditorList = MakeRecord("MarkeredList");

MarkerState& Working() { return MarkerWorkingCopy(); }
MarkerRowTable& Rows() { return MarkerRows(); }
// Negative in the unmarked state, so the value must pass Marked() or a range check before it
// indexes Kinds.
int32_t Selected() { return Working().SelectedKind; }
bool Marked() { return Selected() >= 0 && Selected() < MARKER_KINDS; }

// The text comes from the string table; an empty result gives the fallback, so a menu item or cell
// keeps a readable text when the string is absent.
std::string ElText(int32_t id, const char* fallback) {
  char text[256] = {};
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

int32_t HighestPosition() {
  int32_t max = 0;
  for (const MarkerDefinition& d : Working().Kinds)
    if (d.Position > max) max = d.Position;
  return max;
}

void Beep() { MessageBeep(MB_OK); }

}  // namespace

uint8_t* KindUsageFlags() { return g_Usage; }

// Gives the first kind without a position the next free row, with outline on and default line and
// fill. The kind has no name yet, which is what makes it the placeholder row. With all kinds
// listed nothing is added.
void MarkerListAddNew(int32_t show) {
  if (Rows().count >= MARKER_KINDS) return;
  for (int32_t k = 0; k < MARKER_KINDS; ++k) {
    MarkerDefinition& d = Working().Kinds[k];
    if (d.Position != 0) continue;
    // Positions count from 1 and rows from 0, so the highest position is also the index of the
    // first free row. With positions 1 to 5 in use, max is 5, the new kind gets position 6 and
    // goes to row index 5. This relies on positions without gaps, which MarkerOrderRepair
    // provides.
    const int32_t max = HighestPosition();
    d.Position = static_cast<uint8_t>(max + 1);
    Rows().kind[max] = k;
    ++Rows().count;
    d.Flags = 1;
    d.Line = LineAttrib{0, 7, 5};
    d.Brush = BrushAttrib{0, 7, 0, 0};
    if (show && g_ListWindow) ListCtrlRowAppend(g_ListWindow, &g_EditorList, Rows().count - 1);
    return;
  }
}

// Rebuilds the row table from the positions in the working copy. A nonzero argument asks for the
// list as the editor shows it, with a trailing nameless row for a new kind; zero asks for the
// named kinds alone, as needed for checking, saving and the selection dialog.
void MarkerRowsBuildEditor(int32_t placeholder) {
  MarkerState& w = Working();
  Rows() = MarkerRowTable{};
  for (int32_t& k : Rows().kind) k = -1;
  // A nameless kind loses its position first. This removes the placeholder of the previous build,
  // so repeated calls do not pile up empty rows.
  for (MarkerDefinition& d : w.Kinds)
    if (d.Position != 0 && d.Name[0] == 0) d.Position = 0;
  // In the editor the unmarked state shows an empty list, so the table stays cleared. Without the
  // placeholder argument the rows are filled even when nothing is marked.
  if (placeholder) {
    if (w.SelectedKind < 0) return;
  } else if (w.SelectedKind >= 2 && w.SelectedKind < MARKER_KINDS && w.Kinds[w.SelectedKind].Name[0] == 0 &&
             w.Kinds[w.SelectedKind].Position == 0) {
    // The selected kind was the placeholder that has just lost its position, so the selection
    // steps down to the nearest lower kind with a name, or to kind 0. With kind 6 selected and
    // nameless, and kind 5 also nameless, kind 4 is taken if it has a name.
    int32_t k = w.SelectedKind;
    while (k > 0 && w.Kinds[k].Name[0] == 0) --k;
    w.SelectedKind = static_cast<int8_t>(k);
  }
  // Of two kinds with the same position the later one overwrites the earlier, and an unused
  // position leaves a -1 in the table. Either way count falls below what the positions promise,
  // which MarkerOrderNeedsRepair looks for.
  for (int32_t k = 0; k < MARKER_KINDS; ++k) {
    const int32_t p = w.Kinds[k].Position;
    if (p >= 1 && p <= MARKER_KINDS) Rows().kind[p - 1] = k;
  }
  for (int32_t r = 0; r < MARKER_KINDS; ++r)
    if (Rows().kind[r] >= 0) ++Rows().count;
  if (placeholder) MarkerListAddNew(1);
}

// The order is sound when the positions in use are exactly 1 to count. The test rebuilds the rows
// without a placeholder as a side effect, so an editor function that calls it must build the rows
// with the placeholder again before showing the list.
bool MarkerOrderNeedsRepair() {
  MarkerRowsBuildEditor(0);
  bool seen[MARKER_KINDS + 256] = {};
  for (const MarkerDefinition& d : Working().Kinds) {
    if (d.Position == 0) continue;
    if (seen[d.Position]) return true;
    seen[d.Position] = true;
  }
  // Without duplicates, a highest position above the row count means a gap or a position beyond
  // the table. Positions 1, 2 and 4 give three rows but a highest position of 4.
  return HighestPosition() > Rows().count;
}

// Repairs in two stages: duplicates are first pushed apart, then gaps are closed. The order
// matters, since pushing apart can raise positions past the count and the second stage brings them
// down again. The callers run MarkerOrderNeedsRepair before it, which clears nameless kinds and
// sets the row count that the second stage reads.
void MarkerOrderRepair() {
  MarkerState& w = Working();
  bool changed = false;
  for (int32_t i = 0; i < MARKER_KINDS; ++i) {
    const int32_t a = w.Kinds[i].Position;
    if (a == 0) continue;
    for (int32_t j = i + 1; j < MARKER_KINDS; ++j) {
      if (w.Kinds[j].Position != a) continue;
      // The first holder keeps the position and all others at or above it move up by one, so their
      // mutual order is kept. Positions 1, 2, 2, 3 become 1, 2, 3, 4. Position 255 stays put, as
      // one more would wrap the byte to 0 and drop the kind from the list.
      for (int32_t k = 0; k < MARKER_KINDS; ++k)
        if (k != i && w.Kinds[k].Position >= a && w.Kinds[k].Position < 255) ++w.Kinds[k].Position;
      changed = true;
    }
  }
  if (changed) MarkerRowsBuildEditor(0);
  // A pass lowers the highest position by one, and a position is 255 at most, so the 256 passes
  // are enough to finish; the guard merely bounds the loop.
  for (int guard = 0; guard < 256 && HighestPosition() > Rows().count; ++guard) {
    const int32_t max = HighestPosition();
    bool used[256] = {};
    for (const MarkerDefinition& d : w.Kinds) used[d.Position] = true;
    // The highest unused position below the maximum is closed first. For 1, 2, 5 that is 4, giving
    // 1, 2, 4; the next pass closes 3 and gives 1, 2, 3.
    int32_t free = max - 1;
    while (free > 0 && used[free]) --free;
    for (MarkerDefinition& d : w.Kinds)
      if (d.Position > free) --d.Position;
    MarkerRowsBuildEditor(0);
  }
}

// The current page is scanned afresh, while the other pages are read from their stored marker
// words. The current page's own stored word is skipped, so its usage cannot appear under the other
// pages.
void KindUsageCollect() {
  std::memset(g_Usage, 0, sizeof g_Usage);
  const auto add = [](uint32_t word, int shift) {
    // Kinds 0 and 1 have two bits each in the word, interleaved: bits 0 and 2 for kind 0, bits 1
    // and 3 for kind 1. From kind 2 on there is one bit, at k + 2. The word 0x15 from another page
    // (shift 2) thus gives kind 0 the flags 4 and 8, and kind 2 the flag 8.
    if (word & 1u) g_Usage[0] |= 1 << shift;
    if (word & 4u) g_Usage[0] |= 2 << shift;
    if (word & 2u) g_Usage[1] |= 1 << shift;
    if (word & 8u) g_Usage[1] |= 2 << shift;
    for (int32_t k = 2; k < MARKER_KINDS; ++k)
      if ((word >> (k + 2)) & 1u) g_Usage[k] |= 2 << shift;
  };
  add(static_cast<uint32_t>(PageMarkerFlagsScan(0)), 0);
  const int32_t current = MarkerCurrentPage();
  for (int32_t page = 1; page <= ELL_PAGE_MARKER_WORDS; ++page)
    if (page != current) add(static_cast<uint32_t>(EllRecord().PageMarkerWords[page - 1]), 2);
}

namespace {

// Makes the list window follow the row table, so Rows() must be built before the call. Selected
// row -1 stands for no selection, as in the unmarked state where no row carries the complemented
// kind.
void MarkerListFill(HWND list, ListControlDesc* record) {
  if (!list) return;
  int32_t selectedRow = -1;
  for (int32_t r = 0; r < Rows().count; ++r)
    if (Rows().kind[r] == Selected()) selectedRow = r;
  ListCtrlRowsReset(list, record, Rows().count, selectedRow);
  record->rowCount = Rows().count;
  ListCtrlSelectionShow(list, record);
}

void UsageSquares(HDC dc, const RECT& r, uint8_t bits, int shift) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  if (bits & (1 << shift)) {
    HBRUSH red = CreateSolidBrush(192);
    RECT s{cx - 12, cy - 5, cx - 2, cy + 5};
    FillRect(dc, &s, red);
    DeleteObject(red);
  }
  if (bits & (2 << shift)) {
    HBRUSH green = CreateSolidBrush(0xc000);
    RECT s{cx + 2, cy - 5, cx + 12, cy + 5};
    FillRect(dc, &s, green);
    DeleteObject(green);
  }
}

// Puts a small red square in the top right corner of the cell for a kind whose stored flag is set,
// the same flag that bars the kind from deletion.
void StoredMark(HDC dc, const RECT& r, int32_t kind) {
  if (kind < 0 || kind >= MARKER_KINDS || !(StoredKindFlags()[kind] & 1)) return;
  HBRUSH red = CreateSolidBrush(192);
  RECT s{r.right - 7, r.top + 1, r.right - 1, r.top + 7};
  FillRect(dc, &s, red);
  DeleteObject(red);
}

void FillBackground(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

// Draws one row for both list dialogs. The item data is a row number, turned into a kind through
// Rows(), so a row outside the current table is left undrawn. The cells are laid out from left to
// right, each starting where the previous one ended.
void MarkerListRowDraw(const DRAWITEMSTRUCT* item, HWND list) {
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  const int32_t r = static_cast<int32_t>(item->itemData);
  // This row number is no kind but a message line, drawn in red on grey across the full row and
  // therefore handled before the range check.
  if (r == LIST_MODULE_PLACEHOLDER_ROW) {
    FillBackground(dc, row, 0xc0c0c0);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    char text[128] = {};
    ElSysString(1659, text, sizeof text);
    DrawTextA(dc, text, -1, &row, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return;
  }
  if (r < 0 || r >= Rows().count) return;
  const int32_t k = Rows().kind[r];
  if (k < 0 || k >= MARKER_KINDS) return;
  const MarkerDefinition& d = Working().Kinds[k];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const bool placeholder = k >= 2 && d.Name[0] == 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  // The state colours have a fixed precedence: selection over focus over placeholder. COLORREF
  // holds blue in the high byte, so 0x7f0000 is a dark blue.
  if (selected) back = 0x7f0000, fore = RGB(255, 255, 255);
  else if (focused) back = 0x7f7f7f;
  else if (placeholder) back = 0xc4c4c4;
  FillBackground(dc, row, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  // The widths are asked from the list at each drawing, so the cells stay under their headers
  // after the user has dragged a column.
  int32_t widths[6] = {};
  for (int c = 0; c < 6; ++c)
    widths[c] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  RECT cell = row;
  cell.right = cell.left + widths[0];
  // Kinds 0 and 1 cannot be renamed, moved or deleted; the grey name cell sets them apart from the
  // user's kinds.
  if (k < 2) FillBackground(dc, cell, selected ? 0x7f7f7f : 0xe8e8e8);
  char text[160];
  if (placeholder) std::snprintf(text, sizeof text, "<%s>", ElText(254, "\xdaj jel\xf6l\xe9s").c_str());
  else std::snprintf(text, sizeof text, "%s", d.Name);
  RECT textCell = cell;
  textCell.left += 3;
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &textCell,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  const bool outline = (d.Flags & 1) != 0;
  cell.left = cell.right;
  cell.right = cell.left + widths[1];
  if (g_Select) {
    BITMAP bm{};
    GetObjectA(g_Select, sizeof bm, &bm);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, g_Select);
    // The bitmap is a strip of square pictures as wide as it is high; number 2 is used for outline
    // on and number 3 for off. With a height of 16 the copy starts at x = 32 or x = 48.
    const int side = bm.bmHeight;
    BitBlt(dc, cell.left + 2, (cell.top + cell.bottom - side) / 2, side, side, memory, (outline ? 2 : 3) * side, 0,
           SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    textCell = cell;
    textCell.left += side + 4;
  } else {
    textCell = cell;
    textCell.left += 3;
  }
  std::snprintf(text, sizeof text, "%s", ElText(outline ? 319 : 318, outline ? "Van" : "Nincs").c_str());
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &textCell,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  cell.left = cell.right;
  cell.right = cell.left + widths[2];
  if (outline) LineSampleDraw(dc, cell, d.Line, 2, 0);
  cell.left = cell.right;
  cell.right = cell.left + widths[3];
  RECT fill = cell;
  fill.left += 1, fill.top += 1, fill.right -= 1, fill.bottom -= 1;
  FillSampleDraw(dc, fill, d.Brush, 2, 0);
  if (outline) LineSampleDraw(dc, fill, d.Line, 3, -1);
  cell.left = cell.right;
  cell.right = cell.left + widths[4];
  UsageSquares(dc, cell, g_Usage[k], 0);
  cell.left = cell.right;
  cell.right = cell.left + widths[5];
  UsageSquares(dc, cell, g_Usage[k], 2);
  StoredMark(dc, cell, k);
  if (!selected && !focused) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0x7f7f7f);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, row.left, row.top, nullptr);
    LineTo(dc, row.right, row.top);
    MoveToEx(dc, row.left, row.bottom - 1, nullptr);
    LineTo(dc, row.right, row.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

namespace {

// OK is available just while the working copy differs from the live state, in the selected kind or
// in a listed, named kind. The placeholder has no name and is passed over, so its mere presence
// does not enable the button.
void MarkerDialogOkUpdate(HWND dialog) {
  const MarkerState& live = LiveMarkerState();
  bool differs = Working().SelectedKind != live.SelectedKind;
  for (int32_t k = 0; k < MARKER_KINDS && !differs; ++k) {
    const MarkerDefinition& d = Working().Kinds[k];
    if (d.Position != 0 && d.Name[0] != 0 && std::memcmp(&d, &live.Kinds[k], sizeof d) != 0) differs = true;
  }
  EnableWindow(GetDlgItem(dialog, IDOK), differs);
}

// Brings the controls beside the list in line with the selected kind. It has to run after each
// change of the selection or of the outline flag, since it also decides which controls can be
// used.
void MarkerKindShow(HWND dialog) {
  CheckRadioButton(dialog, kUnmarked, kMarked, Marked() ? kMarked : kUnmarked);
  if (!Marked()) {
    SetDlgItemTextA(dialog, kName, "<Jel\xf6letlen>");
    for (int32_t id = kName; id <= kFillButton; ++id) EnableWindow(GetDlgItem(dialog, id), FALSE);
    CheckDlgButton(dialog, kOutline, BST_UNCHECKED);
    SetDlgItemTextA(dialog, kOutline, ElText(318, "Nincs").c_str());
  } else {
    const MarkerDefinition& d = Working().Kinds[Selected()];
    // Setting the text raises EN_CHANGE and so runs NameTyped. That call finds the text equal to
    // the stored name, or empty for the placeholder, and returns without touching the kind.
    SetDlgItemTextA(dialog, kName, d.Name);
    EnableWindow(GetDlgItem(dialog, kName), Selected() >= 2);
    EnableWindow(GetDlgItem(dialog, kOutline), TRUE);
    EnableWindow(GetDlgItem(dialog, kFillButton), TRUE);
    const bool outline = (d.Flags & 1) != 0;
    CheckDlgButton(dialog, kOutline, outline ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, kOutline, ElText(outline ? 319 : 318, outline ? "Van" : "Nincs").c_str());
    // A line attribute has no visible effect without an outline, so its button follows the outline
    // flag.
    EnableWindow(GetDlgItem(dialog, kLineButton), outline);
  }
  InvalidateRect(GetDlgItem(dialog, kLineButton), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kFillButton), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kCurrentUsage), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kOtherUsage), nullptr, TRUE);
}

// The range check also covers the complemented selection of the unmarked state, which counts as
// unused.
bool Used(int32_t k, uint8_t mask) { return k >= 0 && k < MARKER_KINDS && (g_Usage[k] & mask) != 0; }

// Shows the delete choices and enables the delete button when they would find something. Needs
// g_Usage to be current, so the dialog calls KindUsageCollect first.
void MarkerDeleteOptionsShow(HWND dialog) {
  const MarkerDeleteChoice c = MarkerDeleteOptions(Selected());
  CheckRadioButton(dialog, kOnlyKindOff, kOnlyKindOn, c.onlyKind ? kOnlyKindOn : kOnlyKindOff);
  EnableWindow(GetDlgItem(dialog, kOnlyKindOn), Marked());
  CheckRadioButton(dialog, kOnlyPageOff, kOnlyPageOn, c.onlyPage ? kOnlyPageOn : kOnlyPageOff);
  EnableWindow(GetDlgItem(dialog, kOnlyPageOn), Marked());
  CheckDlgButton(dialog, kAutomatic, c.automatic ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kAutomatic),
               Selected() == 0 || Selected() == 1 || (!Markers().deleteMarker && Marked()));
  // Drawn elements bit 1 (this page) / 3 (other pages), automatic bit 0 / 2.
  const uint8_t drawn = c.onlyPage ? 0x2 : 0xa, automatic = c.onlyPage ? 0x1 : 0x5;
  // The masks narrow the usage to the chosen pages. A kind drawn just on another page has flag 8:
  // with the choice of this page alone the mask is 0x2 and the button stays off, with all pages it
  // is 0xa and the button is on.
  bool something = false;
  if (c.onlyKind) {
    something = Used(Selected(), drawn) || (c.automatic && Used(Selected(), automatic));
  } else {
    for (int32_t k = 0; k < MARKER_KINDS && !something; ++k)
      something = Used(k, drawn) || (c.automatic && Used(k, automatic));
  }
  EnableWindow(GetDlgItem(dialog, kDeleteButton), something);
}

void RowRedraw(int32_t kind) {
  if (!g_ListWindow) return;
  for (int32_t r = 0; r < Rows().count; ++r)
    if (Rows().kind[r] == kind) SendMessageA(g_ListWindow, LVM_REDRAWITEMS, static_cast<WPARAM>(r), r);
}

// The comparison is exact, upper and lower case being different. The kind given in except is left
// out so that a name does not collide with itself; -1 compares with all kinds.
bool NameTaken(const char* name, int32_t except) {
  for (int32_t k = 0; k < MARKER_KINDS; ++k)
    if (k != except && Working().Kinds[k].Name[0] && std::strcmp(Working().Kinds[k].Name, name) == 0) return true;
  return false;
}

void Message(HWND dialog, int32_t id, const char* text) { VolmarkBoxQuestion(dialog, ShellResources(), id, text, 16, 0); }

// Removes the selected kind from the working copy. The checks go from the general to the
// particular: nothing marked, a fixed kind, a kind stored or drawn on any page, and last the
// nameless placeholder.
void MarkerKindDelete(HWND dialog) {
  const int32_t k = Selected();
  if (!Marked()) return Beep();
  if (k < 2) return Message(dialog, 1652, nullptr);
  MarkerDefinition& d = Working().Kinds[k];
  // Mask 0xa covers elements drawn on this page and on the others. The message names the kind and
  // gives one of two explanations, the stored one going first when both reasons hold.
  if (StoredKindFlags()[k] & 1 || Used(k, 0xa)) {
    const bool stored = StoredKindFlags()[k] & 1;
    char first[256] = "%s";
    LoadStringA(ShellResources(), 1653, first, sizeof first);
    char text[512];
    std::snprintf(text, sizeof text, first, d.Name);
    std::string message = text;
    message.append(1, '\n').append(ElText(stored ? 1654 : 1656, ""));
    message.append(1, '\n').append(ElText(stored ? 1655 : 1657, ""));
    VolmarkBoxQuestion(dialog, nullptr, 0, message.c_str(), 16, 0);
    return;
  }
  if (d.Name[0] == 0) return Beep();
  // The position is read before the record is cleared, because the kinds behind it must move up to
  // close the gap. Deleting position 3 of 1 to 5 turns 4 and 5 into 3 and 4.
  const int32_t position = d.Position;
  std::memset(&d, 0, sizeof d);
  for (MarkerDefinition& other : Working().Kinds)
    if (other.Position >= position && other.Position > 0) --other.Position;
  // The selection goes to the named kind that moved into the freed position. If the last one was
  // deleted, just the placeholder may stand there, so the named kind with the highest position is
  // taken, and kind 0 if there is none.
  int32_t next = -1, highest = -1, max = 0;
  for (int32_t i = 0; i < MARKER_KINDS; ++i) {
    const MarkerDefinition& o = Working().Kinds[i];
    if (o.Position == position && o.Name[0]) next = i;
    if (o.Position > max && o.Name[0]) max = o.Position, highest = i;
  }
  Working().SelectedKind = static_cast<int8_t>(next >= 0 ? next : (highest >= 0 ? highest : 0));
  MarkerRowsBuildEditor(1);
  MarkerListFill(g_ListWindow, &g_EditorList);
  MarkerKindShow(dialog);
  MarkerDialogOkUpdate(dialog);
  MarkerDeleteOptionsShow(dialog);
}

// The name of the kind being left must be its own; a duplicate gets its old name back.
void NameLeave(HWND dialog) {
  if (!Marked()) return;
  MarkerDefinition& d = Working().Kinds[Selected()];
  if (d.Name[0] == 0 || !NameTaken(d.Name, Selected())) return;
  char text[160];
  std::snprintf(text, sizeof text, "Ez a jel\xf6l\xe9sn\xe9v: '%s' m\xe1r van!", d.Name);
  VolmarkBoxQuestion(dialog, nullptr, 0, text, 16, 0);
  // A kind that had no name when it was selected has nothing to go back to and gets a numbered
  // one: kind 4 becomes number 5, as the kinds count from 0.
  if (g_OldName[0]) std::snprintf(d.Name, sizeof d.Name, "%s", g_OldName);
  else std::snprintf(d.Name, sizeof d.Name, "<\xdaj %i.>", static_cast<int>(Selected() + 1));
}

// Answers the selection of another row. The row number is valid for the table from which the list
// was last filled.
void RowChanged(HWND dialog, int32_t row) {
  if (row < 0 || row >= Rows().count) return Beep();
  // Must come before the selection changes, because NameLeave checks the kind that is still
  // selected.
  NameLeave(dialog);
  Working().SelectedKind = static_cast<int8_t>(Rows().kind[row]);
  std::snprintf(g_OldName, sizeof g_OldName, "%s", Working().Kinds[Selected()].Name);
  MarkerKindShow(dialog);
  MarkerDialogOkUpdate(dialog);
  MarkerDeleteOptionsShow(dialog);
}

// Lets the user change the line or fill of the selected kind. The attribute dialogs work on the
// host's current setting, so the kind's value is lent to that setting for the call and the host's
// own value is put back afterwards, also after a cancelled dialog.
void AttributeEdit(HWND dialog, int32_t id) {
  if (!Marked()) return Beep();
  // One attribute dialog at a time: a second call while one is open would save the lent value as
  // if it were the host's own.
  if (g_AttributeOpen) return;
  g_AttributeOpen = true;
  SendDlgItemMessageA(dialog, id, BM_SETSTATE, TRUE, 0);
  BaseState& b = *HostBaseState(ShellHost());
  MarkerDefinition& d = Working().Kinds[Selected()];
  if (id == kLineButton) {
    const LineAttrib saved = b.LineAttribSetting;
    b.LineAttribSetting = d.Line;
    if (SetLineAttrib(dialog)) d.Line = b.LineAttribSetting;
    b.LineAttribSetting = saved;
  } else {
    const BrushAttrib saved = b.BrushAttribSetting;
    b.BrushAttribSetting = d.Brush;
    if (SetFilling(dialog)) d.Brush = b.BrushAttribSetting;
    b.BrushAttribSetting = saved;
  }
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
  RowRedraw(Selected());
  MarkerDialogOkUpdate(dialog);
  SendDlgItemMessageA(dialog, id, BM_SETSTATE, FALSE, 0);
  g_AttributeOpen = false;
}

void OutlineToggle(HWND dialog) {
  if (!Marked()) return Beep();
  // Bit 0 of the flags is the outline. The line attribute itself is kept, so switching the outline
  // back on brings the former line back.
  Working().Kinds[Selected()].Flags ^= 1;
  MarkerKindShow(dialog);
  RowRedraw(Selected());
  MarkerDialogOkUpdate(dialog);
}

// Runs at each change of the name box and writes the text straight into the working copy, so the
// list row follows the typing. Duplicates are not refused here, since a longer name may pass
// through an existing one; NameLostFocus and NameLeave check the finished name.
void NameTyped(HWND dialog) {
  if (!Marked() || Selected() < 2) return;
  char text[MARKER_NAME_SIZE] = {};
  GetDlgItemTextA(dialog, kName, text, sizeof text);
  MarkerDefinition& d = Working().Kinds[Selected()];
  // An emptied box does not clear the name, as a nameless kind would count as the placeholder and
  // lose its row at the next build.
  if (text[0] == 0 || std::strcmp(text, d.Name) == 0) return;
  // The first character turns the placeholder into a real kind, so a new placeholder is appended
  // behind it, unless all kinds are in use.
  if (d.Name[0] == 0) MarkerListAddNew(1);
  std::snprintf(d.Name, sizeof d.Name, "%s", text);
  RowRedraw(Selected());
  MarkerDialogOkUpdate(dialog);
}

// Checks the finished name when the box loses the focus. The comparison is with the name at
// selection time, because the working copy already holds the typed text.
void NameLostFocus(HWND dialog) {
  if (!Marked()) return;
  char text[MARKER_NAME_SIZE] = {};
  GetDlgItemTextA(dialog, kName, text, sizeof text);
  if (text[0] == 0) return Beep();
  if (std::strcmp(text, g_OldName) == 0) return;
  if (Selected() < 2) return Beep();
  MarkerDefinition& d = Working().Kinds[Selected()];
  if (NameTaken(text, Selected())) {
    Message(dialog, 1638, text);
    std::snprintf(d.Name, sizeof d.Name, "%s", g_OldName);
    SetDlgItemTextA(dialog, kName, g_OldName);
  } else {
    std::snprintf(d.Name, sizeof d.Name, "%s", text);
  }
  RowRedraw(Selected());
  MarkerDialogOkUpdate(dialog);
}

// Set when the list reports the start of a drag and cleared at button release; without it the
// dialog ignores mouse moves and releases.
bool g_Dragging = false;

int32_t RowOf(int32_t kind) {
  for (int32_t r = 0; r < Rows().count; ++r)
    if (Rows().kind[r] == kind) return r;
  return -1;
}

// A kind may leave the list when it is 2-29, has a name, and is neither stored nor
// drawn on a page.
bool KindDeletable(int32_t k) {
  return k >= 2 && k < MARKER_KINDS && Working().Kinds[k].Name[0] != 0 && !(StoredKindFlags()[k] & 1) && !Used(k, 0xa);
}

// The end of a row drag: the selected kind moves to the target row; the rows from the
// third on are numbered anew.
void MarkerRowMove(HWND dialog, int32_t t) {
  if (t >= Rows().count) return Beep();
  const int32_t i = RowOf(Selected());
  if (t == i) return;
  // Kinds 0 and 1 and the placeholder cannot be moved. The unmarked state ends here too, its
  // negative value being below 2, before it could index Kinds.
  if (Selected() < 2 || (Selected() < MARKER_KINDS && Working().Kinds[Selected()].Name[0] == 0) || i < 2) return Beep();
  // The first two rows belong to the fixed kinds, so a drop on them counts as a drop on the third
  // row.
  if (t < 2) t = 2;
  if (t == i || i >= Rows().count) return;
  const int32_t kind = Rows().kind[i];
  // The rows between source and target shift by one towards the freed place, and the moved kind
  // fills the target. With kinds 0, 1, 5, 6, 7 and a drag from row index 4 to 2, the order becomes
  // 0, 1, 7, 5, 6, and kind 7 gets position 3.
  if (t < i) {
    for (int32_t r = i; r > t; --r) Rows().kind[r] = Rows().kind[r - 1];
  } else {
    for (int32_t r = i; r < t; ++r) Rows().kind[r] = Rows().kind[r + 1];
  }
  Rows().kind[t] = kind;
  for (int32_t r = 2; r < Rows().count; ++r)
    if (Rows().kind[r] >= 0) Working().Kinds[Rows().kind[r]].Position = static_cast<uint8_t>(r + 1);
  MarkerListFill(g_ListWindow, &g_EditorList);
  MarkerDialogOkUpdate(dialog);
}

// Compares what is seen on the drawing and leaves out name and position, so a kind that merely
// stands elsewhere in the template is not taken as changed.
bool LooksDiffer(const MarkerDefinition& a, const MarkerDefinition& b) {
  return a.Flags != b.Flags || std::memcmp(&a.Line, &b.Line, sizeof a.Line) != 0 ||
         std::memcmp(&a.Brush, &b.Brush, sizeof a.Brush) != 0;
}

}  // namespace

// Merges a template into the working copy in three steps: the fixed kinds by number, the listed
// kinds by name, then the template's remaining kinds as new ones. Kinds that the template does not
// know stay as they are, and the live state is untouched until the dialog is confirmed.
void MarkerTemplateMerge(HWND dialog) {
  MarkerState from{};
  uint8_t flags[MARKER_KINDS];
  // The stored-kind flags belong to the field, not to the template. They are kept aside across the
  // loading and put back, since deletion depends on them.
  std::memcpy(flags, StoredKindFlags(), sizeof flags);
  MarkerStateDefaults(&from);
  std::memcpy(StoredKindFlags(), flags, sizeof flags);
  MarkerState& w = Working();
  for (int32_t k = 0; k < 2; ++k)
    if (LooksDiffer(from.Kinds[k], w.Kinds[k])) w.Kinds[k] = from.Kinds[k];
  bool used[MARKER_KINDS] = {};
  for (int32_t r = 2; r < Rows().count; ++r) {
    const int32_t k = Rows().kind[r];
    if (k < 0 || w.Kinds[k].Name[0] == 0) continue;
    for (int32_t t = 2; t < MARKER_KINDS; ++t) {
      const MarkerDefinition& td = from.Kinds[t];
      if (used[t] || td.Position == 0 || std::strcmp(td.Name, w.Kinds[k].Name) != 0) continue;
      if (LooksDiffer(td, w.Kinds[k])) {
        // The kind takes the template's look but keeps its place in the user's own order; copying
        // the template's position could create a duplicate.
        const uint8_t position = w.Kinds[k].Position;
        w.Kinds[k] = td;
        w.Kinds[k].Position = position;
      }
      used[t] = true;
    }
  }
  for (int32_t t = 2; t < MARKER_KINDS; ++t) {
    const MarkerDefinition& td = from.Kinds[t];
    if (used[t] || td.Position == 0 || td.Name[0] == 0 || NameTaken(td.Name, -1)) continue;
    const int32_t last = Rows().count - 1;
    // A new kind is written into the placeholder, expected in the last row, and inherits its
    // position. The rebuild at the end of the pass appends a fresh placeholder for the next one,
    // until no free kind is left.
    const int32_t k = last >= 0 ? Rows().kind[last] : -1;
    if (k < 2 || w.Kinds[k].Name[0] != 0) break;  // no placeholder: 30 kinds in use
    const uint8_t position = w.Kinds[k].Position;
    w.Kinds[k] = td;
    w.Kinds[k].Position = position;
    MarkerRowsBuildEditor(1);
  }
  MarkerListFill(g_ListWindow, &g_EditorList);
  ListCtrlRedrawVisible(g_ListWindow);
  MarkerDialogOkUpdate(dialog);
}

namespace {

// The name box with its history of names. It has no result of its own: typed or chosen text goes
// at once into the editor's name box, whose EN_CHANGE runs NameTyped. Cancel therefore closes the
// box without taking the name back.
INT_PTR CALLBACK MarkerNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND editor = reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, DWLP_USER));
  // The name box opens under the selected row every time: its place is not kept.
  INT_PTR framed = FALSE;
  if (MarkerDialogFrameMessage(dialog, message, wParam, -1, 104, &framed)) return framed;
  switch (message) {
    case WM_INITDIALOG: {
      // The editor's window arrives as the dialog parameter and is kept for the later messages;
      // messages before this one find null there.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      RECT row{};
      int32_t r = -1;
      for (int32_t i = 0; i < Rows().count; ++i)
        if (Rows().kind[i] == Selected()) r = i;
      if (g_ListWindow && r >= 0) {
        // LVM_GETITEMRECT reads the wanted part of the item from the left member before it
        // overwrites the rectangle.
        row.left = LVIR_BOUNDS;
        SendMessageA(g_ListWindow, LVM_GETITEMRECT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&row));
        POINT p{row.left - GetSystemMetrics(SM_CXDLGFRAME), row.bottom};
        ClientToScreen(g_ListWindow, &p);
        SetWindowPos(dialog, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      }
      SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, MARKER_NAME_SIZE - 1, 0);
      ComboTextHistoryLoad(dialog, kNameCombo, "Names", "Marker.ini");
      SetDlgItemTextA(dialog, kNameCombo, Marked() ? Working().Kinds[Selected()].Name : "");
      EnableWindow(GetDlgItem(dialog, kNameCombo), Selected() >= 2);
      return TRUE;
    }
    case WM_COMMAND: {
      int32_t changed = 0;
      switch (LOWORD(wParam)) {
        case kNameCombo:
          // Both typing and choosing from the list must reach the editor. At CBN_SELCHANGE the
          // edit part still shows the former text, so the chosen entry is read from the list
          // instead.
          if (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELCHANGE) {
            char text[MARKER_NAME_SIZE] = {};
            const HWND combo = GetDlgItem(dialog, kNameCombo);
            const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
            if (HIWORD(wParam) == CBN_SELCHANGE && at != CB_ERR)
              SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
            else
              GetWindowTextA(combo, text, sizeof text);
            if (editor) SetDlgItemTextA(editor, kName, text);
          }
          return TRUE;
        case kAddHistory:
          ComboTextHistoryAdd(dialog, kNameCombo, "Names", "Marker.ini", MARKER_NAME_SIZE - 1, &changed);
          return TRUE;
        case kRemoveHistory:
          ComboTextHistoryStore(dialog, kNameCombo, "Names", "Marker.ini", MARKER_NAME_SIZE - 1, &changed);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// Builds the context menu for the selected row. The part of an item's text after the tab names the
// column and the mouse action that do the same. The chosen item comes back to the dialog as
// WM_COMMAND and runs the same functions as the buttons.
void PopupMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  const std::string column = ElText(1639, "oszlop"), mouse = ElText(1640, "Dupla") + " ";
  char host208[64] = "Eg\xe9r", host209[64] = "Del";
  if (ShellHost() && ShellHost()->BaseResourceInstance) {
    LoadStringA(ShellHost()->BaseResourceInstance, 208, host208, sizeof host208);
    LoadStringA(ShellHost()->BaseResourceInstance, 209, host209, sizeof host209);
  }
  const bool outline = Marked() && (Working().Kinds[Selected()].Flags & 1);
  std::string rename = ElText(1641, "Jel\xf6l\xe9s elnevez\xe9s m\xf3" "dos\xedt\xe1sa") + "\t'" + ElText(1640, "Jel\xf6l\xe9s") +
                       "' " + column + " /" + host208;
  std::string toggle = ElText(1642, "K\xf6rvonal megjelen\xedt\xe9s") + " " +
                       ElText(outline ? 1644 : 1643, outline ? "KI" : "BE") + " " + ElText(1645, "kapcsol\xe1sa") +
                       "\t'" + ElText(1646, "Van vonal") + "' " + column + " /" + host208;
  std::string line = ElText(1647, "Vonal jelleg megv\xe1ltoztat\xe1sa") + "\t'" + ElText(1648, "Vonal") + "' " + column +
                     " /" + host208;
  std::string fill = ElText(1649, "Kit\xf6lt\xe9s jelleg megv\xe1ltoztat\xe1sa") + "\t'" + ElText(1650, "Kit\xf6lt\xe9s") +
                     "' " + column + " /" + host208;
  std::string remove = ElText(1651, "Jel\xf6l\xe9s t\xf6rl\xe9se a list\xe1r\xf3l") + "\t/Delete, " + host209;
  AppendMenuA(menu, MF_STRING | (Selected() < 2 ? MF_GRAYED : 0), kNames, rename.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, kOutline, toggle.c_str());
  AppendMenuA(menu, MF_STRING | (!Marked() || !outline ? MF_GRAYED : 0), kLineButton, line.c_str());
  AppendMenuA(menu, MF_STRING, kFillButton, fill.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, kKindDelete, remove.c_str());
  POINT p{};
  GetCursorPos(&p);
  TrackPopupMenu(menu, TPM_LEFTALIGN, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// The column decides what is edited: name, outline, line or fill. The two usage columns have no
// action, and nothing happens where the host does not allow editing.
void DoubleClick(HWND dialog, const NMITEMACTIVATE* n) {
  if (!ShellHost() || !ShellHost()->EditAllowed) return;
  switch (n->iSubItem) {
    case 0:
      if (Selected() < 2) return Beep();
      SetFocus(GetDlgItem(dialog, kName));
      SendDlgItemMessageA(dialog, kName, EM_SETSEL, 0, -1);
      return;
    case 1:
      return OutlineToggle(dialog);
    case 2:
      if (!Marked() || !(Working().Kinds[Selected()].Flags & 1)) return Beep();
      return AttributeEdit(dialog, kLineButton);
    case 3:
      return AttributeEdit(dialog, kFillButton);
  }
}

// The unmarked state keeps the selected kind complemented, so switching back finds it.
void MarkedFlip(bool marked) {
  // The check also rebuilds the rows without the placeholder, which moves the selection off a
  // nameless kind, so the kind remembered in complemented form is a real one.
  if (MarkerOrderNeedsRepair()) MarkerOrderRepair();
  MarkerState& w = Working();
  // The complement is used because it is negative for kind 0 too: 0 becomes -1 and 3 becomes -4,
  // and a second complement gives the kind back. The sign tests make a repeated click on the same
  // radio button harmless to the value.
  if (!marked && w.SelectedKind >= 0) w.SelectedKind = static_cast<int8_t>(~w.SelectedKind);
  if (marked && w.SelectedKind < 0) w.SelectedKind = static_cast<int8_t>(~w.SelectedKind);
}

// A broken kind order found on opening is told and repaired; the repair cannot be taken
// back, so Cancel goes.
void OpenRepair(HWND dialog) {
  if (!MarkerOrderNeedsRepair()) return;
  Message(dialog, 1637, nullptr);
  MarkerOrderRepair();
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
}

// The list dialogs' common messages: the column reset item of the system menu and the
// row height. True when the message was handled; its result is in *result.
bool ListLayoutMessage(UINT message, WPARAM wParam, LPARAM lParam, HWND listWindow, INT_PTR* result) {
  if (message == WM_SYSCOMMAND) {
    *result = FALSE;
    // Other system commands, such as moving or closing, also count as handled here, but with the
    // result FALSE, which leaves them to the dialog manager's default handling.
    if (wParam != 1006) return true;
    const int32_t widths[6] = {118, 42, 100, 100, 52, 56};
    ListCtrlColumnWidthsSet(listWindow, widths, 6);
    *result = TRUE;
    return true;
  }
  if (message == WM_MEASUREITEM) {
    MEASUREITEMSTRUCT* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // The list is known by its id and not by its window, as this message can arrive while the
    // dialog is being created, before WM_INITDIALOG has stored the handle.
    if (m->CtlID == kList) m->itemHeight = 36;
    *result = TRUE;
    return true;
  }
  return false;
}

// The list also reports lost selections and focus changes. Reacting just to the step from
// unselected to selected gives one row change per click.
bool NewlySelected(LPARAM lParam) {
  const NMLISTVIEW* v = reinterpret_cast<const NMLISTVIEW*>(lParam);
  return (v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED);
}

// A list dialog going away keeps its column widths and frees the selection mark.
void ListDialogClose(HWND* listWindow, ListControlDesc* list) {
  ListCtrlColumnWidthsSave(listWindow, list, kUserList);
  if (g_Select) DeleteObject(g_Select);
  g_Select = nullptr;
}

void MarkedSwitch(HWND dialog, bool marked) {
  // The flip comes first because everything after it depends on the sign of the selection: the
  // rows come out empty when unmarked, and the controls and delete choices follow.
  MarkedFlip(marked);
  MarkerRowsBuildEditor(1);
  MarkerKindShow(dialog);
  MarkerListFill(g_ListWindow, &g_EditorList);
  MarkerDialogOkUpdate(dialog);
  MarkerDeleteOptionsShow(dialog);
}

// Takes the working copy over as the live state and closes the dialog. Result 1 comes from OK and
// 2 from a started deletion, so the caller can tell them apart; Cancel gives 0.
void Confirm(HWND dialog, int32_t result) {
  if (MarkerOrderNeedsRepair()) MarkerOrderRepair();
  // Drops the placeholder and moves the selection off it, so that neither an unnamed kind with a
  // position nor a selection of it reaches the live state.
  MarkerRowsBuildEditor(0);
  LiveMarkerState() = Working();
  if (result == 1) MarkeredDisabledVOLMARKToolBar(0, 0);
  EndDialog(dialog, result);
}

// Draws the usage box beside the list for the selected kind: shift 0 for the current page, shift 2
// for the others. The stored mark appears with the other pages, as in the list's last column.
void UsageDraw(const DRAWITEMSTRUCT* item, int shift) {
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (!Marked()) return;
  UsageSquares(item->hDC, item->rcItem, g_Usage[Selected()], shift);
  if (shift == 2) StoredMark(item->hDC, item->rcItem, Selected());
}

}  // namespace

// The editor's dialog procedure. All changes to the kinds go into the working copy, which Confirm
// takes over and Cancel abandons. The frame and list layout messages are offered to their common
// handlers first.
INT_PTR CALLBACK MarkerSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR framed = FALSE;
  if (MarkerDialogFrameMessage(dialog, message, wParam, kPointList, 104, &framed)) return framed;
  if (ListLayoutMessage(message, wParam, lParam, g_ListWindow, &framed)) return framed;
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      g_ListWindow = ListCtrlColumnsCreate(dialog, ShellResources(), &g_EditorList, kUserList);
      MarkerDialogPlace(dialog, kPointList);
      SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, MARKER_NAME_SIZE - 1, 0);
      g_Select = LoadBitmapA(ShellResources(), "Select");
      // The copy must be in place before the repair, which works on it. The rows are built next,
      // and the usage is collected before the delete choices are shown, since these read it.
      Working() = LiveMarkerState();
      OpenRepair(dialog);
      MarkerRowsBuildEditor(1);
      if (Marked()) std::snprintf(g_OldName, sizeof g_OldName, "%s", Working().Kinds[Selected()].Name);
      MarkerKindShow(dialog);
      KindUsageCollect();
      MarkerDeleteOptionsShow(dialog);
      MarkerListFill(g_ListWindow, &g_EditorList);
      MarkerDialogOkUpdate(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const MarkerDefinition* d = Marked() ? &Working().Kinds[Selected()] : nullptr;
      const MarkerDefinition none{};
      switch (item->CtlID) {
        case kList:
          MarkerListRowDraw(item, g_ListWindow);
          return TRUE;
        case kLineButton:
          LineExampleDraw(dialog, kLineButton, d ? &d->Line : &none.Line, d && (d->Flags & 1) ? 0 : 1);
          return TRUE;
        case kFillButton:
          BrushButtonDraw(dialog, kFillButton, d ? &d->Brush : &none.Brush, d ? 0 : 1);
          return TRUE;
        case kCurrentUsage:
          UsageDraw(item, 0);
          return TRUE;
        case kOtherUsage:
          UsageDraw(item, 2);
          return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != kList) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        if (NewlySelected(lParam)) RowChanged(dialog, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
      } else if (n->code == LVN_KEYDOWN) {
        if (reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_DELETE) MarkerKindDelete(dialog);
      } else if (n->code == NM_DBLCLK) {
        DoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam));
      } else if (n->code == NM_RCLICK) {
        PopupMenu(dialog);
      } else if (n->code == LVN_BEGINDRAG && Marked()) {
        // The rest of the drag is driven by the dialog's mouse messages: WM_MOUSEMOVE shows its
        // progress and WM_LBUTTONUP ends it.
        ListDragBegin(dialog, g_ListWindow);
        g_Dragging = true;
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (g_Dragging) ListDragTrack(wParam, lParam, KindDeletable(Selected()));
      return FALSE;
    case WM_LBUTTONUP:
      if (g_Dragging) {
        g_Dragging = false;
        // A row number means a move within the list. A negative result means that no row was hit,
        // and dropping a kind there deletes it, provided that it may leave the list.
        const int32_t row = ListDragEnd(lParam);
        if (row >= 0) MarkerRowMove(dialog, row);
        else if (KindDeletable(Selected())) MarkerKindDelete(dialog);
        else Beep();
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kUnmarked:
        case kMarked:
          MarkedSwitch(dialog, LOWORD(wParam) == kMarked);
          return TRUE;
        case kName:
          if (HIWORD(wParam) == EN_CHANGE) NameTyped(dialog);
          else if (HIWORD(wParam) == EN_KILLFOCUS) NameLostFocus(dialog);
          return TRUE;
        case kOutline:
          OutlineToggle(dialog);
          return TRUE;
        case kLineButton:
        case kFillButton:
          AttributeEdit(dialog, LOWORD(wParam));
          return TRUE;
        case kNames:
          if (Selected() >= 2)
            DialogBoxParamA(ShellResources(), "Markered_NameBox", dialog, MarkerNameDlgProc,
                            reinterpret_cast<LPARAM>(dialog));
          else
            Beep();
          return TRUE;
        case kKindDelete:
          MarkerKindDelete(dialog);
          return TRUE;
        case kOnlyKindOff:
        case kOnlyKindOn:
          // The delete choices are written at once into Markers() and not into the working copy,
          // so Cancel does not undo them.
          Markers().deleteMarker = LOWORD(wParam) == kOnlyKindOn;
          MarkerDeleteOptionsShow(dialog);
          return TRUE;
        case kOnlyPageOff:
        case kOnlyPageOn:
          Markers().deletePage = LOWORD(wParam) == kOnlyPageOn;
          MarkerDeleteOptionsShow(dialog);
          return TRUE;
        case kAutomatic:
          Markers().deleteAuto = !Markers().deleteAuto;
          MarkerDeleteOptionsShow(dialog);
          return TRUE;
        case kTemplateSave:
          if (MarkerTemplateFileDialog(dialog, 1831)) MarkerTemplateWrite(&Working());
          return TRUE;
        case kTemplateLoad:
          if (MarkerTemplateFileDialog(dialog, 1830)) MarkerTemplateMerge(dialog);
          return TRUE;
        case kDeleteButton:
          // Starting a deletion also accepts the edits made so far, as Confirm copies the working
          // state for result 2 as well.
          if (MarkerDeleteConfirm(dialog, Working())) Confirm(dialog, 2);
          return TRUE;
        case IDOK:
          // OK pressed with Enter does not take the focus from the name box, so NameLostFocus may
          // not have run; the duplicate check is made here before the names are taken over.
          NameLeave(dialog);
          Confirm(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      ListDialogClose(&g_ListWindow, &g_EditorList);
      return FALSE;
  }
  return FALSE;
}

// ---- The selection dialog ----

namespace {

ListControlDesc g_SelectList = MakeRecord("MarkeredListSet");
HWND g_SelectListWindow = nullptr;
HWND g_Anchor = nullptr;

// OK needs a kind from 2 up; the fixed kinds 0 and 1 and the unmarked state cannot be confirmed.
void SelectStateShow(HWND dialog) {
  CheckRadioButton(dialog, kUnmarked, kMarked, Marked() ? kMarked : kUnmarked);
  EnableWindow(GetDlgItem(dialog, IDOK), Selected() >= 2 && Selected() < MARKER_KINDS);
}

void SelectRows(HWND dialog) {
  // MarkerRowsBuildEditor with 0 would list the kinds in the unmarked state too, so the table is
  // emptied here instead.
  if (Selected() < 0) Rows() = MarkerRowTable{};
  else MarkerRowsBuildEditor(0);
  MarkerListFill(g_SelectListWindow, &g_SelectList);
  SelectStateShow(dialog);
}

}  // namespace

void MarkerSelectStateShow(HWND dialog) { SelectStateShow(dialog); }

void MarkerSelectionRowChanged(HWND dialog, int32_t row) {
  if (row < 0 || row >= Rows().count) return Beep();
  Working().SelectedKind = static_cast<int8_t>(Rows().kind[row]);
  EnableWindow(GetDlgItem(dialog, IDOK), Selected() >= 2);
}

void MarkerSelectDoubleClick(HWND dialog) {
  // The command is posted, not sent, so the list finishes its own double-click handling before the
  // dialog closes.
  if (Selected() >= 2 && Selected() < MARKER_KINDS) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  else Beep();
}

// The procedure of the selection dialog. It shares the row table, the working copy and the row
// drawing with the editor but does not load the working copy: Markered_Select fills it beforehand
// and reads the choice from it afterwards.
INT_PTR CALLBACK MarkerSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The selection dialog opens beside its anchor every time: its place is not kept.
  INT_PTR framed = FALSE;
  if (MarkerDialogFrameMessage(dialog, message, wParam, -1, 104, &framed)) return framed;
  if (ListLayoutMessage(message, wParam, lParam, g_SelectListWindow, &framed)) return framed;
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      DialogAnchorControl() = g_Anchor;
      DialogPlaceRightOfAnchor(dialog);
      g_SelectListWindow = ListCtrlColumnsCreate(dialog, ShellResources(), &g_SelectList, kUserList);
      // The shared functions redraw through this handle, so it must name this dialog's list while
      // it is open. WM_DESTROY clears it again, so that they do not address a destroyed window.
      g_ListWindow = g_SelectListWindow;
      g_Select = LoadBitmapA(ShellResources(), "Select");
      OpenRepair(dialog);
      if (Selected() < 0) {
        Rows() = MarkerRowTable{};
      } else {
        MarkerRowsBuildEditor(0);
        if (Selected() < 2 && Rows().count >= 3) Working().SelectedKind = 2;
      }
      MarkerListFill(g_SelectListWindow, &g_SelectList);
      SelectStateShow(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != kList) return FALSE;
      MarkerListRowDraw(item, g_SelectListWindow);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != kList) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        if (NewlySelected(lParam))
          MarkerSelectionRowChanged(dialog, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
      } else if (n->code == NM_DBLCLK) {
        MarkerSelectDoubleClick(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kUnmarked:
        case kMarked:
          MarkedFlip(LOWORD(wParam) == kMarked);
          SelectRows(dialog);
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      ListDialogClose(&g_SelectListWindow, &g_SelectList);
      g_ListWindow = nullptr;
      return FALSE;
  }
  return FALSE;
}

void MarkerSelectAnchor(HWND anchor) { g_Anchor = anchor; }

// The data file of another field of the open project, opened for writing as the unit.
bool OtherFieldOpen(int32_t field, int32_t unit) {
  FieldProjectState& project = FieldProject();
  // The stored folder and project name are fixed-size fields. The extra zeroed byte ends the text
  // even when a field is filled to its last character.
  char folder[kPathsFolderSize + 1] = {};
  std::memcpy(folder, SystemPathsRecord() + kPathsProjectsFolder, kPathsFolderSize);
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", folder);
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  std::snprintf(project.projectName, sizeof project.projectName, "%s", name);
  project.versionCode = EllRecord().ProjectDataVersion;
  project.pageKind = 0;
  return FieldDataUnitOpenWrite(field, unit) == 0;
}

}  // namespace volmark

using namespace volmark;

// Lets the user choose the marker kind of a field and saves the choice in that field's data file.
// For a field other than the open one, its marker state temporarily takes the place of the live
// state, and the open field's state is put back at the end.
TARVO_EXPORT void Markered_Select(HWND parent, int32_t field, int32_t unit, int32_t anchorId) {
  MarkerSelectAnchor(parent ? GetDlgItem(parent, anchorId) : nullptr);
  // The open field is the one the main settings record names current; the field state
  // record's word at 8 is the current mounting place, not a field.
  const uint8_t* settings = MainSettingsRecord();
  const bool other = !settings || settings[kSettingsCurrentField] != field;
  MarkerState saved{};
  MarkerStoredState stored{};
  // Another field's file goes on a unit nobody uses, so that closing it afterwards can
  // never close a unit of the caller's.
  int32_t otherUnit = -1;
  if (other) {
    otherUnit = GetFirstFreeUnit();
    if (otherUnit < 0) return;
    // Both states are saved before the load replaces them. If the file cannot be opened, the
    // function leaves before the live state has been touched.
    saved = LiveMarkerState();
    stored = MarkerStoredStateGet();
    if (!OtherFieldOpen(field, otherUnit)) return;
    LoadFieldMarkeredPlanState(otherUnit);
  }
  // No page is scanned for this dialog, so the flags are cleared; otherwise the usage columns
  // would show what the editor collected last.
  std::memset(KindUsageFlags(), 0, MARKER_KINDS);
  MarkerWorkingCopy() = LiveMarkerState();
  // Taken before the dialog opens, because opening may itself change the selection; such a change
  // is then saved as well when the user confirms.
  const int8_t remembered = MarkerWorkingCopy().SelectedKind;
  const INT_PTR result = DialogBoxParamA(ShellResources(), "Markered_SelectBox", parent, MarkerSelectDlgProc, 0);
  // The chosen kind alone goes into the live state; a repair of the order made in the dialog stays
  // in the working copy. The save must come before the restore below, while the live state still
  // belongs to the field being written.
  if (result == 1 && MarkerWorkingCopy().SelectedKind != remembered) {
    LiveMarkerState().SelectedKind = MarkerWorkingCopy().SelectedKind;
    SaveFieldMarkeredPlanState(other ? otherUnit : unit);
  }
  if (other) {
    // The open field's record, as loaded, and its stored kinds come back with it.
    LiveMarkerState() = saved;
    MarkerStoredStateSet(stored);
    DataBaseUnitClose(otherUnit);
  }
}
