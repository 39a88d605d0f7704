// The application list of the device inscription table: the field's devices in an
// owner-drawn list, switched into or out of the table, their inscriptions edited in the
// device's inscription dialog, and the changed ones written into the field on OK.
#include "tables/inscription_table_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "tables/duvezido_inscription_table.h"
#include "plans/device_signs.h"
#include "plans/inscription_table.h"
#include "plans/inscription_table_dialog.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "logicalnodes/table_kit.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

enum : int {
  kList = 1651, kFrame = 1652, kModify = 10505, kSwitchOn = 32101, kSwitchOff = 32102, kResetCommand = 397,
};
constexpr int32_t kResetText = 1536, kEmptyText = 142, kModifyText = 1554, kModifyKey = 208;
// The module's texts of the pop-up menu.
constexpr int32_t kOnText = 7001, kOffText = 7002, kTableName = 7003;
// Cell 4 of the "Select" strip marks a device switched into the table.
constexpr int32_t kOnPicture = 4;

constexpr int32_t kWidths[9] = {50, 70, 136, 90, 90, 90, 160, 90, 90};
ListControlDesc g_record = ListCtrlRecordMake("SetTableAppList", 9, 7011, kList, kWidths);
HWND g_list = nullptr;

std::vector<InscriptionDeviceEntry>& Devices() { return InscriptionTable().devices; }

uint8_t* Block(ApparatusRecord& r) { return reinterpret_cast<uint8_t*>(&r) + offsetof(ApparatusRecord, extraValue); }

InscriptionDeviceEntry* Entry(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(Devices().size())) return nullptr;
  return &Devices()[static_cast<size_t>(row)];
}

void Redraw(int32_t row) { SendMessageA(g_list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row); }

void Recompute(HWND dialog, int32_t row) {
  InscriptionDeviceEntry* e = Entry(row);
  if (!e) return;
  e->changed = InscriptionDeviceChanged(*e) ? 1 : 0;
  Redraw(row);
  TableAppListOkUpdate(dialog);
}

// A device switched on; a part that was never set up gets its defaults first.
void SwitchOn(InscriptionDeviceEntry& e) {
  auto& part = *reinterpret_cast<InscriptionTableSettings*>(e.record.inscription);
  if (part.content == 0) InscriptionTableDefaults(part);
  part.flags |= 1;
}

bool IsOn(const InscriptionDeviceEntry& e) { return (static_cast<uint8_t>(e.record.inscription[0]) & 1) != 0; }

std::vector<int32_t> Selected() {
  std::vector<int32_t> rows;
  for (int32_t row = -1; (row = static_cast<int32_t>(SendMessageA(g_list, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                                    LVNI_SELECTED))) >= 0;)
    if (Entry(row)) rows.push_back(row);
  return rows;
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The inscription text a device's text mode composes; "???" when it comes out empty.
std::string InscriptionText(const ApparatusRecord& r) {
  const uint8_t mode = static_cast<uint8_t>(r.inscription[1]);
  std::string text;
  if (mode & 1) {
    text = Text(r.comment, sizeof r.comment);
  } else if (mode & 2) {
    if (mode & 4) FieldSignAppend(text, 0, 1);
    if (mode & 8) PlaceSignAppend(text, std::max(r.place - 1, 0), r.rail, 1);
    char device[24] = "";
    AppendDevicePrefix(device);
    text += device + Text(r.designation, sizeof r.designation);
  } else if (mode & 16) {
    text = Text(r.inscription + 2, 31);
  }
  return text.empty() ? "???" : text;
}

void Modify(HWND dialog) {
  InscriptionDeviceEntry* focused = Entry(g_record.currentRow);
  if (!focused) {
    MessageBeep(MB_OK);
    return;
  }
  Apparatus().record = focused->record;
  DeviceEditState& edit = DeviceEdit();
  std::memcpy(edit.inscription, focused->record.inscription, sizeof edit.inscription);
  std::memcpy(edit.materials, Block(focused->record), sizeof edit.materials);
  std::snprintf(edit.deviceName, sizeof edit.deviceName, "%s", Text(focused->record.designation, sizeof focused->record.designation).c_str());
  if (ApparatTableBox(dialog) != 1) return;
  auto take = [&](int32_t row) {
    InscriptionDeviceEntry* e = Entry(row);
    if (!e) return;
    bool changed = false;
    if (std::memcmp(e->record.inscription, edit.inscription, sizeof edit.inscription) != 0) {
      std::memcpy(e->record.inscription, edit.inscription, sizeof edit.inscription);
      changed = true;
    }
    if (std::memcmp(Block(e->record), edit.materials, sizeof edit.materials) != 0) {
      std::memcpy(Block(e->record), edit.materials, sizeof edit.materials);
      changed = true;
    }
    if (changed) Recompute(dialog, row);
  };
  take(g_record.currentRow);
  for (int32_t row : Selected())
    if (row != g_record.currentRow) take(row);
}

// A device whose record could not be written stays changed, and the dialog stays open
// with it: the edits are neither lost nor taken for stored.
void Ok(HWND dialog) {
  std::string failed;
  for (size_t row = 0; row < Devices().size(); ++row) {
    InscriptionDeviceEntry& e = Devices()[row];
    if (!e.changed) continue;
    Apparatus().record = e.record;
    if (ApparatusRecordWrite(FieldUnit().unit, e.apparatusNumber, 1, 0, 0) != 0) {
      char device[24] = "";
      AppendDevicePrefix(device);
      failed += (failed.empty() ? "" : ", ") + std::string(device) + Text(e.record.designation, sizeof e.record.designation);
      continue;
    }
    std::memcpy(e.savedInscription, e.record.inscription, sizeof e.savedInscription);
    std::memcpy(e.savedBlock, Block(e.record), sizeof e.savedBlock);
    e.changed = 0;
    Redraw(static_cast<int32_t>(row));
  }
  if (failed.empty()) {
    EndDialog(dialog, 1);
    return;
  }
  TableAppListOkUpdate(dialog);
  const std::string text = std::string("A következő készülékek adatai nem írhatók a mező adatbázisába: "_cp) + failed + ".\n" +
                           std::string("A változásaik megmaradtak a listában."_cp);
  ModuleShell().messageBox(dialog, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

void Cancel(HWND dialog) {
  for (InscriptionDeviceEntry& e : Devices()) {
    if (!e.changed) continue;
    std::memcpy(e.record.inscription, e.savedInscription, sizeof e.savedInscription);
    std::memcpy(Block(e.record), e.savedBlock, sizeof e.savedBlock);
    e.changed = 0;
  }
  EndDialog(dialog, 0);
}

void Open(HWND dialog) {
  InscriptionTableState& t = InscriptionTable();
  GetWindowRect(dialog, &t.listPlace.first);
  const DialogPosRecord& at = t.listPlace.pos;
  DialogRestoreLayoutEx(dialog, kModify, 0, kFrame, kList, at.x, at.y, at.width, at.height);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kResetCommand, ElectricalString(kResetText).c_str());
  }
  g_list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_record, kUserListIni);
  ListCtrlRowsReset(g_list, &g_record, static_cast<int32_t>(Devices().size()), t.listFocused);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

INT_PTR Notify(HWND dialog, const NMHDR* n) {
  if (static_cast<int>(n->idFrom) != kList) return FALSE;
  if (n->code == LVN_KEYDOWN && ListCtrlIsSelectAllKey(kList, reinterpret_cast<const NMLVKEYDOWN*>(n), &g_record)) {
    TableAppListSelectAll(g_list, &g_record);
    return TRUE;
  }
  if (n->code == LVN_ITEMCHANGING) {
    Redraw(reinterpret_cast<const NMLISTVIEW*>(n)->iItem);
    return FALSE;
  }
  if (n->code == NM_CLICK) {
    TableAppListItemClick(dialog);
    return TRUE;
  }
  ListControlNotify(dialog, kList, n, &g_record, nullptr, TableAppListSwitchOff, TableAppListSwitchOn, nullptr,
                    TableAppListContextMenu, 0);
  return TRUE;
}

}  // namespace

void TableDialogSized(HWND dialog, logicalnodes::TableDialogPlace& place) {
  int32_t least[2] = {0, 0};
  const RECT& first = place.first;
  WindowMinSizeCalcRect(dialog, first.left, first.top, first.right, first.bottom, least);
  RECT r{};
  GetWindowRect(dialog, &r);
  // Made smaller than at its opening: given that size back (the move sizes it once more,
  // then at the size it keeps).
  if (least[0] != r.right - r.left || least[1] != r.bottom - r.top)
    MoveWindow(dialog, r.left, r.top, least[0], least[1], TRUE);
  logicalnodes::TableDialogPlaceTrack(dialog, place);
}

void TableDialogMinMax(HWND dialog, const logicalnodes::TableDialogPlace& place, MINMAXINFO* info) {
  SetSizeableDlgMaxSize(dialog, info);
  const RECT& first = place.first;
  if (first.right > first.left && first.bottom > first.top)
    info->ptMinTrackSize = POINT{first.right - first.left, first.bottom - first.top};
}

bool InscriptionDeviceChanged(const InscriptionDeviceEntry& e) {
  return std::memcmp(e.record.inscription, e.savedInscription, sizeof e.savedInscription) != 0 ||
         std::memcmp(reinterpret_cast<const uint8_t*>(&e.record) + offsetof(ApparatusRecord, extraValue), e.savedBlock,
                     sizeof e.savedBlock) != 0;
}

void TableAppListOkUpdate(HWND dialog) {
  bool any = false;
  for (const InscriptionDeviceEntry& e : Devices()) any = any || e.changed;
  EnableWindow(GetDlgItem(dialog, IDOK), any ? TRUE : FALSE);
}

void TableAppListSwitchOn(HWND dialog) {
  for (int32_t row : Selected()) {
    InscriptionDeviceEntry& e = *Entry(row);
    if (IsOn(e)) continue;
    SwitchOn(e);
    Recompute(dialog, row);
  }
}

void TableAppListSwitchOff(HWND dialog) {
  for (int32_t row : Selected()) {
    InscriptionDeviceEntry& e = *Entry(row);
    if (!IsOn(e)) continue;
    e.record.inscription[0] = static_cast<char>(static_cast<uint8_t>(e.record.inscription[0]) & ~1u);
    Recompute(dialog, row);
  }
}

void TableAppListItemClick(HWND dialog) {
  const int32_t row = g_record.currentRow;
  InscriptionDeviceEntry* e = Entry(row);
  if (!e) {
    MessageBeep(MB_OK);
    return;
  }
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(g_list, &at);
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageA(g_list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  const int32_t column0 = static_cast<int32_t>(SendMessageA(g_list, LVM_GETCOLUMNWIDTH, 0, 0));
  const bool inColumn0 = at.x > bounds.left && at.x < bounds.left + column0 && at.y > bounds.top && at.y < bounds.bottom;
  if (!inColumn0) {
    PostMessageA(dialog, WM_COMMAND, kModify, 0);
    return;
  }
  if (IsOn(*e)) e->record.inscription[0] = static_cast<char>(static_cast<uint8_t>(e->record.inscription[0]) & ~1u);
  else SwitchOn(*e);
  Recompute(dialog, row);
}

void TableAppListContextMenu(HWND dialog) {
  static char hint[12] = "", modify[17] = "", on[19] = "", off[19] = "", name[24] = "";
  if (!name[0]) {
    if (const ApplDllVezMu* host = ModuleHost()) LoadStringA(host->BaseResourceInstance, kModifyKey, hint, sizeof hint);
    ElSysString(kModifyText, modify, sizeof modify);
    LoadStringA(ModuleResourceInstance(), kOnText, on, sizeof on);
    LoadStringA(ModuleResourceInstance(), kOffText, off, sizeof off);
    LoadStringA(ModuleResourceInstance(), kTableName, name, sizeof name);
  }
  bool anyOff = false, anyOn = false;
  for (int32_t row : Selected()) (IsOn(*Entry(row)) ? anyOn : anyOff) = true;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const std::string items[3] = {std::string(name) + ": " + modify + "\t " + hint,
                                std::string(name) + ": " + on + "\t  /Insert", std::string(name) + ": " + off + "\t  /Delete"};
  AppendMenuA(menu, MF_STRING, kModify, items[0].c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (anyOff ? 0 : MF_GRAYED), kSwitchOn, items[1].c_str());
  AppendMenuA(menu, MF_STRING | (anyOn ? 0 : MF_GRAYED), kSwitchOff, items[2].c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void TableAppListSelectAll(HWND list, ListControlDesc* record) {
  const int32_t rows = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t row = 0; row < rows; ++row) {
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) continue;
    ListCtrlSelectRow(list, record, row, 1);
    SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
  }
}

void TableAppListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (item->CtlID != static_cast<UINT>(kList) || !(item->itemAction & ODA_DRAWENTIRE)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  const int32_t row = static_cast<int32_t>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focus = (item->itemState & ODS_FOCUS) != 0;
  const bool placeholder = row == LIST_MODULE_PLACEHOLDER_ROW;
  const InscriptionDeviceEntry* e = placeholder ? nullptr : Entry(row);
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (selected) {
    back = static_cast<int32_t>(item->itemID) == record->currentRow ? 0x7F0000 : 0xC04040;
    text = RGB(255, 255, 255);
  } else if (focus) {
    back = 0x7F7F7F;
  } else if (placeholder) {
    back = 0xC0C0C0;
    text = 0x0000FF;
  } else if (e && e->changed) {
    back = 0xE8E8FF;
  }
  RECT r = item->rcItem;
  SetBkColor(dc, back);
  SetTextColor(dc, text);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  SetBkMode(dc, TRANSPARENT);
  auto cell = [&](int32_t column, const std::string& value) {
    int32_t left = r.left;
    for (int32_t c = 0; c < column; ++c) left += record->currentWidths[c] & 0xFFFF;
    RECT box{left + 2, r.top, left + (record->currentWidths[column] & 0xFFFF) - 2, r.bottom};
    std::string buffer = value;
    buffer.resize(buffer.size() + 4);
    TextDrawFitted(dc, buffer.data(), static_cast<int32_t>(value.size()), static_cast<int32_t>(buffer.size()), &box,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  if (placeholder) {
    cell(0, ElectricalString(kEmptyText));
    return;
  }
  if (!e) {
    cell(0, "List error!!!");
    return;
  }
  const ApparatusRecord& a = e->record;
  if (IsOn(*e)) DrawImageStripCell(dc, r.left + 2, r.top, 0, r.bottom, kOnPicture);
  char device[40] = "";
  AppendDevicePrefix(device);
  cell(1, device + Text(a.designation, sizeof a.designation));
  cell(2, Text(a.typeText, sizeof a.typeText));
  char nominal[3][64] = {};
  const std::string all = Text(a.nominal, sizeof a.nominal);
  TabTextSplit3(all.c_str(), nominal[0], nominal[1], nominal[2]);
  for (int32_t k = 0; k < 3; ++k) cell(3 + k, nominal[k][0] == '?' ? "" : nominal[k]);
  cell(6, Text(a.comment, sizeof a.comment));
  if (!IsOn(*e)) return;
  cell(7, InscriptionText(a));
  const std::string second = Text(a.inscription + 185, 31);
  if (!second.empty()) cell(8, second);
}

INT_PTR CALLBACK TableAppListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  InscriptionTableState& t = InscriptionTable();
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kList)) return FALSE;
      BITMAP picture{};
      const HBITMAP strip = ModuleImageStrip().bitmap;
      item->itemHeight = strip && GetObjectA(strip, sizeof picture, &picture) ? static_cast<UINT>(picture.bmHeight) : 16;
      return TRUE;
    }
    case WM_DRAWITEM:
      TableAppListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &g_record);
      return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kModify: Modify(dialog); return TRUE;
        case kSwitchOn: TableAppListSwitchOn(dialog); return TRUE;
        case kSwitchOff: TableAppListSwitchOff(dialog); return TRUE;
        case IDOK: Ok(dialog); return TRUE;
        case IDCANCEL: Cancel(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_MOVE:
      logicalnodes::TableDialogPlaceTrack(dialog, t.listPlace);
      return FALSE;
    case WM_SIZE: {
      TableDialogSized(dialog, t.listPlace);
      // The list and the buttons follow the new size; laying them out sizes nothing again.
      static bool laying = false;
      if (laying || !g_list) return FALSE;
      laying = true;
      const DialogPosRecord& at = t.listPlace.pos;
      DialogRestoreLayoutEx(dialog, kModify, 0, kFrame, kList, at.x, at.y, at.width, at.height);
      laying = false;
      return FALSE;
    }
    case WM_GETMINMAXINFO:
      TableDialogMinMax(dialog, t.listPlace, reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kResetCommand)) return FALSE;
      logicalnodes::TableDialogOriginalSize(dialog, t.listPlace);
      return TRUE;
    case WM_DESTROY:
      t.listFocused = std::max(g_record.currentRow, 0);
      ListCtrlColumnWidthsSave(&g_list, &g_record, kUserListIni);
      return FALSE;
    default: return FALSE;
  }
}
