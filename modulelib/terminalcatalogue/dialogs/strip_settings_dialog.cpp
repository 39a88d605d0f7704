// The terminal strip settings dialog "WeidMullerSetupBox": the list of the field's
// terminal types with the accessories assigned to each, the maker of the type shown with
// its rail kind, rail and end bracket, and the six options of the place's strips with
// their scope, edited on working copies that OK hands back.
#include "strip_settings_dialog.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "../model/catalogue_browser.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "pointfiles/field_settings.h"
#include "strip_assignments.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "strip_popups.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

enum Control : int32_t {
  kOk = 1,
  kCancel = 2,
  kRailCombo = 1111,
  kCost = 1220,
  kMakerName = 1237,
  kPicture = 1320,
  kStripCombo = 1651,
  kTypeList = 1652,
  kMakerLogo = 1828,
  kHelp = 2082,
  kPropertyList = 32106,
  kFirstFlag = 32111,
  kFirstScope = 32121,
};
constexpr int32_t kRestoreWidths = 1006;
constexpr int32_t kAllStripsText = 471;
constexpr int32_t kHelpTopic = 303;
constexpr int32_t kCostTip = 11103, kPictureTip = 11104, kClearTip = 11101, kChooseTip = 11102;
constexpr int32_t kListColumns = 13, kListTitles = 11110;
constexpr int32_t kDefaultWidths[kListColumns] = {70, 90, 90, 80, 70, 70, 26, 70, 70, 70, 70, 70, 70};
constexpr int32_t kOptionBlockAt = 2984;  // the scope byte of the place's settings record
constexpr int32_t kRailMakers = 8;

struct SettingsDialogState {
  bool open = false;
  bool opened = false;          // the dialog was opened once since the library was loaded
  bool defaultsTaken = false;
  int32_t defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
  HBRUSH backNoColor = nullptr, backColor = nullptr, grey = nullptr, light = nullptr;
  HBITMAP logo = nullptr;
  ToolTipList tips{};
  int32_t shownStrip = 0;
  char allStrips[21] = {};
};
SettingsDialogState& S() {
  static SettingsDialogState state;
  return state;
}
AssignmentDialogState& D() { return AssignmentDialog(); }

uint8_t* StoredOptions() { return reinterpret_cast<uint8_t*>(&CurrentFieldSettings()) + kOptionBlockAt; }
uint8_t& Scope() { return D().options[0]; }
uint8_t& Chosen() { return D().options[1]; }
uint8_t& Flag(int32_t j, int32_t strip) { return D().options[2 + j * kStripsOfPlace + strip]; }

HINSTANCE Resources() { return terminalcatalogue::Globals().resources; }

void Enable(HWND dialog, int32_t id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

ListControlDesc& ListDesc() {
  ListControlDesc& desc = D().list;
  if (desc.columnCount == 0) desc = ListCtrlRecordMake("SetTermApList", kListColumns, kListTitles, kTypeList, kDefaultWidths);
  return desc;
}

void RailRowsShow(HWND dialog) {
  RailAccessoryShow(dialog, D().railKind, 0, 80);
  RailAccessoryShow(dialog, D().railKind, 1, 70);
}

// Item 1 of the rail combo replaced by `text`.
void RailItemSet(HWND combo, const char* text) {
  SendMessageA(combo, CB_DELETESTRING, 1, 0);
  SendMessageA(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(text));
}

void FlagsCopyFromShown() {
  for (int32_t j = 0; j < kStripOptions; ++j)
    for (int32_t s = 0; s < kStripsOfPlace; ++s) Flag(j, s) = Flag(j, S().shownStrip);
}

void AllStripsTextLoad() {
  if (S().allStrips[0]) return;
  std::snprintf(S().allStrips, sizeof S().allStrips, "%s", "Minden léc........."_cp.c_str());
  char text[21] = {};
  if (Resources() && LoadStringA(Resources(), kAllStripsText, text, sizeof text) > 0)
    std::snprintf(S().allStrips, sizeof S().allStrips, "%s", text);
}

int32_t TypeMaker(int32_t type) {
  if (type < 0 || type >= kAssignmentTypes) return 1;
  return D().types[type].maker;
}

const AssignmentType* CurrentType() {
  const int32_t t = D().currentType;
  return t >= 0 && t < kAssignmentTypes ? &D().types[t] : nullptr;
}

// The cost entry and picture of an item of a unit.
void ItemCost(HWND dialog, int32_t unit, int32_t item) {
  if (item >= 1) KoltsegMegadas(dialog, unit, 3, item, kCostDataSegment, 1, 0);
}

void SingleCommand(HWND dialog, int32_t id) {
  const AssignmentType* type = CurrentType();
  AssignmentWorkBlock* work = AssignmentWork();
  if (!type || !work) return;
  const int32_t part = id >= 140 ? (id - 140) / 10 : (id - 40) / 10;
  const AccessoryRef& ref = work->types[D().currentType].singles[part];
  if (id >= 140) ItemPictureShow(dialog, ref.type, ref.item, type->catalogueUnit);
  else ItemCost(dialog, type->catalogueUnit, ref.item);
}

void RailCommand(HWND dialog, int32_t id) {
  AssignmentWorkBlock* work = AssignmentWork();
  const int32_t m = D().currentMaker;
  if (!work || m < 0 || m >= kRailMakers) return;
  const RailAccessoryRecord& rail = work->rails[m][D().railKind];
  const AccessoryRef& ref = id == 79 || id == 170 ? rail.accessory : rail.rail;
  const int32_t unit = StripTables().makers[m].catalogueUnit;
  if (id == 170 || id == 180) ItemPictureShow(dialog, ref.type, ref.item, unit);
  else ItemCost(dialog, unit, ref.item);
}

void TypeCommand(HWND dialog, int32_t id) {
  const AssignmentType* type = CurrentType();
  if (!type) return;
  if (id == kPicture) ItemPictureShow(dialog, type->typeElement, type->itemElement, type->catalogueUnit);
  else ItemCost(dialog, type->catalogueUnit, type->itemElement);
}

void TypeInfoShow(HWND dialog) {
  const AssignmentType* type = CurrentType();
  if (!type) return;
  const int32_t unit = StripTables().currentUnit;
  StripTables().currentUnit = type->catalogueUnit;
  TerminalInfoFill(dialog, type->typeElement, type->itemElement);
  StripTables().currentUnit = unit;
}

// The list's selection: the type's accessories, its maker (through the switch the dialog
// installs) and its catalogue data.
void TypeSelected(HWND dialog, intptr_t) { AssignmentListSelect(dialog, D().list.currentRow); }
// The catalogue data of the chosen type, read in the catalogue unit the selection made
// current for it.
void TypeInfoFill(HWND dialog, int32_t type, int32_t item) {
  const int32_t unit = StripTables().currentUnit;
  StripTables().currentUnit = CatalogueSource().unit;
  TerminalInfoFill(dialog, type, item);
  StripTables().currentUnit = unit;
}
void TypeDoubleClicked(HWND dialog) { AssignmentListDoubleClick(dialog); }

HBRUSH StaticColour(HWND dialog, HWND control, HDC dc) {
  const int32_t id = GetDlgCtrlID(control);
  const TerminalStateValues& v = TerminalState().current;
  const int32_t t = D().currentType;
  const COLORREF type = static_cast<COLORREF>(v.textColorType), attrib = static_cast<COLORREF>(v.textColorAttrib);
  const bool catalogueData = (id >= 32101 && id <= 32104) || id == 32106 || id == 32107 || (id >= 1414 && id <= 1419) ||
                             id == 1236 || id == kMakerName;
  if (catalogueData) {
    const AssignmentType* current = CurrentType();
    const bool item = current && current->itemElement >= 1;
    SetBkColor(dc, item ? static_cast<COLORREF>(v.backNoColor) : RGB(160, 160, 160));
    return item ? S().backNoColor : S().grey;
  }
  for (int32_t set = 0; set < 3; ++set) {
    const int32_t base = 10 + 10 * set;
    if (id == base + 1) return AccessoryGroupColour(dc, t, set, type);
    if (id == base + 2) return AccessoryGroupColour(dc, t, set, attrib);
  }
  for (int32_t part = 0; part < 3; ++part) {
    const int32_t base = 40 + 10 * part;
    if (id == base + 1 || id == base + 2) return AccessorySingleColour(dc, t, part, type);
    if (id >= base + 3 && id <= base + 5) return AccessorySingleColour(dc, t, part, attrib);
  }
  for (int32_t reference = 0; reference < 2; ++reference) {
    const int32_t base = reference == 0 ? 80 : 70;
    if (id == base + 1 || id == base + 2) return RailAccessoryColour(dc, D().railKind, reference, type);
    if (id >= base + 3 && id <= base + 5) return RailAccessoryColour(dc, D().railKind, reference, attrib);
  }
  (void)dialog;
  return nullptr;
}

void Init(HWND dialog) {
  SettingsDialogState& s = S();
  ListControlDesc& desc = ListDesc();
  if (!s.defaultsTaken) {
    std::memcpy(s.defaultWidths, desc.storedWidths, sizeof s.defaultWidths);
    s.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  const TerminalStateValues& v = TerminalState().current;
  s.backNoColor = CreateSolidBrush(static_cast<COLORREF>(v.backNoColor));
  s.backColor = CreateSolidBrush(static_cast<COLORREF>(v.backColor));
  s.grey = CreateSolidBrush(RGB(160, 160, 160));
  s.light = CreateSolidBrush(RGB(240, 238, 228));
  HWND combo = GetDlgItem(dialog, kRailCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("TS 32"));
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("TS 35"));
  // The strip shown first is the one the stored block chose (strip 0 for all strips).
  s.shownStrip = Chosen() < kStripsOfPlace ? Chosen() : 0;
  // The dialog opens on the first type's maker; the list's selection of the current
  // type then switches to that type's maker, as a click on its row does.
  SettingsMakerSwitch(dialog, 0, 1);
  D().listWindow = ListCtrlColumnsCreate(dialog, Resources(), &desc, kTerminalIni);
  AssignmentListFill(D().listWindow, &desc);
  if (desc.currentRow >= 0) AssignmentListSelect(dialog, desc.currentRow);
  for (int32_t i = 0; i < 3; ++i) {
    AccessoryGroupShow(dialog, D().currentType, i, 10 + 10 * i);
    AccessorySingleShow(dialog, D().currentType, i, 40 + 10 * i);
  }
  TypeInfoShow(dialog);
  AssignmentsChangedTest(dialog);
  StripFlagsShow(dialog);
  for (int32_t id : {1220, 49, 59, 69, 79, 89}) SetToolTipWindow(&s.tips, dialog, id, kCostTip, 0);
  for (int32_t id : {1320, 140, 150, 160, 170, 180}) SetToolTipWindow(&s.tips, dialog, id, kPictureTip, 0);
  for (int32_t id : {14, 24, 34, 47, 57, 67, 77, 87}) SetToolTipWindow(&s.tips, dialog, id, kClearTip, 0);
  for (int32_t id : {15, 25, 35, 48, 58, 68, 78, 88}) SetToolTipWindow(&s.tips, dialog, id, kChooseTip, 0);
}

void Destroy(HWND dialog) {
  SettingsDialogState& s = S();
  const int32_t m = D().currentMaker;
  if (m >= 0 && m < kRailMakers) D().chosenRailKind[m] = static_cast<uint8_t>(D().railKind);
  DestroyToolTipWindow(&s.tips, dialog);
  ListCtrlColumnWidthsSave(&D().listWindow, &ListDesc(), kTerminalIni);
  if (s.logo) DeleteObject(s.logo);
  s.logo = nullptr;
  for (HBRUSH* brush : {&s.backNoColor, &s.backColor, &s.grey, &s.light}) {
    if (*brush) DeleteObject(*brush);
    *brush = nullptr;
  }
}

void Command(HWND dialog, int32_t id, int32_t notification) {
  const int32_t t = D().currentType;
  if (id == 14 || id == 24 || id == 34) return AccessoryGroupClear(dialog, t, id / 10 - 1, id - 4);
  if (id == 15 || id == 25 || id == 35) return AccessoryGroupChoose(dialog, t, id / 10 - 1, id - 5, id / 10 - 1);
  if (id == 47 || id == 57 || id == 67) return AccessorySingleClear(dialog, t, id / 10 - 4, id - 7);
  if (id == 48 || id == 58 || id == 68) return AccessorySingleChoose(dialog, t, id / 10 - 4, id - 8, id / 10 - 1);
  if (id == 87) return RailAccessoryClear(dialog, D().railKind, 0, 80);
  if (id == 88) return RailAccessoryChoose(dialog, D().railKind, 0, 80, 8);
  if (id == 77) return RailAccessoryClear(dialog, D().railKind, 1, 70);
  if (id == 78) return RailAccessoryChoose(dialog, D().railKind, 1, 70, 7);
  if (id == 49 || id == 59 || id == 69 || id == 140 || id == 150 || id == 160) return SingleCommand(dialog, id);
  if (id == 79 || id == 89 || id == 170 || id == 180) return RailCommand(dialog, id);
  if (id == kCost || id == kPicture) return TypeCommand(dialog, id);
  if (id >= kFirstFlag && id < kFirstFlag + kStripOptions) {
    uint8_t& flag = Flag(id - kFirstFlag, S().shownStrip);
    flag = flag ? 0 : 1;
    CheckDlgButton(dialog, id, flag ? BST_CHECKED : BST_UNCHECKED);
    AssignmentsChangedTest(dialog);
    return;
  }
  if (id >= kFirstScope && id < kFirstScope + 3) {
    Scope() = static_cast<uint8_t>(id - kFirstScope);
    CheckRadioButton(dialog, kFirstScope, kFirstScope + 2, id);
    StripFlagsShow(dialog);
    AssignmentsChangedTest(dialog);
    return;
  }
  switch (id) {
    case kRailCombo: {
      if (notification != CBN_SELCHANGE) return;
      const auto index = static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
      if (index != 0 && index != 1) {
        MessageBeep(0);
        return;
      }
      D().railKind = index;
      RailRowsShow(dialog);
      AssignmentsChangedTest(dialog);
      return;
    }
    case kStripCombo: {
      if (notification != CBN_SELCHANGE) return;
      const auto index = static_cast<int32_t>(SendDlgItemMessageA(dialog, kStripCombo, CB_GETCURSEL, 0, 0));
      if (index < 0 || index > kStripsOfPlace) {
        MessageBeep(0);
        return;
      }
      if (index == 0) Chosen() = kAllStrips;
      else if (Chosen() != index - 1) Chosen() = static_cast<uint8_t>(index - 1);
      StripFlagsShow(dialog);
      AssignmentsChangedTest(dialog);
      return;
    }
    case kOk:
      if (Chosen() == kAllStrips) FlagsCopyFromShown();
      EndDialog(dialog, 1);
      return;
    case kCancel: EndDialog(dialog, 0); return;
    case kHelp: StripEditorHelpShow(dialog, kHelpTopic); return;
  }
}

}  // namespace

void CurrentMakerUnitSelect() {
  const int32_t m = D().currentMaker;
  StripTables().currentMaker = m;
  StripTables().currentUnit = m >= 1 && m < kStripMakers ? StripTables().makers[m].catalogueUnit : -1;
}

void SettingsMakerSwitch(HWND dialog, int32_t type, int32_t force) {
  const int32_t maker = type >= kAssignmentTypes ? 1 : TypeMaker(type);
  const int32_t old = D().currentMaker;
  D().currentMaker = maker;
  CurrentMakerUnitSelect();
  if (maker != old || force) {
    if (old >= 0 && old < kRailMakers) D().chosenRailKind[old] = static_cast<uint8_t>(D().railKind);
    HWND combo = dialog ? GetDlgItem(dialog, kRailCombo) : nullptr;
    bool enabled = true;
    if (maker != 0 && old != 0) {
      if (maker == 3 || old == 3) {
        RailItemSet(combo, maker == 3 ? "NS 35" : "TS 35");
        if (maker == 3) D().railKind = 1, enabled = false;
      }
    } else {
      if (maker == 0) RailItemSet(combo, "-"), D().railKind = 1, enabled = false;
      else if (maker == 3) RailItemSet(combo, "NS 35"), D().railKind = 1, enabled = false;
      else RailItemSet(combo, "TS 35");
    }
    if (combo) {
      EnableWindow(combo, enabled ? TRUE : FALSE);
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(D().railKind), 0);
    }
    if (dialog) RailRowsShow(dialog);
  }
  if (!dialog) return;
  SetDlgItemTextA(dialog, kMakerName, StripMakerDisplayName(maker));
  char name[16];
  std::snprintf(name, sizeof name, "MakerLogo%i", maker);
  HBITMAP logo = LoadBitmapA(Resources(), name);
  if (!logo) logo = LoadBitmapA(Resources(), "MakerLogo0");
  const auto shown = reinterpret_cast<HBITMAP>(
      SendDlgItemMessageA(dialog, kMakerLogo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo)));
  if (shown && shown != logo) DeleteObject(shown);
  S().logo = logo;
}

void StripFlagsShow(HWND dialog) {
  AllStripsTextLoad();
  if (Scope() > 2) Scope() = 0;
  if (Scope() <= 1) Chosen() = kAllStrips;
  Enable(dialog, kStripCombo, Scope() == 2);
  CheckRadioButton(dialog, kFirstScope, kFirstScope + 2, kFirstScope + Scope());
  if (Chosen() == kAllStrips) FlagsCopyFromShown();
  S().shownStrip = Chosen() == kAllStrips || Chosen() > kStripsOfPlace - 1 ? 0 : Chosen();
  HWND combo = GetDlgItem(dialog, kStripCombo);
  RailComboFill(combo, 0);
  SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(S().allStrips));
  SendMessageA(combo, CB_SETCURSEL, Chosen() == kAllStrips ? 0 : static_cast<WPARAM>(S().shownStrip + 1), 0);
  for (int32_t j = 0; j < kStripOptions; ++j)
    CheckDlgButton(dialog, kFirstFlag + j, Flag(j, S().shownStrip) ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CALLBACK StripSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == (kRestoreWidths & 0xFFF0) || wParam == kRestoreWidths) {
        ListCtrlColumnWidthsSet(D().listWindow, S().defaultWidths, ListDesc().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != kTypeList) return FALSE;
      ListControlNotify(dialog, kTypeList, n, &ListDesc(), TypeSelected, nullptr, nullptr, TypeDoubleClicked, nullptr,
                        0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kPropertyList)) StripPropertyItemDraw(item);
      else AssignmentListItemDraw(item, D().listWindow, &ListDesc(), 1);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      BITMAP info{};
      if (measure && FunctionRowBitmap() && GetObjectA(FunctionRowBitmap(), sizeof info, &info))
        measure->itemHeight = static_cast<UINT>(info.bmHeight - 1);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush = StaticColour(dialog, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
      return reinterpret_cast<INT_PTR>(brush);
    }
    case WM_SETCURSOR: CallToolTipWindow(&S().tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&S().tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&S().tips, dialog);
      return TRUE;
    case WM_HELP: StripEditorHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
  }
  return FALSE;
}

int32_t StripSettingsIsOpen() { return S().open ? 1 : 0; }

void StripSettingsOpen(HWND owner) {
  if (!AssignmentWorkAllocate()) return;
  uint8_t* stored = StoredOptions();
  std::memcpy(D().options, stored, kStripOptionBlock);
  D().storedOptions = stored;
  if (!D().makerStateOpen) D().makerStateOpen = MakerTerminalFileOpen;
  D().makerSwitch = SettingsMakerSwitch;
  D().infoFill = TypeInfoFill;
  AssignmentsSavedLoad();
  AssignmentWorkLoad();
  if (!S().opened && D().orderCount > 0) D().currentType = D().order[0];
  S().opened = true;
  S().open = true;
  const INT_PTR result = DialogBoxParamA(Resources(), "WeidMullerSetupBox", owner, StripSettingsDlgProc, 0);
  S().open = false;
  if (result != 0) {
    if (std::memcmp(D().options, stored, kStripOptionBlock) != 0) {
      std::memcpy(stored, D().options, kStripOptionBlock);
      CurrentFieldSettings().changed = 2;
    }
    AssignmentsWriteBack();
  }
  D().storedOptions = nullptr;
  AssignmentWorkFree();
}

namespace {
// The makers with rail choice records, as the editor keeps their count.
int32_t RailChoiceMakers() { return std::clamp(StripTables().railMakers, 0, kStripMakers - 1); }
}  // namespace

int32_t RailChoiceRecordsRead() {
  // A maker whose record cannot be read starts from the initial choice; the others are
  // still read.
  int32_t result = 1;
  for (int32_t m = 1; m <= RailChoiceMakers(); ++m) {
    RailChoiceRecord& record = StripTables().railChoice[m];
    const int32_t unit = StripTables().makers[m].stateUnit;
    if (unit >= 17 && RailChoiceRead(unit, &record) != 1) result = 0;
    record.changed = 0;
  }
  return result;
}

int32_t RailChoiceRecordsWrite(std::string* failedFile) {
  // A record that could not be written stays changed, so that the next close tries it
  // again; the other makers' records are still written.
  int32_t result = 0;
  for (int32_t m = 1; m <= RailChoiceMakers(); ++m) {
    RailChoiceRecord& record = StripTables().railChoice[m];
    if (!record.changed) continue;
    int32_t unit = StripTables().makers[m].stateUnit;
    if (unit < 17) unit = MakerTerminalFileOpen(m);
    if (unit >= 17 && RailChoiceWrite(unit, record) == 0) {
      record.changed = 0;
      continue;
    }
    if (result == 0 && failedFile) *failedFile = ManufacturerFileName(m);
    result = 1;
  }
  return result;
}

int32_t MakerTerminalFileOpen(int32_t maker) {
  if (maker < 1 || maker >= kStripMakers) return -1;
  StripMakerEntry& entry = StripTables().makers[maker];
  // Open already: its types are given the unit they may not have yet.
  const int32_t unit = entry.stateUnit >= 17 ? entry.stateUnit : TerminalDataStateOpen(ManufacturerFileName(maker), 1);
  if (unit < 17) return -1;
  entry.stateUnit = unit;
  for (StripCatalogueEntry& table : StripTables().catalogues)
    if (table.maker == maker) table.stateUnit = unit;
  for (AssignmentType& type : D().types)
    if (type.maker == maker) type.stateUnit = unit;
  return unit;
}

}  // namespace terminalcatalogue
