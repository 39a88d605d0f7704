// The cable working set, the texts of cables and cores, and the cable data dialog.
#include "cables/cable_data.h"

#include "cables/cable_type_select.h"
#include "cables/cable_rows.h"
#include "cables/core_order.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "stores/cable_end_text.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_boxes.h"
#include "optical_data.h"
#include "stores/places.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "volmarkmain.h"
#include "raster/wires/cable_mark_texts.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kCoreNamesShown = 0x3004;
constexpr int32_t kDamagedFile = 35880;
constexpr int32_t kHelpTopic = 105, kRestoreColumns = 1006, kLengthMessage = 198;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr char kNamesSection[] = "KabelNames";

enum : int32_t {
  kNumberText = 22032, kSignText = 22022, kListMarkBox = 22035, kSignFixedBox = 22024, kEndAText = 1826,
  kEndBText = 1827, kEndAButton = 32101, kEndBButton = 32102, kCoreList = 22026, kStateCombo = 10410,
  kNameCombo = 10409, kNameAdd = 2071, kNameRemove = 2072, kDesignationEdit = 1805, kNumberMarkBox = 22033,
  kLengthEdit = 1833, kLengthUp = 22044, kLengthDown = 22045, kSpareText = 1802, kSpareUp = 1803,
  kSpareDown = 1804, kTypeText = 1107, kConstructionText = 1830, kManufacturerText = 4102, kTypeButton = 1801,
  kDataSheetButton = 4103, kCoreOrderButton = 32120, kHelpButton = 2082,
};

struct LoadedText {
  int32_t id;
  int32_t size;
  char text[32];
  bool loaded;
};

const char* Loaded(LoadedText& t, HINSTANCE instance) {
  if (!t.loaded) {
    t.loaded = true;
    char buffer[32] = "";
    if (instance && LoadStringA(instance, t.id, buffer, t.size) > 0) BoundedStrCopy(t.text, buffer, sizeof t.text);
  }
  return t.text;
}

HINSTANCE LibraryStrings() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseResourceInstance : nullptr;
}

const char* CoresLabel() {
  static LoadedText t = {232, 10, "", false};
  if (!t.text[0] && !t.loaded) BoundedStrCopy(t.text, "ér......."_cp, sizeof t.text);
  return Loaded(t, LibraryStrings());
}

const char* SpareLabel() {
  static LoadedText t = {153, 15, "", false};
  if (!t.text[0] && !t.loaded) BoundedStrCopy(t.text, "tartalék......"_cp, sizeof t.text);
  return Loaded(t, ModuleResourceInstance());
}

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

void TextStore(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  BoundedStrCopy(field, text, size);
}

struct DialogState {
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsTaken = false;
  ToolTipList tips{};
};
DialogState& Dialog() {
  static DialogState state;
  return state;
}

ListControlDesc& CoreListRecord(bool withNames) {
  static const int32_t three[3] = {40, 60, 120};
  static const int32_t four[4] = {40, 90, 60, 120};
  static ListControlDesc plain = ListCtrlRecordMake("KabelCore", 3, 1131, kCoreList, three);
  static ListControlDesc named = ListCtrlRecordMake("KabelCoreC", 4, 1134, kCoreList, four);
  return withNames ? named : plain;
}

// A mounting place as the cable move and the core marks show it: its field's number
// when that is not the current field, and its name.
std::string PlaceText(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || static_cast<size_t>(place) > places.records.size()) return "+?";
  const PlaceRecord& p = places.records[static_cast<size_t>(place - 1)];
  const int32_t field = p.field == 0 ? 1 : p.field;
  std::string text;
  if (field != FieldUnit().currentField) text = "=" + std::to_string(field);
  return text + "+" + Text(p.name, sizeof p.name);
}

bool CableNumberValid(int32_t number) { return number >= 1 && number < kCableIndexEntries; }

// The ends of the cable are shown in place order: true when its end B comes first.
bool EndsSwapped(int32_t number) { return CableNumberValid(number) && CableIndexEndsOf(number - 1).swapped; }

}  // namespace

int CablePlaceOrder(int place) {
  const PlaceStore& p = Places();
  return place >= 1 && static_cast<size_t>(place) <= p.records.size() ? p.records[static_cast<size_t>(place - 1)].order
                                                                        : 0;
}

std::string CablePlaceText(int32_t place) { return PlaceText(place); }

void CableEndsPanelFill(HWND dialog) {
  const CableWorkingSet& work = CableWork();
  const CableRecord& r = Cables().record;
  if (!CableNumberValid(work.number)) {
    SetDlgItemTextA(dialog, kEndAText, "-");
    SetDlgItemTextA(dialog, kEndBText, "-");
    CheckDlgButton(dialog, kEndAButton, BST_UNCHECKED);
    CheckDlgButton(dialog, kEndBButton, BST_UNCHECKED);
    return;
  }
  // The ends in place order, worded as the cable lists word them.
  const CableIndexEnds ends = CableIndexEndsOf(work.number - 1);
  const int32_t field = FieldUnit().currentField;
  const int32_t swapped = ends.swapped ? 1 : 0;
  SetDlgItemTextA(dialog, kEndAText, CableEndSignText(r, field, ends.place1, ends.rail1, swapped).c_str());
  SetDlgItemTextA(dialog, kEndBText, CableEndSignTextReversed(r, field, ends.place2, ends.rail2, swapped).c_str());
  CheckDlgButton(dialog, kEndAButton, (swapped ? r.end2Defined : r.end1Defined) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kEndBButton, (swapped ? r.end1Defined : r.end2Defined) ? BST_CHECKED : BST_UNCHECKED);
}

void CableEndAssignToggle(HWND dialog, bool endA) {
  CableRecord& r = Cables().record;
  const bool swapped = EndsSwapped(CableWork().number);
  // The record is packed: its flags are set by name, never through a reference.
  if (endA != swapped) r.end1Defined = r.end1Defined ? 0 : 1;
  else r.end2Defined = r.end2Defined ? 0 : 1;
  CableEnd1SignFromCores();
  CableEnd2SignFromCores();
  CableEndsPanelFill(dialog);
  CableWork().recordChanged = true;
}

namespace {

void SpareShow(HWND dialog) {
  char text[48];
  std::snprintf(text, sizeof text, "%3i.%s", Cables().record.spareCores, CoresLabel());
  SetDlgItemTextA(dialog, kSpareText, text);
}

void LengthShow(HWND dialog, double length) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.2f [m]", length);
  SetDlgItemTextA(dialog, kLengthEdit, text);
}

void NumberMarkShow(HWND dialog) {
  const char mark[2] = {Cables().record.markChar ? Cables().record.markChar : ' ', 0};
  SetDlgItemTextA(dialog, kNumberMarkBox, mark);
  CheckDlgButton(dialog, kNumberMarkBox, mark[0] == '*' ? BST_CHECKED : BST_UNCHECKED);
}

void TypeTextsShow(HWND dialog) {
  const CableRecord& r = Cables().record;
  SetDlgItemTextA(dialog, kTypeText, Text(r.groupName, sizeof r.groupName).c_str());
  SetDlgItemTextA(dialog, kConstructionText, Text(r.typeName, sizeof r.typeName).c_str());
}

void ManufacturerShow(HWND dialog) {
  const CableRecord& r = Cables().record;
  char manufacturer[64] = "";
  const ManufacturerReference reference = CableManufacturer(r);
  GetManufacturerNameText(reference, r.typeLevel1, manufacturer, sizeof manufacturer);
  SetDlgItemTextA(dialog, kManufacturerText, manufacturer);
  EnableWindow(GetDlgItem(dialog, kDataSheetButton), r.typeLevel1 >= 1 && manufacturer[0] ? TRUE : FALSE);
}

void TypeShow(HWND dialog) {
  TypeTextsShow(dialog);
  ManufacturerShow(dialog);
}

void CoreListRefill(HWND dialog) {
  (void)dialog;
  DialogState& state = Dialog();
  CableCoreListFill(state.list, CableWork().currentCore - 1, state.record);
}

void ToolTipsSet(HWND dialog, ToolTipList* tips) {
  *tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  const struct {
    int32_t control, text;
  } list[] = {{kNameRemove, 15002}, {kNameAdd, 15001},     {kTypeButton, 15008},     {kEndAButton, 4631},
              {kEndBButton, 4632},  {kNumberMarkBox, 4633}, {kDataSheetButton, 1673}};
  for (const auto& t : list)
    if (GetDlgItem(dialog, t.control)) SetToolTipWindow(tips, dialog, t.control, t.text, 0);
}

void Init(HWND dialog) {
  DialogState& state = Dialog();
  ToolTipsSet(dialog, &state.tips);
  CableWorkingSet& work = CableWork();
  state.record = &CoreListRecord(CableCoreNamesShown());
  if (!state.defaultsTaken) {
    std::memcpy(state.defaults, state.record->storedWidths, sizeof state.defaults);
    state.defaultsTaken = true;
  }
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kRestoreColumns, "Alapméret"_cp);
  }
  for (int32_t s = 0; s < kCableStates; ++s)
    SendDlgItemMessageA(dialog, kStateCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CableStateText(s)));
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 30, 0);
  ComboHistoryLoad(dialog, kNameCombo, kNamesSection, kNamesFile);
  SendDlgItemMessageA(dialog, kDesignationEdit, EM_LIMITTEXT, 16, 0);
  state.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), state.record, kUserListIni);
  // The buffer is shown as the caller loaded it: what it changed there before is kept.
  CableDataPanelFill(dialog, work.number, CoreListRefill, true);
  ManufacturerShow(dialog);
  work.recordChanged = false;
}

void LengthSpin(HWND dialog, double delta) {
  char text[32] = "";
  GetDlgItemTextA(dialog, kLengthEdit, text, sizeof text);
  double length = std::atof(text) + delta;
  if (length > kCableLengthMaximum || length <= 0) {
    MessageBeep(0);
    return;
  }
  LengthShow(dialog, length);
}

void DesignationChanged(HWND dialog) {
  CableRecord& r = Cables().record;
  char text[17] = "";
  GetDlgItemTextA(dialog, kDesignationEdit, text, sizeof text);
  if (std::strncmp(text, r.fieldText, sizeof r.fieldText) == 0) return;
  TextStore(r.fieldText, sizeof r.fieldText, text);
  CableWork().changeBits |= kCableDesignationChanged;
  CableWork().recordChanged = true;
  if (text[5] == '*') r.markChar = '*';
  NumberMarkShow(dialog);
}


// OK: false when the dialog stays open.
bool Accept(HWND dialog) {
  CableRecord& r = Cables().record;
  CableWorkingSet& work = CableWork();
  char text[40] = "";
  GetDlgItemTextA(dialog, kLengthEdit, text, sizeof text);
  double length = 0;
  if (!CableLengthParse(text, &length)) {
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kLengthMessage, "", MB_ICONSTOP, 1) != IDOK) {
      MessageBeep(0);
      return false;
    }
    length = 0;
  }
  if (length != r.length) {
    r.length = length;
    r.lengthSource = 0;
    work.recordChanged = true;
  }
  char name[31] = "";
  GetDlgItemTextA(dialog, kNameCombo, name, sizeof name);
  if (std::strncmp(name, r.name, sizeof r.name) != 0) {
    TextStore(r.name, sizeof r.name, name);
    work.recordChanged = true;
  }
  char designation[17] = "";
  GetDlgItemTextA(dialog, kDesignationEdit, designation, sizeof designation);
  if (std::strncmp(designation, r.fieldText, sizeof r.fieldText) != 0) {
    TextStore(r.fieldText, sizeof r.fieldText, designation);
    work.changeBits |= kCableDesignationChanged;
    work.recordChanged = true;
  }
  if (designation[5] == '*') {
    r.markChar = '*';
    work.recordChanged = true;
  }
  return true;
}

bool Command(HWND dialog, WPARAM wParam) {
  CableRecord& r = Cables().record;
  CableWorkingSet& work = CableWork();
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kSpareUp:
    case kSpareDown:
      if (CableSpareStep(r, id == kSpareUp ? 1 : -1)) {
        SpareShow(dialog);
        CoreListRefill(dialog);
        work.recordChanged = true;
      }
      return true;
    case kLengthUp: LengthSpin(dialog, 1); return true;
    case kLengthDown: LengthSpin(dialog, -1); return true;
    case kLengthEdit:
      if (code == EN_KILLFOCUS) {
        char text[40] = "";
        GetDlgItemTextA(dialog, kLengthEdit, text, sizeof text);
        double length = 0;
        if (!CableLengthParse(text, &length))
          VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kLengthMessage, "", MB_ICONSTOP, 0);
      }
      return true;
    case kDesignationEdit:
      if (code == EN_CHANGE) DesignationChanged(dialog);
      return true;
    case kNumberMarkBox:
      r.markChar = r.markChar == '*' ? ' ' : '*';
      NumberMarkShow(dialog);
      work.recordChanged = true;
      return true;
    case kStateCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
        if (at >= 0 && at < kCableStates) {
          r.zero78 = static_cast<uint8_t>(at);
          work.recordChanged = true;
        }
      }
      return true;
    case kNameCombo: return true;
    case kNameAdd: {
      int changed = 0;
      ComboHistoryWrite(dialog, kNameCombo, kNamesSection, kNamesFile, 31, &changed);
      return true;
    }
    case kNameRemove: {
      int changed = 0;
      ComboHistoryRemoveText(dialog, kNameCombo, kNamesSection, kNamesFile, 31, &changed);
      return true;
    }
    case kTypeButton:
      if (CableTypeSelect(dialog)) {
        work.changeBits |= kCableTypeChosen;
        TypeShow(dialog);
        CableSparesAfterType(r);
        SpareShow(dialog);
        CoreListRefill(dialog);
        work.recordChanged = true;
      }
      return true;
    case kDataSheetButton: {
      GetQualifiedDataBase_Property(dialog, CableManufacturer(r), 6, kDataSheetButton);
      return true;
    }
    case kEndAButton: CableEndAssignToggle(dialog, true); return true;
    case kEndBButton: CableEndAssignToggle(dialog, false); return true;
    case kCoreOrderButton: {
      const int32_t row = Dialog().record ? Dialog().record->currentRow : -1;
      if (CoreOrderDialog(dialog, row) == 1) EndDialog(dialog, IDOK);
      return true;
    }
    case IDOK:
      if (Accept(dialog)) EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return true;
  }
  MessageBeep(0);
  return true;
}

}  // namespace

CableWorkingSet& CableWork() {
  static CableWorkingSet work;
  return work;
}

const char* CableStateText(int32_t state) {
  static LoadedText texts[kCableStates] = {{143, 17, "", false},
                                            {144, 22, "", false},
                                            {145, 26, "", false},
                                            {256, 23, "", false},
                                            {518, 25, "", false}};
  static const char* const defaults[kCableStates] = {
      "Új berendezés..."_cp, "Meglévő berendezés..."_cp, "Felhasznált berendezés..."_cp,
      "Bontandó berendezés..."_cp, "Cserélendő berendezés..."_cp};
  if (state < 0 || state >= kCableStates) state = 0;
  LoadedText& t = texts[state];
  if (!t.loaded) {
    // The state texts are the electrical library's, not the graphic base's.
    t.loaded = true;
    BoundedStrCopy(t.text, defaults[state], sizeof t.text);
    char buffer[32] = "";
    ElSysString(t.id, buffer, t.size);
    if (buffer[0]) BoundedStrCopy(t.text, buffer, sizeof t.text);
  }
  return t.text;
}

std::string CableSignLetter(int32_t sign, int32_t signFixed) {
  if (sign < 1) return "-";
  char text[8] = "";
  NumberToLetterCode(sign - 1, signFixed > 0 ? 1 : 0, text, sizeof text);
  return text;
}

void CableNumberIntoDesignation(CableRecord& record, int32_t displayNumber) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%4i", displayNumber);
  for (int i = 0; i < 3; ++i)
    if (digits[i] == ' ') digits[i] = '0';
  // The designation field starts at record offset 131: offsets 136-138.
  std::memcpy(record.fieldText + 5, digits + 1, 3);
}

bool CableCoreNamesShown() { return (raster::CableMarkLabelWord() & kCoreNamesShown) != 0; }

void CableCoreRowTexts(const CableRecord& record, int32_t core, bool withNames, int32_t pageOffset,
                       char texts[4][64]) {
  for (int c = 0; c < 4; ++c) texts[c][0] = 0;
  if (core < 0 || core >= record.coreCount) return;
  const CableCore& c = record.core[core];
  int column = 0;
  std::snprintf(texts[column++], 64, "%i.", core + 1);
  if (withNames) BoundedStrCopy(texts[column++], Text(c.designation, sizeof c.designation).c_str(), 64);
  std::string status;
  if (c.inUse) status = c.confirmed >= 1 ? "P" : "f";
  if (core >= record.coreCount - record.spareCores) status += std::string("-") + SpareLabel();
  BoundedStrCopy(texts[column++], status.c_str(), 64);
  if (c.page > 0) PageGridRefFormat(c.page + pageOffset, c.column, c.row, texts[column]);
}

void CableCoreListFill(HWND list, int32_t selectedRow, ListControlDesc* record) {
  if (!list || !record) return;
  const CableRecord& r = Cables().record;
  const bool withNames = record->columnCount >= 4;
  ListCtrlRowsReset(list, record, 0, -1);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  for (int32_t core = 0; core < r.coreCount; ++core) {
    char texts[4][64];
    CableCoreRowTexts(r, core, withNames, CableWork().pageOffset, texts);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = core;
    item.lParam = core;
    item.pszText = texts[0];
    if (core == selectedRow && r.core[core].page > 0) {
      item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      record->currentRow = core;
    }
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int32_t c = 1; c < record->columnCount && c < 4; ++c) {
      LVITEMA sub{};
      sub.iSubItem = c;
      sub.pszText = texts[c];
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(core), reinterpret_cast<LPARAM>(&sub));
    }
    ++record->rowCount;
  }
  ListCtrlSelectionShow(list, record);
}

bool CableSpareStep(CableRecord& record, int32_t delta) {
  const int32_t most = record.coreCount > 0 ? record.coreCount - 1 : 0;
  if (delta > 0) {
    if (record.spareCores >= most) {
      record.spareCores = static_cast<uint8_t>(most);
      MessageBeep(0);
      return false;
    }
    ++record.spareCores;
    return true;
  }
  if (record.spareCores == 0) {
    MessageBeep(0);
    return false;
  }
  --record.spareCores;
  return true;
}

void CableSparesAfterType(CableRecord& record) {
  if (record.spareCores >= record.coreCount) record.spareCores = 2;
  if (record.spareCores >= record.coreCount) record.spareCores = 0;
}

bool CableLengthParse(const char* text, double* length) {
  char* end = nullptr;
  const double value = std::strtod(text ? text : "", &end);
  *length = std::isfinite(value) ? value : -1;
  return *length >= 0 && *length <= kCableLengthMaximum;
}

ManufacturerReference CableManufacturer(const CableRecord& record) {
  static_assert(sizeof(ManufacturerReference) == 33);
  ManufacturerReference manufacturer{};
  std::memcpy(&manufacturer, reinterpret_cast<const uint8_t*>(&record) + offsetof(CableRecord, catalogueManufacturer),
              sizeof manufacturer);
  return manufacturer;
}

void CableManufacturerSet(CableRecord& record, const ManufacturerReference& manufacturer) {
  std::memcpy(reinterpret_cast<uint8_t*>(&record) + offsetof(CableRecord, catalogueManufacturer), &manufacturer,
              sizeof manufacturer);
}

static_assert(offsetof(CableOpticalRecord, FiberCode) == 0 && offsetof(CableOpticalRecord, WaveCode) == 4);
static_assert(sizeof(CableOpticalRecord) ==
              sizeof(CableRecord::optical) + sizeof(CableRecord::opticalValue) + sizeof(CableRecord::opticalValue2));

CableFibreCode CableFibreCodeOf(const uint8_t* opticalData) {
  CableFibreCode code;
  std::memcpy(&code.fiber, opticalData + offsetof(CableOpticalRecord, FiberCode), sizeof code.fiber);
  std::memcpy(&code.wave, opticalData + offsetof(CableOpticalRecord, WaveCode), sizeof code.wave);
  return code;
}

bool CableTypeIsOptical(const uint8_t* opticalData) {
  const CableFibreCode code = CableFibreCodeOf(opticalData);
  return IsThisCableOptical(code.fiber, code.wave) != 0;
}

void CableFibreTexts(const uint8_t* opticalData, char* nature, int32_t natureSize, char* size, int32_t sizeSize,
                     char* wave, int32_t waveSize) {
  const CableFibreCode code = CableFibreCodeOf(opticalData);
  GetOpticalFiberText(code.fiber, code.wave, 0, 0, nature, natureSize, size, sizeSize, wave, waveSize);
}

bool CableDataPanelFill(HWND dialog, int32_t number, void (*coreListRefill)(HWND), bool held) {
  const bool valid = number >= 1 && number <= kCableIndexRead && (held || CableRecordRead(number - 1, 2) == 2);
  for (int32_t id : {kNameCombo, kNameAdd, kNameRemove, kStateCombo, kDesignationEdit, kTypeButton, kLengthEdit,
                     kNumberMarkBox, kSpareUp, kSpareDown, kEndAButton, kEndBButton, kLengthUp, kLengthDown, kCoreList})
    EnableWindow(GetDlgItem(dialog, id), valid ? TRUE : FALSE);
  if (!valid) {
    for (int32_t id : {kEndAText, kEndBText, kNumberText, kSignText}) SetDlgItemTextA(dialog, id, "-");
    SetDlgItemTextA(dialog, kNameCombo, "");
    SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, 0, 0);
    for (int32_t id : {kTypeText, kConstructionText, kDesignationEdit, kSpareText, kLengthEdit})
      SetDlgItemTextA(dialog, id, "?");
    SetDlgItemTextA(dialog, kNumberMarkBox, "*");
    // The field cable dialogs list the cores in a list box, the cable data dialog in a list view.
    HWND cores = GetDlgItem(dialog, kCoreList);
    char kind[32] = "";
    if (cores) GetClassNameA(cores, kind, sizeof kind);
    SendMessageA(cores, lstrcmpiA(kind, "ListBox") == 0 ? LB_RESETCONTENT : LVM_DELETEALLITEMS, 0, 0);
    for (int32_t id : {kSignFixedBox, kListMarkBox, kEndAButton, kEndBButton}) CheckDlgButton(dialog, id, BST_UNCHECKED);
    return false;
  }
  const CableRecord& r = Cables().record;
  const CableIndexEntry& entry = Cables().index[number - 1];
  CableWork().number = number;
  CableEndsPanelFill(dialog);
  SetDlgItemTextA(dialog, kNumberText, std::to_string(CableWork().displayBase + number).c_str());
  SetDlgItemTextA(dialog, kSignText, CableSignLetter(entry.marks.sign, entry.marks.signFixed).c_str());
  SetDlgItemTextA(dialog, kNameCombo, Text(r.name, sizeof r.name).c_str());
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, r.zero78 < kCableStates ? r.zero78 : 0, 0);
  TypeTextsShow(dialog);
  SetDlgItemTextA(dialog, kDesignationEdit, Text(r.fieldText, sizeof r.fieldText).c_str());
  SpareShow(dialog);
  NumberMarkShow(dialog);
  LengthShow(dialog, r.length);
  CheckDlgButton(dialog, kListMarkBox, entry.marks.listMark ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSignFixedBox, entry.marks.signFixed > 0 ? BST_CHECKED : BST_UNCHECKED);
  if (coreListRefill) coreListRefill(dialog);
  return true;
}

int32_t CableDataDialog(HWND owner) {
  CableWorkingSet& work = CableWork();
  auto saved = std::make_unique<CableRecord>(Cables().record);
  work.changeBits &= ~kCableTypeChosen;
  const uint8_t cores = Cables().record.coreCount;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "KabelAdatBox", owner, CableDataDlgProc, 0);
  if (result <= 0) {
    Cables().record = *saved;
    return 0;
  }
  if (work.number > 0 && work.recordChanged && Cables().index[work.number - 1].offset > 0) {
    // A record with more cores no longer fits its place: it goes to the end of the file.
    if (Cables().record.coreCount > cores) Cables().index[work.number - 1].offset = 0;
    CableRecordWrite(work.number - 1, 2);
  }
  if (work.number > 0 && (work.changeBits & kCableTypeChosen)) work.changeBits |= kCableTypeChanged;
  return static_cast<int32_t>(result);
}

INT_PTR CALLBACK CableDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& state = Dialog();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&state.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, wParam) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      switch (static_cast<int32_t>(wParam)) {
        case kCoreList: ListCtrlRowDraw(item, state.list, state.record, 1); return TRUE;
        case kSpareUp:
        case kLengthUp: CheckIncrementButton(item, 1, dialog); return TRUE;
        case kSpareDown:
        case kLengthDown: CheckIncrementButton(item, 2, dialog); return TRUE;
      }
      return FALSE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreColumns) return FALSE;
      if (state.record) ListCtrlColumnWidthsSet(state.list, state.defaults, state.record->columnCount);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      if (state.record) ListCtrlColumnWidthsSave(&state.list, state.record, kUserListIni);
      return FALSE;
  }
  return FALSE;
}

const char* CableSpareText() { return SpareLabel(); }

int32_t CableFieldFileNumber(int32_t cableField) { return cableField > 0 ? cableField : FieldUnit().currentField; }

int32_t CableFieldFileLoad(int32_t cableField, bool reload) {
  const int32_t file = CableFieldFileNumber(cableField);
  // The cable files of every cable field lie in the folder of the field whose pages
  // draw the cables.
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(2, FieldUnit().currentField, folder);
  std::string path = folder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  CableStore& cables = Cables();
  if (!reload && cables.currentFile == file && cables.folder == path) return 2;
  CableFieldFolderSet(FieldUnit().currentField);
  const std::string name = CableFileNameMake(file);
  const bool existed = GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
  long size = 0;
  if (existed) {
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      size = static_cast<long>(GetFileSize(handle, nullptr));
      CloseHandle(handle);
    }
  }
  const int read = CableFileRead(file);
  const long entries = cables.oldKind ? kCableIndexOldEntries : kCableIndexRead;
  if (!existed || (read == 2 && size >= kCableHeaderBytes + entries * static_cast<long>(sizeof(CableIndexEntry))))
    return 2;
  // A damaged file is not taken as an empty one: nothing may be written over it.
  std::memset(cables.index, 0, sizeof cables.index);
  cables.currentFile = 0;
  const size_t slash = name.find_last_of('\\');
  ModuleMessageBox(ModuleMainWindow(), kDamagedFile, name.substr(slash == std::string::npos ? 0 : slash + 1).c_str(),
                   MB_ICONHAND, 0);
  return 0;
}

}  // namespace circuit
