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
#include "lnode_catalogue.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_menus.h"

namespace {

constexpr int kList = 1651, kDescription = 32101, kDescriptionCompanion = 32102, kSwitch = 32111,
              kDescriptionEdit = 32112, kHistoryRemove = 32201, kHistoryAdd = 32301, kTemplate = 7, kHelp = 2082;
constexpr int32_t kHelpTopic = 335;
constexpr int32_t kSwitchText = 5007, kOnText = 5008, kOffText = 5009, kDescriptionText = 5006;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistoryPrefix[] = "Descriptions";

struct DialogRun {
  HINSTANCE resources = nullptr;
  std::string helpFile;
  std::vector<int32_t> listed;
  HWND list = nullptr;
  ToolTipList tips{};
  int cell = 16;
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

std::string Text(int32_t id, const char* fallback) {
  char text[256] = {};
  if (LoadStringA(g_run.resources, static_cast<UINT>(id), text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", fallback);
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

void Cell(HDC dc, int x, int top, int h, const char* glyph) {
  RECT r{x, top, x + h, top + h};
  DrawTextA(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (item->itemID >= g_run.listed.size()) return;
  const int32_t i = g_run.listed[item->itemID];
  const LNodeCatalogueRow& r = Row(i);
  HDC dc = item->hDC;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  const COLORREF back = selected || focused ? RGB(0, 0, 0xC0) : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
  SetTextColor(dc, ink);
  int widths[4] = {};
  for (int c = 0; c < 4; ++c) widths[c] = ListView_GetColumnWidth(g_run.list, c);
  const int h = g_run.cell, top = item->rcItem.top, left = item->rcItem.left;
  auto open = [&](const LNodeCatalogueRow& row) { return (row.tree & kRowOpen) ? "[-]" : "[+]"; };
  int x = left + 3;
  const uint32_t objectState = r.kind == kCatalogueAttribute && r.objectRow >= 0 ? Row(r.objectRow).objectState : 0;
  std::string name;
  switch (r.kind) {
    case kCatalogueHeader: Cell(dc, x, top, h, "LN"); x += h + 3; name = r.name; break;
    case kCatalogueObjectGroup: Cell(dc, x, top, h, open(r)); x += h + 3; name = r.name; break;
    case kCatalogueDataObject:
      x += h + 3;
      Cell(dc, x, top, h, open(r));
      x += h + 3;
      Cell(dc, x, top, h, (r.objectState & kEntryPresent) ? "(*)" : (r.objectState & kEntryChosen) ? "[x]" : "[ ]");
      x += h + 3;
      name = r.name;
      break;
    case kCatalogueAttributeGroup:
      x += 2 * (h + 3);
      Cell(dc, x, top, h, open(r));
      x += h + 3;
      name = r.text;
      break;
    case kCatalogueAttribute: {
      x += 3 * (h + 3);
      Cell(dc, x, top, h, (r.tree & kRowAttributeNotLast) ? "|-" : "`-");
      x += h + 3;
      const bool owner = (objectState & (kEntryChosen | kEntryPresent)) != 0;
      const char* mark = (r.attributeState & kEntryPresent) ? (owner ? "(*)" : "(.)")
                         : (r.attributeState & kEntryChosen) ? (owner ? "[x]" : "[.]") : "[ ]";
      Cell(dc, x, top, h, mark);
      x += h + 3;
      name = r.attributeName;
      break;
    }
    default: break;
  }
  auto column = [&](int from, int width, const std::string& text, COLORREF colour) {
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
  if (r.kind == kCatalogueDataObject)
    column(at + 2, widths[1] - 4, r.text, (r.objectState & kEntryPresent) ? RGB(255, 0, 0) : RGB(0, 0, 0));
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
  const std::string switchText = Text(kSwitchText, "Kapcsolás");
  char doubleClick[32] = {};
  ElSysString(208, doubleClick, sizeof doubleClick);
  if (!doubleClick[0]) std::snprintf(doubleClick, sizeof doubleClick, "Dupla...");
  std::string entry = switchText;
  if (switchable) {
    const uint32_t state = Row(i).kind == kCatalogueDataObject ? Row(i).objectState : Row(i).attributeState;
    const bool chosen = state & kEntryChosen;
    entry += " ---> " + (chosen ? Text(kOffText, "Ki") : Text(kOnText, "Be")) + "\t " +
             (chosen ? " /Delete" : " /Insert") + ", " + doubleClick;
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (switchable ? 0 : MF_GRAYED), kSwitch, entry.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const std::string describe = Text(kDescriptionText, "Leírás szerkesztése") + "\t  /" + doubleClick;
  AppendMenuA(menu, MF_STRING | (EditableObject(i) ? 0 : MF_GRAYED), kDescriptionEdit, describe.c_str());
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

// The column under the cursor, -1 beyond the columns.
int ClickColumn() {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(g_run.list, &p);
  int x = 0;
  for (int c = 0; c < 4; ++c) {
    x += ListView_GetColumnWidth(g_run.list, c);
    if (p.x < x) return c;
  }
  return -1;
}

// The description of the current data object edited in its cell, tied to the combo.
void DescriptionEditInPlace(HWND dialog) {
  const int32_t i = S().current;
  if (!EditableObject(i)) {
    MessageBeep(0);
    return;
  }
  char text[128] = {};
  std::snprintf(text, sizeof text, "%s", Row(i).text.c_str());
  for (size_t k = 0; k < g_run.listed.size(); ++k)
    if (g_run.listed[k] == i) Record().currentRow = static_cast<int32_t>(k);
  int32_t key = 0;
  ListCellEditOpen(dialog, g_run.list, &Record(), 1, text, 127, kDescription, &key, 1, nullptr);
  Row(i).text = text;
  SetDlgItemTextA(dialog, kDescription, text);
  ListCtrlRedrawVisible(g_run.list);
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
          if (ClickColumn() == 1) DescriptionEditInPlace(dialog);
          else if (Valid(i) && (Row(i).kind == kCatalogueDataObject || Row(i).kind == kCatalogueAttribute))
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
        case kDescriptionEdit: DescriptionEditInPlace(dialog); return TRUE;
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
  const INT_PTR result = DialogBoxParamA(resources, "DataAttributsForlNodeBox", parent, DialogProc, 0);
  return result == 1 ? 1 : 0;
}
