// The device type change dialog "AllDeviceTypeModificBox": the From type and the scope,
// the To type picked in the catalogue, the devices and box elements of the From type with
// their marks, the options of the assignment, the hand-edited assignment of one device
// and the confirmation.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "devices/type_change_check.h"
#include "devices/type_change_match.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "plans/device_nominal.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "moduleentry/module_boxes.h"
#include "typechange/cable_type_change.h"
#include "typechange/catalogue_select_call.h"
#include "typechange/device_type_change.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kColumns = 11;
constexpr int32_t kWidths[kColumns] = {44, 54, 56, 66, 37, 169, 67, 71, 98, 48, 43};
constexpr int32_t kHelpTopic = 255;
constexpr int32_t kCollectMessage = WM_USER + 41;

enum : int32_t {
  kScope1 = 32121, kScope3 = 32123, kFieldText = 32221, kPlaceText = 32222, kSignText = 32223,
  kFromType = 1690, kFromSymbols = 32201, kFromTerminals = 32301, kFromMaker = 4102, kFromLogo = 4104,
  kFromSheet = 4103, kToType = 32111, kToSymbols = 32202, kToTerminals = 32302, kToMaker = 4107, kToLogo = 4109,
  kToSheet = 4108, kHighestSymbol = 32203, kHighestTerminal = 32303, kProjectSelect = 32112, kSymbolSequence = 32113,
  kPartNumber0 = 32114, kPartNumber2 = 32116, kPick = 1722, kMulti = 1625, kModes = 1111, kList = 1651,
  kStateBox = 1723, kAnimation = 1842, kHelp = 2082, kMarkSelected = kChangeMenuMark,
  kUnmarkSelected = kChangeMenuUnmark, kMarkAll = kChangeMenuMarkAll,
};
constexpr int32_t kFromLabels[3] = {1628, 1629, 1630}, kFromValues[3] = {10501, 10502, 10503};
constexpr int32_t kToLabels[3] = {32401, 32402, 32403}, kToValues[3] = {32101, 32102, 32103};

constexpr int32_t kSheetTip = 1673;  // the data sheet buttons' tooltip

struct DialogState {
  HWND list = nullptr;
  ListControlDesc record{};
  ToolTipList tips{};
  bool recordMade = false;
  bool collected = false;
};
DialogState& Box() {
  static DialogState state;
  return state;
}

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void CountShow(HWND dialog, int32_t id, int32_t value) {
  char text[16] = "-";
  if (value > 0) std::snprintf(text, sizeof text, "%i", value);
  SetDlgItemTextA(dialog, id, text);
}

void SideShow(HWND dialog, const DeviceTypeChangeSide& side, const int32_t* labels, const int32_t* values, int32_t type,
              int32_t symbols, int32_t terminals, int32_t maker, int32_t logo, int32_t sheet) {
  SetNominalDataLabels(dialog, reinterpret_cast<const char(*)[21]>(&side.nominalData), labels);
  SetDlgItemTextA(dialog, type, Text(side.typeText, sizeof side.typeText).c_str());
  for (int32_t i = 0; i < 3; ++i)
    SetDlgItemTextA(dialog, values[i], Text(side.nominalValue[i], sizeof side.nominalValue[i]).c_str());
  CountShow(dialog, symbols, side.symbolCount);
  CountShow(dialog, terminals, side.terminalCount);
  char name[64] = "";
  GetManufacturerNameText(side.manufacturer, side.typeId, name, sizeof name);
  SetDlgItemTextA(dialog, maker, name);
  EnableWindow(GetDlgItem(dialog, sheet), side.manufacturer.Name[0] != 0);
  InvalidateRect(GetDlgItem(dialog, logo), nullptr, TRUE);
}

void OptionsShow(HWND dialog) {
  const TypeChangeState& s = TypeChangeStateOf();
  CheckDlgButton(dialog, kProjectSelect, s.projectSelect ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSymbolSequence, s.symbolSequence ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, kPartNumber0, kPartNumber2, kPartNumber0 + std::clamp(s.partNumber, 0, 2));
  CheckRadioButton(dialog, kScope1, kScope3, kScope1 + std::clamp(s.scope, 1, 3) - 1);
}

void ShowDeviceTypeFrom(HWND dialog) {
  const TypeChangeState& s = TypeChangeStateOf();
  std::string field, place;
  FieldSignAppend(field, s.fromPlace - 1, 1);
  PlaceSignAppend(place, s.fromPlace - 1, s.fromRail, 1);
  SetDlgItemTextA(dialog, kFieldText, ("Mező: "_cp.c_str() + field).c_str());
  SetDlgItemTextA(dialog, kPlaceText, ("Szerelési hely: "_cp.c_str() + place).c_str());
  char prefix[4] = "";
  AppendDevicePrefix(prefix);
  SetDlgItemTextA(dialog, kSignText, ("Tervjel osztály: "_cp.c_str() + std::string(prefix) + Text(s.fromSignClass, 4)).c_str());
  SideShow(dialog, DeviceChangeFrom(), kFromLabels, kFromValues, kFromType, kFromSymbols, kFromTerminals, kFromMaker,
           kFromLogo, kFromSheet);
  OptionsShow(dialog);
}

void ShowDeviceTypeTo(HWND dialog) {
  SideShow(dialog, DeviceChangeTo(), kToLabels, kToValues, kToType, kToSymbols, kToTerminals, kToMaker, kToLogo,
           kToSheet);
}

void ShowDeviceListCounts(HWND dialog) {
  TypeChangeState& s = TypeChangeStateOf();
  int32_t symbol = 0, terminal = 0;
  for (const DeviceChangeEntry& e : DeviceChangeList()) {
    if (!e.mark || !DeviceEntryInScope(e)) continue;
    for (int32_t k = kTypeChangeSymbols - 1; k >= 0; --k)
      if (e.symbolPresent[k]) {
        symbol = std::max(symbol, k + 1);
        break;
      }
    for (int32_t k = kTypeChangeTerminals - 1; k >= 0; --k)
      if (e.terminalPresent[k]) {
        terminal = std::max(terminal, k + 1);
        break;
      }
  }
  s.highestSymbol = symbol;
  s.highestTerminal = terminal;
  CountShow(dialog, kHighestSymbol, symbol);
  CountShow(dialog, kHighestTerminal, terminal);
}

void ListRefill(HWND dialog) {
  DialogState& box = Box();
  DeviceChangeListFill(dialog, box.list, &box.record);
  ChangeButtonEnable(dialog);
}

void MarksChanged(HWND dialog) {
  ShowDeviceListCounts(dialog);
  AssignNewTypeSymbols(dialog, false);
  ChangeButtonEnable(dialog);
}

void EnsureCollected(HWND dialog) {
  DialogState& box = Box();
  if (box.collected) return;
  box.collected = true;
  CollectDevicesOfType(dialog);
  ShowDeviceListCounts(dialog);
  ListRefill(dialog);
}

DeviceChangeEntry* RowEntry(int32_t row) {
  if (row < 0) return nullptr;
  const LPARAM data = ListRowData(Box().list, row);
  auto& list = DeviceChangeList();
  if (data < 0 || static_cast<size_t>(data) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(data)];
}

void DeviceListSetSelectedMarks(bool unmark, HWND dialog) {
  for (int32_t row = -1; (row = ListView_GetNextItem(Box().list, row, LVNI_SELECTED)) >= 0;)
    if (DeviceChangeEntry* e = RowEntry(row)) e->mark = unmark ? 0 : 1;
  MarksChanged(dialog);
}

void DeviceListMarkAll(HWND dialog) {
  bool changed = false;
  for (DeviceChangeEntry& e : DeviceChangeList()) {
    if (!DeviceEntryInScope(e) || e.mark) continue;
    e.mark = 1;
    changed = true;
  }
  if (changed) MarksChanged(dialog);
}

void DeviceListToggleMark(HWND dialog) {
  DeviceChangeEntry* e = RowEntry(ListView_GetNextItem(Box().list, -1, LVNI_FOCUSED));
  if (!e) return;
  e->mark = e->mark ? 0 : 1;
  MarksChanged(dialog);
}

void DeviceListContextMenu(HWND dialog) {
  bool allMarked = true, selectedUnmarked = false, selectedMarked = false;
  for (const DeviceChangeEntry& e : DeviceChangeList())
    if (DeviceEntryInScope(e) && !e.mark) allMarked = false;
  for (int32_t row = -1; (row = ListView_GetNextItem(Box().list, row, LVNI_SELECTED)) >= 0;)
    if (const DeviceChangeEntry* e = RowEntry(row)) (e->mark ? selectedMarked : selectedUnmarked) = true;
  const int32_t chosen = ChangeListMarkMenu(dialog, allMarked, selectedUnmarked, selectedMarked);
  if (chosen == kMarkAll) DeviceListMarkAll(dialog);
  else if (chosen == kMarkSelected) DeviceListSetSelectedMarks(false, dialog);
  else if (chosen == kUnmarkSelected) DeviceListSetSelectedMarks(true, dialog);
}

int32_t SelectDeviceTypeTo(HWND dialog) {
  EnsureCollected(dialog);
  const DeviceTypeChangeSide& from = DeviceChangeFrom();
  const TypeChangeState& s = TypeChangeStateOf();
  auto condition = std::make_unique<TypeSelectCondition>();
  BuildTypeSelectCondition(*condition);
  ManufacturerReference maker = from.manufacturer;
  int32_t type = from.typeId, nominal = from.nominalId;
  if (!CallCatalogueDeviceSelect(dialog, s.projectSelect ? 34 : 32, &maker, &type, &nominal, *condition) || type <= 0)
    return 0;
  ManufacturerReference selected{};
  const int32_t unit = GetSelectedQualifiedDataBase_ManufacturerUnit(dialog, 5, &selected);
  if (unit <= 11) return 0;
  if (maker.Name[0]) {
    char name[QUALIFIED_NAME_SIZE + 1] = {};
    std::memcpy(name, maker.Name, QUALIFIED_NAME_SIZE);
    maker.VersionNumber = GetOpenedQualifiedDataBase_Manufacturer(dialog, 5, name);
  }
  DeviceTypeChangeSide& to = DeviceChangeTo();
  std::memset(&to, 0, sizeof to);
  to.typeId = static_cast<int16_t>(type);
  to.nominalId = static_cast<int16_t>(nominal > 0 ? nominal : 0);
  to.manufacturer = maker;
  DeviceSideFromCatalogue(unit, to);
  DeviceTypeCatalogueClose(unit);
  ShowDeviceTypeTo(dialog);
  AssignNewTypeSymbols(dialog, true);
  return 1;
}

void EntryToMatch(const DeviceChangeEntry& e) {
  TypeChangeMatch& m = TypeChangeMatchState();
  for (int32_t k = 0; k < kTypeChangeSymbols; ++k) {
    m.newOld[k] = e.assignment[k];
    m.oldTarget[k] = e.reverseAssignment[k];
    m.oldKind[k] = e.matchKind[k];
    m.newSymbol[k] = e.assignedNumber[k];
    m.oldSymbol[k] = e.oldSymbolNumber[k];
    m.oldUnassigned[k] = e.oldSymbolState[k] > 0 ? e.oldSymbolState[k] : 0;
  }
}

void MatchToEntry(DeviceChangeEntry& e) {
  const TypeChangeMatch& m = TypeChangeMatchState();
  for (int32_t k = 0; k < kTypeChangeSymbols; ++k) {
    e.assignment[k] = m.newOld[k];
    e.reverseAssignment[k] = m.oldTarget[k];
    e.matchKind[k] = m.oldKind[k];
  }
}

int32_t MultiDeviceTypeChangeDlg(HWND dialog) {
  const int32_t row = ListView_GetNextItem(Box().list, -1, LVNI_SELECTED);
  DeviceChangeEntry* e = RowEntry(row);
  if (!e) return 0;
  if (!e->mark) {
    VolmarkBoxQuestion(dialog, nullptr, 0, "A készülék nincs kijelölve a művelet végrehajtásra!"_cp.c_str(),
                       MB_ICONSTOP, 0);
    return 0;
  }
  for (;;) {
    ApparatusStore& device = TypeChangeDevice();
    if (ApparatusRecordRead(FieldUnit().unit, e->deviceNumber, 1, 1) < 0) return 1;
    device.record = Apparatus().record;
    device.symbols = Apparatus().symbols;
    device.terminals = Apparatus().terminals;
    TakeOverTargetDeviceType(dialog);
    // Only the entry's own symbols: the device's before its elements, or the element's.
    ApparatusRecord& r = device.record;
    int32_t first = 0, count = r.groupType[0] > 0 ? r.tableAStart : r.symbolCount;
    if (e->elementIndex >= 0) {
      first = r.tableAStart;
      for (int32_t el = 0; el < e->elementIndex; ++el) first += r.tableA[el];
      count = r.tableA[e->elementIndex];
      std::memcpy(r.manufacturer, r.groupManufacturer[e->elementIndex], sizeof r.manufacturer);
    }
    first = std::clamp<int32_t>(first, 0, kTypeChangeSymbols);
    count = std::clamp<int32_t>(count, 0, kTypeChangeSymbols - first);
    if (first > 0) std::memmove(device.symbols.symbol, device.symbols.symbol + first, sizeof(ApparatusSymbolRecord) * count);
    r.symbolCount = static_cast<int16_t>(count);
    TypeChangeNewType& type = TypeChangeNewTypeData();
    const auto* list = reinterpret_cast<const uint8_t*>(&CatalogueRecords().symbols);
    type.symbolList.assign(list, list + sizeof(DeviceTypeSymbolList));
    type.terminalCount = DeviceChangeTo().terminalCount;
    type.catalogueType = DeviceChangeTo().typeId;
    std::memcpy(type.typeName, DeviceChangeTo().typeText, sizeof type.typeName);
    std::memcpy(type.construction, DeviceChangeTo().nominalText, sizeof type.construction);
    std::memcpy(type.manufacturer, &DeviceChangeTo().manufacturer, sizeof type.manufacturer);
    if (TypeChangeComparisonBuild(device) != 0) return 0;
    EntryToMatch(*e);
    LoadOldSymbolFrames();
    const INT_PTR answer =
        DialogBoxParamA(ModuleResourceInstance(), "MultiDeviceTypeChangeBox", dialog, MultiDeviceTypeChangeDlgProc, 0);
    if (answer == IDOK) MatchToEntry(*e);
    TypeChangeComparisonFree();
    if (answer != IDCANCEL) return 1;
    AssignNewTypeSymbols(dialog, false);
  }
}

void Init(HWND dialog) {
  DialogState& box = Box();
  box.tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  for (int32_t sheet : {4103, 4108}) SetToolTipWindow(&box.tips, dialog, sheet, kSheetTip, 0);
  if (!box.recordMade) {
    box.record = ListCtrlRecordMake("DeviceToList", kColumns, 20221, kList, kWidths);
    box.recordMade = true;
  }
  box.collected = false;
  SetDlgSysMenu(dialog);
  ShowDeviceTypeFrom(dialog);
  ShowDeviceTypeTo(dialog);
  box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &box.record, kUserList);
  DeviceChangeListFill(dialog, box.list, &box.record);
  EnableWindow(GetDlgItem(dialog, kMulti), FALSE);
  PostMessageA(dialog, kCollectMessage, 0, 0);
}

bool Notify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kList)) return false;
  if (n->code == LVN_KEYDOWN) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
    if (key->wVKey == VK_DELETE) DeviceListSetSelectedMarks(true, dialog);
    else if (key->wVKey == VK_INSERT) DeviceListSetSelectedMarks(false, dialog);
    return true;
  }
  if (n->code == NM_DBLCLK) DeviceListToggleMark(dialog);
  else if (n->code == NM_RCLICK) DeviceListContextMenu(dialog);
  else if (n->code == LVN_ITEMCHANGED) ChangeButtonEnable(dialog);
  return true;
}

void Confirm(HWND dialog) {
  EnsureCollected(dialog);
  TypeChangeState& s = TypeChangeStateOf();
  // Without a new type, or when no device can take it, there is nothing to confirm.
  if (s.checkState != 1 && s.checkState != 3) return;
  s.questionMode = true;
  if (s.checkState == 3 && s.frameMatched) {
    const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "QuestionForDAllDeviceTypeModificBox", dialog,
                                           AllDeviceTypeQuestionDlgProc, 0);
    s.questionMode = false;
    if (answer == 7) return;
    if (answer != IDCANCEL) s.questionMode = true;
  }
  EndDialog(dialog, IDOK);
}

}  // namespace

HWND ShowAnimationControl(HWND dialog, int32_t item) {
  HWND place = GetDlgItem(dialog, item);
  ShowWindow(place, SW_SHOW);
  RECT r{};
  GetWindowRect(place, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  HWND animation = CreateWindowExA(0, "SysAnimate32", "", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT,
                                   r.left + 2 * fx, r.top + 2 * fy, r.right - r.left - 4 * fx,
                                   r.bottom - r.top - 4 * fy, dialog, reinterpret_cast<HMENU>(201),
                                   ModuleResourceInstance(), nullptr);
  if (!animation) return nullptr;
  SendMessageA(animation, ACM_OPEN, reinterpret_cast<WPARAM>(ModuleResourceInstance()), 1001);
  SendMessageA(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
  return animation;
}

INT_PTR CALLBACK DeviceToListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&Box().tips, dialog, message, wParam, lParam)) return TRUE;
  DialogState& box = Box();
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case kCollectMessage: EnsureCollected(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kStateBox)) ChangeStatusIconDraw(item);
      else if (item->CtlID == static_cast<UINT>(kFromLogo))
        DrawManufacturerLogoButton(dialog, kFromLogo, DeviceChangeFrom().manufacturer, 5, DeviceChangeFrom().typeId);
      else if (item->CtlID == static_cast<UINT>(kToLogo))
        DrawManufacturerLogoButton(dialog, kToLogo, DeviceChangeTo().manufacturer, 5, DeviceChangeTo().typeId);
      else if (!box.collected) EnsureCollected(dialog);
      else DeviceChangeListDrawItem(item, box.list, &box.record);
      return TRUE;
    }
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) == 1006) {
        ListCtrlColumnWidthsSet(box.list, kWidths, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      TypeChangeState& s = TypeChangeStateOf();
      switch (id) {
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kModes:
          if (DeviceTypeChangeModeBox(dialog)) AssignNewTypeSymbols(dialog, true);
          return TRUE;
        case kMarkSelected: DeviceListSetSelectedMarks(false, dialog); return TRUE;
        case kUnmarkSelected: DeviceListSetSelectedMarks(true, dialog); return TRUE;
        case kMarkAll: DeviceListMarkAll(dialog); return TRUE;
        case kMulti: MultiDeviceTypeChangeDlg(dialog); return TRUE;
        case kPick: SelectDeviceTypeTo(dialog); return TRUE;
        case kHelp: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
        case kFromSheet: GetQualifiedDataBase_Property(dialog, DeviceChangeFrom().manufacturer, 5, kFromSheet); return TRUE;
        case kToSheet: GetQualifiedDataBase_Property(dialog, DeviceChangeTo().manufacturer, 5, kToSheet); return TRUE;
        case kProjectSelect:
          s.projectSelect = s.projectSelect ? 0 : 1;
          OptionsShow(dialog);
          return TRUE;
        case kSymbolSequence:
          s.symbolSequence = s.symbolSequence ? 0 : 1;
          RecountChangeEntrySymbols();
          break;
        default:
          if (id >= kPartNumber0 && id <= kPartNumber2) {
            if (s.partNumber == id - kPartNumber0) return TRUE;
            s.partNumber = id - kPartNumber0;
          } else if (id >= kScope1 && id <= kScope3) {
            if (s.scope == id - kScope1 + 1) return TRUE;
            s.scope = id - kScope1 + 1;
          } else {
            return FALSE;
          }
      }
      OptionsShow(dialog);
      ShowDeviceListCounts(dialog);
      ListRefill(dialog);
      return TRUE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&box.list, &box.record, kUserList);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace circuit
