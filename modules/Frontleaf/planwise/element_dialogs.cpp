// The new-element and modify-element dialogs of a Planwise element.
#include "planwise/element_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "logicalnodes/apparatus_storage.h"
#include "catalogue/catalogue_dialogs.h"
#include "cp1250.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_entry_dialog.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_rows.h"
#include "functions/function_types.h"
#include "iec/ied_library.h"
#include "iec/ied_library_files.h"
#include "iec/library_objects.h"
#include "list_control.h"
#include "lnodes/lnode_device_dialog.h"
#include "planwise/element_graphics.h"
#include "planwise/element_info.h"
#include "plans/device_designation_dialogs.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "paths.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_menus.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Controls of both templates.
constexpr int kLetterList = 10402, kLetterButton = 1511, kNominalButton = 1516, kNumberButton = 10404;
constexpr int kPlaceButton = 10209, kPlaceText = 1656, kTypeAssign = 1635, kTypeRemove = 10205, kTypeText = 1722;
constexpr int kLogo = 4104, kDataSheet = 4103, kDeviceDesignation = 10409, kHistoryRemove = 2072, kHistoryAdd = 2071;
constexpr int kStatus = 10410, kDeviceFunctions = 1651, kLibrarySave = 2073, kLibraryOpen = 2074;
constexpr int kLogicalDevices = 32124, kNodeAssignment = 32125, kToFree = 32110, kDeviceList = 10408;
constexpr int kFreeDesignation = 32105, kFreeHistoryRemove = 32106, kFreeHistoryAdd = 32107, kFreeFunctions = 1616;
constexpr int kToDevice = 32111, kNewAsFree = 32120, kNewAsDevice = 32121;
constexpr int kMirrored = 1625, kTwoRows = 1641, kOrientation = 1501;
constexpr int kAdd = 1614, kDelete = 1615, kInsert = 1636, kReplace = 1639;
constexpr int kToggleShown = 1828, kSelectedShown = 1829, kSelectedHidden = 1830, kAllShown = 1831, kAllHidden = 1832;
constexpr int kSort = 10215, kSkip = 7, kHelp = 2082;
// The group boxes and labels of the two sets.
constexpr int kDeviceFrame = 32130, kDeviceLabel = 32131, kFreeFrame = 32132, kFreeLabel = 32133;
// The modify box's nominal data: the three field names and their values.
constexpr int kNominalLabels[3] = {1628, 1629, 1630};
constexpr int kNominalValues[3] = {10501, 10502, 10503};

constexpr int kDeviceSet[] = {kLetterList,    kLetterButton,   kNominalButton, kNumberButton,  kPlaceButton,
                              kPlaceText,     kTypeAssign,     kTypeRemove,    kTypeText,      kLogo,
                              kDataSheet,     kDeviceDesignation, kHistoryRemove, kHistoryAdd, kStatus,
                              kDeviceFunctions, kLibrarySave,  kLibraryOpen,   kLogicalDevices, kNodeAssignment,
                              kToFree,        kDeviceList,     kDeviceFrame,   kDeviceLabel,   kSelectedShown,
                              kSelectedHidden, kAllShown,      kAllHidden,     kToggleShown,
                              kNominalLabels[0], kNominalLabels[1], kNominalLabels[2], kNominalValues[0],
                              kNominalValues[1], kNominalValues[2]};
constexpr int kFreeSet[] = {kFreeDesignation, kFreeHistoryRemove, kFreeHistoryAdd, kFreeFunctions, kToDevice,
                            kNewAsFree,       kNewAsDevice,       kFreeFrame,      kFreeLabel};

constexpr int32_t kNewHelpTopic = 312, kModifyHelpTopic = 313;
constexpr int32_t kDuplicateQuestion = 860, kListFullMessage = 861, kSlotsFullQuestion = 863;
constexpr int32_t kPlacedSymbolsMessage = 4664;
constexpr int32_t kMenuAdd = 864, kMenuReplace = 865, kMenuDelete = 866, kMenuInsert = 867, kMenuShowSelected = 869;
constexpr int32_t kMenuToggle = 870, kMenuAllShown = 871, kMenuAllHidden = 872, kFunctionColumnTitles = 14690;
constexpr int32_t kHostToggleKey = 208, kHostHideSelected = 8009;
constexpr int32_t kTipPlace = 4601, kTipLetter = 4602, kTipNumber = 4603, kTipDesignation = 4663;
constexpr int32_t kTipType = 15011, kTipNominal = 15012, kTipHistoryRemove = 15002, kTipHistoryAdd = 15001;
constexpr int32_t kTipDataSheet = 1673;
constexpr uint8_t kModuleText = 0, kElectricalText = 1;
constexpr int32_t kQuestionIcon = 32, kErrorIcon = 16;
constexpr int32_t kDeviceListColumns = 3, kDeviceListTitles = 4730;
constexpr int32_t kDeviceListWidths[kDeviceListColumns] = {72, 150, 60};
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr const char* kHistoryFile = "PlanwiseFunctions.Ini";
constexpr const char* kHistorySection = "FunctionType";
constexpr int kDesignationLength = 30;
constexpr int kHistorySize = 31;
const char* const kStatusTexts[] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                    "Bontandó berendezés..."};

// One dialog's run: which box, which sets were initialised, the lists, the tips.
struct ElementDialogRun {
  bool modify = false;
  bool deviceReady = false;
  bool freeReady = false;
  HWND deviceList = nullptr;
  HWND deviceFunctions = nullptr;
  HWND freeFunctions = nullptr;
  int32_t current = 0;  // the working list's current row
  bool dragging = false;  // selected rows are being dragged
  ToolTipList tips{};
  // The values the modify box's change test compares with.
  int32_t countBefore = 0;
  std::vector<logicalnodes::FunctionTypeEntry> functionsBefore;
  uint8_t statusBefore = 0;
  int32_t placeBefore = 0, railBefore = 0;
  char lettersBefore[4] = "";
  char letters[4] = "";  // the sign letters the designation box gave, else as loaded
};
ElementDialogRun g_run;
// The sign letters kept from one new element to the next.
char g_keptLetters[4] = "";

ListControlDesc& DeviceListRecord() {
  static ListControlDesc record =
      ListCtrlRecordMake("SinglAparatList", kDeviceListColumns, kDeviceListTitles, kDeviceList, kDeviceListWidths);
  return record;
}
// The device list's column widths as first loaded in this module run.
int32_t g_firstWidths[kDeviceListColumns] = {};
bool g_firstWidthsKept = false;

ListControlDesc& DeviceFunctionRecord() {
  static const int32_t widths[5] = {60, 50, 200, 24, 24};
  static ListControlDesc record = ListCtrlRecordMake("FunctionType", 5, kFunctionColumnTitles, kDeviceFunctions, widths);
  return record;
}
ListControlDesc& FreeFunctionRecord() {
  static const int32_t widths[3] = {60, 50, 200};
  static ListControlDesc record = ListCtrlRecordMake("Function", 3, kFunctionColumnTitles, kFreeFunctions, widths);
  return record;
}

PlanwiseElementDialog& State() { return PlanwiseDialog(); }
logicalnodes::FunctionWorkingList& List() { return logicalnodes::PlanwiseFunctions().list; }
ApparatusRecord& Record() { return logicalnodes::PlanwiseFunctions().record; }
bool DeviceMode() { return State().deviceMode == 1; }
int32_t Count() { return std::clamp(List().count, 0, logicalnodes::kFunctionListLimit); }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void Beep() { MessageBeep(0); }

int32_t Ask(HWND owner, int32_t id, const char* argument, int32_t buttons) {
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, argument, buttons == 0 ? kErrorIcon : kQuestionIcon,
                            buttons);
}

HWND ShownFunctionList() { return DeviceMode() ? g_run.deviceFunctions : g_run.freeFunctions; }

void PreviewRefresh() {
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = PlanwiseElementPreview;
  PlanwiseElementPreview(0);
}

// The selected rows of the shown list, in order.
std::vector<int32_t> SelectedRows() {
  std::vector<int32_t> rows;
  HWND list = ShownFunctionList();
  for (int32_t i = 0; list && i < Count(); ++i)
    if (ListView_GetItemState(list, i, LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(i);
  return rows;
}

// The list refilled with the current row selected and focused.
void ListRefill(HWND list, ListControlDesc& record) {
  if (!list) return;
  g_run.current = Count() == 0 ? 0 : std::clamp(g_run.current, 0, Count() - 1);
  ListCtrlRowsReset(list, &record, Count(), Count() ? g_run.current : -1);
  if (Count())
    ListView_SetItemState(list, g_run.current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void FunctionListFill() {
  if (DeviceMode())
    ListRefill(g_run.deviceFunctions, DeviceFunctionRecord());
  else
    ListRefill(g_run.freeFunctions, FreeFunctionRecord());
}

bool StoredDeviceOfNewBox() { return !g_run.modify && DeviceMode() && State().device >= 1; }

// The designation into the element header, from the combo box of the mode.
void DesignationTaken(HWND dialog, int control, bool fromList) {
  char text[kHistorySize] = {};
  const LRESULT row = fromList ? SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (row != CB_ERR && SendDlgItemMessageA(dialog, control, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) <
                           static_cast<LRESULT>(sizeof text))
    SendDlgItemMessageA(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  else
    GetDlgItemTextA(dialog, control, text, kDesignationLength + 1);
  std::memset(State().designation, 0, sizeof State().designation);
  std::memcpy(State().designation, text, std::min<size_t>(std::strlen(text), kDesignationLength));
  PreviewRefresh();
  ElementOkButtonUpdate(dialog);
}

void DesignationShow(HWND dialog) {
  SetDlgItemTextA(dialog, DeviceMode() ? kDeviceDesignation : kFreeDesignation, Text(State().designation, 31).c_str());
}

// The device's type, place and status as the record holds them.
void DeviceFieldsShow(HWND dialog) {
  const ApparatusRecord& r = Record();
  SetDlgItemTextA(dialog, kTypeText, Text(r.typeText, sizeof r.typeText).c_str());
  char place[128] = "";
  const PlanwiseElementDialog& s = State();
  if (s.device == kNewDeviceNumber)
    PlaceFullSignText(1, s.newPlace, s.newRail, place);
  else
    PlaceFullSignText(1, s.place, s.rail, place);
  SetDlgItemTextA(dialog, kPlaceText, place);
  SendDlgItemMessageA(dialog, kStatus, CB_SETCURSEL, std::min<WPARAM>(s.status, 3), 0);
}

// The device the dialog's device state names, into the functions' record.
void DeviceRecordTaken() {
  PlanwiseElementDialog& s = State();
  const DeviceEditState& d = DeviceEdit();
  s.device = d.device;
  Record() = Apparatus().record;
  s.place = Record().place;
  s.rail = Record().rail;
  s.status = Record().state;
  if (s.device == kNewDeviceNumber) {
    // A device not made yet has no functions and no elements, whatever the device
    // shown before it left in the record.
    std::memset(Record().placedPart, 0, sizeof Record().placedPart);
    logicalnodes::DeviceFunctionCount(Record()) = 0;
    std::memset(&logicalnodes::PlanwiseFunctions().device, 0, sizeof logicalnodes::PlanwiseFunctions().device);
    s.newPlace = d.place;
    s.newRail = d.rail;
    RecordTextSet(s.newName, d.deviceName);
  }
}

// The device's nominal data: its type's field names and the values of the record.
void NominalShow(HWND dialog) {
  if (!g_run.modify) return;
  const ApparatusRecord& r = Record();
  SetNominalDataLabels(dialog, r.nominalFieldName, kNominalLabels);
  ShowNominalDataValues(dialog, r.typeNumber, r.nominal);
}

void DeviceListFill(HWND dialog) {
  HWND list = g_run.deviceList ? g_run.deviceList : GetDlgItem(dialog, kDeviceList);
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.numberCount; ++i) {
    const SignNumberEntry& entry = lists.numbers[i];
    char place[128] = "", number[16] = "";
    PlaceFullSignText(1, entry.place, entry.rail, place);
    std::snprintf(number, sizeof number, "%i", static_cast<int>(entry.apparatus));
    const std::string cells[3] = {Text(entry.designation, sizeof entry.designation), place,
                                  entry.apparatus == kNewDeviceNumber ? std::string("Új"_cp.c_str()) : std::string(number)};
    for (int c = 0; c < 3; ++c) {
      LVITEMA item{};
      item.iItem = i;
      item.iSubItem = c;
      item.pszText = const_cast<char*>(cells[c].c_str());
      item.mask = c == 0 ? (LVIF_TEXT | LVIF_PARAM) : LVIF_TEXT;
      item.lParam = i;
      SendMessageA(list, c == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  const int32_t current = FindDeviceListIndex(DeviceEdit().device);
  if (current >= 0) ListView_SetItemState(list, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The device the letter and number name: its list read and shown, the device loaded, its
// logical devices loaded (false when the user cancelled their error box), its functions.
bool DeviceOfLettersShow(HWND dialog) {
  DeviceEditState& d = DeviceEdit();
  int32_t index = -1;
  const int32_t group = FindSignLetterGroup(d.signCode, &index);
  d.codeIndex = index;
  if (group > 0)
    SignNumbersRead(FieldUnit().unit, group);
  else
    LetterLists().numberCount = 0;
  SendDlgItemMessageA(dialog, kLetterList, CB_SETCURSEL, static_cast<WPARAM>(d.codeIndex), 0);
  FindOrAddDeviceListEntry(dialog, 0);
  DeviceListFill(dialog);
  ReloadCurrentDeviceState(dialog, 1, 0, 0, 0);
  ShowDeviceEditFields(dialog);
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  if (logicalnodes::SetLogicalDevices(dialog, FieldUnit().currentField, d.device) != 0) return false;
  DeviceRecordTaken();
  AppliedIedLibraryClear();
  DeviceControlsEnable(dialog);
  FunctionListFromDevice(FunctionListMode::kDevice, State().device, false);
  DeviceFieldsShow(dialog);
  DesignationShow(dialog);
  PreviewRefresh();
  ElementOkButtonUpdate(dialog);
  FunctionListFill();
  return true;
}

void LetterListFill(HWND dialog) {
  const LetterListStore& lists = LetterLists();
  DeviceEditState& d = DeviceEdit();
  if ((!d.signCode[0] || std::strcmp(d.signCode, "?") == 0) && lists.codeCount > 0)
    RecordTextSet(d.signCode, Text(lists.codes[0].code, sizeof lists.codes[0].code).c_str());
  SendDlgItemMessageA(dialog, kLetterList, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < lists.codeCount; ++i)
    SendDlgItemMessageA(dialog, kLetterList, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(Text(lists.codes[i].code, sizeof lists.codes[i].code).c_str()));
}

void HistoryLoad(HWND dialog, int control) {
  ComboHistoryLoad(dialog, control, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, control, CB_LIMITTEXT, kDesignationLength, 0);
}

void DeviceModeInit(HWND dialog) {
  SendDlgItemMessageA(dialog, kStatus, CB_RESETCONTENT, 0, 0);
  for (const char* text : kStatusTexts)
    SendDlgItemMessageA(dialog, kStatus, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(text).c_str()));
  HistoryLoad(dialog, kDeviceDesignation);
  g_run.deviceFunctions = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceFunctionRecord(), kUserList);
  if (g_run.modify) {
    LoadDeviceEditFields(dialog);
    ShowDeviceHeader(dialog);
    NominalShow(dialog);
    EnableWindow(GetDlgItem(dialog, kNominalButton), Record().typeText[0] != 0);
    DeviceFieldsShow(dialog);
  } else {
    SignCodesRead(FieldUnit().unit);
    LetterListFill(dialog);
    DeviceOfLettersShow(dialog);
  }
  g_run.deviceReady = true;
}

void FreeModeInit(HWND dialog) {
  g_run.freeFunctions = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FreeFunctionRecord(), kUserList);
  HistoryLoad(dialog, kFreeDesignation);
  g_run.freeReady = true;
}

void TipsInstall(HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  ToolTipList& t = g_run.tips;
  t = ToolTipList{};
  if (g_run.modify) {
    SetToolTipWindow(&t, dialog, kNumberButton, kTipDesignation, kModuleText);
    SetToolTipWindow(&t, dialog, kTypeAssign, kTipType, kElectricalText);
    SetToolTipWindow(&t, dialog, kNominalButton, kTipNominal, kElectricalText);
    SetToolTipWindow(&t, dialog, kPlaceButton, kTipPlace, kModuleText);
  } else {
    SetToolTipWindow(&t, dialog, kPlaceButton, kTipPlace, kModuleText);
    SetToolTipWindow(&t, dialog, kLetterButton, kTipLetter, kModuleText);
    SetToolTipWindow(&t, dialog, kNumberButton, kTipNumber, kModuleText);
  }
  for (int control : {kHistoryRemove, kFreeHistoryRemove}) SetToolTipWindow(&t, dialog, control, kTipHistoryRemove, kElectricalText);
  for (int control : {kHistoryAdd, kFreeHistoryAdd}) SetToolTipWindow(&t, dialog, control, kTipHistoryAdd, kElectricalText);
  SetToolTipWindow(&t, dialog, kDataSheet, kTipDataSheet, kElectricalText);
}

void Help(HWND) {
  char file[MAX_PATH] = "";
  SetSystemHelpName("Baylogic-CoverPage", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, g_run.modify ? kModifyHelpTopic : kNewHelpTopic);
}

void Start(HWND dialog, bool modify) {
  g_run = ElementDialogRun{};
  g_run.modify = modify;
  PlanwiseElementDialog& s = State();
  g_run.current = s.currentRow;
  s.skip = 0;
  if (!modify) s.device = kNewDeviceNumber;
  s.angleBefore = s.angle;
  std::memcpy(s.designationBefore, s.designation, sizeof s.designationBefore);
  POINT cursor{};
  GetCursorPos(&cursor);
  DialogPlaceNearPoint(dialog, 4, 4, cursor.x, cursor.y, 30.0, 20.0);
  if (!modify) {
    SetDlgSysMenu(dialog);
    g_run.deviceList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(), kUserList);
    if (!g_firstWidthsKept) {
      for (int c = 0; c < kDeviceListColumns; ++c) g_firstWidths[c] = DeviceListRecord().currentWidths[c];
      g_firstWidthsKept = true;
    }
    DeviceEditState& d = DeviceEdit();
    if (!d.signCode[0]) RecordTextSet(d.signCode, g_keptLetters);
  }
  // The change test of the modify box starts from the device as loaded.
  g_run.countBefore = logicalnodes::DeviceFunctionCount(Record());
  g_run.functionsBefore.assign(List().entries, List().entries + Count());
  g_run.statusBefore = s.status;
  g_run.placeBefore = s.place;
  g_run.railBefore = s.rail;
  std::memcpy(g_run.lettersBefore, Record().letterCode, std::min(sizeof g_run.lettersBefore - 1, sizeof Record().letterCode));
  std::memcpy(g_run.letters, g_run.lettersBefore, sizeof g_run.letters);
  const int32_t* newMode = PlanwiseNewApparatModSetting();
  CheckRadioButton(dialog, kNewAsFree, kNewAsDevice, newMode && *newMode ? kNewAsDevice : kNewAsFree);
  ElementDialogModeShow(dialog);
  ElementAngleShow(dialog);
  ElementOkButtonUpdate(dialog);
  AppliedIedLibraryClear();
  TipsInstall(dialog);
  ElementInfoModeLoad();
}

// The chosen functions appended, or with `insertAt` >= 0 taken from the last to the first
// and each moved from the end to that row, so that they stand there in catalogue order.
// A full list stops with 861, one already listed asks 860 (Yes skips it and goes on).
// How many were taken; `last` the row of the last one taken.
int32_t ChoiceTake(HWND dialog, const FunctionChoice& choice, int32_t insertAt, int32_t* last) {
  int32_t taken = 0;
  const int32_t count = std::clamp(choice.count, 0, logicalnodes::kFunctionListLimit);
  for (int32_t k = 0; k < count; ++k) {
    const logicalnodes::FunctionTypeEntry& e = choice.entries[insertAt >= 0 ? count - 1 - k : k];
    if (Count() >= logicalnodes::kFunctionListLimit) {
      Ask(dialog, kListFullMessage, Text(e.ANSICode, sizeof e.ANSICode).c_str(), 0);
      break;
    }
    bool listed = false;
    for (int32_t i = 0; i < Count() && !listed; ++i) listed = SameFunctionType(List().entries[i], e);
    if (listed) {
      char what[40];
      std::snprintf(what, sizeof what, "%s-[%s]", Text(e.ANSICode, sizeof e.ANSICode).c_str(),
                    Text(e.ANSIText, sizeof e.ANSIText).c_str());
      if (Ask(dialog, kDuplicateQuestion, what, 1) == IDOK) continue;
      break;
    }
    FunctionListAdd(List(), e);
    ++taken;
    if (last) *last = Count() - 1;
    if (insertAt < 0 || insertAt >= Count() - 1) continue;
    logicalnodes::FunctionWorkingList& list = List();
    const logicalnodes::FunctionTypeEntry moved = list.entries[Count() - 1];
    std::memmove(&list.entries[insertAt + 1], &list.entries[insertAt],
                 static_cast<size_t>(Count() - 1 - insertAt) * sizeof(logicalnodes::FunctionTypeEntry));
    list.entries[insertAt] = moved;
  }
  return taken;
}

void ListChanged(HWND dialog) {
  FunctionListFill();
  PreviewRefresh();
  ElementOkButtonUpdate(dialog);
}

// The catalogue's selection box in `mode` (-1 to add, else the row to replace) into
// `choice`; true when it ended with OK.
bool CatalogueChoose(HWND dialog, int32_t mode, FunctionChoice& choice) {
  choice = FunctionChoice{};
  FunctionSelectionMode() = mode;
  FunctionSelectionResult() = &choice;
  const bool chosen = FunctionCatalogueSelect(dialog) == 1;
  FunctionSelectionResult() = nullptr;
  return chosen;
}

void FunctionsAdd(HWND dialog) {
  if (Count() >= logicalnodes::kFunctionListLimit) return Beep();
  static FunctionChoice choice;
  if (!CatalogueChoose(dialog, -1, choice)) return;
  int32_t last = -1;
  if (ChoiceTake(dialog, choice, -1, &last) > 0) g_run.current = last;
  ListChanged(dialog);
}

void HistoryButton(HWND dialog, int control) {
  const bool add = control == kHistoryAdd || control == kFreeHistoryAdd;
  const bool deviceButton = control == kHistoryAdd || control == kHistoryRemove;
  if (deviceButton != DeviceMode()) return Beep();
  const int combo = deviceButton ? kDeviceDesignation : kFreeDesignation;
  int changed = 0;
  if (add)
    ComboHistoryWrite(dialog, combo, kHistorySection, kHistoryFile, kHistorySize, &changed);
  else
    ComboHistoryRemoveText(dialog, combo, kHistorySection, kHistoryFile, kHistorySize, &changed);
}

void ModeSwitch(HWND dialog, int32_t toDevice) {
  PlanwiseElementDialog& s = State();
  if (!toDevice) ElementInfoHide(dialog);
  s.deviceMode = toDevice;
  if (toDevice && !g_run.modify && s.device >= 1) std::memcpy(s.designation, Record().comment, sizeof s.designation - 1);
  FunctionListFromDevice(toDevice ? FunctionListMode::kDevice : FunctionListMode::kFree, s.device, g_run.modify);
  ElementDialogModeShow(dialog);
  DesignationShow(dialog);
  FunctionListFill();
  ElementOkButtonUpdate(dialog);
  PreviewRefresh();
}

// The device's type, place and name in the modify box: refused while it has placed
// symbols, and the user is told why.
bool DeviceFreeOfSymbols(HWND dialog) {
  if (DeviceHasPlacedSymbols() == 0) return true;
  Ask(dialog, kPlacedSymbolsMessage, nullptr, 0);
  return false;
}

void TypeAssign(HWND dialog) {
  if (!DeviceFreeOfSymbols(dialog)) return;
  if (!AssignDeviceTypeFromCatalogue(dialog, 0, 1)) return;
  ApparatusRecord& r = Record();
  const ApparatusRecord& chosen = Apparatus().record;
  std::memcpy(r.typeText, chosen.typeText, sizeof r.typeText);
  std::memcpy(r.nominal, chosen.nominal, sizeof r.nominal);
  std::memcpy(r.nominalFieldName, chosen.nominalFieldName, sizeof r.nominalFieldName);
  r.typeNumber = chosen.typeNumber;
  State().recordChanged = State().symbolsChanged = State().terminalsChanged = 1;
  EnableWindow(GetDlgItem(dialog, kNominalButton), TRUE);
  EnableWindow(GetDlgItem(dialog, kTypeRemove), TRUE);
  DeviceFieldsShow(dialog);
  NominalShow(dialog);
  ElementOkButtonUpdate(dialog);
}

void TypeRemove(HWND dialog) {
  if (!DeviceFreeOfSymbols(dialog)) return;
  if (RemoveDeviceType(dialog) != 0) return Beep();
  ApparatusRecord& r = Record();
  std::memset(r.typeText, 0, sizeof r.typeText);
  r.typeNumber = -1;
  State().recordChanged = State().symbolsChanged = State().terminalsChanged = 1;
  DeviceFieldsShow(dialog);
  NominalShow(dialog);
  ElementOkButtonUpdate(dialog);
}

void PlaceChoose(HWND dialog) {
  PlanwiseElementDialog& s = State();
  if (g_run.modify && !DeviceFreeOfSymbols(dialog)) return;
  if (!singleline::MountingPlaceChoose(dialog)) return;
  if (g_run.modify) {
    s.place = Places().currentPlace;
    s.rail = Places().selectionMark;
    DeviceFieldsShow(dialog);
    ElementOkButtonUpdate(dialog);
    return;
  }
  DeviceEdit().place = Places().currentPlace;
  DeviceEdit().rail = Places().selectionMark;
  DeviceOfLettersShow(dialog);
}

void LibraryOpen(HWND dialog) {
  if (!DeviceMode()) return Beep();
  if (!IedLibraryOpenDialog(dialog)) return;
  char name[31] = {};
  std::memcpy(name, State().designation, sizeof name - 1);
  if (State().device == kNewDeviceNumber)
    LibraryFunctionTableCopy(name, reinterpret_cast<uint8_t*>(&List()));
  else
    LibraryWorkingSetMerge(name, reinterpret_cast<uint8_t*>(&List()));
  std::memcpy(State().designation, name, sizeof State().designation - 1);
  DesignationShow(dialog);
  ListChanged(dialog);
}

// The modify box's designation box gave the device new sign letters or a new name: the
// dialog state takes them, so that OK and the command see the change.
void DesignationEdited(HWND dialog) {
  const DeviceEditState& d = DeviceEdit();
  RecordTextSet(State().name, d.deviceName);
  std::memset(g_run.letters, 0, sizeof g_run.letters);
  std::memcpy(g_run.letters, d.signCode, strnlen(d.signCode, sizeof g_run.letters - 1));
  ElementOkButtonUpdate(dialog);
}

// OK of the new box: a device element without a slot takes the first free one.
void NewBoxOk(HWND dialog) {
  PlanwiseElementDialog& s = State();
  if (s.deviceMode == 1 && s.slot == 0 && (s.device >= 1 || s.device == kNewDeviceNumber)) {
    for (int32_t slot = 1; slot <= logicalnodes::kDeviceSlotCount && s.slot == 0; ++slot)
      if (logicalnodes::DeviceSlot(Record(), slot)->page < 1) s.slot = slot;
    if (s.slot == 0) {
      char count[16];
      std::snprintf(count, sizeof count, "'%i'", logicalnodes::kDeviceSlotCount);
      const int32_t answer = Ask(dialog, kSlotsFullQuestion, count, 3);
      if (answer == IDCANCEL) {
        EndDialog(dialog, 0);
        return;
      }
      if (answer == kSlotsFullFreeAnswer) s.deviceMode = 0;
    }
  }
  std::memcpy(g_keptLetters, DeviceEdit().signCode, sizeof g_keptLetters - 1);
  EndDialog(dialog, 1);
}

// The logical devices of the device and the assignment of its functions' logical nodes
// to them, named by the device's designation; the functions' list shows what changed.
void LogicalDeviceBoxesOpen(HWND dialog, int control) {
  const std::string caption = Text(State().designation, 31);
  if (control == kLogicalDevices) {
    OpenLogicalDevicesBox(dialog, caption.c_str());
  } else {
    LogicalNodeToDeviceFunctionRows(g_run.current, Count());
    if (OpenLogicalNodeToDeviceBox(dialog, caption.c_str()) != 1) return;
    FunctionListFill();
  }
  ElementOkButtonUpdate(dialog);
}

bool Command(HWND dialog, int control, int code) {
  PlanwiseElementDialog& s = State();
  switch (control) {
    case IDOK:
      if (g_run.modify) {
        s.status = static_cast<uint8_t>(std::max<LRESULT>(0, SendDlgItemMessageA(dialog, kStatus, CB_GETCURSEL, 0, 0)));
        EndDialog(dialog, 1);
      } else {
        NewBoxOk(dialog);
      }
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSkip:
      s.skip = 1;
      EndDialog(dialog, 0);
      return true;
    case kHelp: Help(dialog); return true;
    case kLetterList:
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kLetterList, CB_GETCURSEL, 0, 0);
        const LetterListStore& lists = LetterLists();
        if (row < 0 || row >= lists.codeCount) return Beep(), true;
        RecordTextSet(DeviceEdit().signCode, Text(lists.codes[row].code, sizeof lists.codes[row].code).c_str());
        DeviceOfLettersShow(dialog);
      }
      return true;
    case kLetterButton:
      if (EnterSignLetterBox(dialog, kLetterButton)) DeviceOfLettersShow(dialog);
      return true;
    case kNumberButton:
      if (g_run.modify) {
        if (!DeviceFreeOfSymbols(dialog)) return true;
        if (EditDeviceDesignationBox(dialog)) DesignationEdited(dialog);
      } else if (EnterSignNumberBox(dialog, kNumberButton)) {
        DeviceOfLettersShow(dialog);
      }
      return true;
    case kNominalButton:
      if (SelectDeviceNominalData(dialog)) {
        Record().secondNumber = Apparatus().record.secondNumber;
        std::memcpy(Record().nominal, Apparatus().record.nominal, sizeof Record().nominal);
        s.recordChanged = 1;
        NominalShow(dialog);
        ElementOkButtonUpdate(dialog);
      }
      return true;
    case kPlaceButton: PlaceChoose(dialog); return true;
    case kTypeAssign: TypeAssign(dialog); return true;
    case kTypeRemove: TypeRemove(dialog); return true;
    case kDataSheet: {
      ManufacturerReference reference{};
      std::memcpy(&reference, Record().manufacturer, sizeof reference);
      GetQualifiedDataBase_Property(dialog, reference, 5, kDataSheet);
      return true;
    }
    case kDeviceDesignation:
    case kFreeDesignation:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) DesignationTaken(dialog, control, code == CBN_SELCHANGE);
      return true;
    case kHistoryRemove:
    case kHistoryAdd:
    case kFreeHistoryRemove:
    case kFreeHistoryAdd: HistoryButton(dialog, control); return true;
    case kStatus:
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kStatus, CB_GETCURSEL, 0, 0);
        if (row >= 0 && row <= 4) s.status = static_cast<uint8_t>(row);
        ElementOkButtonUpdate(dialog);
      }
      return true;
    case kLibrarySave:
      if (!DeviceMode() || Count() == 0) return Beep(), true;
      IedLibrarySaveDialog(dialog, s.designation, FieldUnit().currentField, s.device, 1);
      return true;
    case kLibraryOpen: LibraryOpen(dialog); return true;
    case kLogicalDevices:
    case kNodeAssignment: LogicalDeviceBoxesOpen(dialog, control); return true;
    case kToFree: ModeSwitch(dialog, 0); return true;
    case kToDevice: ModeSwitch(dialog, 1); return true;
    case kNewAsFree:
    case kNewAsDevice:
      if (int32_t* setting = PlanwiseNewApparatModSetting()) *setting = control == kNewAsDevice ? 1 : 0;
      return true;
    case kMirrored:
      s.layoutFlags ^= 1;
      PreviewRefresh();
      ElementOkButtonUpdate(dialog);
      return true;
    case kTwoRows:
      s.twoRows = s.twoRows ? 0 : 1;
      PreviewRefresh();
      ElementOkButtonUpdate(dialog);
      return true;
    case kOrientation:
      s.angle = std::fabs(s.angle) < 0.1 ? 270.0 : 0.0;
      ElementAngleShow(dialog);
      PreviewRefresh();
      ElementOkButtonUpdate(dialog);
      return true;
    case kAdd: FunctionsAdd(dialog); return true;
    case kInsert: FunctionTypesInsert(dialog); return true;
    case kReplace: FunctionTypeReplace(dialog); return true;
    case kDelete: FunctionRowsDelete(dialog); return true;
    case kToggleShown:
    case kSelectedShown:
    case kSelectedHidden:
    case kAllShown:
    case kAllHidden: FunctionRowsShowSet(dialog, control); return true;
    case kSort:
      if (Count() < 2) return Beep(), true;
      if (FunctionSortBox(dialog, Count(), List().entries)) ListChanged(dialog);
      return true;
    default: return false;
  }
}

bool DeviceListNotify(HWND dialog, const NMHDR* header) {
  if (header->code != LVN_ITEMCHANGED) return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return true;
  DeviceEditState& d = DeviceEdit();
  const LetterListStore& lists = LetterLists();
  const int32_t row = change->iItem;
  if (row < 0 || row >= lists.numberCount) return Beep(), true;
  if (row == d.entryIndex) return true;
  d.entryIndex = row;
  SelectCurrentDeviceEntry();
  const std::string name = Text(d.deviceName, sizeof d.deviceName), letters = Text(d.signCode, sizeof d.signCode);
  if (name.compare(0, letters.size(), letters) == 0) RecordTextSet(d.numberText, name.substr(letters.size()).c_str());
  ReloadCurrentDeviceState(dialog, 1, 0, 0, 0);
  ShowDeviceEditFields(dialog);
  SetDlgItemTextA(dialog, kNumberButton, d.numberText);
  if (logicalnodes::SetLogicalDevices(dialog, FieldUnit().currentField, d.device) != 0) return true;
  DeviceRecordTaken();
  AppliedIedLibraryClear();
  DeviceControlsEnable(dialog);
  FunctionListFromDevice(FunctionListMode::kDevice, State().device, false);
  DeviceFieldsShow(dialog);
  PreviewRefresh();
  ElementOkButtonUpdate(dialog);
  FunctionListFill();
  return true;
}

bool FunctionListNotify(HWND dialog, const NMHDR* header) {
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if ((change->uNewState & LVIS_FOCUSED) && change->iItem >= 0 && change->iItem < Count()) g_run.current = change->iItem;
      ElementOkButtonUpdate(dialog);
      return true;
    }
    case NM_DBLCLK: FunctionRowsShowSet(dialog, kToggleShown); return true;
    case LVN_BEGINDRAG:
      if (Count() == 0) return true;
      g_run.dragging = true;
      SetCapture(dialog);
      return true;
    case NM_RCLICK: {
      POINT at{};
      GetCursorPos(&at);
      FunctionListMenu(dialog, at);
      return true;
    }
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
      if (key->wVKey == VK_DELETE) FunctionRowsDelete(dialog);
      if (key->wVKey == VK_INSERT) FunctionTypesInsert(dialog);
      return true;
    }
    default: return false;
  }
}

// The drag cursor tells whether the selection may be removed by dropping it outside.
void DragMove(HWND dialog) {
  if (!g_run.dragging) return;
  SetCursor(LoadCursorA(nullptr, FunctionSelectionRemovable(dialog) ? IDC_SIZEALL : IDC_NO));
}

// Dropped on a row: the selection moves there; outside the list: it is deleted.
void DragDrop(HWND dialog, LPARAM at) {
  if (!g_run.dragging) return;
  g_run.dragging = false;
  ReleaseCapture();
  HWND list = ShownFunctionList();
  if (!list) return;
  POINT point{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))};
  ClientToScreen(dialog, &point);
  RECT frame{};
  GetWindowRect(list, &frame);
  if (point.x < frame.left || point.x >= frame.right || point.y < frame.top || point.y >= frame.bottom) {
    FunctionRowsDelete(dialog);
    return;
  }
  ScreenToClient(list, &point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = ListView_HitTest(list, &hit);
  if (row >= 0) FunctionRowsMove(dialog, row);
}

bool DrawItem(const DRAWITEMSTRUCT* item) {
  if (!item) return false;
  if (item->CtlID == static_cast<UINT>(kLogo)) {
    ManufacturerReference reference{};
    std::memcpy(&reference, Record().manufacturer, sizeof reference);
    DrawManufacturerLogoButton(item->hwndItem ? GetParent(item->hwndItem) : nullptr, kLogo, reference, 5,
                               Record().typeNumber);
    return true;
  }
  if (item->CtlID != static_cast<UINT>(kDeviceFunctions) && item->CtlID != static_cast<UINT>(kFreeFunctions))
    return false;
  const bool device = item->CtlID == static_cast<UINT>(kDeviceFunctions);
  HWND list = device ? g_run.deviceFunctions : g_run.freeFunctions;
  logicalnodes::FunctionListState state;
  for (int c = 0; c < (device ? 5 : 3); ++c) state.widths[c] = ListView_GetColumnWidth(list, c);
  state.currentRow = g_run.current;
  logicalnodes::DrawFunctionTypeRow(item, list, state, List().entries, Count(), device);
  return true;
}

void Destroy(HWND dialog) {
  DestroyToolTipWindow(&g_run.tips, dialog);
  ElementInfoHide(dialog);
  if (g_run.deviceList) ListCtrlColumnWidthsSave(&g_run.deviceList, &DeviceListRecord(), kUserList);
  if (g_run.deviceFunctions) ListCtrlColumnWidthsSave(&g_run.deviceFunctions, &DeviceFunctionRecord(), kUserList);
  if (g_run.freeFunctions) ListCtrlColumnWidthsSave(&g_run.freeFunctions, &FreeFunctionRecord(), kUserList);
}

INT_PTR ElementDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool modify) {
  switch (message) {
    case WM_INITDIALOG: Start(dialog, modify); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: Help(dialog); return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&g_run.tips, dialog, wParam, lParam);
      if (DeviceMode()) ElementInfoMouseMove(dialog, g_run.deviceFunctions, reinterpret_cast<HWND>(wParam), lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam == kElementInfoTimer && DeviceMode()) {
        ElementInfoTimer(dialog);
        return TRUE;
      }
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&g_run.tips, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&g_run.tips, dialog);
      ElementInfoClose(dialog);
      return FALSE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!measure || measure->CtlType != ODT_LISTVIEW ||
          (measure->CtlID != static_cast<UINT>(kDeviceFunctions) && measure->CtlID != static_cast<UINT>(kFreeFunctions)))
        return FALSE;
      measure->itemHeight *= 3;
      return TRUE;
    }
    case WM_DRAWITEM: return DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      if (header->idFrom == static_cast<UINT_PTR>(kDeviceList)) return DeviceListNotify(dialog, header) ? TRUE : FALSE;
      if (header->idFrom == static_cast<UINT_PTR>(kDeviceFunctions) ||
          header->idFrom == static_cast<UINT_PTR>(kFreeFunctions))
        return FunctionListNotify(dialog, header) ? TRUE : FALSE;
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(singleline::kDefaultColumnWidthsCommand) || !g_run.deviceList) return FALSE;
      ListCtrlColumnWidthsSet(g_run.deviceList, g_firstWidths, kDeviceListColumns);
      return TRUE;
    case WM_MOUSEMOVE: DragMove(dialog); return FALSE;
    case WM_LBUTTONUP: DragDrop(dialog, lParam); return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

int32_t*& PlanwiseNewApparatModSetting() {
  static int32_t* setting = nullptr;
  return setting;
}

INT_PTR CALLBACK ElementNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementDlgProc(dialog, message, wParam, lParam, false);
}

INT_PTR CALLBACK ElementModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ElementDlgProc(dialog, message, wParam, lParam, true);
}

void ElementDialogModeShow(HWND dialog) {
  const bool device = DeviceMode();
  for (int control : kDeviceSet) ShowWindow(GetDlgItem(dialog, control), device ? SW_SHOW : SW_HIDE);
  for (int control : kFreeSet) ShowWindow(GetDlgItem(dialog, control), device ? SW_HIDE : SW_SHOW);
  // Controls of the other template stay hidden in either mode.
  const int newOnly[] = {kLetterList, kLetterButton, kDeviceList, kNewAsFree, kNewAsDevice};
  const int modifyOnly[] = {kNominalButton,    kLogicalDevices,   kNodeAssignment,   kNominalLabels[0], kNominalLabels[1],
                            kNominalLabels[2], kNominalValues[0], kNominalValues[1], kNominalValues[2]};
  const auto hide = [dialog](const auto& controls) {
    for (int control : controls)
      if (HWND w = GetDlgItem(dialog, control)) ShowWindow(w, SW_HIDE);
  };
  if (g_run.modify) hide(newOnly);
  else hide(modifyOnly);
  CheckDlgButton(dialog, kMirrored, (State().layoutFlags & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTwoRows, State().twoRows ? BST_CHECKED : BST_UNCHECKED);
  if (device && !g_run.deviceReady) DeviceModeInit(dialog);
  if (!device && !g_run.freeReady) FreeModeInit(dialog);
  DesignationShow(dialog);
  FunctionListFill();
}

void DeviceControlsEnable(HWND dialog) {
  const bool extra = DeviceHasExtraEntries() != 0;
  const bool placed = DeviceHasPlacedSymbols() != 0;
  const bool typed = Record().typeText[0] != 0;
  EnableWindow(GetDlgItem(dialog, kTypeRemove), !extra && !placed && typed);
  EnableWindow(GetDlgItem(dialog, kTypeAssign), !extra && !placed);
  for (int control : {kDeviceDesignation, kHistoryRemove, kHistoryAdd}) EnableWindow(GetDlgItem(dialog, control), !extra);
  EnableWindow(GetDlgItem(dialog, kPlaceButton), State().device == kNewDeviceNumber);
  if (State().device >= 1) std::memcpy(State().designation, Record().comment, sizeof State().designation - 1);
  DeviceFieldsShow(dialog);
  DesignationShow(dialog);
}

void ElementAngleShow(HWND dialog) {
  PlanwiseElementDialog& s = State();
  double a = std::fmod(s.angle, 360.0);
  if (a < 0) a += 360.0;
  bool vertical = false;
  std::string text;
  if (a < 0.1 || a > 359.9) {
    a = 0;
    text = "Vízszintes irányú..."_cp;
  } else if (std::fabs(a - 90) < 0.1 || std::fabs(a - 270) < 0.1) {
    a = std::fabs(a - 90) < 0.1 ? 90 : 270;
    vertical = true;
    text = "Függőleges irányú..."_cp;
  } else {
    char word[64] = "";
    const ApplDllVezMu* host = ModuleHost();
    LoadStringA(host ? host->BaseResourceInstance : nullptr, 8010, word, sizeof word);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s=%5.1f\xB0", word, a);
    text = buffer;
  }
  s.angle = a;
  SetDlgItemTextA(dialog, kOrientation, text.c_str());
  CheckDlgButton(dialog, kOrientation, vertical ? BST_CHECKED : BST_UNCHECKED);
}

namespace {

bool LayoutChanged() {
  const PlanwiseElementDialog& s = State();
  return std::fabs(s.angle - s.angleBefore) > 1e-9 || s.twoRows != s.twoRowsBefore || s.layoutFlags != s.layoutFlagsBefore;
}

bool FunctionsChanged() {
  if (Count() != g_run.countBefore && Count() != static_cast<int32_t>(g_run.functionsBefore.size())) return true;
  if (Count() != static_cast<int32_t>(g_run.functionsBefore.size())) return true;
  for (int32_t i = 0; i < Count(); ++i) {
    const logicalnodes::FunctionTypeEntry& a = List().entries[i];
    const logicalnodes::FunctionTypeEntry& b = g_run.functionsBefore[static_cast<size_t>(i)];
    if (FunctionTypeDiffers(a, b) || a.LDID != b.LDID || a.hidden != a.hiddenBefore) return true;
  }
  return false;
}

bool DeviceDataChanged() {
  const PlanwiseElementDialog& s = State();
  const ApparatusRecord& r = Record();
  return s.recordChanged || std::strncmp(s.designation, r.comment, kDesignationLength) != 0 ||
         s.place != g_run.placeBefore || s.rail != g_run.railBefore || s.status != g_run.statusBefore ||
         std::strncmp(g_run.lettersBefore, g_run.letters, sizeof g_run.letters - 1) != 0 ||
         std::strncmp(s.name, r.designation, std::min(sizeof s.name - 1, sizeof r.designation)) != 0;
}

bool AnyShown() {
  for (int32_t i = 0; i < Count(); ++i)
    if (!List().entries[i].hidden) return true;
  return false;
}

}  // namespace

void ElementOkButtonUpdate(HWND dialog) {
  const PlanwiseElementDialog& s = State();
  bool ok = false;
  if (g_run.modify && DeviceMode()) {
    const bool free = DeviceHasPlacedSymbols() == 0;
    for (int control : {kPlaceButton, kTypeAssign, kNumberButton}) EnableWindow(GetDlgItem(dialog, control), free);
    EnableWindow(GetDlgItem(dialog, kTypeRemove), free && Record().typeText[0] != 0);
    bool anyClass = false;
    for (int32_t i = 0; i < Count(); ++i) anyClass = anyClass || List().entries[i].IEClNode[0] != 0;
    EnableWindow(GetDlgItem(dialog, kLogicalDevices), anyClass);
    EnableWindow(GetDlgItem(dialog, kNodeAssignment),
                 Count() > 0 && List().entries[std::clamp(g_run.current, 0, Count() - 1)].IEClNode[0] != 0);
    ok = FunctionsChanged() || DeviceDataChanged() || LayoutChanged();
  } else if (g_run.modify) {
    ok = Count() > 0 || LayoutChanged();
  } else if (DeviceMode()) {
    ok = AnyShown();
  } else {
    // A free element: one with functions, or a drawn one whose content changed.
    ok = Count() > 0 || (s.freeModify && (LayoutChanged() || std::strncmp(s.designation, s.designationBefore, 31) != 0 ||
                                          FunctionsChanged()));
  }
  EnableWindow(GetDlgItem(dialog, IDOK), ok);
  EnableWindow(GetDlgItem(dialog, kAdd), Count() < logicalnodes::kFunctionListLimit);
  EnableWindow(GetDlgItem(dialog, kSort), Count() >= 2);
  EnableWindow(GetDlgItem(dialog, kDelete), FunctionSelectionRemovable(dialog));
  EnableWindow(GetDlgItem(dialog, kLibrarySave), Count() >= 1);
}

bool FunctionSelectionRemovable(HWND) {
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) return false;
  if (!StoredDeviceOfNewBox()) return true;
  for (int32_t row : rows)
    if (!logicalnodes::FunctionPlaced(List().entries[row])) return true;
  return false;
}

void FunctionRowsDelete(HWND dialog) {
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) return Beep();
  const bool guard = StoredDeviceOfNewBox();
  bool refused = false;
  logicalnodes::FunctionWorkingList& list = List();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int32_t row = *it;
    if (guard && logicalnodes::FunctionPlaced(list.entries[row])) {
      refused = true;
      continue;
    }
    std::memmove(&list.entries[row], &list.entries[row + 1],
                 static_cast<size_t>(Count() - row - 1) * sizeof(logicalnodes::FunctionTypeEntry));
    --list.count;
    std::memset(&list.entries[list.count], 0, sizeof(logicalnodes::FunctionTypeEntry));
    if (g_run.current > row) --g_run.current;
  }
  if (refused) Beep();
  ListChanged(dialog);
}

void FunctionTypesInsert(HWND dialog) {
  if (Count() >= logicalnodes::kFunctionListLimit || Count() == 0) return Beep();
  static FunctionChoice choice;
  if (!CatalogueChoose(dialog, -1, choice)) return;
  const int32_t target = std::clamp(g_run.current, 0, Count() - 1);
  g_run.current = target + ChoiceTake(dialog, choice, target, nullptr);
  ListChanged(dialog);
}

void FunctionTypeReplace(HWND dialog) {
  if (Count() == 0) return Beep();
  const int32_t row = std::clamp(g_run.current, 0, Count() - 1);
  static FunctionChoice choice;
  if (!CatalogueChoose(dialog, row, choice) || choice.count < 1) return;
  const logicalnodes::FunctionTypeEntry& e = choice.entries[0];
  for (int32_t i = 0; i < Count(); ++i)
    if (i != row && SameFunctionType(List().entries[i], e)) {
      char what[40];
      std::snprintf(what, sizeof what, "%s-[%s]", Text(e.ANSICode, sizeof e.ANSICode).c_str(),
                    Text(e.ANSIText, sizeof e.ANSIText).c_str());
      Ask(dialog, kDuplicateQuestion, what, 0);
      return;
    }
  List().entries[row] = e;
  ListChanged(dialog);
}

void FunctionRowsShowSet(HWND dialog, int32_t command) {
  const bool all = command == kAllShown || command == kAllHidden;
  std::vector<int32_t> rows;
  if (all)
    for (int32_t i = 0; i < Count(); ++i) rows.push_back(i);
  else
    rows = SelectedRows();
  HWND list = ShownFunctionList();
  for (int32_t row : rows) {
    logicalnodes::FunctionTypeEntry& e = List().entries[row];
    const uint8_t before = e.hidden;
    if (command == kToggleShown) e.hidden = e.hidden ? 0 : 1;
    else e.hidden = (command == kSelectedHidden || command == kAllHidden) ? 1 : 0;
    if (e.hidden != before && list) ListView_RedrawItems(list, row, row);
  }
  PreviewRefresh();
  ElementOkButtonUpdate(dialog);
}

void FunctionRowsMove(HWND dialog, int32_t target) {
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty() || target < 0 || target >= Count()) return;
  std::vector<logicalnodes::FunctionTypeEntry> moved, rest;
  int32_t before = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    const bool selected = std::find(rows.begin(), rows.end(), i) != rows.end();
    (selected ? moved : rest).push_back(List().entries[i]);
    if (!selected && i < target) ++before;
  }
  rest.insert(rest.begin() + before, moved.begin(), moved.end());
  std::copy(rest.begin(), rest.end(), List().entries);
  // The row dropped on becomes current: behind the moved rows unless it moved itself.
  const bool targetMoved = std::find(rows.begin(), rows.end(), target) != rows.end();
  g_run.current = targetMoved ? before : before + static_cast<int32_t>(moved.size());
  FunctionListFill();
  HWND list = ShownFunctionList();
  for (int32_t i = 0; list && i < Count(); ++i)
    ListView_SetItemState(list, i, (i >= before && i < before + static_cast<int32_t>(moved.size())) ? LVIS_SELECTED : 0,
                          LVIS_SELECTED);
  PreviewRefresh();
  ElementOkButtonUpdate(dialog);
}

void FunctionListMenu(HWND dialog, POINT at) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  HINSTANCE module = ModuleResourceInstance();
  const ApplDllVezMu* host = ModuleHost();
  HINSTANCE base = host ? host->BaseResourceInstance : nullptr;
  const auto text = [](HINSTANCE from, int32_t id, const char* tail) {
    char buffer[160] = "";
    LoadStringA(from, static_cast<UINT>(id), buffer, sizeof buffer);
    return std::string(buffer) + tail;
  };
  const bool removable = FunctionSelectionRemovable(dialog);
  const bool full = Count() >= logicalnodes::kFunctionListLimit;
  bool selectedHidden = false, selectedShown = false, anyHidden = false, anyShown = false;
  for (int32_t row : SelectedRows()) (List().entries[row].hidden ? selectedHidden : selectedShown) = true;
  for (int32_t i = 0; i < Count(); ++i) (List().entries[i].hidden ? anyHidden : anyShown) = true;
  const auto add = [&](int32_t command, const std::string& label, bool enabled) {
    AppendMenuA(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(command), label.c_str());
  };
  add(kAdd, text(module, kMenuAdd, ""), !full);
  add(kInsert, text(module, kMenuInsert, "\t /Insert"), Count() >= 2 && !full);
  add(kReplace, text(module, kMenuReplace, ""), removable);
  if (DeviceMode()) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectedShown, text(module, kMenuShowSelected, ""), selectedHidden && removable);
    add(kToggleShown, text(module, kMenuToggle, "\t /") + text(base, kHostToggleKey, ""), true);
    add(kSelectedHidden, text(base, kHostHideSelected, ""), selectedShown);
    add(kAllShown, text(module, kMenuAllShown, ""), anyHidden);
    add(kAllHidden, text(module, kMenuAllHidden, ""), anyShown);
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kDelete, text(module, kMenuDelete, "\t /Delete"), removable);
  const int command = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (command > 0) Command(dialog, command, 0);
}
