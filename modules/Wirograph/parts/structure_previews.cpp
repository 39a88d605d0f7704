// The previews build the would-be device in the current apparatus and show it through
// the device dialogs' symbol grid; the grid, the module library's device state and the
// apparatus are copied before and put back after.
#include "parts/structure_previews.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "devices/device_lists.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "parts/part_move.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

namespace {

constexpr int kFirstCell = 31000, kLastCell = 31015, kSlotCombo = 31102, kTypesList = 1652, kBoxList = 10412;
constexpr int32_t kBoxFull = 107, kTargetFull = 290;
constexpr uint32_t kStopIcon = 0x10;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// Everything a preview changes, kept for its end.
class PreviewKeeper {
 public:
  PreviewKeeper()
      : device_(std::make_unique<ApparatusStore>(Apparatus())),
        edit_(std::make_unique<DeviceEditState>(DeviceEdit())),
        grid_(std::make_unique<SymbolGridState>(DeviceSymbolGrid())) {}
  ~PreviewKeeper() {
    Apparatus() = *device_;
    DeviceEdit() = *edit_;
    DeviceSymbolGrid() = *grid_;
  }
  PreviewKeeper(const PreviewKeeper&) = delete;
  PreviewKeeper& operator=(const PreviewKeeper&) = delete;

 private:
  std::unique_ptr<ApparatusStore> device_;
  std::unique_ptr<DeviceEditState> edit_;
  std::unique_ptr<SymbolGridState> grid_;
};

struct PreviewDialog {
  HWND boxes = nullptr;
  HWND types = nullptr;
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

// The appended types of the current apparatus, one row each.
void FillAppendedTypes(HWND list) {
  static const char* const kStates[5] = {"Új........"_cp, "Meglévő......."_cp, "Felhasznált......."_cp,
                                         "Bontandó........"_cp, "Cserélendő........"_cp};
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
    const uint8_t state = r.groupFlag[t] < 5 ? r.groupFlag[t] : 0;
    CellText(list, row, 6, kStates[state]);
    CellText(list, row, 7, std::to_string(std::max<int>(r.tableA[t], 0)));
    CellText(list, row, 8, std::to_string(std::max<int>(r.tableB[t], 0)));
  }
  if (row > 0) ListView_SetItemState(list, row - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void PaletteShow(HWND dialog) {
  ReloadCurrentDeviceState(nullptr, 0, 1, 0, 0);
  RefreshSymbolGridCells(dialog);
  SetDeviceListScrollPos();
  HWND combo = GetDlgItem(dialog, kSlotCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = std::clamp<int32_t>(grid.rowCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < count; ++i)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Field(grid.rows[i].name, sizeof grid.rows[i].name).c_str()));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

void SlotSelect(HWND dialog, int32_t slot) {
  const int32_t count = std::clamp<int32_t>(DeviceSymbolGrid().rowCount, 0, kApparatusSymbols);
  if (slot < 0 || slot >= count) return void(MessageBeep(MB_OK));
  DeviceEdit().symbolRow = slot;
  DeviceSymbolGrid().selectedId = DeviceSymbolGrid().rows[slot].number;
  ScrollSymbolGridTo(dialog, slot - slot % 4);
  RefreshSymbolGridCells(dialog);
  SendDlgItemMessageA(dialog, kSlotCombo, CB_SETCURSEL, static_cast<WPARAM>(slot), 0);
}

INT_PTR CALLBACK PreviewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_preview = PreviewDialog{};
      PaletteShow(dialog);
      g_preview.boxes =
          ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAppendBoxList), kUserList);
      FillAppendBoxList(dialog);
      if (GetDlgItem(dialog, kTypesList)) {
        g_preview.types =
            ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(kAppendTypes), kUserList);
        FillAppendedTypes(g_preview.types);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        ListCtrlColumnWidthsSave(&g_preview.boxes, &DeviceListRecord(kAppendBoxList), kUserList);
        if (g_preview.types) ListCtrlColumnWidthsSave(&g_preview.types, &DeviceListRecord(kAppendTypes), kUserList);
        EndDialog(dialog, id);
        return TRUE;
      }
      if (id == kSlotCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        SlotSelect(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kSlotCombo, CB_GETCURSEL, 0, 0)));
        return TRUE;
      }
      if (id >= kFirstCell && id <= kLastCell) {
        SlotSelect(dialog, DeviceSymbolGrid().firstRow + (id - kFirstCell));
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID < static_cast<UINT>(kFirstCell) || item->CtlID > static_cast<UINT>(kLastCell)) return FALSE;
      DeviceSymbolGridCellDraw(dialog, static_cast<int32_t>(item->CtlID), static_cast<int32_t>(item->CtlID) - kFirstCell);
      return TRUE;
    }
    case WM_VSCROLL: ScrollSymbolGrid(LOWORD(wParam), dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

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
  DialogBoxParamA(ModuleResourceInstance(), "DeviceSubPartStructureBox", owner, PreviewDlgProc, 0);
}
