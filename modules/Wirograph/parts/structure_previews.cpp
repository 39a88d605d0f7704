// The previews build the would-be device in the current apparatus and show it through
// the device dialogs' symbol grid; the grid, the module library's device state and the
// apparatus are copied before and put back after.
#include "parts/structure_previews.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "devices/device_lists.h"
#include "devices/symbol_state_list.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/example_windows.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "parts/device_palette.h"
#include "parts/part_move.h"
#include "plans/device_appended_types.h"
#include "moduleentry/list_editors.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/linked_materials.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFirstCell = 31000, kLastCell = 31015, kTypesList = 1652, kBoxList = 10412;
constexpr int kDesignation = 1511, kStateCombo = 10410, kMaterialList = 1906;
constexpr WPARAM kRestoreWidths = 1006;
constexpr int32_t kBoxListTip = 4620, kModuleTexts = 0;
constexpr int32_t kStateColumn = 6;
constexpr int32_t kBoxFull = 107, kTargetFull = 290;
constexpr uint32_t kStopIcon = 0x10;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// Everything a preview changes, kept for its end.
class PreviewKeeper {
 public:
  PreviewKeeper()
      : device_(std::make_unique<ApparatusStore>(Apparatus())),
        edit_(std::make_unique<DeviceEditState>(DeviceEdit())),
        grid_(std::make_unique<SymbolGridState>(DeviceSymbolGrid())),
        materials_(std::make_unique<MaterialEditor>(MaterialEdit())) {}
  ~PreviewKeeper() {
    Apparatus() = *device_;
    DeviceEdit() = *edit_;
    DeviceSymbolGrid() = *grid_;
    MaterialEdit() = *materials_;
  }
  PreviewKeeper(const PreviewKeeper&) = delete;
  PreviewKeeper& operator=(const PreviewKeeper&) = delete;

 private:
  std::unique_ptr<ApparatusStore> device_;
  std::unique_ptr<DeviceEditState> edit_;
  std::unique_ptr<SymbolGridState> grid_;
  std::unique_ptr<MaterialEditor> materials_;
};

struct PreviewDialog {
  HWND boxes = nullptr;
  HWND types = nullptr;
  HWND materials = nullptr;
  // The materials list works on a copy of its record, given back when the preview ends.
  ListControlDesc materialRecord{};
  ToolTipList tips{};
};
PreviewDialog g_preview;

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void CellText(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int RowInsert(HWND list, int row, const std::string& first) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(first.c_str());
  return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

const char* StateText(int state) {
  static const char* const kStates[5] = {"Új........"_cp, "Meglévő......."_cp, "Felhasznált......."_cp,
                                         "Bontandó........"_cp, "Cserélendő........"_cp};
  return kStates[state >= 0 && state < 5 ? state : 0];
}

// The appended types of the current apparatus, one row each.
void FillAppendedTypes(HWND list) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const ApparatusRecord& r = Apparatus().record;
  int row = 0;
  for (int32_t t = 0; t < kApparatusGroups && r.groupType[t] > 0; ++t, ++row) {
    if (RowInsert(list, row, Field(r.groupName[t], sizeof r.groupName[t])) < 0) return;
    CellText(list, row, 2, Field(r.groupTypeText[t], sizeof r.groupTypeText[t]));
    const std::string nominal = Field(r.groupNominal[t], sizeof r.groupNominal[t]);
    size_t at = 0;
    for (int k = 0; k < 3 && at <= nominal.size(); ++k) {
      const size_t tab = nominal.find('\t', at);
      CellText(list, row, 3 + k, nominal.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    CellText(list, row, kStateColumn, StateText(r.groupFlag[t]));
    CellText(list, row, 7, std::to_string(std::max<int>(r.tableA[t], 0)));
    CellText(list, row, 8, std::to_string(std::max<int>(r.tableB[t], 0)));
  }
  if (row > 0) ListView_SetItemState(list, row - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void PaletteShow(HWND dialog) {
  ReloadCurrentDeviceState(nullptr, 0, 1, 0, 0);
  // The preview starts on the first part unless the device's selected symbol is one.
  SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = std::clamp<int32_t>(grid.rowCount, 0, kApparatusSymbols);
  bool shown = false;
  for (int32_t i = 0; i < count && !shown; ++i) shown = grid.rows[i].number == grid.selectedId;
  if (!shown && count > 0) {
    grid.selectedId = grid.rows[0].number;
    DeviceEdit().symbolRow = 0;
  }
  PreviewPaletteRefresh(dialog);
}

void SlotSelect(HWND dialog, int32_t slot) {
  if (PaletteSelectIfOther(slot, dialog) == 0) MessageBeep(MB_OK);
}

int32_t TypeCount() { return AppendedTypeCount(Apparatus().record); }

// Only the moved type, the last one, may be edited in the preview.
bool LastTypeRow(int32_t row) { return row >= 0 && row == TypeCount() - 1; }

bool OwnStates() { return (Apparatus().record.optionByte & kPartsOwnState) != 0; }

void StateComboShow(HWND dialog, int32_t row) {
  HWND combo = GetDlgItem(dialog, kStateCombo);
  if (!combo) return;
  const ApparatusRecord& r = Apparatus().record;
  const uint8_t state = row >= 0 && row < kApparatusGroups && r.groupFlag[row] < 5 ? r.groupFlag[row] : 0;
  SendMessageA(combo, CB_SETCURSEL, state, 0);
  EnableWindow(combo, LastTypeRow(row) && OwnStates());
}

// A row of the appended types list made the current type: its symbol parts in the
// palette.
void TypeRowSelect(HWND dialog, int32_t row) {
  if (row < 0 || row >= TypeCount()) return;
  AppendedTypes().current = row;
  SymbolGridState& grid = DeviceSymbolGrid();
  grid.part = row;
  grid.firstRow = 0;
  LoadPartGrid();
  PreviewPaletteRefresh(dialog);
  StateComboShow(dialog, row);
}

void MovedTypeStateSet(HWND dialog, int32_t state) {
  const int32_t last = TypeCount() - 1;
  if (last < 0 || !OwnStates() || state < 0 || state > 4) return void(MessageBeep(MB_OK));
  Apparatus().record.groupFlag[last] = static_cast<uint8_t>(state);
  if (g_preview.types) CellText(g_preview.types, last, kStateColumn, StateText(state));
  StateComboShow(dialog, last);
}

// The moved type's designation in "ConnectDeviceSignSetBox": the preview's device is not
// marked as changed by it.
void MovedTypeRename(HWND dialog) {
  const int32_t last = TypeCount() - 1;
  if (last < 0) return void(MessageBeep(MB_OK));
  AppendedTypes().current = last;
  AppendedTypes().count = last + 1;
  DeviceEditState& edit = DeviceEdit();
  const int32_t changed = edit.recordChanged, refresh = edit.marksToRefresh;
  const bool renamed = EditPartSignBox(nullptr) != 0;
  edit.recordChanged = changed;
  edit.marksToRefresh = refresh;
  if (!renamed || !g_preview.types) return;
  FillAppendedTypes(g_preview.types);
  TypeRowSelect(dialog, last);
}

void TypesListInit(HWND dialog) {
  FillAppendedTypes(g_preview.types);
  if (HWND combo = GetDlgItem(dialog, kStateCombo)) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int state = 0; state < 5; ++state) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StateText(state)));
  }
  StateComboShow(dialog, TypeCount() - 1);
}

// The new device's preview stays above the bottom of the host's work area.
void PreviewKeepAboveWorkAreaBottom(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  RECT r{};
  if (!host || !GetWindowRect(dialog, &r)) return;
  const LONG below = r.bottom - host->WorkAreaScreenRect.bottom;
  if (host->WorkAreaScreenRect.bottom <= host->WorkAreaScreenRect.top || below <= 0) return;
  SetWindowPos(dialog, nullptr, r.left, r.top - below, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void PreviewInit(HWND dialog) {
  g_preview = PreviewDialog{};
  SetDlgSysMenu(dialog);
  PaletteShow(dialog);
  if (!GetDlgItem(dialog, kTypesList)) PreviewKeepAboveWorkAreaBottom(dialog);
  g_preview.boxes =
      ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAppendBoxList), kUserList);
  FillAppendBoxList(dialog);
  if (!GetDlgItem(dialog, kTypesList)) return;
  // The target with the moved type: its appended types, its materials and the tooltip of
  // its terminal list.
  g_preview.types = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAppendTypes), kUserList);
  TypesListInit(dialog);
  if (GetDlgItem(dialog, kMaterialList)) {
    g_preview.materialRecord = DeviceListRecord(kApparatMaterial);
    g_preview.materials =
        ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_preview.materialRecord, kUserList);
    MaterialTableGet(Apparatus().record, &MaterialEdit().table);
    MaterialListFill(dialog, 0);
  }
  SetToolTipWindow(&g_preview.tips, dialog, kBoxList, kBoxListTip, kModuleTexts);
}

// System command 1006: every list of the preview back to its default widths.
void PreviewWidthsRestore() {
  const ListControlDesc& boxes = DeviceListRecord(kAppendBoxList);
  ListCtrlColumnWidthsSet(g_preview.boxes, boxes.storedWidths, boxes.columnCount);
  const ListControlDesc& types = DeviceListRecord(kAppendTypes);
  if (g_preview.types) ListCtrlColumnWidthsSet(g_preview.types, types.storedWidths, types.columnCount);
  const ListControlDesc& materials = g_preview.materialRecord;
  if (g_preview.materials) ListCtrlColumnWidthsSet(g_preview.materials, materials.storedWidths, materials.columnCount);
}

void PreviewClose(HWND dialog) {
  ZoomExampleHoverSet(dialog, nullptr, 0, 0);
  ListCtrlColumnWidthsSave(&g_preview.boxes, &DeviceListRecord(kAppendBoxList), kUserList);
  if (g_preview.types) ListCtrlColumnWidthsSave(&g_preview.types, &DeviceListRecord(kAppendTypes), kUserList);
  if (g_preview.materials) {
    ListCtrlColumnWidthsSave(&g_preview.materials, &g_preview.materialRecord, kUserList);
    DeviceListRecord(kApparatMaterial) = g_preview.materialRecord;
  }
}

INT_PTR CALLBACK PreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_preview.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: PreviewInit(dialog); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        PreviewClose(dialog);
        EndDialog(dialog, id);
        return TRUE;
      }
      if (id == kSymbolGridCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        SlotSelect(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kSymbolGridCombo, CB_GETCURSEL, 0, 0)));
        return TRUE;
      }
      if (id == kDesignation && g_preview.types) {
        MovedTypeRename(dialog);
        return TRUE;
      }
      if (id == kStateCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        MovedTypeStateSet(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0)));
        return TRUE;
      }
      if (id >= kFirstCell && id <= kLastCell) {
        SlotSelect(dialog, DeviceSymbolGrid().firstRow + (id - kFirstCell));
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != static_cast<UINT_PTR>(kTypesList) || !g_preview.types) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
          TypeRowSelect(dialog, change->iItem);
        return TRUE;
      }
      if (n->code == NM_DBLCLK) {
        const auto* hit = reinterpret_cast<const NMITEMACTIVATE*>(n);
        SubPartTypesDoubleClick(dialog, hit->iItem, hit->iSubItem);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kSymbolGridCombo)) {
        DeviceSymbolStateList(item, g_preview.types ? kListAppended : kListPreview);
        return TRUE;
      }
      if (!item || item->CtlID < static_cast<UINT>(kFirstCell) || item->CtlID > static_cast<UINT>(kLastCell)) return FALSE;
      PaletteCellDrawItem(dialog, static_cast<int32_t>(item->CtlID), item);
      return TRUE;
    }
    case WM_VSCROLL: ScrollSymbolGrid(LOWORD(wParam), dialog); return TRUE;
    case WM_SETCURSOR: PaletteHoverSet(dialog, reinterpret_cast<HWND>(wParam)); return FALSE;
    case WM_TIMER:
      if (wParam != kZoomExampleTimer) return FALSE;
      PaletteZoomTimer(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreWidths) return FALSE;
      PreviewWidthsRestore();
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void SubPartTypesDoubleClick(HWND dialog, int32_t row, int32_t column) {
  if (!LastTypeRow(row)) return void(MessageBeep(MB_OK));
  if (column == 0) return void(PostMessageA(dialog, WM_COMMAND, kDesignation, 0));
  if (column != kStateColumn || !OwnStates() || !g_preview.types) return void(MessageBeep(MB_OK));
  int32_t move = 0;
  const uint8_t chosen =
      ListCtrlComboEditorRun(dialog, g_preview.types, &DeviceListRecord(kAppendTypes), kStateColumn,
                             Apparatus().record.groupFlag[row], StateText(0), StateText(1), StateText(2),
                             StateText(3), StateText(4), &move);
  if (chosen < 5) MovedTypeStateSet(dialog, chosen);
}

void FillAppendBoxList(HWND dialog) {
  HWND list = GetDlgItem(dialog, kBoxList);
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const ApparatusStore& s = Apparatus();
  const int32_t count = std::clamp<int32_t>(s.record.terminalCount, 0, kApparatusTerminals);
  for (int32_t i = 0; i < count; ++i) {
    const TerminalPointRecord& t = s.terminals.point[i];
    if (RowInsert(list, i, Field(t.number, sizeof t.number)) < 0) return;
    CellText(list, i, 1, Field(t.label, 73));
    const int32_t box = t.placement;
    if (box < 1 || box > kApparatusSymbols) continue;
    char text[16];
    std::snprintf(text, sizeof text, "(%2i)", box);
    CellText(list, i, 2, text);
    const TerminalPlacementRecord& b = s.terminals.placement[box - 1];
    if (b.state <= 0) continue;
    int32_t row = b.row;
    if (t.y > 0) row -= t.y / 5;
    char reference[32] = "";
    PageGridRefFormat(b.page + PageList().firstPage, b.column + t.x / 5, row, reference);
    CellText(list, i, 3, reference);
  }
  if (count > 0) ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ShowDeviceStructureBox(HWND owner) {
  const PartMoveState& m = PartMove();
  if (!m.source) return;
  const PreviewKeeper keep;
  PartMoveLinks links;
  if (BuildMovedDevice(*m.source, m.mode, m.movedType, Apparatus(), links) != 0) {
    ApplBoxQuestion(owner, ModuleResourceInstance(), kBoxFull, "", kStopIcon);
    return;
  }
  DeviceEdit().device = -1;
  DialogBoxParamA(ModuleResourceInstance(), "DeviceStructureBox", owner, PreviewDlgProc, 0);
}

void ShowDeviceSubPartStructureBox(HWND owner, int32_t target) {
  const PartMoveState& m = PartMove();
  if (!m.source || target <= 0) return;
  const PreviewKeeper keep;
  if (ApparatusRecordRead(FieldUnit().unit, target, 1, 1) < 0) return;
  int32_t slot = -1;
  PartMoveLinks links;
  const int32_t refused = MoveCapacityCheck(Apparatus().record, m.source->record, m.mode, m.movedType, &slot) != 0
                              ? kTargetFull
                              : AppendMovedAsType(*m.source, m.mode, m.movedType, slot, m.designation, Apparatus(), links);
  if (refused != 0) {
    ApplBoxQuestion(owner, ModuleResourceInstance(), refused == kBoxFull ? kBoxFull : kTargetFull, "", kStopIcon);
    return;
  }
  DeviceEdit().device = -1;
  DeviceSubPartStructureBoxRun(owner);
}

void DeviceSubPartStructureBoxRun(HWND owner) {
  DialogBoxParamA(ModuleResourceInstance(), "DeviceSubPartStructureBox", owner, PreviewDlgProc, 0);
}
