// The dialog "DataAttributsForlNodeBox" over the data catalogue of a logical node: the
// tree list of data objects and attributes with their boxes and check cells, the
// description of a data object with its history in the type's template, the switch, the
// template button and the pick of the GOOSE input page.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "list_control.h"
#include "logicalnodes/lnode_catalogue.h"
#include "moduleentry/list_editors.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_menus.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr int kList = 1651, kDescription = 32101, kDescriptionCompanion = 32102, kSwitch = 32111,
              kDescriptionEdit = 32112, kHistoryRemove = 32201, kHistoryAdd = 32301, kTemplate = 7, kHelp = 2082;
constexpr int32_t kHelpTopic = 335;
constexpr int32_t kSwitchText = 5007, kOnText = 5008, kOffText = 5009, kDescriptionText = 5006;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistoryPrefix[] = "Descriptions";
constexpr char kGlyphStrip[] = "IEClNODEMap";
constexpr int kDefaultCell = 16;
// The width of column 1's drop-down button, which opens the history combo.
constexpr int kDropButton = 13;
// Glyph cells of the strip.
enum Glyph : int {
  kGlyphObjectGroup = 0, kGlyphHeader = 1, kGlyphDataObject = 2, kGlyphAttributeGroup = 3, kGlyphAttribute = 4,
  kGlyphBoxOpenMore = 5, kGlyphBoxClosedMore = 6, kGlyphBoxOpenLast = 7, kGlyphBoxClosedLast = 8,
  kGlyphTreeLine = 9, kGlyphBranchMore = 10, kGlyphBranchLast = 11, kGlyphUnchosen = 12, kGlyphChosen = 13,
  kGlyphChosenOrphan = 14, kGlyphPresent = 15, kGlyphPresentOrphan = 16, kGlyphHighlight = 17,
};

struct DialogRun {
  HINSTANCE resources = nullptr;
  std::string helpFile;
  std::vector<int32_t> listed;
  HWND list = nullptr;
  ToolTipList tips{};
  // The glyph strip and its cell side (the bitmap's height, also the row height).
  HBITMAP strip = nullptr;
  int cell = kDefaultCell;
};
DialogRun g_run;

ListControlDesc& Record() {
  static const int32_t widths[4] = {271, 160, 216, 77};
  static ListControlDesc r = ListCtrlRecordMake("lNodeStandard", 4, 5000, kList, widths);
  return r;
}

LNodeCatalogueState& S() { return LNodeCatalogue(); }
LNodeCatalogueRow& Row(int32_t i) { return S().rows[static_cast<size_t>(i)]; }
bool Valid(int32_t i) { return i >= 0 && i < static_cast<int32_t>(S().rows.size()); }

// A text of the module's string table held in `size` characters, the built-in one when
// the table lacks it.
std::string Text(int32_t id, const char* fallback, int size = 255) {
  char text[256] = {};
  const int room = std::clamp(size, 1, 255) + 1;
  if (LoadStringA(g_run.resources, static_cast<UINT>(id), text, room) <= 0) std::snprintf(text, room, "%s", fallback);
  return text;
}

bool EditableObject(int32_t i) {
  return Valid(i) && Row(i).kind == kCatalogueDataObject && !(Row(i).objectState & kEntryPresent);
}

void Fill(HWND dialog) {
  g_run.listed = LNodeCatalogueListed();
  const int32_t n = static_cast<int32_t>(g_run.listed.size());
  int32_t selected = 0;
  for (int32_t k = 0; k < n; ++k) {
    const LNodeCatalogueRow& r = Row(g_run.listed[k]);
    if (S().mode == 1 && ((r.objectState | r.attributeState) & kEntryPickTarget)) {
      selected = k;
      break;
    }
    if (g_run.listed[k] == S().current) selected = k;
  }
  ListCtrlRowsReset(g_run.list, &Record(), n, n ? selected : -1);
  if (n) {
    ListView_SetItemState(g_run.list, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    S().current = g_run.listed[static_cast<size_t>(selected)];
  }
  ListCtrlSelectionShow(g_run.list, &Record());
  (void)dialog;
}

void ControlsShow(HWND dialog) {
  const int32_t i = S().current;
  const bool object = Valid(i) && Row(i).kind == kCatalogueDataObject;
  const bool editable = EditableObject(i);
  for (int control : {kDescription, kDescriptionCompanion})
    ShowWindow(GetDlgItem(dialog, control), object ? SW_SHOW : SW_HIDE);
  for (int control : {kHistoryAdd, kHistoryRemove}) ShowWindow(GetDlgItem(dialog, control), editable ? SW_SHOW : SW_HIDE);
  EnableWindow(GetDlgItem(dialog, kDescription), editable);
  SendDlgItemMessageA(dialog, kDescription, CB_RESETCONTENT, 0, 0);
  if (editable)
    ComboFillFromIniKeys(dialog, kDescription, Row(i).name.c_str(), kHistoryPrefix, LNodeTemplatePath().c_str());
  SetDlgItemTextA(dialog, kDescription, object && !(Row(i).objectState & kEntryPresent) ? Row(i).text.c_str() : "");
  if (object && (Row(i).objectState & kEntryPresent)) SetDlgItemTextA(dialog, kDescription, "");
  if (S().mode == 1) {
    const bool pickable = Valid(i) && (Row(i).kind == kCatalogueDataObject || Row(i).kind == kCatalogueAttribute ||
                                       Row(i).kind == kCatalogueAttributeGroup);
    EnableWindow(GetDlgItem(dialog, IDOK), pickable);
  }
}

// The x where the box (open/close) and the check cell of a row start.
int BoxX(uint8_t kind) {
  const int h = g_run.cell;
  switch (kind) {
    case kCatalogueObjectGroup: return 3;
    case kCatalogueDataObject: return h + 6;
    case kCatalogueAttributeGroup: return 2 * h + 9;
    default: return -1000;
  }
}
int CheckX(uint8_t kind) {
  const int h = g_run.cell;
  if (kind == kCatalogueDataObject) return 2 * h + 6;
  if (kind == kCatalogueAttribute) return 4 * h + 15;
  return -1000;
}

void Switch(HWND dialog, int32_t mode) {
  if (!LNodeCatalogueSwitch(S().current, mode)) {
    MessageBeep(0);
    return;
  }
  ListCtrlRedrawVisible(g_run.list);
  (void)dialog;
}

void Clicked(HWND dialog) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(g_run.list, &p);
  LVHITTESTINFO hit{};
  hit.pt = p;
  const int item = static_cast<int>(SendMessageA(g_run.list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (item < 0 || item >= static_cast<int>(g_run.listed.size())) return;
  const int32_t i = g_run.listed[static_cast<size_t>(item)];
  S().current = i;
  RECT r{};
  ListView_GetItemRect(g_run.list, item, &r, LVIR_BOUNDS);
  const int x = p.x - r.left, y = p.y - r.top;
  const int box = BoxX(Row(i).kind), check = CheckX(Row(i).kind);
  if (x >= box + 1 && x <= box + 10 && y >= 4 && y <= 13) {
    LNodeCatalogueToggleOpen(i);
    Fill(dialog);
  } else if (x >= check + 1 && x <= check + 13 && y >= 2 && y <= 14) {
    Switch(dialog, 8);
  }
  ControlsShow(dialog);
}

// One cell of the strip at (x, top); on the highlighted row laid over the highlight cell.
void GlyphDraw(HDC dc, int x, int top, int glyph, bool highlighted) {
  const int h = g_run.cell;
  if (!g_run.strip) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, g_run.strip);
  if (highlighted) {
    BitBlt(dc, x, top, h, h, source, kGlyphHighlight * h, 0, SRCCOPY);
    BitBlt(dc, x, top, h, h, source, glyph * h, 0, SRCAND);
  } else {
    BitBlt(dc, x, top, h, h, source, glyph * h, 0, SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
}

int BoxGlyph(uint32_t tree, uint32_t moreBit) {
  const bool open = tree & kRowOpen, more = tree & moreBit;
  if (more) return open ? kGlyphBoxOpenMore : kGlyphBoxClosedMore;
  return open ? kGlyphBoxOpenLast : kGlyphBoxClosedLast;
}

// The cells of column 0 in their places from the left: -1 leaves a place empty.
std::vector<int> RowGlyphs(const LNodeCatalogueRow& r) {
  auto line = [&](uint32_t bit) { return (r.tree & bit) ? static_cast<int>(kGlyphTreeLine) : -1; };
  switch (r.kind) {
    case kCatalogueHeader: return {kGlyphHeader};
    case kCatalogueObjectGroup: return {BoxGlyph(r.tree, kRowGroupNotLast), kGlyphObjectGroup};
    case kCatalogueDataObject: {
      const int check = (r.objectState & kEntryPresent) ? kGlyphPresent
                        : (r.objectState & kEntryChosen) ? kGlyphChosen
                                                          : kGlyphUnchosen;
      return {line(kRowGroupNotLast), BoxGlyph(r.tree, kRowObjectNotLast), check, kGlyphDataObject};
    }
    case kCatalogueAttributeGroup:
      return {line(kRowGroupNotLast), line(kRowObjectNotLast), BoxGlyph(r.tree, kRowAttributeGroupNotLast),
              kGlyphAttributeGroup};
    case kCatalogueAttribute: {
      const uint32_t objectState = r.objectRow >= 0 && Valid(r.objectRow) ? Row(r.objectRow).objectState : 0;
      const bool owner = (objectState & (kEntryChosen | kEntryPresent)) != 0;
      int check = kGlyphUnchosen;
      if (r.attributeState & kEntryPresent) check = owner ? kGlyphPresent : kGlyphPresentOrphan;
      else if (r.attributeState & kEntryChosen) check = owner ? kGlyphChosen : kGlyphChosenOrphan;
      return {line(kRowGroupNotLast), line(kRowObjectNotLast), line(kRowAttributeGroupNotLast),
              (r.tree & kRowAttributeNotLast) ? kGlyphBranchMore : kGlyphBranchLast, check, kGlyphAttribute};
    }
    default: return {};
  }
}

// The drop-down button at the right end of column 1: a raised face with its arrow.
void CatalogueDropButtonDraw(HDC dc, const RECT& button) {
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &button, face);
  DeleteObject(face);
  HPEN light = CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), dark = CreatePen(PS_SOLID, 1, RGB(0x40, 0x40, 0x40));
  HGDIOBJ old = SelectObject(dc, light);
  MoveToEx(dc, button.left, button.bottom - 1, nullptr);
  LineTo(dc, button.left, button.top);
  LineTo(dc, button.right - 1, button.top);
  SelectObject(dc, dark);
  LineTo(dc, button.right - 1, button.bottom - 1);
  LineTo(dc, button.left, button.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  const POINT arrow[3] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
  HBRUSH ink = CreateSolidBrush(RGB(0, 0, 0));
  HPEN edge = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, ink), oldPen = SelectObject(dc, edge);
  Polygon(dc, arrow, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(ink);
  DeleteObject(edge);
}

// The row the list shows when it has no rows: its own text, red on grey, nothing else.
void EmptyRowDraw(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  char text[256] = {};
  ListView_GetItemText(g_run.list, static_cast<int>(item->itemID), 0, text, sizeof text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0xFF, 0, 0));
  RECT cell = item->rcItem;
  cell.left += 3;
  DrawTextA(dc, text, -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW)) {
    EmptyRowDraw(item);
    return;
  }
  if (item->itemID >= g_run.listed.size()) return;
  const int32_t i = g_run.listed[item->itemID];
  const LNodeCatalogueRow& r = Row(i);
  HDC dc = item->hDC;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  const bool highlighted = selected || focused;
  const COLORREF back = highlighted ? RGB(0, 0, 0xC0) : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  int widths[4] = {};
  for (int c = 0; c < 4; ++c) widths[c] = ListView_GetColumnWidth(g_run.list, c);
  const int h = g_run.cell, top = item->rcItem.top, left = item->rcItem.left;
  int x = left + 3;
  for (const int glyph : RowGlyphs(r)) {
    if (glyph >= 0) GlyphDraw(dc, x, top, glyph, highlighted);
    x += h + 3;
  }
  std::string name = r.name;
  if (r.kind == kCatalogueAttributeGroup) name = r.text;
  else if (r.kind == kCatalogueAttribute) name = r.attributeName;
  auto column = [&](int from, int width, const std::string& text, COLORREF colour) {
    if (width <= 0) return;
    RECT cell{from, top, from + width, item->rcItem.bottom};
    SetTextColor(dc, selected ? RGB(255, 255, 255) : colour);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 4, 0);
    DrawTextEllipsis(dc, buffer.data(), static_cast<int32_t>(text.size()), static_cast<int32_t>(buffer.size()), &cell,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  const bool group = r.kind == kCatalogueObjectGroup || r.kind == kCatalogueAttributeGroup;
  column(x, left + widths[0] - x, name, group ? RGB(0x7F, 0x7F, 0x7F) : RGB(0, 0, 0));
  if (group) return;
  int at = left + widths[0];
  if (r.kind == kCatalogueDataObject) {
    const bool button = highlighted && EditableObject(i) && widths[1] > kDropButton;
    const int room = widths[1] - 4 - (button ? kDropButton : 0);
    column(at + 2, room, r.text, (r.objectState & kEntryPresent) ? RGB(255, 0, 0) : RGB(0, 0, 0));
    if (button) CatalogueDropButtonDraw(dc, RECT{at + widths[1] - kDropButton, top, at + widths[1], item->rcItem.bottom});
  }
  at += widths[1];
  if (r.kind == kCatalogueHeader) column(at + 2, widths[2] - 4, r.description, RGB(255, 0, 0));
  else if (r.kind == kCatalogueDataObject) column(at + 2, widths[2] - 4, r.description, RGB(0, 0, 0));
  at += widths[2];
  const std::string type = r.kind == kCatalogueAttribute ? r.text : r.cdc;
  column(at + 2, widths[3] - 4, type, RGB(0, 0, 0));
}

void ContextMenu(HWND dialog) {
  const int32_t i = S().current;
  const bool switchable = Valid(i) && (Row(i).kind == kCatalogueDataObject || Row(i).kind == kCatalogueAttribute);
  const std::string switchText = Text(kSwitchText, "Switch.......", 13);
  char doubleClick[9] = {};
  ElSysString(208, doubleClick, sizeof doubleClick);
  if (!doubleClick[0]) std::snprintf(doubleClick, sizeof doubleClick, "Dupla...");
  std::string entry = switchText;
  if (switchable) {
    const uint32_t state = Row(i).kind == kCatalogueDataObject ? Row(i).objectState : Row(i).attributeState;
    const bool chosen = state & kEntryChosen;
    entry += " ---> " + (chosen ? Text(kOffText, "Off.......", 10) : Text(kOnText, "On.......", 9)) + "\t " +
             (chosen ? " /Delete" : " /Insert") + ", " + doubleClick;
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (switchable ? 0 : MF_GRAYED), kSwitch, entry.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const std::string describe = Text(kDescriptionText, "Leírás szerkesztése") + "\t  /" + doubleClick;
  const bool dataObject = Valid(i) && Row(i).kind == kCatalogueDataObject;
  AppendMenuA(menu, MF_STRING | (dataObject ? 0 : MF_GRAYED), kDescriptionEdit, describe.c_str());
  POINT p{};
  GetCursorPos(&p);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void DescriptionTaken(HWND dialog, int code) {
  const int32_t i = S().current;
  if (!EditableObject(i)) return;
  char text[128] = {};
  if (code == CBN_SELENDOK) {
    const LRESULT at = SendDlgItemMessageA(dialog, kDescription, CB_GETCURSEL, 0, 0);
    SendDlgItemMessageA(dialog, kDescription, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(dialog, kDescription, text, sizeof text);
  }
  Row(i).text = text;
  ListCtrlRedrawVisible(g_run.list);
}

void HistoryCommand(HWND dialog, bool add) {
  const int32_t i = S().current;
  if (!EditableObject(i)) {
    MessageBeep(0);
    return;
  }
  const std::string path = LNodeTemplatePath();
  char text[128] = {};
  GetDlgItemTextA(dialog, kDescription, text, sizeof text);
  if (add) {
    if (!text[0] || SendDlgItemMessageA(dialog, kDescription, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(text)) != CB_ERR)
      return;
    const LRESULT n = SendDlgItemMessageA(dialog, kDescription, CB_GETCOUNT, 0, 0);
    const std::string key = kHistoryPrefix + std::to_string(n);
    WritePrivateProfileStringA(Row(i).name.c_str(), key.c_str(), text, path.c_str());
    SendDlgItemMessageA(dialog, kDescription, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  } else {
    ComboHistoryRemoveTextEx(dialog, kDescription, Row(i).name.c_str(), kHistoryPrefix, path.c_str(), 127);
    SetDlgItemTextA(dialog, kDescription, text);
  }
  Row(i).text = text;
}

// The column under the cursor, -1 beyond the columns; `fromRight` the cursor's distance
// from that column's right edge.
int ClickColumn(int* fromRight = nullptr) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(g_run.list, &p);
  int x = 0;
  for (int c = 0; c < 4; ++c) {
    x += ListView_GetColumnWidth(g_run.list, c);
    if (p.x < x) {
      if (fromRight) *fromRight = x - p.x;
      return c;
    }
  }
  return -1;
}

// The list row of a catalogue row, -1 when it is not listed.
int32_t ListedRowOf(int32_t i) {
  for (size_t k = 0; k < g_run.listed.size(); ++k)
    if (g_run.listed[k] == i) return static_cast<int32_t>(k);
  return -1;
}

// A cell editor left by its arrow or Enter key (VK_DOWN, VK_UP) has posted that key to
// the list, which moves its current row; the editor starts again there when the row is an
// editable data object, else the editing ends with a beep.
bool EditorMoves(HWND dialog, int32_t key) {
  if (key != VK_DOWN && key != VK_UP) return false;
  MSG message{};
  while (PeekMessageA(&message, g_run.list, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (!EditableObject(S().current)) {
    MessageBeep(0);
    return false;
  }
  ControlsShow(dialog);
  return true;
}

void DescriptionTakenFromEditor(HWND dialog, int32_t i, const char* text) {
  Row(i).text = text;
  SetDlgItemTextA(dialog, kDescription, text);
  ListCtrlRedrawVisible(g_run.list);
}

// The text editor over the description cell of row `i`, tied to the combo.
void DescriptionTextEditor(HWND dialog, int32_t i, int32_t& key) {
  char text[128] = {};
  std::snprintf(text, sizeof text, "%s", Row(i).text.c_str());
  ListCellEditOpen(dialog, g_run.list, &Record(), 1, text, 127, kDescription, &key, 1, nullptr);
  if (Row(i).text != text) DescriptionTakenFromEditor(dialog, i, text);
}

// The combo over the description cell of row `i` with the whole history of the row's
// section, of which an entry is taken; without a history a beep.
void DescriptionHistoryEditor(HWND dialog, int32_t i, int32_t& key) {
  key = 0;
  const std::string path = LNodeTemplatePath();
  char first[128] = {};
  const std::string firstKey = std::string(kHistoryPrefix) + "0";
  GetPrivateProfileStringA(Row(i).name.c_str(), firstKey.c_str(), "", first, sizeof first, path.c_str());
  if (!first[0] || first[0] == '.') {
    MessageBeep(0);
    return;
  }
  RECT row{};
  const int32_t listed = Record().currentRow < 0 ? 0 : Record().currentRow;
  ListView_GetItemRect(g_run.list, listed, &row, LVIR_BOUNDS);
  POINT corner{row.left + Record().currentWidths[0], row.top};
  ClientToScreen(g_run.list, &corner);
  corner.x -= GetSystemMetrics(SM_CXDLGFRAME) + 1;
  char text[128] = {};
  std::snprintf(text, sizeof text, "%s", Row(i).text.c_str());
  if (ListCtrlComboChoiceEditorRun(dialog, g_run.list, corner.x, corner.y, Record().currentWidths[1],
                                   row.bottom - row.top, text, sizeof text, Row(i).name.c_str(), kHistoryPrefix,
                                   path.c_str(), Record().currentRow, Record().rowCount, 1, &key) != 0)
    DescriptionTakenFromEditor(dialog, i, text);
}

// A cell editor on the current data object's description, started again on the row the
// user moves to while that row is editable.
void DescriptionCellEdit(HWND dialog, void (*editor)(HWND, int32_t, int32_t&)) {
  if (!EditableObject(S().current)) {
    MessageBeep(0);
    return;
  }
  int32_t key = 0;
  do {
    key = 0;
    Record().currentRow = ListedRowOf(S().current);
    editor(dialog, S().current, key);
  } while (EditorMoves(dialog, key));
}

void Help() {
  HtmlHelpA(GetDesktopWindow(), g_run.helpFile.c_str(), HH_HELP_CONTEXT, kHelpTopic);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_run.list = ListCtrlColumnsCreate(dialog, g_run.resources, &Record(), kUserList);
      SendDlgItemMessageA(dialog, kDescription, CB_LIMITTEXT, 127, 0);
      g_run.tips = ToolTipList{};
      SetToolTipWindow(&g_run.tips, dialog, kHistoryRemove, 15002, 1);
      SetToolTipWindow(&g_run.tips, dialog, kHistoryAdd, 15001, 1);
      Fill(dialog);
      ControlsShow(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!m || m->CtlID != static_cast<UINT>(kList)) break;
      m->itemHeight = static_cast<UINT>(g_run.cell);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam != static_cast<WPARAM>(kList)) break;
      RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kList)) return TRUE;
      switch (header->code) {
        case NM_CLICK: Clicked(dialog); break;
        case NM_DBLCLK: {
          Clicked(dialog);
          const int32_t i = S().current;
          int fromRight = 0;
          const int column = ClickColumn(&fromRight);
          if (column == 1 && fromRight <= kDropButton) DescriptionCellEdit(dialog, DescriptionHistoryEditor);
          else if (column == 1) DescriptionCellEdit(dialog, DescriptionTextEditor);
          else if (column == 0 && Valid(i) && (Row(i).kind == kCatalogueDataObject || Row(i).kind == kCatalogueAttribute))
            Switch(dialog, 8);
          break;
        }
        case NM_RCLICK: Clicked(dialog); ContextMenu(dialog); break;
        case LVN_ITEMCHANGED: {
          const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
          if ((change->uNewState & LVIS_FOCUSED) && change->iItem >= 0 &&
              change->iItem < static_cast<int>(g_run.listed.size())) {
            S().current = g_run.listed[static_cast<size_t>(change->iItem)];
            S().listPosition = change->iItem;
            ControlsShow(dialog);
          }
          break;
        }
        case LVN_KEYDOWN: {
          const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
          if (key->wVKey == VK_DELETE || key->wVKey == VK_INSERT) {
            const int32_t i = S().current;
            const uint32_t state = Valid(i) ? (Row(i).kind == kCatalogueDataObject ? Row(i).objectState : Row(i).attributeState) : 0;
            const bool chosen = state & kEntryChosen;
            if (key->wVKey == VK_DELETE ? !chosen : chosen) MessageBeep(0);
            else Switch(dialog, key->wVKey == VK_DELETE ? 16 : 1);
          }
          break;
        }
        default: break;
      }
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_run.tips, dialog, wParam, lParam); break;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_run.tips, dialog);
      break;
    case WM_HELP: Help(); return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_run.tips, dialog);
      ListCtrlColumnWidthsSave(&g_run.list, &Record(), kUserList);
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDescription:
          if (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELENDOK) DescriptionTaken(dialog, HIWORD(wParam));
          return TRUE;
        case kSwitch: Switch(dialog, 8); return TRUE;
        case kDescriptionEdit: DescriptionCellEdit(dialog, DescriptionTextEditor); return TRUE;
        case kHistoryAdd: HistoryCommand(dialog, true); return TRUE;
        case kHistoryRemove: HistoryCommand(dialog, false); return TRUE;
        case kHelp: Help(); return TRUE;
        case kTemplate:
          LNodeTemplateSave();
          EndDialog(dialog, 0);
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

int32_t LNodeCatalogueRun(HWND parent, const LNodeCatalogueNode& node, uint8_t mode,
                          const std::vector<LNodeExistingData>& data,
                          const std::vector<LNodeExistingAttribute>& attributes,
                          const LNodeCataloguePickRequest& pick, HINSTANCE resources, const char* helpFile) {
  LNodeCataloguePrepare(node);
  LNodeCatalogue().mode = mode;
  if (mode == 1) LNodeCatalogueMarkPicked(pick);
  else LNodeCatalogueMarkExisting(data, attributes);
  LNodeTemplateLoad();
  g_run.resources = resources;
  g_run.helpFile = helpFile ? helpFile : "";
  SetModulRc(resources);
  g_run.strip = LoadBitmapA(resources, kGlyphStrip);
  BITMAP measure{};
  g_run.cell = g_run.strip && GetObjectA(g_run.strip, sizeof measure, &measure) && measure.bmHeight > 0
                   ? measure.bmHeight
                   : kDefaultCell;
  const INT_PTR result = DialogBoxParamA(resources, "DataAttributsForlNodeBox", parent, DialogProc, 0);
  if (g_run.strip) DeleteObject(g_run.strip);
  g_run.strip = nullptr;
  return result == 1 ? 1 : 0;
}

}  // namespace logicalnodes
