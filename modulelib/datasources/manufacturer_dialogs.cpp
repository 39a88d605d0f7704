// The manufacturer choice of the qualified source: the kind rows of
// "SetDataListManufacturerTypeBox" and the manufacturers of one kind in
// "SelectManufacturerDlgBox".
#include <cstdio>
#include <cstring>
#include <string>

#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "frame/ell.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "qualified_db.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace datasources {

namespace {

constexpr int kNoneRadio = 32101, kNoneButton = 32202, kLastChooseButton = 32214;
constexpr int kList = 1651, kChosenName = 32101, kChosenLogo = 32102, kChosenText = 32103, kStatic = 1110;
constexpr COLORREF kStaticColour = 0xE1E1D0;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
// The tooltips and column titles of the two dialogs: the texts of the shared script
// "manufacturer_choice.rc", numbered apart from the module library's preview tooltips.
constexpr int32_t kTypeTips = 17700, kLastChooseTip = 17706, kListTitles = 17707, kDataSheetTip = 1673;

int RadioOf(int row) { return 32103 + 2 * (row - 1); }
int TextOf(int row) { return 32203 + 2 * (row - 1); }
int InfoOf(int row) { return 32403 + 2 * (row - 1); }
int LogoOf(int row) { return 32303 + 2 * (row - 1); }
int ChooseOf(int row) { return 32204 + 2 * (row - 1); }

struct SelectState {
  int32_t kind = kManufacturerFirstKind;  // the kind the list shows
  int32_t slots[QUALIFIED_SLOTS] = {};
  int count = 0;
  int current = -1;
  HWND anchor = nullptr;
  HWND list = nullptr;
  HBRUSH brush = nullptr;
  ListControlDesc desc{};
  ListControlDesc resetLayout{};
  bool layoutTaken = false;
  ToolTipList tips{};
  // The chosen maker's name, logo and text under the list's columns (32101-32103).
  ListColumnEdits bar{};
};
SelectState g_select;

QualifiedDatabaseTable* Table() {
  const Ell* ell = ModuleEll();
  return ell && ell->QualifiedTable ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}

std::string SlotText(int32_t kind, int32_t slot, bool description) {
  QualifiedDatabaseTable* table = Table();
  if (!table || kind < QUALIFIED_SYMBOL_KINDS || kind >= QUALIFIED_KINDS || slot < 0 || slot >= QUALIFIED_SLOTS)
    return "";
  const QualifiedDatabaseEntry& e = table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][slot];
  if (description) return std::string(e.FirstText, strnlen(e.FirstText, sizeof e.FirstText));
  return std::string(e.Name, strnlen(e.Name, sizeof e.Name));
}

void Enable(HWND dialog, int id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

ManufacturerReference Reference(const char* name) {
  ManufacturerReference r{};
  if (name) std::memcpy(r.Name, name, strnlen(name, sizeof r.Name));
  return r;
}

void ControlsUpdate(HWND dialog) {
  const ManufacturerChoice& c = Manufacturer();
  const bool named = c.name[0] != 0;
  if (named) CheckDlgButton(dialog, kNoneRadio, BST_UNCHECKED);
  else {
    Enable(dialog, kNoneRadio, true);
    CheckDlgButton(dialog, kNoneRadio, BST_CHECKED);
  }
  for (int row = 1; row < kManufacturerRows; ++row) {
    const bool available = named && c.available[row] >= 17;
    SetDlgItemTextA(dialog, TextOf(row), available ? c.name : "---");
    Enable(dialog, InfoOf(row), available);
    CheckDlgButton(dialog, RadioOf(row), available ? BST_CHECKED : BST_UNCHECKED);
    Enable(dialog, RadioOf(row), available && row == c.row);
  }
}

void LogosRedraw(HWND dialog) {
  for (int row = 1; row < kManufacturerRows; ++row) InvalidateRect(GetDlgItem(dialog, LogoOf(row)), nullptr, TRUE);
}

int32_t CompareNames(void* context, int32_t i, int32_t j) {
  const int32_t* slots = static_cast<const int32_t*>(context);
  const int order = SlotText(g_select.kind, slots[i], false).compare(SlotText(g_select.kind, slots[j], false));
  return order < 0 ? 1 : order == 0 ? 2 : -1;
}

void SelectChanged(HWND dialog, intptr_t slot) {
  ManufacturerChoice& c = Manufacturer();
  int at = -1;
  for (int i = 0; i < g_select.count; ++i)
    if (g_select.slots[i] == slot) at = i;
  if (at < 0) {
    MessageBeep(MB_OK);
    return;
  }
  const std::string name = SlotText(g_select.kind, static_cast<int32_t>(slot), false);
  std::memset(c.name, 0, sizeof c.name);
  if (!name.empty()) {
    std::strncpy(c.name, name.c_str(), kManufacturerNameSize);
    SetDlgItemTextA(dialog, kChosenName, c.name);
    SetDlgItemTextA(dialog, kChosenText, SlotText(g_select.kind, static_cast<int32_t>(slot), true).c_str());
  } else {
    SetDlgItemTextA(dialog, kChosenName, "---");
    SetDlgItemTextA(dialog, kChosenText, "-");
  }
  InvalidateRect(GetDlgItem(dialog, kChosenLogo), nullptr, TRUE);
  Enable(dialog, IDOK, c.name[0] != 0);
}

void ListFill(HWND dialog) {
  Enable(dialog, IDOK, false);
  ManufacturerChoice& c = Manufacturer();
  g_select.count = 0;
  g_select.current = -1;
  QualifiedDatabaseTable* table = Table();
  if (table && table->Kind[g_select.kind].Detected == 0) {
    if (DetectionQualifiedDataBaseType_Manufacturer(dialog, g_select.kind) == 0) {
      ListCtrlRowsReset(g_select.list, &g_select.desc, 0, -1);
      ListCtrlSelectionShow(g_select.list, &g_select.desc);
      return;
    }
    table->Kind[g_select.kind].Detected = 1;
  }
  g_select.count = ManufacturerSlotsCollect(g_select.kind, g_select.slots);
  // The empty list's placeholder row only when no maker has a database of the kind: the
  // makers' rows are the list's rows from the first, each carrying its slot.
  ListCtrlRowsReset(g_select.list, &g_select.desc, 0, -1);
  if (g_select.count > 0) SendMessageA(g_select.list, LVM_DELETEALLITEMS, 0, 0);
  for (int i = 0; i < g_select.count; ++i) {
    ListCtrlRowAppend(g_select.list, &g_select.desc, g_select.slots[i]);
    if (g_select.current < 0 && SlotText(g_select.kind, g_select.slots[i], false) == c.name) g_select.current = i;
  }
  std::memset(c.name, 0, sizeof c.name);
  SetDlgItemTextA(dialog, kChosenName, "---");
  SetDlgItemTextA(dialog, kChosenText, "-");
  g_select.desc.currentRow = g_select.current;
  ListCtrlSelectionShow(g_select.list, &g_select.desc);
  if (g_select.current >= 0) {
    ListSelectCurrent(g_select.list, &g_select.desc);
    SelectChanged(dialog, g_select.slots[g_select.current]);
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  // The columns as the user left them: the row under the list follows them.
  ListColumnWidthsGet(item, &g_select.desc);
  if (!item || item->itemID >= static_cast<UINT>(g_select.count)) {
    if (item) ListCtrlRowDraw(item, g_select.list, &g_select.desc, GetFocus() == g_select.list);
    return;
  }
  const int32_t slot = g_select.slots[item->itemID];
  const bool selected = item->itemState & ODS_SELECTED, focused = item->itemState & ODS_FOCUS;
  const COLORREF back = selected ? 0x7F0000 : focused ? 0x7F7F7F : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, selected ? 0xFFFFFF : 0x000000);
  RECT cell = item->rcItem;
  cell.top += 3;
  for (int column = 0; column < 3; ++column) {
    const int width = static_cast<int>(SendMessageA(g_select.list, LVM_GETCOLUMNWIDTH, column, 0));
    cell.right = cell.left + width;
    if (column == 1) {
      ManufacturerDLGListBMPDraw(item->hDC, cell.left + 2, item->rcItem.top + 1, 0, 0, 0,
                                 g_select.kind - kManufacturerFirstKind,
                                 GetQualifiedDataBase_Manufacturer_ListaNumber(nullptr, g_select.kind,
                                                                               SlotText(g_select.kind, slot, false).c_str()));
    } else {
      char text[160];
      std::snprintf(text, sizeof text, "%s", SlotText(g_select.kind, slot, column == 2).c_str());
      RECT r = cell;
      r.left += 3;
      TextDrawFitted(item->hDC, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r, DT_LEFT | DT_SINGLELINE);
    }
    cell.left = cell.right;
  }
}

INT_PTR CALLBACK SelectManufacturerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const int32_t widths[3] = {160, 90, 220};
      g_select.desc = ListCtrlRecordMake("ManufactureDataList", 3, kListTitles, kList, widths);
      if (!g_select.layoutTaken) {
        g_select.resetLayout = g_select.desc;
        g_select.layoutTaken = true;
      }
      SetDlgSysMenu(dialog);
      g_select.brush = CreateSolidBrush(kStaticColour);
      DialogAnchorControl() = g_select.anchor;
      DialogPlaceRightOfAnchor(dialog);
      ListCtrlButtonBarInit(dialog, &g_select.desc, &g_select.bar, kChosenName, 0);
      g_select.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_select.desc, kListIni);
      ListFill(dialog);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(g_select.list, g_select.resetLayout.storedWidths, g_select.resetLayout.columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != kList) return FALSE;
      ListColumnEditsAlign(g_select.list, &g_select.desc, &g_select.bar);
      ListControlNotify(dialog, kList, n, &g_select.desc, SelectChanged, nullptr, nullptr, ListPostOk, nullptr, 0);
      return TRUE;
    }
    case WM_MEASUREITEM:
      if (wParam == kList) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
        return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam == kList) RowDraw(item);
      else if (wParam == kChosenLogo) {
        const ManufacturerChoice& c = Manufacturer();
        DrawManufacturerLogoButton(dialog, kChosenLogo, Reference(c.name[0] ? c.name : nullptr),
                                   c.name[0] ? g_select.kind : 0, c.name[0] ? 2 : -1);
      }
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kStatic) {
        SetBkColor(reinterpret_cast<HDC>(wParam), kStaticColour);
        return reinterpret_cast<INT_PTR>(g_select.brush);
      }
      return FALSE;
    case WM_DESTROY:
      if (g_select.brush) DeleteObject(g_select.brush);
      g_select.brush = nullptr;
      ListCtrlColumnWidthsSave(&g_select.list, &g_select.desc, kListIni);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && Manufacturer().name[0]) EndDialog(dialog, 1);
      else if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

void ForKindSelect(HWND dialog, int row, int button) {
  if (DataSources().source != kDataSourceQualified || row < 1 || row >= kManufacturerRows) return;
  ManufacturerChoice& c = Manufacturer();
  char name[kManufacturerNameSize + 1];
  std::memcpy(name, c.name, sizeof name);
  const int32_t chosenRow = c.row;
  g_select.anchor = GetDlgItem(dialog, button);
  g_select.kind = ManufacturerKindOfRow(row);
  if (DialogBoxParamA(ModuleResourceInstance(), "SelectManufacturerDlgBox", dialog, SelectManufacturerDlgProc, 0) == 1) {
    c.row = row;
    ManufacturerDatabasesOpen();
    ControlsUpdate(dialog);
    LogosRedraw(dialog);
  } else {
    std::memcpy(c.name, name, sizeof name);
    c.row = chosenRow;
  }
}

ToolTipList g_typeTips{};

INT_PTR CALLBACK ManufacturerTypeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ControlsUpdate(dialog);
      SetModulRc(ModuleResourceInstance());
      g_typeTips = ToolTipList{};
      for (int i = 0; i < 6; ++i) SetToolTipWindow(&g_typeTips, dialog, kNoneButton + 2 * i, kTypeTips + i, 1);
      for (int row = 1; row < kManufacturerRows; ++row) SetToolTipWindow(&g_typeTips, dialog, InfoOf(row), kDataSheetTip, 1);
      SetToolTipWindow(&g_typeTips, dialog, kLastChooseButton, kLastChooseTip, 1);
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_typeTips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_typeTips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_typeTips, dialog);
      return FALSE;
    case WM_DESTROY: DestroyToolTipWindow(&g_typeTips, dialog); return FALSE;
    case WM_DRAWITEM:
      for (int row = 1; row < kManufacturerRows; ++row)
        if (static_cast<int>(wParam) == LogoOf(row)) {
          ManufacturerLogoButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), row, LogoOf(row));
          return TRUE;
        }
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kNoneButton) {
        ManufacturerChoice& c = Manufacturer();
        std::memset(c.name, 0, sizeof c.name);
        c.row = 0;
        std::memset(c.available, 0, sizeof c.available);
        c.available[0] = 1;
        ControlsUpdate(dialog);
        LogosRedraw(dialog);
      } else if (id >= ChooseOf(1) && id <= ChooseOf(6) && (id - ChooseOf(1)) % 2 == 0) {
        ForKindSelect(dialog, (id - ChooseOf(1)) / 2 + 1, id);
      } else if (id >= InfoOf(1) && id <= InfoOf(6) && (id - InfoOf(1)) % 2 == 0) {
        ManufacturerKindPropertyShow(dialog, (id - InfoOf(1)) / 2 + 1);
      } else if (id == IDOK) {
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

int ManufacturerSlotsCollect(int32_t kind, int32_t* slots) {
  QualifiedDatabaseTable* table = Table();
  if (!table || kind < QUALIFIED_SYMBOL_KINDS || kind >= QUALIFIED_KINDS) return 0;
  int count = 0;
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
    const int32_t inUse = table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][slot].InUse;
    if (inUse) slots[count++] = slot;
  }
  const int32_t keptKind = g_select.kind;
  g_select.kind = kind;
  IndexBubbleSort(slots, count, 1, CompareNames, IndexSwap);
  g_select.kind = keptKind;
  return count;
}

int ManufacturerTypeDialog(HWND owner) {
  const ManufacturerChoice kept = Manufacturer();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetDataListManufacturerTypeBox", owner, ManufacturerTypeDlgProc, 0);
  if (result <= 0) {
    Manufacturer() = kept;
    return 0;
  }
  return static_cast<int>(result);
}

void ManufacturerKindPropertyShow(HWND dialog, int row) {
  const ManufacturerChoice& c = Manufacturer();
  if (DataSources().source != kDataSourceQualified || row < 1 || row >= kManufacturerRows || !c.name[0]) {
    MessageBeep(MB_OK);
    return;
  }
  GetQualifiedDataBase_Property(dialog, Reference(c.name), ManufacturerKindOfRow(row), 4103);
}

void ManufacturerPropertyShow(HWND dialog) { ManufacturerKindPropertyShow(dialog, Manufacturer().row); }

void ManufacturerLogoButtonDraw(const DRAWITEMSTRUCT* item, int row, int control) {
  if (!item) return;
  const ManufacturerChoice& c = Manufacturer();
  HWND dialog = GetParent(item->hwndItem);
  const bool shown = DataSources().source == kDataSourceQualified && row >= 1 && row < kManufacturerRows &&
                     c.available[row] >= 17 && c.name[0];
  if (shown) DrawManufacturerLogoButton(dialog, control, Reference(c.name), ManufacturerKindOfRow(row), 2);
  else DrawManufacturerLogoButton(dialog, control, Reference(nullptr), 0, -1);
}

}  // namespace datasources
