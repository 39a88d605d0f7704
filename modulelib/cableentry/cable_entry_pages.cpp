// The pages of the cable entry dialog: the cables of the place with their glands (the
// individual choice with its checks, no gland needed, the gland status), the rule of
// the automatic choice, the gland table's settings and the plate cut-out plan.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "cableentry/cable_entry_dialog.h"
#include "cableentry/cable_entry_list.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "cableentry/field_material_updates.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/edit_values.h"
#include "frame/module_shell.h"
#include "cableentry/gland_auto_select.h"
#include "block_dialogs.h"
#include "cableentry/gland_table.h"
#include "highlight.h"
#include "cableentry/layout_scale.h"
#include "plandata/stamp.h"
#include "pointfiles/point_records.h"
#include "list_control.h"
#include "output_targets.h"
#include "attribute_dialogs.h"
#include "work_area.h"
#include "moduleentry/list_editors.h"
#include "qualified_db.h"
#include "settings/gland_box.h"
#include "spin_buttons.h"
#include "stores/cable_end_text.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

enum : int {
  kList = 1828, kChoose = 32101, kClearChoice = 32102, kNotNeededOn = 32103, kNotNeededOff = 32104,
  kMenuChoose = 1633, kMenuClear = 1513, kMenuNotNeededOn = 1615, kMenuNotNeededOff = 1616
};
constexpr int32_t kColumns = 18;
constexpr int32_t kColumnWidths[kColumns] = {35, 68, 110, 90, 90, 60, 150, 54, 54, 16, 90, 110, 110, 35, 56, 56, 56, 54};
constexpr int32_t kGlandColours = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000, kRed = 0x0000FF, kNotNeeded = 0xD719D1;

HWND g_list = nullptr;
// The key with which the user left the status editor, 0 none: the editing goes on in the
// row it moves to.
int32_t g_pendingKey = 0;
constexpr int32_t kStatusColumn = 17;

ListControlDesc& Record() {
  static ListControlDesc record = ListCtrlRecordMake("PlaceCable", kColumns, 941, kList, kColumnWidths);
  return record;
}

CableEntryList* List() { return CableEntries().list; }

bool Selected(int32_t row) {
  return g_list && (ListView_GetItemState(g_list, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

int32_t CurrentRow() {
  if (!g_list) return -1;
  return static_cast<int32_t>(ListView_GetNextItem(g_list, -1, LVNI_FOCUSED));
}

void RowRedraw(int32_t row) {
  if (g_list) ListView_RedrawItems(g_list, row, row);
}

std::string DiameterText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fmm", value);
  return text;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void CellDraw(HDC dc, const RECT& row, int32_t left, int32_t width, std::string text, COLORREF colour, UINT format) {
  RECT cell{left + 2, row.top, left + width - 2, row.bottom};
  SetTextColor(dc, colour);
  text.resize(std::max<size_t>(text.size(), 1) + 4);
  TextDrawFitted(dc, text.data(), static_cast<int32_t>(strlen(text.c_str())), static_cast<int32_t>(text.size()), &cell,
                 format | DT_VCENTER | DT_SINGLELINE);
}

// The material the designer picked from the catalogue: the rule-form record with its
// database, group and element, and the material's own properties, name and number.
struct PickedGland {
  settings::GlandSelection record{};
  settings::GlandMaterialPicked material{};
  MaterialProperties Properties() const {
    MaterialProperties p{};
    std::memcpy(&p, material.properties, sizeof p);
    return p;
  }
};

// The picked material written into entry `i` with the marks its checks left.
void GlandToCableEntryApply(const PickedGland& picked, int32_t i, int32_t error, int32_t ip) {
  CableEntry& e = List()->entries[i];
  const settings::GlandSelection& r = picked.record;
  const MaterialProperties p = picked.Properties();
  std::memset(e.glandDatabase.Name, 0, sizeof e.glandDatabase.Name);
  std::memset(e.glandGroupName, 0, sizeof e.glandGroupName);
  std::memset(e.glandName, 0, sizeof e.glandName);
  std::memset(e.glandMaterialNumber, 0, sizeof e.glandMaterialNumber);
  e.clampMinimum = p.gland.minimumDiameter;
  e.clampMaximum = p.gland.maximumDiameter;
  e.cutoutDiameter = p.gland.holeDiameter;
  e.fourthMeasure = p.gland.outerDiameter;
  e.ipRating = p.gland.protection;
  if (r.manufacturer.Name[0] != 0) std::memcpy(e.glandDatabase.Name, r.manufacturer.Name, sizeof e.glandDatabase.Name);
  e.glandGroup = r.subGroupId;
  e.glandItem = r.materialId;
  std::memcpy(e.glandGroupName, r.subGroupName, sizeof e.glandGroupName);
  std::memcpy(e.glandName, picked.material.name, sizeof e.glandName);
  std::memcpy(e.glandMaterialNumber, picked.material.number, sizeof e.glandMaterialNumber);
  e.flags &= ~(kCableEntryNoGland | kCableEntryChoiceDue | kCableEntryIpHigher | kCableEntryUserAccepted |
               kCableEntryFaulty | kCableEntryIpEqual);
  e.flags |= kCableEntryUserChoice;
  if (ip) e.flags |= kCableEntryIpHigher | (error ? kCableEntryFaulty : 0);
  else if (error) e.flags |= kCableEntryFaulty;
  else e.flags |= kCableEntryUserAccepted | kCableEntryIpEqual;
  CableEntries().changed = 1;
  RowRedraw(i);
}

// Asks about a gland that does not fit: 0 pick again, 1 take it anyway, 2 take nothing.
int32_t Objection(HWND owner, const std::string& text) {
  const std::string question = text + "\nVálaszt másik elemet! [Igen]"_cp.c_str() +
                               "\nNem! Nekem ez az elem megfelel! [Nem]"_cp.c_str() +
                               "\nMost nem választok! [Mégsem]"_cp.c_str();
  const int32_t answer = VolmarkBoxQuestion(owner, nullptr, -1, question.c_str(), 16, 3);
  return answer == IDYES ? 0 : answer == IDNO ? 1 : 2;
}

// The page's four buttons by the selected rows.
void CableListButtonsEnable(HWND page) {
  const CableEntryList* list = List();
  bool lacks = false, chosen = false, has = false;
  const bool on = CableEntries().placeBlock.glandsOn != 0;
  for (int32_t i = 0; on && list && i < list->count; ++i) {
    if (!Selected(i)) continue;
    const int32_t f = list->entries[i].flags;
    if (f & kCableEntryGlandNotNeeded) has = true;
    else {
      lacks = true;
      if (f & kCableEntryUserChoice) chosen = true;
    }
  }
  EnableWindow(GetDlgItem(page, kChoose), lacks);
  EnableWindow(GetDlgItem(page, kNotNeededOn), lacks);
  EnableWindow(GetDlgItem(page, kClearChoice), chosen);
  EnableWindow(GetDlgItem(page, kNotNeededOff), has);
}

}  // namespace

// The user's pick for entry `i` with its diameter and IP checks; 1 when nothing is to
// be assigned.
int32_t CheckCableGlandDiameters(HWND owner, PickedGland& picked, int32_t i, int32_t* error, int32_t* ip) {
  const CableEntry& e = List()->entries[i];
  for (;;) {
    settings::GlandSelection& record = picked.record;
    settings::GlandSelectRecordInit(record);
    picked.material = settings::GlandMaterialPicked{};
    std::memcpy(record.manufacturer.Name, e.glandDatabase.Name, sizeof record.manufacturer.Name);
    record.materialId = e.glandItem;
    record.subGroupId = e.glandGroup;
    const GlandSelectionRecord& rule = GlandRulingRecord();
    record.ipCompare = rule.ipCompare;
    if (rule.projectDataSet) record.projectDataSet = 1;
    if (settings::GlandMaterialPick(owner, record, 0, &picked.material) != 0 || record.materialId < 1) return 1;
    const MaterialProperties properties = picked.Properties();
    // Another kind of material is the designer's to take: it is assigned, marked faulty.
    if (properties.type != 3) {
      *error = kCableEntryFaulty;
      return 0;
    }
    const auto& g = properties.gland;
    const double clampMaximum = g.maximumDiameter, clampMinimum = g.minimumDiameter;
    const int32_t glandRating = g.protection;
    if (e.outerDiameter > clampMaximum) {
      const int32_t a = Objection(owner, "A tömszelence maximális átmérője kisebb mint a kábel átmérője!"_cp.c_str() +
                                             std::string("\nTömszelence maximális átmérő= "_cp.c_str()) +
                                             DiameterText(clampMaximum) + " < Kábel átmérő= "_cp.c_str() +
                                             DiameterText(e.outerDiameter));
      if (a == 0) continue;
      if (a == 2) return 1;
      *error = kCableEntryFaulty;
    }
    if (clampMinimum > e.outerDiameter) {
      const int32_t a = Objection(owner, "A tömszelence minimális átmérője nagyobb mint a kábel átmérője!"_cp.c_str() +
                                             std::string("\nTömszelence minimális átmérő= "_cp.c_str()) +
                                             DiameterText(clampMinimum) + " > Kábel átmérő= "_cp.c_str() +
                                             DiameterText(e.outerDiameter));
      if (a == 0) continue;
      if (a == 2) return 1;
      *error = kCableEntryFaulty;
    }
    if (!rule.ipCompare || IPCompare(glandRating, CableEntries().placeIp) == 0) return 0;
    char glandIp[16] = {}, placeIp[16] = {};
    IPTextSet(glandRating, glandIp, sizeof glandIp);
    IPTextSet(CableEntries().placeIp, placeIp, sizeof placeIp);
    const int32_t a =
        Objection(owner, "A tömszelence IP védettsége nem azonos a szereléshely védettségével"_cp.c_str() +
                             std::string("\nTömszelence IP védettsége= "_cp.c_str()) + glandIp +
                             "\nA szereléshely IP védettsége= "_cp.c_str() + placeIp);
    if (a == 0) continue;
    if (a == 2) return 1;
    *ip = kCableEntryIpHigher;
    return 0;
  }
}

std::string CableEntryFarEndText(const CableEntry& e) {
  const int32_t current = FieldUnit().currentField;
  if (e.originField == current) {
    CableRecord far{};
    far.end2Defined = e.farMark;
    far.end2State = e.farMark2;
    std::memcpy(far.end2Device, e.farDevice, sizeof far.end2Device);
    return CableEndSignText(far, current, e.farPlace, e.farRail, 1);
  }
  char prefix[4] = {};
  AppendFieldPrefix(prefix);
  std::string text = prefix + CableFieldName(e.farPlaceField);
  // The stored sign of the place carries its prefix already.
  const std::string place = Bounded(e.farPlaceSign, sizeof e.farPlaceSign);
  char placePrefix[4] = {};
  AppendPlacePrefix(placePrefix);
  if (place.empty() || place[0] != placePrefix[0]) text += placePrefix;
  return text + place;
}

void GlandListRowPaint(const DRAWITEMSTRUCT* item) {
  if (!item || !List()) return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t row = static_cast<int32_t>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool current = row == CurrentRow();
  COLORREF back = GetSysColor(COLOR_WINDOW), text = 0;
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    text = kRed;
  } else if (selected) {
    back = current ? 0x7F0000 : 0xFF1818;
    text = 0xFFFFFF;
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    // The empty list's row says so in its own text.
    char own[128] = "";
    ListView_GetItemText(item->hwndItem, row, 0, own, sizeof own);
    CellDraw(dc, r, r.left, r.right - r.left, own, text, DT_LEFT);
    return;
  }
  if (row < 0 || row >= List()->count) return;
  const CableEntry& e = List()->entries[row];
  int32_t x[kColumns + 1] = {r.left};
  for (int c = 0; c < kColumns; ++c) x[c + 1] = x[c] + (Record().currentWidths[c] & 0xFFFF);
  char number[16];
  std::snprintf(number, sizeof number, "%i.", CableNumberOf(e.cableField, e.cableIndex));
  char database[48] = {};
  GetManufacturerNameText(e.cableDatabase, 1, database, sizeof database);
  const std::string cable[8] = {number, Bounded(e.designation, sizeof e.designation),
                                CableEntryFarEndText(e), database,
                                Bounded(e.typeName, sizeof e.typeName), Bounded(e.typeStructure, sizeof e.typeStructure),
                                Bounded(e.description, sizeof e.description),
                                e.cableStatus ? CableEntryStatusText(e.cableStatus) : ""};
  for (int c = 0; c < 8; ++c) CellDraw(dc, r, x[c], x[c + 1] - x[c], cable[c], text, DT_LEFT);
  CellDraw(dc, r, x[8], x[9] - x[8], DiameterText(e.outerDiameter), e.outerDiameter <= 0.1 ? kRed : text, DT_RIGHT);
  if (!CableEntries().placeBlock.glandsOn) return;
  if (e.flags & kCableEntryGlandNotNeeded) {
    CellDraw(dc, r, x[9], x[18] - x[9], "<--- Nem kell tömszelencét elhelyezni! --->"_cp.c_str(),
             selected ? 0xFCC9F8 : kNotNeeded, DT_CENTER);
    return;
  }
  COLORREF gland = text;
  if (e.flags & kCableEntryNoGland) gland = kRed;
  if (e.flags & kCableEntryUserChoice) gland = selected ? 0xFF7F7F : kBlue;
  if (e.flags & kCableEntryFaulty) gland = kRed;
  CellDraw(dc, r, x[9], x[10] - x[9], "->", gland, DT_CENTER);
  if (e.flags & kCableEntryNoGland) return;
  if (e.flags & kCableEntryChoiceDue) gland = kRed;
  GetManufacturerNameText(e.glandDatabase, 1, database, sizeof database);
  char ip[16] = {};
  IPTextSet(e.ipRating, ip, sizeof ip);
  CellDraw(dc, r, x[10], x[11] - x[10], database, gland, DT_LEFT);
  CellDraw(dc, r, x[11], x[12] - x[11], Bounded(e.glandGroupName, sizeof e.glandGroupName), gland, DT_LEFT);
  CellDraw(dc, r, x[12], x[13] - x[12], Bounded(e.glandName, sizeof e.glandName), gland, DT_LEFT);
  CellDraw(dc, r, x[13], x[14] - x[13], ip, (e.flags & kCableEntryIpHigher) ? kRed : gland, DT_LEFT);
  const double diameters[3] = {e.clampMinimum, e.cutoutDiameter, e.clampMaximum};
  for (int k = 0; k < 3; ++k)
    CellDraw(dc, r, x[14 + k], x[15 + k] - x[14 + k], DiameterText(diameters[k]), diameters[k] <= 0.1 ? kRed : gland,
             DT_RIGHT);
  const bool userStatus = (e.flags & kCableEntryUserStatus) != 0;
  if (e.glandStatus > 0 || userStatus)
    CellDraw(dc, r, x[17], x[18] - x[17], CableEntryStatusText(e.glandStatus),
             userStatus ? (selected ? 0xFF7F7F : kBlue) : gland, DT_RIGHT);
}


namespace {

// The designer's pick for the current row alone, as a double-click asks it.
void GlandChoiceForCurrentRow(HWND page) {
  const int32_t current = CurrentRow();
  if (!List() || current < 0 || current >= List()->count) return;
  PickedGland picked;
  int32_t error = 0, ip = 0;
  if (CheckCableGlandDiameters(page, picked, current, &error, &ip) == 1) return;
  GlandToCableEntryApply(picked, current, error, ip);
}

}  // namespace

ListControlDesc& PlaceCableListRecord() { return Record(); }

void GlandChoiceForSelection(HWND page) {
  const int32_t current = CurrentRow();
  CableEntryList* list = List();
  if (!list || current < 0 || current >= list->count) return;
  PickedGland picked;
  int32_t error = 0, ip = 0;
  if (CheckCableGlandDiameters(page, picked, current, &error, &ip) == 1) return;
  const double diameter = list->entries[current].outerDiameter;
  for (int32_t i = 0; i < list->count; ++i) {
    const CableEntry& e = list->entries[i];
    // The focused row is one of the selection only when it is selected itself.
    if (!Selected(i) || (e.flags & kCableEntryGlandNotNeeded) || e.outerDiameter != diameter) continue;
    GlandToCableEntryApply(picked, i, error, ip);
  }
}

void IndividualGlandChoiceClear(HWND) {
  CableEntryList* list = List();
  for (int32_t i = 0; list && i < list->count; ++i) {
    CableEntry& e = list->entries[i];
    if (!Selected(i) || !(e.flags & kCableEntryUserChoice)) continue;
    e.flags &= ~(kCableEntryUserChoice | kCableEntryUserAccepted | kCableEntryIpHigher | kCableEntryFaulty |
                 kCableEntryIpEqual);
    e.flags |= kCableEntryNoGland | kCableEntryChoiceDue;
    std::memset(&e.clampMinimum, 0, sizeof e - offsetof(CableEntry, clampMinimum));
    e.glandStatus = e.cableStatus;
    CableEntries().changed = 1;
    RowRedraw(i);
  }
}

void NoGlandNeededSet(HWND) {
  CableEntryList* list = List();
  for (int32_t i = 0; list && i < list->count; ++i) {
    if (!Selected(i) || (list->entries[i].flags & kCableEntryGlandNotNeeded)) continue;
    list->entries[i].flags |= kCableEntryGlandNotNeeded;
    CableEntries().changed = 1;
    RowRedraw(i);
  }
}

void NoGlandNeededClear(HWND) {
  CableEntryList* list = List();
  for (int32_t i = 0; list && i < list->count; ++i) {
    if (!Selected(i) || !(list->entries[i].flags & kCableEntryGlandNotNeeded)) continue;
    list->entries[i].flags &= ~kCableEntryGlandNotNeeded;
    CableEntries().changed = 1;
    RowRedraw(i);
  }
}

namespace {

// The column under the cursor, -1 outside the rows.
int32_t CursorColumn() {
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(g_list, &hit.pt);
  if (SendMessageA(g_list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0) return -1;
  return hit.iSubItem;
}

// The gland status of the current row: set back to the cable's when the user had set
// it, else chosen in the in-place editor.
void GlandStatusEdit(HWND page, int32_t row) {
  CableEntry& e = List()->entries[row];
  if (e.flags & kCableEntryUserStatus) {
    e.glandStatus = e.cableStatus;
    e.flags &= ~kCableEntryUserStatus;
  } else {
    const uint8_t chosen =
        ListCtrlComboEditorRun(page, g_list, &Record(), kStatusColumn, e.glandStatus, CableEntryStatusText(0),
                               CableEntryStatusText(1), CableEntryStatusText(2), CableEntryStatusText(3),
                               CableEntryStatusText(4), &g_pendingKey);
    if (chosen > 4) return;
    e.glandStatus = chosen;
    e.flags |= kCableEntryUserStatus;
  }
  CableEntries().changed = 1;
  RowRedraw(row);
}

void CommandRun(HWND page, int control);

void CableListDoubleClick(HWND page, int32_t column) {
  const int32_t row = CurrentRow();
  if (!CableEntries().placeBlock.glandsOn || !List() || row < 0 || row >= List()->count) {
    MessageBeep(0);
    return;
  }
  if (column == kStatusColumn) GlandStatusEdit(page, row);
  else GlandChoiceForCurrentRow(page);
  CableEntryStatusShow(GetAncestor(page, GA_ROOT), 0);
  CableListButtonsEnable(page);
}

void CableListRowChanged(HWND page, int32_t row) {
  if (!List() || row >= List()->count) {
    MessageBeep(0);
    return;
  }
  // The focused entry is the list's current row, also when the page opens again.
  if (row >= 0) Record().currentRow = row;
  if (g_pendingKey) {
    const int32_t key = g_pendingKey;
    g_pendingKey = 0;
    ListScrollForKey(g_list, row, key);
    CableListDoubleClick(page, kStatusColumn);
  }
  CableListButtonsEnable(page);
}

void CommandRun(HWND page, int control) {
  switch (control) {
    case kChoose:
    case kMenuChoose: GlandChoiceForSelection(page); break;
    case kClearChoice:
    case kMenuClear: IndividualGlandChoiceClear(page); break;
    case kNotNeededOn:
    case kMenuNotNeededOn: NoGlandNeededSet(page); break;
    case kNotNeededOff:
    case kMenuNotNeededOff: NoGlandNeededClear(page); break;
    default: return;
  }
  CableEntryStatusShow(GetAncestor(page, GA_ROOT), 0);
  CableListButtonsEnable(page);
}

void CableListPopupMenu(HWND page) {
  HMENU menu = CreatePopupMenu();
  const CableEntryList* list = List();
  bool lacks = false, chosen = false, has = false;
  const bool on = CableEntries().placeBlock.glandsOn != 0 && list && list->count > 0;
  for (int32_t i = 0; on && i < list->count; ++i) {
    if (!Selected(i)) continue;
    const int32_t f = list->entries[i].flags;
    if (f & kCableEntryGlandNotNeeded) has = true;
    else {
      lacks = true;
      chosen = chosen || (f & kCableEntryUserChoice);
    }
  }
  auto add = [&](UINT id, const char* text, bool enabled) {
    AppendMenuA(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), id, cp1250::FromUtf8(text).c_str());
  };
  add(kMenuChoose, "Egyedi tömszelence választás", lacks);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kMenuClear, "Egyedi tömszelence választás törlése", chosen);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kMenuNotNeededOn, "'Nem kell tömszelencét elhelyezni!' -BEkapcsolása", lacks);
  add(kMenuNotNeededOff, "'Nem kell tömszelencét elhelyezni!' -KIkapcsolása", has);
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
  DestroyMenu(menu);
}

}  // namespace

INT_PTR CALLBACK PlaceCableListDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_list = ListCtrlColumnsCreate(page, ModuleResourceInstance(), &Record(), kUserListIni);
      const int32_t count = List() ? List()->count : 0;
      // The list opens on the entry that had the focus when the page was last left.
      const int32_t focused = Record().currentRow;
      ListCtrlRowsReset(g_list, &Record(), count, count <= 0 ? -1 : focused >= 0 && focused < count ? focused : 0);
      ListCtrlSelectionShow(g_list, &Record());
      CableListButtonsEnable(page);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kList) return FALSE;
      GlandListRowPaint(item);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      if (n->code == LVN_KEYDOWN &&
          ListCtrlSelectAllKey(kList, reinterpret_cast<const NMLVKEYDOWN*>(n), g_list, &Record(), 1)) {
        CableListButtonsEnable(page);
      } else if (n->code == NM_DBLCLK) {
        CableListDoubleClick(page, CursorColumn());
      } else if (n->code == NM_RCLICK) {
        CableListPopupMenu(page);
      } else if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if (change->uNewState & LVIS_FOCUSED) CableListRowChanged(page, change->iItem);
        else CableListButtonsEnable(page);
      }
      return TRUE;
    }
    case WM_COMMAND:
      CommandRun(page, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      if (CableEntries().changed) PlaceGlandMaterialsUpdate(page);
      ListCtrlColumnWidthsSave(&g_list, &Record(), kUserListIni);
      return FALSE;
  }
  return FALSE;
}

// --- The gland selection rule ------------------------------------------------------

namespace {

struct RuleControls {
  int database, project, ipCompare, ipPlus, mainGroup, mainGroupText, group, groupText, databaseText, sheet, logo,
      pick;
};
constexpr RuleControls kGeneral{32106, 32110, 32104, 32105, 32307, 32107, 32308, 32108, 4102, 4103, 4104, 32109};
constexpr RuleControls kOwn{32116, 32120, 32114, 32115, 32317, 32117, 32318, 32118, 4107, 4108, 4109, 32119};

void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on); }

void RuleShow(HWND page, const RuleControls& c, const GlandSelectionRecord& r, bool enabled) {
  const bool database = r.dataBaseSet != 0;
  Check(page, c.database, database);
  Check(page, c.project, r.projectDataSet != 0);
  Check(page, c.ipCompare, r.ipCompare != 0);
  Check(page, c.ipPlus, r.ipCompare && r.ipComparePlus);
  Check(page, c.mainGroup, database && r.subGroupSet);
  Check(page, c.group, database && r.subGroupSet && r.groupSet);
  char name[48] = {};
  if (database) GetManufacturerNameText(r.database, 1, name, sizeof name);
  SetDlgItemTextA(page, c.databaseText, name);
  const std::string none = "- Nincs kijelölve"_cp.c_str();
  SetDlgItemTextA(page, c.mainGroupText,
                  !database ? "" : r.subGroupSet ? std::string(r.groupName, strnlen(r.groupName, 41)).c_str() : none.c_str());
  SetDlgItemTextA(page, c.groupText,
                  !database || r.groupId < 1 ? ""
                  : r.subGroupSet && r.groupSet ? std::string(r.subGroupName, strnlen(r.subGroupName, 41)).c_str()
                                                : none.c_str());
  const bool chosen = enabled && database && r.subGroupId > 0;
  Enable(page, c.database, enabled);
  Enable(page, c.project, enabled && !database);
  Enable(page, c.ipCompare, enabled);
  Enable(page, c.ipPlus, enabled && r.ipCompare);
  const bool groupChosen = chosen && r.groupId >= 1 && r.subGroupSet;
  Enable(page, c.mainGroup, chosen);
  Enable(page, c.mainGroupText, chosen);
  Enable(page, c.group, groupChosen);
  Enable(page, c.groupText, groupChosen);
  Enable(page, c.databaseText, chosen);
  Enable(page, c.sheet, chosen && r.database.Name[0] != 0);
  Enable(page, c.logo, chosen);
  Enable(page, c.pick, enabled && database);
  InvalidateRect(GetDlgItem(page, c.logo), nullptr, TRUE);
}

void RulesShow(HWND page) {
  const CableEntryState& s = CableEntries();
  const bool own = s.placeBlock.ownRecord == 1;
  RuleShow(page, kGeneral, s.generalBlock.record, !own);
  OwnGlandSelectionShow(page);
  Enable(page, 4006, !own);
  Enable(page, 4007, !own);
}

bool RuleToggle(HWND page, const RuleControls& c, GlandSelectionRecord& r, int id) {
  if (id == c.database) r.dataBaseSet = !r.dataBaseSet;
  else if (id == c.project) r.projectDataSet = !r.projectDataSet;
  else if (id == c.ipCompare) r.ipCompare = !r.ipCompare;
  else if (id == c.ipPlus) r.ipComparePlus = !r.ipComparePlus;
  else if (id == c.mainGroup) r.subGroupSet = !r.subGroupSet;
  else if (id == c.group) r.groupSet = !r.groupSet;
  else if (id == c.pick) {
    settings::GlandSelection picked;
    GlandSelectionRecordToSettings(r, picked);
    if (settings::GlandMaterialPick(page, picked, 1) != 0) return true;
    GlandSelectionRecordFromSettings(picked, r);
    r.dataBaseSet = r.groupSet = r.subGroupSet = 1;
  } else {
    return false;
  }
  RulesShow(page);
  return true;
}

// The data-sheet buttons and the threshold's button tell what they open.
ToolTipList g_selectionTips{};
constexpr int32_t kDataSheetTip = 1673, kIpTip = 1675, kMaterialKind = 8;

// The chosen database's logo on its owner-drawn button, blank while the rule takes no
// database of its own.
bool RuleLogoDraw(HWND page, const DRAWITEMSTRUCT* item) {
  const CableEntryState& s = CableEntries();
  const int id = item ? static_cast<int>(item->CtlID) : 0;
  if (id != kGeneral.logo && id != kOwn.logo) return false;
  const GlandSelectionRecord& r = id == kGeneral.logo ? s.generalBlock.record : s.placeBlock.record;
  DrawManufacturerLogoButton(page, id, r.database, kMaterialKind, r.dataBaseSet);
  return true;
}

// The data sheet of the database a rule names.
bool RuleDataSheetShow(HWND page, int id) {
  const CableEntryState& s = CableEntries();
  if (id != kGeneral.sheet && id != kOwn.sheet) return false;
  const GlandSelectionRecord& r = id == kGeneral.sheet ? s.generalBlock.record : s.placeBlock.record;
  GetQualifiedDataBase_Property(page, r.database, kMaterialKind, id);
  return true;
}

}  // namespace

void OwnGlandSelectionShow(HWND page) {
  const CableEntryState& s = CableEntries();
  RuleShow(page, kOwn, s.placeBlock.record, s.placeBlock.glandsOn && s.placeBlock.ownRecord == 1);
}

INT_PTR CALLBACK GlandSelectionDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  CableEntryState& s = CableEntries();
  switch (message) {
    case WM_INITDIALOG: {
      char ip[16] = {};
      IPTextSet(settings::Gland().ip, ip, sizeof ip);
      SetDlgItemTextA(page, 32123, ip);
      Check(page, 32102, s.placeBlock.ownRecord != 1);
      Check(page, 32103, s.placeBlock.ownRecord == 1);
      RulesShow(page);
      g_selectionTips = ToolTipList{};
      for (const int id : {kGeneral.sheet, kOwn.sheet}) SetToolTipWindow(&g_selectionTips, page, id, kDataSheetTip, 0);
      SetToolTipWindow(&g_selectionTips, page, 32124, kIpTip, 0);
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_selectionTips, page, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_selectionTips, page); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_selectionTips, page);
      return FALSE;
    case WM_DRAWITEM: return RuleLogoDraw(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == 32102 || id == 32103) {
        s.placeBlock.ownRecord = id == 32103 ? 1 : 0;
        Check(page, 32102, id == 32102);
        Check(page, 32103, id == 32103);
        RulesShow(page);
        return TRUE;
      }
      if (id == 4006) {
        GlandSelectionSettingsSave();
        return TRUE;
      }
      if (id == 4007) {
        // The rule as the files held it stays the one OK compares with, so that a loaded
        // rule that differs from it is written to the project's settings.
        const settings::GlandSelection stored = settings::Gland().stored;
        settings::PlaceCablesSelectRead();
        settings::Gland().stored = stored;
        GlandSelectionRecordFromSettings(settings::Gland().current, s.generalBlock.record);
        RulesShow(page);
        return TRUE;
      }
      if (id == 32124) {
        int32_t ip = settings::Gland().ip;
        if (IPSet(page, 32123, &ip) == 1) {
          settings::Gland().ip = ip & 0xFFFF;
          char text[16] = {};
          IPTextSet(settings::Gland().ip, text, sizeof text);
          SetDlgItemTextA(page, 32123, text);
        }
        return TRUE;
      }
      if (RuleDataSheetShow(page, id)) return TRUE;
      if (RuleToggle(page, kGeneral, s.generalBlock.record, id)) return TRUE;
      return RuleToggle(page, kOwn, s.placeBlock.record, id) ? TRUE : FALSE;
    }
    case WM_DESTROY:
      DestroyToolTipWindow(&g_selectionTips, page);
      if (GlandSelectionChangeApply()) PlaceGlandMaterialsUpdate(page);
      return FALSE;
  }
  return FALSE;
}

// --- The gland table's and the plate's settings ------------------------------------

namespace {

constexpr int kFirstColumnBox = 32101, kFirstWidthEdit = 32202, kFirstWidthUp = 32302, kFirstWidthDown = 32402;
constexpr int kSplitBox = 1823, kPreviewItem = 1673, kGoToPlaced = 10504;
constexpr int kAutoBlocks = 12009, kFixedBlocks = 12010, kBlockEdit = 12011, kBlockUp = 12012, kBlockDown = 12013;
constexpr int kAutoWidths = 12014, kFixedWidths = 12015;
constexpr int kHeadLineButton = 12019, kDataLineButton = 12020, kHeadTextButton = 12021, kDataTextButton = 12022;
constexpr int kTemplateStore = 4006, kTemplateLoad = 4007;
constexpr double kRowHeightLeast = 2, kRowHeightMost = 30, kValueStep = 0.5;
constexpr double kColumnWidthLeast = 5, kColumnWidthMost = 120;
constexpr int32_t kBlocksLeast = 1, kBlocksMost = 3;
constexpr int32_t kElectricalText = 1;
// The state picture of a table part in the "Select" strip: the part shows these rows,
// shows other rows, stands nowhere.
constexpr int32_t kPartSameImage = 7, kPartOtherImage = 9, kPartNotPlacedImage = 3;

ToolTipList g_tableTips{};

// A row height of the table: its edit, its up and down buttons and its field.
struct RowHeightControl {
  int edit, up, down;
  double GlandTableSettings::*value;
};
constexpr RowHeightControl kRowHeights[2] = {{12024, 12025, 12026, &GlandTableSettings::headHeight},
                                             {12027, 12028, 12029, &GlandTableSettings::rowHeight}};

// The drawing's unit text, which the page's lengths are shown with.
std::string DrawingUnitText() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  std::string unit = d ? std::string(d->UnitText, strnlen(d->UnitText, sizeof d->UnitText)) : "";
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

void LengthShow(HWND page, int id, double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%6.2f%s", value, DrawingUnitText().c_str());
  SetDlgItemTextA(page, id, text);
}

std::string ItemText(HWND page, int id) {
  char text[32] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

// A value left in an edit brought within its bounds; a correction beeps.
double BoundedWithBeep(double value, double minimum, double maximum) {
  if (value >= minimum && value <= maximum) return value;
  MessageBeep(0);
  return value < minimum ? minimum : maximum;
}

// The buttons "SaveSablonIco" and "LoadSablonIco" of the two settings pages.
void TemplateIconsSet(HWND page) {
  const struct {
    int id;
    const char* name;
  } icons[] = {{kTemplateLoad, "SaveSablonIco"}, {kTemplateStore, "LoadSablonIco"}};
  for (const auto& icon : icons)
    SendDlgItemMessageA(page, icon.id, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(LoadIconA(ModuleResourceInstance(), icon.name)));
}

// The preview's tooltip names the state of what stands, as the status line does.
void PreviewTipSet(ToolTipList& tips, HWND page, int32_t textId) {
  SetToolTipWindowTextKind(&tips, GetDlgItem(page, kPreviewItem), textId, kElectricalText);
}

// A part in the selector: its state picture, its number of all, the page it stands on
// and the rows it holds.
void GlandPartItemDraw(const DRAWITEMSTRUCT* item) {
  const GlandTableState& t = GlandTable();
  if (item->itemID == static_cast<UINT>(-1)) return;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (selected) {
    back = 0x7F0000;
    text = RGB(255, 255, 255);
  } else if (item->itemState & (ODS_DISABLED | ODS_FOCUS)) {
    back = 0xC0C0C0;
  }
  SetBkColor(dc, back);
  SetTextColor(dc, text);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  const int32_t n = static_cast<int32_t>(item->itemData);
  if (n < 1 || n > static_cast<int32_t>(t.parts.size())) return;
  const GlandTablePartEntry& part = t.parts[static_cast<size_t>(n - 1)];
  DrawImageStripCell(dc, r.left + 1, r.top, 0, r.bottom,
                     part.state == 1 ? kPartSameImage : part.state == 2 ? kPartOtherImage : kPartNotPlacedImage);
  SetBkMode(dc, TRANSPARENT);
  const auto fitted = [&](int32_t left, int32_t right, std::string cell) {
    RECT box{r.left + left, r.top, right > 0 ? r.left + right : r.right, r.bottom};
    cell.resize(cell.size() + 1);
    TextDrawFitted(dc, cell.data(), static_cast<int32_t>(cell.size() - 1), static_cast<int32_t>(cell.size()), &box,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  char line[96];
  std::snprintf(line, sizeof line, "%d/%d", static_cast<int>(n), static_cast<int>(t.parts.size()));
  fitted(18, 42, line);
  if (part.page > 0) std::snprintf(line, sizeof line, "%i.Lap", static_cast<int>(part.page));
  else std::snprintf(line, sizeof line, "-");
  fitted(42, 80, line);
  std::snprintf(line, sizeof line, "Táblázat sorok:%i.-től - %i.-ig"_cp.c_str(), static_cast<int>(part.first + 1),
                static_cast<int>(part.last + 1));
  fitted(80, 0, line);
}

// The parts of a table divided over pages, or an empty selector for one that is not.
void GlandTablePartsShow(HWND page) {
  GlandTableState& t = GlandTable();
  if (t.current.split) {
    GlandTablePagesBuild(page);
    return;
  }
  t.parts.clear();
  SendDlgItemMessageA(page, kGlandPartCombo, CB_RESETCONTENT, 0, 0);
  Enable(page, kGlandPartCombo, false);
}

void PlacementModeShow(HWND page, bool placed) {
  GlandTableState& t = GlandTable();
  Check(page, 4002, t.placeByPointing || !placed);
  Check(page, 4003, !t.placeByPointing && placed);
  Enable(page, 4003, placed);
  SetDlgItemTextA(GetAncestor(page, GA_ROOT), 6, ModuleString(t.placeByPointing || !placed ? 1547 : 1548).c_str());
}

void PlacedPageShow(HWND page, bool placed, int32_t at) {
  if (!placed) {
    SetDlgItemTextA(page, kGoToPlaced, ModuleString(495).c_str());
    Enable(page, kGoToPlaced, false);
    return;
  }
  if (at == CurrentFieldState().pageNumber) {
    SetDlgItemTextA(page, kGoToPlaced, ModuleString(1545).c_str());
    Enable(page, kGoToPlaced, false);
    return;
  }
  char text[96];
  std::snprintf(text, sizeof text, ModuleString(1544).c_str(), at);
  SetDlgItemTextA(page, kGoToPlaced, text);
  Enable(page, kGoToPlaced, true);
}

// The placement of the current part of the placed table, the table's first placement
// when that part stands nowhere; null without a placed table.
const PlacedGlandTablePart* CurrentPartPlacement() {
  const GlandTableState& t = GlandTable();
  if (!t.tablePlaced || t.placedParts.empty()) return nullptr;
  for (const PlacedGlandTablePart& p : t.placedParts)
    if (p.index == t.currentPart) return &p;
  return &t.placedParts.front();
}

// The table's current part and the cut-out plan standing on page `to` highlighted
// together, then the drawing window changes to that page: the page left is registered
// and stored first, and the first page has a title block of its own.
void PlacedPageGo(HWND page, int32_t to) {
  const GlandTableState& t = GlandTable();
  SetHighLightElemAdress(0);
  if (const PlacedGlandTablePart* part = CurrentPartPlacement(); part && part->page == to && part->address)
    SetHighLightElemAdress(part->address);
  if (t.planPlaced && t.planPage == to && t.planAddress) SetHighLightElemAdress(t.planAddress);
  FieldStateRecord& state = CurrentFieldState();
  const int32_t from = state.pageNumber;
  PageNumberRegister(from);
  if ((from == 1) != (to == 1)) StampFileLoad(state.pageKind, to, 1);
  CurrentPageSet(to);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  ProjectServiceProcs& services = ProjectServices();
  if (ProjectStepInstalled(services.setPageToolbarButtons, "SetPageToolbarButtons")) services.setPageToolbarButtons();
  DrawHighLightElem(2, 3);
  SetDlgItemTextA(page, kGoToPlaced, ModuleString(1545).c_str());
  Enable(page, kGoToPlaced, false);
}

// The drawing goes to the page of the current part of the placed table, which becomes
// the table's placement; standing there already only beeps, the steps still run.
void PlacedTablePartGo(HWND page) {
  GlandTableState& t = GlandTable();
  const PlacedGlandTablePart* part = CurrentPartPlacement();
  if (!part) {
    MessageBeep(0);
    return;
  }
  if (part->page == CurrentFieldState().pageNumber) MessageBeep(0);
  t.tablePage = part->page;
  t.tableX = part->x;
  t.tableY = part->y;
  t.tableThird = part->third;
  t.tableLayer = part->layer;
  PlacedPageGo(page, part->page);
}

void RowHeightButtons(HWND page, const RowHeightControl& c, double value) {
  Enable(page, c.down, value > kRowHeightLeast);
  Enable(page, c.up, value < kRowHeightMost);
}

void BlockCountShow(HWND page) {
  const GlandTableSettings& s = GlandTable().current;
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(s.blockCount));
  SetDlgItemTextA(page, kBlockEdit, text);
  Enable(page, kBlockEdit, !s.blocksAuto);
  Enable(page, kBlockDown, !s.blocksAuto && s.blockCount > kBlocksLeast);
  Enable(page, kBlockUp, !s.blocksAuto && s.blockCount < kBlocksMost);
}

bool ColumnWidthEditable(const GlandTableSettings& s, int k) { return !s.widthsAuto && GlandTableColumnShown(s, k); }

}  // namespace

void GlandTableColumnShow(HWND page, int32_t column) {
  const GlandTableSettings& s = GlandTable().current;
  const int box = kFirstColumnBox + 2 * column, edit = kFirstWidthEdit + 2 * column;
  const int up = kFirstWidthUp + 2 * column, down = kFirstWidthDown + 2 * column;
  Check(page, box, GlandTableColumnShown(s, column));
  Enable(page, box, GlandTableColumnFree(s, column));
  const bool editable = ColumnWidthEditable(s, column);
  Enable(page, edit, editable);
  if (!editable) {
    SetDlgItemTextA(page, edit, "-");
    Enable(page, up, false);
    Enable(page, down, false);
    return;
  }
  const double width = s.columns[column].width;
  LengthShow(page, edit, width);
  Enable(page, down, width > kColumnWidthLeast);
  Enable(page, up, width < kColumnWidthMost);
}

void GlandTableColumnsShow(HWND page) {
  const GlandTableSettings& s = GlandTable().current;
  Check(page, 1724, !s.perGlandKind);
  Check(page, 1725, s.perGlandKind);
  for (int k = 0; k < kGlandTableColumns; ++k) GlandTableColumnShow(page, k);
}

void GlandTableHeadLineShow(HWND page) {
  const GlandTableSettings& s = GlandTable().current;
  Check(page, 1658, s.headLineOn);
  SetDlgItemTextA(page, 1656, s.headLineOn ? std::string(s.headLineText, strnlen(s.headLineText, 72)).c_str() : "-");
  Enable(page, 1656, s.headLineOn);
}

void GlandTableSettingsShow(HWND page) {
  const GlandTableSettings& s = GlandTable().current;
  for (const RowHeightControl& c : kRowHeights) {
    const double value = PackedGet(s, c.value);
    LengthShow(page, c.edit, value);
    RowHeightButtons(page, c, value);
  }
  Check(page, kAutoBlocks, s.blocksAuto);
  Check(page, kFixedBlocks, !s.blocksAuto);
  BlockCountShow(page);
  Check(page, kAutoWidths, s.widthsAuto);
  Check(page, kFixedWidths, !s.widthsAuto);
  GlandTableHeadLineShow(page);
  for (int i = 0; i < 5; ++i) Check(page, 32131 + i, s.statuses[i]);
  GlandTableColumnsShow(page);
  Check(page, 4004, s.ownSettings);
  Check(page, 4005, !s.ownSettings);
  Enable(page, kTemplateStore, s.ownSettings);
  Enable(page, kTemplateLoad, s.ownSettings);
  Check(page, kSplitBox, s.split);
}

namespace {

// The table or part the preview shows: the current part of a divided table (the whole
// table past its last part), else all rows with the height the first part is given.
void GlandTablePreviewBuild() {
  GlandTableState& t = GlandTable();
  if (!t.rows) return;
  int32_t first = 0, last = t.rows->count - 1;
  double available = GlandTableFirstAvailable();
  if (t.current.split) {
    GlandTablePagesBuild(nullptr);
    if (t.currentPart < t.parts.size()) {
      first = t.parts[t.currentPart].first;
      last = t.parts[t.currentPart].last;
      available = t.parts[t.currentPart].height;
    }
  }
  BuildCableGlandTable(first, last, available, 1);
}

}  // namespace

void GlandTablePreviewPaint(HWND page, int32_t item) {
  GlandTableRowsBuild();
  if (!GlandTable().rows) return;
  GlandTablePreviewBuild();
  BlokkExamplePaint(page, item, 1);
}

void GlandTablePartStatusShow(HWND page) {
  GlandTablePreviewBuild();
  GlandTableRowsCompare();
  const PlacedGlandTablePart* part = CurrentPartPlacement();
  PlacedPageShow(page, part != nullptr, part ? part->page : 0);
}

void GlandTableStatusShow(HWND page) {
  PreviewTipSet(g_tableTips, page, GlandTableStateTextId());
  CableEntryStatusShow(GetAncestor(page, GA_ROOT), 2);
}

namespace {

void TableChanged(HWND page) {
  GlandTableRowsBuild();
  PlateCutoutHolesBuild();
  GlandTablePartsShow(page);
  GlandTablePartStatusShow(page);
  InvalidateRect(GetDlgItem(page, kPreviewItem), nullptr, TRUE);
  GlandTableStatusShow(page);
}

// A row height typed: a changed value is taken, one below 1 made 1 with a beep; on
// leaving the edit it is brought within 2-30.
void RowHeightEdited(HWND page, const RowHeightControl& c, int code) {
  GlandTableSettings& s = GlandTable().current;
  const double stored = PackedGet(s, c.value);
  double value = std::atof(ItemText(page, c.edit).c_str());
  if (code == EN_CHANGE) {
    if (value == stored) return;
    const bool raised = value < 1;
    if (raised) {
      MessageBeep(0);
      value = 1;
    }
    PackedSet(s, c.value, value);
    if (raised) LengthShow(page, c.edit, value);
    RowHeightButtons(page, c, value);
    TableChanged(page);
    return;
  }
  value = BoundedWithBeep(value, kRowHeightLeast, kRowHeightMost);
  PackedSet(s, c.value, value);
  LengthShow(page, c.edit, value);
  RowHeightButtons(page, c, value);
  if (value != stored) TableChanged(page);
}

// Half a unit up or down; a step that would leave 2-30 beeps instead.
void RowHeightStep(HWND page, const RowHeightControl& c, int direction) {
  GlandTableSettings& s = GlandTable().current;
  const double next = PackedGet(s, c.value) + direction * kValueStep;
  if (next >= kRowHeightMost + kValueStep || next < kRowHeightLeast) {
    MessageBeep(0);
    return;
  }
  PackedSet(s, c.value, next);
  LengthShow(page, c.edit, next);
  RowHeightButtons(page, c, next);
  TableChanged(page);
}

// The block count typed: while typing a count outside 1-3 is corrected with a beep, on
// leaving quietly.
void BlockCountEdited(HWND page, int code) {
  GlandTableSettings& s = GlandTable().current;
  if (s.blocksAuto) return;
  int32_t count = std::atoi(ItemText(page, kBlockEdit).c_str());
  const int32_t bounded = std::clamp(count, kBlocksLeast, kBlocksMost);
  if (code == EN_CHANGE && bounded != count) MessageBeep(0);
  const bool corrected = bounded != count;
  count = bounded;
  const bool changed = count != s.blockCount;
  s.blockCount = count;
  if (corrected || code == EN_KILLFOCUS) BlockCountShow(page);
  else {
    Enable(page, kBlockDown, count > kBlocksLeast);
    Enable(page, kBlockUp, count < kBlocksMost);
  }
  if (changed) TableChanged(page);
}

void BlockCountStep(HWND page, int direction) {
  GlandTableSettings& s = GlandTable().current;
  const int32_t next = s.blockCount + direction;
  if (s.blocksAuto || next < kBlocksLeast || next > kBlocksMost) {
    MessageBeep(0);
    return;
  }
  s.blockCount = next;
  BlockCountShow(page);
  TableChanged(page);
}

// A column width typed: a text beginning with "-" is not a value; a changed value is
// taken, and brought within 5-120 with a beep on leaving the edit.
void ColumnWidthEdited(HWND page, int k, int code) {
  GlandTableSettings& s = GlandTable().current;
  if (!ColumnWidthEditable(s, k)) return;
  const std::string text = ItemText(page, kFirstWidthEdit + 2 * k);
  const double stored = s.columns[k].width;
  if (code == EN_CHANGE) {
    if (text[0] == '-') return;
    const double value = std::atof(text.c_str());
    if (value == stored) return;
    s.columns[k].width = value;
    Enable(page, kFirstWidthDown + 2 * k, value > kColumnWidthLeast);
    Enable(page, kFirstWidthUp + 2 * k, value < kColumnWidthMost);
    TableChanged(page);
    return;
  }
  const double value = BoundedWithBeep(text[0] == '-' ? stored : std::atof(text.c_str()), kColumnWidthLeast,
                                       kColumnWidthMost);
  s.columns[k].width = value;
  GlandTableColumnShow(page, k);
  if (value != stored) TableChanged(page);
}

void ColumnWidthStep(HWND page, int k, int direction) {
  GlandTableSettings& s = GlandTable().current;
  if (!ColumnWidthEditable(s, k)) {
    MessageBeep(0);
    return;
  }
  EditDoubleUnitSet(kValueStep, DrawingUnitText().c_str());
  double value = s.columns[k].width;
  EditDoubleUnitValidate(page, kFirstWidthEdit + 2 * k, direction, kColumnWidthLeast, kColumnWidthMost, &value);
  s.columns[k].width = value;
  GlandTableColumnShow(page, k);
  TableChanged(page);
}

// The line attributes of the head (12019) and the data rows (12020), the text attributes
// of the head (12021) and the data rows (12022) in the graphic base's dialogs; the texts
// keep their own alignment.
void TableAttributeEdit(HWND page, int id) {
  GlandTableSettings& s = GlandTable().current;
  if (id == kHeadLineButton || id == kDataLineButton) {
    LineAttrib line = id == kHeadLineButton ? s.headLine : s.dataLine;
    PutLineAttrib(&line);
    if (SetLineAttrib(page) != 1) return;
    GetLineAttrib(&line);
    (id == kHeadLineButton ? s.headLine : s.dataLine) = line;
  } else {
    TextAttrib text = id == kHeadTextButton ? s.headText : s.dataText;
    PutTextAttrib(&text);
    if (SetTextAttrib(page) != 1) return;
    GetTextAttrib(&text);
    text.alignment = id == kHeadTextButton ? 4 : 3;
    (id == kHeadTextButton ? s.headText : s.dataText) = text;
  }
  TableChanged(page);
}

// The page's edits and step buttons; false for another control.
bool TableValueCommand(HWND page, int id, int code) {
  for (const RowHeightControl& c : kRowHeights) {
    if (id == c.edit) {
      if (code == EN_CHANGE || code == EN_KILLFOCUS) RowHeightEdited(page, c, code);
      return true;
    }
    if (id == c.up || id == c.down) {
      if (code == BN_CLICKED) RowHeightStep(page, c, id == c.up ? 1 : -1);
      return true;
    }
  }
  if (id == kBlockEdit) {
    if (code == EN_CHANGE || code == EN_KILLFOCUS) BlockCountEdited(page, code);
    return true;
  }
  if (id == kBlockUp || id == kBlockDown) {
    if (code == BN_CLICKED) BlockCountStep(page, id == kBlockUp ? 1 : -1);
    return true;
  }
  for (int k = 0; k < kGlandTableColumns; ++k) {
    if (id == kFirstWidthEdit + 2 * k) {
      if (code == EN_CHANGE || code == EN_KILLFOCUS) ColumnWidthEdited(page, k, code);
      return true;
    }
    if (id == kFirstWidthUp + 2 * k || id == kFirstWidthDown + 2 * k) {
      if (code == BN_CLICKED) ColumnWidthStep(page, k, id == kFirstWidthUp + 2 * k ? 1 : -1);
      return true;
    }
  }
  return false;
}

bool TableStepButtonDrawn(HWND page, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  bool up = id == kBlockUp, down = id == kBlockDown;
  for (const RowHeightControl& c : kRowHeights) {
    up = up || id == c.up;
    down = down || id == c.down;
  }
  for (int k = 0; k < kGlandTableColumns; ++k) {
    up = up || id == kFirstWidthUp + 2 * k;
    down = down || id == kFirstWidthDown + 2 * k;
  }
  if (!up && !down) return false;
  CheckIncrementButton(item, up ? 1 : 2, page);
  return true;
}

void TableTipsSet(HWND page) {
  SetModulRc(ModuleResourceInstance());
  g_tableTips = ToolTipList{};
  SetToolTipWindow(&g_tableTips, page, kTemplateLoad, 1552, 0);
  SetToolTipWindow(&g_tableTips, page, kTemplateStore, 1553, 0);
  SetToolTipWindow(&g_tableTips, page, kPreviewItem, 1537, kElectricalText);
}

}  // namespace

INT_PTR CALLBACK GlandTableSettingsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  GlandTableState& t = GlandTable();
  GlandTableSettings& s = t.current;
  switch (message) {
    case WM_INITDIALOG:
      // The glands may have changed on the other pages since the refresh.
      GlandTableRowsBuild();
      SendDlgItemMessageA(page, 1656, EM_LIMITTEXT, 71, 0);
      for (const RowHeightControl& c : kRowHeights) SendDlgItemMessageA(page, c.edit, EM_LIMITTEXT, 10, 0);
      for (int k = 0; k < kGlandTableColumns; ++k)
        SendDlgItemMessageA(page, kFirstWidthEdit + 2 * k, EM_LIMITTEXT, 10, 0);
      SendDlgItemMessageA(page, kBlockEdit, EM_LIMITTEXT, 10, 0);
      TemplateIconsSet(page);
      GlandTableSettingsShow(page);
      GlandTablePartsShow(page);
      PlacementModeShow(page, t.tablePlaced);
      GlandTablePartStatusShow(page);
      TableTipsSet(page);
      PreviewTipSet(g_tableTips, page, GlandTableStateTextId());
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kGlandPartCombo)) return FALSE;
      item->itemHeight = 16;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kGlandPartCombo)) {
        GlandPartItemDraw(item);
        return TRUE;
      }
      if (TableStepButtonDrawn(page, item)) return TRUE;
      if (wParam != kPreviewItem) return FALSE;
      GlandTablePreviewPaint(page, kPreviewItem);
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_tableTips, page, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_tableTips, page); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_tableTips, page);
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_tableTips, page);
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (TableValueCommand(page, id, HIWORD(wParam))) return TRUE;
      switch (id) {
        case 1724:
        case 1725: s.perGlandKind = id == 1725 ? 1 : 0; break;
        case kAutoBlocks:
        case kFixedBlocks: s.blocksAuto = id == kAutoBlocks ? 1 : 0; break;
        case kAutoWidths:
        case kFixedWidths: s.widthsAuto = id == kAutoWidths ? 1 : 0; break;
        case kHeadLineButton:
        case kDataLineButton:
        case kHeadTextButton:
        case kDataTextButton: TableAttributeEdit(page, id); return TRUE;
        case 1658: s.headLineOn = !s.headLineOn; break;
        case kSplitBox: s.split = !s.split; break;
        case kGlandPartCombo: {
          if (HIWORD(wParam) != CBN_SELCHANGE) return TRUE;
          const LRESULT at = SendDlgItemMessageA(page, kGlandPartCombo, CB_GETCURSEL, 0, 0);
          if (at >= 0 && at < static_cast<LRESULT>(t.parts.size())) t.currentPart = static_cast<uint8_t>(at);
          GlandTablePartStatusShow(page);
          InvalidateRect(GetDlgItem(page, kPreviewItem), nullptr, TRUE);
          GlandTableStatusShow(page);
          return TRUE;
        }
        case 1656:
          if (HIWORD(wParam) != EN_CHANGE || !s.headLineOn) return TRUE;
          GetDlgItemTextA(page, 1656, s.headLineText, sizeof s.headLineText);
          TableChanged(page);
          return TRUE;
        case 4001: GlandTableSettingsDefault(s); break;
        case 4002:
        case 4003:
          t.placeByPointing = id == 4002 ? 1 : 0;
          PlacementModeShow(page, t.tablePlaced);
          return TRUE;
        case kGoToPlaced:
          PlacedTablePartGo(page);
          return TRUE;
        case 4004:
          if (!s.ownSettings) {
            t.templateSettings = s;
            s = t.ownCopy;
          }
          s.ownSettings = 1;
          break;
        case 4005:
          if (s.ownSettings) {
            t.ownCopy = s;
            s = t.templateSettings;
          }
          s.ownSettings = 0;
          break;
        case kTemplateStore:
        case kTemplateLoad:
          // Only the place's own settings are stored as or replaced by the template.
          if (!s.ownSettings) {
            MessageBeep(0);
            return TRUE;
          }
          if (id == kTemplateStore) t.templateSettings = s;
          else s = t.templateSettings;
          s.ownSettings = 1;
          break;
        default:
          if (id >= 32131 && id <= 32135) {
            s.statuses[id - 32131] = !s.statuses[id - 32131];
            break;
          }
          if (id >= kFirstColumnBox && id < kFirstColumnBox + 2 * kGlandTableColumns && (id - kFirstColumnBox) % 2 == 0) {
            const int k = (id - kFirstColumnBox) / 2;
            if (GlandTableColumnFree(s, k)) s.columns[k].shown = !s.columns[k].shown;
            break;
          }
          return FALSE;
      }
      GlandTableSettingsShow(page);
      TableChanged(page);
      return TRUE;
    }
  }
  return FALSE;
}

namespace {

constexpr double kPlateSizeMaximum = 10000;
constexpr double kPreviewScale = 0.2;
bool g_cutoutDialogOpen = false;

// A dimension of the plate on the page: its edit, the text shown while the cabinet type
// fixes it, its copy beside the cabinet depth, its up and down buttons, its value and the
// two margins that bound it. The value at offset 338 is the plate's width, which the
// shell's plan draws across between the right and left margins; 346 its height.
struct PlateDimension {
  int edit, fixedText, summary, up, down;
  double PlateCutoutAttrib::*value;
  double PlateCutoutAttrib::*first;
  double PlateCutoutAttrib::*second;
};
constexpr PlateDimension kPlateDimensions[2] = {
    {32105, 32405, 32133, 32205, 32305, &PlateCutoutAttrib::width, &PlateCutoutAttrib::right,
     &PlateCutoutAttrib::left},
    {32106, 32406, 32131, 32206, 32306, &PlateCutoutAttrib::height, &PlateCutoutAttrib::top,
     &PlateCutoutAttrib::bottom}};

// The smallest dimension that leaves a millimetre inside its margins and edges.
double PlateDimensionMinimum(const PlateCutoutAttrib& p, const PlateDimension& d) {
  return PackedGet(p, d.first) + PackedGet(p, d.second) + 1 + 2 * p.gap;
}

std::string MillimetreText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fmm", value);
  return text;
}

void ControlShown(HWND page, int id, bool shown) {
  EnableWindow(GetDlgItem(page, id), shown);
  ShowWindow(GetDlgItem(page, id), shown ? SW_SHOW : SW_HIDE);
}

// The dimension's buttons by its value while it is editable.
void PlateDimensionButtons(HWND page, const PlateCutoutAttrib& p, const PlateDimension& d) {
  Enable(page, d.up, PackedGet(p, d.value) < kPlateSizeMaximum);
  Enable(page, d.down, PackedGet(p, d.value) > PlateDimensionMinimum(p, d));
}

// A margin of the plate: its edit, the text shown while the chosen view fixes it, its
// buttons, its value, the margin opposite and the dimension both lie across.
struct PlateMargin {
  int edit, fixedText, up, down;
  double PlateCutoutAttrib::*value;
  double PlateCutoutAttrib::*other;
  double PlateCutoutAttrib::*across;
};
constexpr PlateMargin kPlateMargins[4] = {
    {32101, 32401, 32201, 32301, &PlateCutoutAttrib::top, &PlateCutoutAttrib::bottom, &PlateCutoutAttrib::height},
    {32102, 32402, 32202, 32302, &PlateCutoutAttrib::bottom, &PlateCutoutAttrib::top, &PlateCutoutAttrib::height},
    {32103, 32403, 32203, 32303, &PlateCutoutAttrib::left, &PlateCutoutAttrib::right, &PlateCutoutAttrib::width},
    {32104, 32404, 32204, 32304, &PlateCutoutAttrib::right, &PlateCutoutAttrib::left, &PlateCutoutAttrib::width}};

// The largest margin that leaves a millimetre of the plate inside the other margin and
// the edges.
double PlateMarginBound(const PlateCutoutAttrib& p, const PlateMargin& m) {
  return std::max(1.0, PackedGet(p, m.across) - PackedGet(p, m.other) - 2 * p.gap - 1);
}

void PlateMarginButtons(HWND page, const PlateCutoutAttrib& p, const PlateMargin& m) {
  Enable(page, m.up, PackedGet(p, m.value) < PlateMarginBound(p, m));
  Enable(page, m.down, PackedGet(p, m.value) > 1);
}

// The preview and the state text after a change of the plate.
void PlateCutoutRenew(HWND page) {
  InvalidateRect(GetDlgItem(page, 1673), nullptr, TRUE);
  PlateCutoutStatusShow(page);
}

// A size edit: the value is taken as typed (within 1-10000) and corrected to its
// bounds only when the designer leaves the edit, so that a value may pass through
// smaller ones while it is typed.
void PlateSizeEdited(HWND page, const PlateDimension& d, int code) {
  PlateCutoutAttrib& p = GlandTable().plate;
  if (p.locks & 1) return;
  char text[32] = {};
  GetDlgItemTextA(page, d.edit, text, sizeof text);
  const double typed = std::atof(text);
  if (code == EN_CHANGE) {
    const double value = std::clamp(typed, 1.0, kPlateSizeMaximum);
    if (value == PackedGet(p, d.value)) return;
    PackedSet(p, d.value, value);
    PlateDimensionButtons(page, p, d);
    SetDlgItemTextA(page, d.summary, MillimetreText(value).c_str());
    PlateCutoutRenew(page);
    return;
  }
  PackedSet(p, d.value, BoundedWithBeep(typed, PlateDimensionMinimum(p, d), kPlateSizeMaximum));
  PlateSizeShow(page);
  PlateCutoutRenew(page);
}

// A margin edit: a value being typed is taken within 1-10000 (a leading minus sign is
// left until a number follows); on leaving it is corrected to its bounds.
void PlateMarginEdited(HWND page, const PlateMargin& m, int code) {
  PlateCutoutAttrib& p = GlandTable().plate;
  if (p.locks & 2) return;
  char text[32] = {};
  GetDlgItemTextA(page, m.edit, text, sizeof text);
  if (code == EN_CHANGE) {
    if (text[0] == '-') return;
    const double value = std::clamp(std::atof(text), 1.0, kPlateSizeMaximum);
    if (value == PackedGet(p, m.value)) return;
    PackedSet(p, m.value, value);
    PlateMarginButtons(page, p, m);
    PlateCutoutRenew(page);
    return;
  }
  PackedSet(p, m.value, BoundedWithBeep(std::atof(text), 1, PlateMarginBound(p, m)));
  PlateMarginsShow(page);
  PlateSizeShow(page);
  PlateCutoutRenew(page);
}

// An up (+1) or down (-1) button: a millimetre a step within the value's range; a value
// the cabinet fixes only beeps.
void PlateValueStep(HWND page, int edit, bool fixed, double minimum, double maximum, PlateCutoutAttrib& plate,
                    double PlateCutoutAttrib::*field, int count) {
  if (fixed) {
    MessageBeep(0);
    return;
  }
  EditDoubleUnitSet(0.5, "mm");
  // The plate's record is packed: its value is stepped through a local.
  double value = PackedGet(plate, field);
  EditDoubleUnitValidate(page, edit, count, minimum, std::max(minimum, maximum), &value);
  PackedSet(plate, field, value);
  PlateSizeShow(page);
  PlateMarginsShow(page);
  PlateCutoutRenew(page);
}

// The step buttons of the page; false for another control.
bool PlateStepButton(HWND page, int id) {
  PlateCutoutAttrib& p = GlandTable().plate;
  for (const PlateDimension& d : kPlateDimensions)
    if (id == d.up || id == d.down) {
      PlateValueStep(page, d.edit, (p.locks & 1) != 0, PlateDimensionMinimum(p, d), kPlateSizeMaximum, p, d.value,
                     id == d.up ? 1 : -1);
      return true;
    }
  for (const PlateMargin& m : kPlateMargins)
    if (id == m.up || id == m.down) {
      PlateValueStep(page, m.edit, (p.locks & 2) != 0, 1, PlateMarginBound(p, m), p, m.value, id == m.up ? 1 : -1);
      return true;
    }
  return false;
}

bool PlateStepButtonDrawn(HWND page, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  if (id < 32201 || id > 32306 || (id > 32206 && id < 32301)) return false;
  CheckIncrementButton(item, id < 32301 ? 1 : 2, page);
  return true;
}

}  // namespace

void PlateSizeShow(HWND page) {
  const PlateCutoutAttrib& p = GlandTable().plate;
  const bool fixed = (p.locks & 1) != 0;
  for (const PlateDimension& d : kPlateDimensions) {
    const std::string text = MillimetreText(PackedGet(p, d.value));
    for (int id : {d.edit, d.fixedText, d.summary}) SetDlgItemTextA(page, id, text.c_str());
    for (int id : {d.edit, d.up, d.down}) ControlShown(page, id, !fixed);
    ShowWindow(GetDlgItem(page, d.fixedText), fixed ? SW_SHOW : SW_HIDE);
    if (!fixed) PlateDimensionButtons(page, p, d);
  }
}

void PlateMarginsShow(HWND page) {
  const PlateCutoutAttrib& p = GlandTable().plate;
  const bool fixed = (p.locks & 2) != 0;
  for (const PlateMargin& m : kPlateMargins) {
    const std::string text = MillimetreText(PackedGet(p, m.value));
    for (int id : {m.edit, m.fixedText}) SetDlgItemTextA(page, id, text.c_str());
    for (int id : {m.edit, m.up, m.down}) ControlShown(page, id, !fixed);
    ShowWindow(GetDlgItem(page, m.fixedText), fixed ? SW_SHOW : SW_HIDE);
    if (!fixed) PlateMarginButtons(page, p, m);
  }
}

namespace {

// The cabinet entry of the place's cabinet record: its type, catalogue, type name, depth
// and protection.
constexpr size_t kCabinetTypeAt = 2, kCabinetMakerAt = 28, kCabinetDepthAt = 312, kCabinetIpAt = 320;
// The mark byte of the cabinet's own placement (record 2471).
constexpr size_t kCabinetMarkAt = 324;
constexpr int32_t kCabinetMakerKind = 4;
constexpr UINT kPlateIpDifferColour = 0x0000C0;

const uint8_t* CabinetBytes() { return reinterpret_cast<const uint8_t*>(&PlaceAparats().entries[0]); }
template <typename T>
T CabinetValue(size_t at) {
  T value{};
  std::memcpy(&value, CabinetBytes() + at, sizeof value);
  return value;
}
bool CabinetTyped() { return CabinetValue<int16_t>(kCabinetTypeAt) >= 1; }
ManufacturerReference CabinetMaker() { return CabinetValue<ManufacturerReference>(kCabinetMakerAt); }

constexpr int kViewsList = 10201;
constexpr int32_t kViewWidths[3] = {206, 200, 148};
HWND g_views = nullptr;
constexpr int32_t kViewMarkField = 10;

ListControlDesc& ViewsRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetPlateList", 3, 901, kViewsList, kViewWidths);
  return record;
}

// A view of the cabinet record: 0 the front view (the cabinet's own placement), else
// view n - 1 of the views block.
struct ViewRow {
  std::string name;
  int32_t page;
  double x, y;
  uint8_t mark;
};

ViewRow ViewRowOf(int32_t row) {
  const PlaceAparatTable& table = PlaceAparats();
  ViewRow v{};
  if (row == 0) {
    const PlaceAparatEntry& cabinet = table.entries[0];
    v = {"Elől nézet"_cp.c_str(), cabinet.page, cabinet.x, cabinet.y, CabinetValue<uint8_t>(kCabinetMarkAt)};
    return v;
  }
  // Slot 0 of the views is the record's reserved one: row n shows side view n.
  const uint8_t* view = table.layout + 1 + static_cast<size_t>(row) * 157;
  v.name.assign(reinterpret_cast<const char*>(view), strnlen(reinterpret_cast<const char*>(view), 64));
  std::memcpy(&v.page, view + 64, sizeof v.page);
  std::memcpy(&v.x, view + 68, sizeof v.x);
  std::memcpy(&v.y, view + 76, sizeof v.y);
  v.mark = view[93];
  return v;
}

}  // namespace

ListControlDesc& PlateViewsListRecord() { return ViewsRecord(); }

void CabinetViewListFill(HWND list, ListControlDesc* record) {
  GlandTableState& t = GlandTable();
  PlaceAparatTable& table = PlaceAparats();
  uint8_t& count = table.layout[0];
  uint8_t& planView = table.layout[2042];
  // The plan's own view follows the cabinet's side views 1 to count, in a slot of its own.
  if (planView == 0 && count < 12) {
    uint8_t* extra = table.layout + 1 + static_cast<size_t>(count + 1) * 157;
    std::memset(extra, 0, 64);
    std::snprintf(reinterpret_cast<char*>(extra), 64, "%s", "Lemez kivágásterv elhelyezéséhez --->"_cp.c_str());
    ++count;
    planView = 12;
  }
  if (t.planPlaced) CabinetViewPlacementSet(t.planPage, t.planX, t.planY, 0);
  ListCtrlRowsReset(list, record, count + 1, CabinetPlanView());
}

void CabinetViewListPaint(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || !list || !record) return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t row = static_cast<int32_t>(item->itemID);
  const int32_t planRow = CabinetPlanView();
  const bool typed = CabinetTyped();
  const bool placeholder = item->itemData == LIST_MODULE_PLACEHOLDER_ROW;
  const bool focused = row == static_cast<int32_t>(ListView_GetNextItem(list, -1, LVNI_FOCUSED));
  COLORREF back = GetSysColor(COLOR_WINDOW), text = 0;
  if (placeholder) {
    back = 0xC0C0C0;
    text = kRed;
  } else if (item->itemState & ODS_SELECTED) {
    back = focused ? 0x7F0000 : 0xFF1818;
    text = 0xFFFFFF;
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (row == planRow) {
    back = 0xE2F6E2;
  }
  if (row == 0 && !typed && !placeholder) {
    back = 0xC0C0C0;
    text = kRed;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  int32_t x[4] = {r.left};
  for (int c = 0; c < 3; ++c) x[c + 1] = x[c] + (record->currentWidths[c] & 0xFFFF);
  if (placeholder) {
    char own[128] = "";
    ListView_GetItemText(list, row, 0, own, sizeof own);
    CellDraw(dc, r, r.left, r.right - r.left, own, text, DT_LEFT);
    return;
  }
  if (row == 0 && !typed) {
    CellDraw(dc, r, x[0], x[3] - x[0], "Nincs szekrény típus megadva!"_cp.c_str(), text, DT_LEFT);
    return;
  }
  const ViewRow v = ViewRowOf(row);
  CellDraw(dc, r, x[0], x[1] - x[0], v.name, text, DT_LEFT);
  char placed[96];
  if (v.page < 1) std::snprintf(placed, sizeof placed, "%s", row == 0 ? "Nincs elhelyezve!" : " ---");
  else std::snprintf(placed, sizeof placed, "%4i.lap: X=%.2f - Y=%.2f", v.page, v.x, v.y);
  CellDraw(dc, r, x[1], x[2] - x[1], placed, text, DT_LEFT);
  if (v.mark) {
    // The mark stands centred in a field of its own just after the placement's text.
    SIZE extent{};
    GetTextExtentPoint32A(dc, placed, static_cast<int>(strlen(placed)), &extent);
    const int32_t left = std::min<int32_t>(x[1] + 2 + extent.cx, x[2] - kViewMarkField);
    SetTextColor(dc, text);
    RECT field{left, r.top, left + kViewMarkField, r.bottom};
    DrawTextA(dc, "*", 1, &field, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (row == planRow)
    CellDraw(dc, r, x[2], x[3] - x[2],
             v.page > 0 ? "Elhelyezve ezen a nézeten!"_cp.c_str() : "Elhelyezhető ezen a nézeten!"_cp.c_str(), text,
             DT_LEFT);
}

void PlateCutoutPreviewPaint(HWND page, int32_t item) {
  GlandTableState& t = GlandTable();
  // The plan's texts and dimension rows are drawn small against the plate, so that the
  // whole plate fits the preview; the page's own scale is given back after.
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* drawing = host ? host->DrawingSettingsRecord : nullptr;
  const double kept = drawing ? drawing->DrawingScale : 0;
  if (drawing) drawing->DrawingScale = kPreviewScale;
  PlateCutoutHolesBuild();
  LemezKivagasGraphfic(&t.plate, &t.holes, 1, 1.0);
  BlokkExamplePaint(page, item, 1);
  if (drawing) drawing->DrawingScale = kept;
}



namespace {

ToolTipList g_plateTips{};

}  // namespace

void PlateCutoutStatusShow(HWND page) {
  PreviewTipSet(g_plateTips, page, PlateCutoutStateTextId());
  CableEntryStatusShow(GetAncestor(page, GA_ROOT), 3);
}

namespace {

void OwnSettingsSet(PlateCutoutAttrib& p, int32_t on) { std::memcpy(p.unused6 + (14 - 6), &on, sizeof on); }
bool OwnSettingsOn(const PlateCutoutAttrib& p) {
  int32_t on = 0;
  std::memcpy(&on, p.unused6 + (14 - 6), sizeof on);
  return on != 0;
}

bool PlaceAndCabinetIpDiffer() {
  const int32_t placeIp = CableEntries().placeIp;
  return placeIp != 0 && CabinetTyped() && IPCompare(CabinetValue<int32_t>(kCabinetIpAt), placeIp) != 0;
}

void PlateCabinetShow(HWND page) {
  char text[96] = "";
  GetManufacturerNameText(CabinetMaker(), CabinetValue<int16_t>(kCabinetTypeAt), text, sizeof text);
  SetDlgItemTextA(page, 4102, text);
  Enable(page, 4103, CabinetTyped() && text[0] != 0);
  const char* type = PlaceAparats().entries[0].typeText;
  SetDlgItemTextA(page, 16032,
                  CabinetTyped() ? std::string(type, strnlen(type, sizeof PlaceAparats().entries[0].typeText)).c_str()
                                 : ModuleString(496).c_str());
  SetDlgItemTextA(page, 32132, MillimetreText(CabinetValue<double>(kCabinetDepthAt)).c_str());
  char ip[24] = "";
  const int32_t placeIp = CableEntries().placeIp;
  if (placeIp != 0) {
    char rating[16] = "";
    IPTextSet(placeIp, rating, sizeof rating);
    std::snprintf(ip, sizeof ip, "->%s", rating);
  } else {
    std::snprintf(ip, sizeof ip, "-");
  }
  SetDlgItemTextA(page, 12025, ip);
  IPTextSet(CabinetValue<int32_t>(kCabinetIpAt), ip, sizeof ip);
  SetDlgItemTextA(page, 12024, ip);
}

void OwnSettingsShow(HWND page) {
  const bool own = OwnSettingsOn(GlandTable().plate);
  Check(page, 4004, own);
  Check(page, 4005, !own);
  Enable(page, 4006, own);
  Enable(page, 4007, own);
}

void PlateRenewAll(HWND page) {
  PlateSizeShow(page);
  PlateMarginsShow(page);
  PlateCutoutRenew(page);
}

// The template never carries where a plate's sizes come from.
void PlateTemplateTake(const PlateCutoutAttrib& p) {
  PlateCutoutAttrib& model = GlandTable().plateTemplate;
  model = p;
  model.locks = 0;
}

// Own settings on (4004) and off (4005), the current settings into the template (4006)
// and the template into the current settings (4007); false for another command.
bool PlateSettingsCommand(HWND page, int id) {
  GlandTableState& t = GlandTable();
  PlateCutoutAttrib& p = t.plate;
  switch (id) {
    case 4004:
      if (!OwnSettingsOn(p)) {
        PlateTemplateTake(p);
        p = t.ownPlate;
      }
      OwnSettingsSet(p, 1);
      break;
    case 4005:
      if (OwnSettingsOn(p)) {
        t.ownPlate = p;
        t.ownPlate.locks = 0;
        p = t.plateTemplate;
      }
      OwnSettingsSet(p, 0);
      break;
    case 4006:
      if (!OwnSettingsOn(p)) {
        MessageBeep(0);
        return true;
      }
      PlateTemplateTake(p);
      PlateRenewAll(page);
      return true;
    case 4007:
      if (!OwnSettingsOn(p)) {
        MessageBeep(0);
        return true;
      }
      p = t.plateTemplate;
      OwnSettingsSet(p, 1);
      break;
    default: return false;
  }
  PlateSizesFromCabinet();
  OwnSettingsShow(page);
  PlateRenewAll(page);
  return true;
}

void PlateTipsSet(HWND page) {
  SetModulRc(ModuleResourceInstance());
  g_plateTips = ToolTipList{};
  const int tips[][2] = {{kTemplateLoad, 1552}, {kTemplateStore, 1553}, {10504, 1546}, {4103, 1673}};
  for (const auto& tip : tips) SetToolTipWindow(&g_plateTips, page, tip[0], tip[1], 0);
  SetToolTipWindow(&g_plateTips, page, kPreviewItem, 1537, kElectricalText);
}

// The pictures beside the plate's sizes and margins, from the electrical library's
// resources: green arrows while the value may be edited, plain ones while the cabinet
// fixes it; and the picture of the cabinet's three sizes.
struct PlatePicture {
  int id;
  const char* editable;
  const char* fixed;
  int32_t lockBit;
};
constexpr PlatePicture kPlatePictures[6] = {{20012, "PlateSetGreenLeft", "PlateSetLeft", 2},
                                            {20010, "PlateSetGreenRight", "PlateSetRight", 2},
                                            {20011, "PlateSetGreenUp", "PlateSetUp", 2},
                                            {20013, "PlateSetGreenDown", "PlateSetDown", 2},
                                            {1665, "PlateSetGreenWidht", "PlateSetWidht", 1},
                                            {1666, "PlateSetGreenDeep", "PlateSetDeep", 1}};
constexpr int kSizesPicture = 1701;
HBITMAP g_platePictures[7] = {};

void PlatePictureSet(HWND page, int id, HBITMAP bitmap) {
  SendDlgItemMessageA(page, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void PlatePicturesSet(HWND page) {
  const Ell* ell = ModuleEll();
  const HINSTANCE electrical = ell ? ell->ResourceInstance : nullptr;
  const int32_t locks = GlandTable().plate.locks;
  if ((g_platePictures[0] = LoadBitmapA(ModuleResourceInstance(), "SizeXYZ")))
    PlatePictureSet(page, kSizesPicture, g_platePictures[0]);
  for (size_t k = 0; k < std::size(kPlatePictures); ++k) {
    const PlatePicture& picture = kPlatePictures[k];
    HBITMAP& bitmap = g_platePictures[k + 1];
    bitmap = electrical ? LoadBitmapA(electrical, (locks & picture.lockBit) ? picture.fixed : picture.editable) : nullptr;
    if (!bitmap) continue;
    SetBmpBackColor(page, bitmap);
    PlatePictureSet(page, picture.id, bitmap);
  }
}

void PlatePicturesDelete() {
  for (HBITMAP& bitmap : g_platePictures) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
  }
}

}  // namespace

INT_PTR CALLBACK MountingPlateDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  GlandTableState& t = GlandTable();
  switch (message) {
    case WM_INITDIALOG:
      PlateCutoutHolesBuild();
      PlateSizeShow(page);
      PlateMarginsShow(page);
      g_views = ListCtrlColumnsCreate(page, ModuleResourceInstance(), &ViewsRecord(), kUserListIni);
      CabinetViewListFill(g_views, &ViewsRecord());
      for (int id = 32101; id <= 32106; ++id) SendDlgItemMessageA(page, id, EM_LIMITTEXT, 10, 0);
      TemplateIconsSet(page);
      PlatePicturesSet(page);
      PlateCabinetShow(page);
      OwnSettingsShow(page);
      PlacementModeShow(page, t.planPlaced);
      PlacedPageShow(page, t.planPlaced, t.planPage);
      PlateTipsSet(page);
      PreviewTipSet(g_plateTips, page, PlateCutoutStateTextId());
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam == kViewsList) {
        CabinetViewListPaint(item, g_views, &ViewsRecord());
        return TRUE;
      }
      if (item && PlateStepButtonDrawn(page, item)) return TRUE;
      if (wParam == 4104) {
        DrawManufacturerLogoButton(page, 4104, CabinetMaker(), kCabinetMakerKind,
                                   CabinetTyped() ? CabinetValue<int16_t>(kCabinetTypeAt) : -1);
        return TRUE;
      }
      if (wParam != 1673) return FALSE;
      // The preview is painted when it is drawn whole, not for a focus or selection change.
      if (item && item->itemAction == ODA_DRAWENTIRE) PlateCutoutPreviewPaint(page, 1673);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(page, 12024) || !PlaceAndCabinetIpDiffer()) return FALSE;
      SetTextColor(reinterpret_cast<HDC>(wParam), kPlateIpDifferColour);
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SETCURSOR: CallToolTipWindow(&g_plateTips, page, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_plateTips, page); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_plateTips, page);
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_plateTips, page);
      PlatePicturesDelete();
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      ListCtrlColumnWidthsSave(&g_views, &ViewsRecord(), kUserListIni);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == 4001) {
        // The plan's dialog is modal to the whole cable entry dialog only once it runs:
        // a second press queued meanwhile must not open it over itself.
        if (g_cutoutDialogOpen) return TRUE;
        g_cutoutDialogOpen = true;
        SendDlgItemMessageA(page, 4001, BM_SETSTATE, TRUE, 0);
        PlateCutoutHolesBuild();
        SetPlateCutOutWiew(page, &t.plate, &t.holes);
        SendDlgItemMessageA(page, 4001, BM_SETSTATE, FALSE, 0);
        g_cutoutDialogOpen = false;
        PlateSizeShow(page);
        PlateMarginsShow(page);
        PlateCutoutRenew(page);
        return TRUE;
      }
      if (id == 4002 || id == 4003) {
        t.placeByPointing = id == 4002 ? 1 : 0;
        PlacementModeShow(page, t.planPlaced);
        return TRUE;
      }
      if (id == kGoToPlaced) {
        if (!t.planPlaced) {
          MessageBeep(0);
          return TRUE;
        }
        PlacedPageGo(page, t.planPage);
        return TRUE;
      }
      if (PlateSettingsCommand(page, id)) return TRUE;
      if (id == 4103) {
        if (CabinetTyped()) GetQualifiedDataBase_Property(page, CabinetMaker(), kCabinetMakerKind, 4103);
        return TRUE;
      }
      if (HIWORD(wParam) == BN_CLICKED && PlateStepButton(page, id)) return TRUE;
      for (const PlateMargin& m : kPlateMargins) {
        if (id != m.edit) continue;
        if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_KILLFOCUS) PlateMarginEdited(page, m, HIWORD(wParam));
        return TRUE;
      }
      for (const PlateDimension& d : kPlateDimensions) {
        if (id != d.edit) continue;
        if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_KILLFOCUS) PlateSizeEdited(page, d, HIWORD(wParam));
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace cableentry
