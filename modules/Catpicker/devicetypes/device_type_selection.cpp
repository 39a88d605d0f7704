// The device type selection: the tree dialog over the device catalogue, its filters by
// symbol, plan sign and type-change criteria, the picks down the tree and the entry
// that runs it.
#include "devicetypes/device_type_selection.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/name_lists.h"
#include "layoutpicture/layout_picture.h"
#include "dialogs/list_rows.h"
#include "dialogs/nominal_data.h"
#include "packed_field.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "dialogs/symbol_preview.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kSymbolFilterKey[] = "SymbolFilter";
constexpr char kSignFilterKey[] = "SignFilter";
constexpr int kMainGroupList = 1602, kMainGroupName = 1601, kGroupList = 1612, kGroupName = 1611,
              kDeviceList = 1622, kDeviceName = 1621, kTypeList = 1633, kTypeName = 1632, kAttributeNames = 1628,
              kPlanSignCode = 1631, kExtendedNamesButton = 1819, kPreview = 1670, kNominalList = 1652,
              kValues = 1653, kExtendedDataButton = 1237, kMaterialNumber = 1221, kMaterialCaption = 1314,
              kLayoutView = 1104, kTerminal = 1108, kBox = 1663, kSymbolFilterOn = 1680, kSymbolFilterOff = 1681,
              kSymbolShown = 32109, kSignFilterOn = 1672, kSignFilterOff = 1671, kSignShown = 32108,
              kSymbolGroup = 32233, kSignGroup = 32333, kHelp = 2082, kFirstPaint = 4001, kVersionTimer = 4002,
              kColumnsReset = 1006;
constexpr int kListItemHeight = 13;
constexpr int kSignTooMany = 815;
constexpr int32_t kSignSelectionText = 123;
constexpr int32_t kNominalWidths[3] = {139, 139, 138};

ListControlDesc g_columns = {"NominalList", 0, 3, 0, -1, 20691, kNominalList, {0, 0, 0}, {139, 139, 138}, {}};
HWND g_list = nullptr;
ToolTipList g_tips;
bool g_versionsChecked = false;

void TextSet(char* to, size_t size, const char* text) {
  std::memset(to, 0, size);
  if (text) std::memcpy(to, text, strnlen(text, size - 1));
}

int32_t Unit() { return Selection().run.unit; }
bool SourceFixed() { return (Selection().run.flags & kFlagSourceFixed) != 0; }

// The sign filter lists the devices of the caller's plan sign in place of the tree; a
// selection started from the caller's device keeps the tree.
bool SignFilterActive() {
  const DeviceTypeRun& d = DeviceTypes();
  return d.filters.signFilter && d.filters.sign[0] && !SourceFixed() && !Selection().run.startFromMarked;
}

void NominalValuesSplit(const char* text, DeviceSelectionState* state) {
  for (char* value : state->values) TextSet(value, kNominalValueSize, PickerTexts().none);
  char line[64] = {};
  std::memcpy(line, text, strnlen(text, 63));
  TabTextSplit3(line, state->values[0], state->values[1], state->values[2]);
}

void MaterialNumberRead() {
  DeviceTypeRun& d = DeviceTypes();
  std::strcpy(d.view.materialNumber, "?");
  char number[16] = {};
  int read = 0;
  if (d.state.nominal > 0 && DataBaseSegmensRead(Unit(), 4, d.state.nominal, 1, number, 15, &read) >= 0 && read > 0 &&
      number[0])
    TextSet(d.view.materialNumber, sizeof d.view.materialNumber, number);
}

// The chosen nominal row's extended values and material number.
void NominalRowRead() {
  DeviceTypeRun& d = DeviceTypes();
  materialsedit::DeviceDataListRead(Unit(), d.state.nominal, d.extendedValues);
  MaterialNumberRead();
}

void NoNominal() {
  DeviceTypeRun& d = DeviceTypes();
  d.view.nominalCount = 0;
  d.state.nominal = -1;
  for (char* value : d.state.values) TextSet(value, kNominalValueSize, PickerTexts().none);
}

// The chosen type's terminal word and nominal rows, the first row taken when the state
// names none.
void TypeRead() {
  DeviceTypeRun& d = DeviceTypes();
  DeviceSelectionState& s = d.state;
  d.terminal = 0;
  d.view.typeLifeCycle = 0;
  StructureDrawingLoad(Unit(), s.type);
  if (s.type < 1 || s.type > 8192) {
    s.type = -1;
    TextSet(s.typeName, kDeviceNameSize, PickerTexts().unnamed);
    NoNominal();
    NominalRowRead();
    return;
  }
  d.terminal = RecordWordRead(Unit(), s.type);
  uint8_t record[kLifeCycleRecordSize];
  LifeCycleRecordRead(Unit(), 3, s.type, 11, record);
  d.view.typeLifeCycle = LifeCycleBits(record);
  d.view.nominalCount = NominalListRead(Unit(), s.type, &d.view.nominals);
  if (d.view.nominalCount == 0) {
    NoNominal();
  } else {
    const NominalListEntry* row = nullptr;
    for (int32_t i = 0; i < d.view.nominalCount && !row; ++i)
      if (d.view.nominals.entries[i].element == s.nominal) row = &d.view.nominals.entries[i];
    if (!row && s.nominal < 1) row = &d.view.nominals.entries[0];
    if (row) {
      s.nominal = row->element;
      NominalValuesSplit(row->text, &s);
    }
  }
  NominalRowRead();
}

// Takes the types that fail the filter out of the list.
void TypeFilterApply() {
  DeviceTypeRun& d = DeviceTypes();
  if (!d.filters.symbolFilter) return;
  TypeList& list = d.view.types;
  int32_t kept = 0;
  for (int32_t i = 0; i < d.view.typeCount; ++i) {
    const TypeListEntry entry = list.entries[i];
    bool fits = entry.element < 1;
    if (!fits) {
      DeviceTypeList248Read(Unit(), entry.element);
      const DeviceTypeSymbolList& symbols = CatalogueRecords().symbols;
      std::vector<int16_t> numbers;
      for (int16_t s = 0; s < symbols.count; ++s) numbers.push_back(symbols.entry[s].value);
      DeviceTypeListRead(Unit(), entry.element);
      int16_t points = 0;
      std::memcpy(&points, DeviceTypeTerminalList(), sizeof points);
      fits = TypeFitsFilter(d.filters, TypeMakeup{numbers.data(), static_cast<int32_t>(numbers.size()), points});
    }
    if (fits) list.entries[kept++] = entry;
  }
  d.view.typeCount = kept;
}

template <typename List>
const auto* EntryOf(const List& list, int32_t count, int32_t element) {
  for (int32_t i = 0; i < count; ++i)
    if (list.entries[i].element == element) return &list.entries[i];
  return static_cast<decltype(&list.entries[0])>(nullptr);
}

// A level's default pick: the first entry when the state names none, or when the
// state's entry is not in a list that must hold it.
// The number may be a field of a packed record: it is copied by its bytes.
template <typename List>
void DefaultPick(const List& list, int32_t count, bool mustBeListed, int16_t* number, char* name) {
  if (PackedLoad(number) >= 1 && (!mustBeListed || EntryOf(list, count, PackedLoad(number)))) return;
  if (count > 0) {
    PackedStore(number, list.entries[0].element);
    TextSet(name, kDeviceNameSize, list.entries[0].name);
  } else if (mustBeListed) {
    PackedStore(number, -1);
    TextSet(name, kDeviceNameSize, PickerTexts().none);
  }
}

// From the device down: its characteristics, its filtered types and the chosen type.
void DeviceRead() {
  DeviceTypeRun& d = DeviceTypes();
  DeviceSelectionState& s = d.state;
  DeviceCatalogueView& v = d.view;
  DefinedAttributesRead(Unit(), s.device, &v);
  PlanSignCodeRead(Unit(), s.device, v.planSignCode);
  v.typeCount = 0;
  if (s.device >= 1 && s.device <= 2048) {
    v.typeCount = TypeListRead(Unit(), s.device, &v.types);
    TypeFilterApply();
    if (d.filters.symbolFilter && !EntryOf(v.types, v.typeCount, s.type)) {
      s.type = -1;
      s.nominal = -1;
    }
    DefaultPick(v.types, v.typeCount, false, &s.type, s.typeName);
    if (d.filters.symbolFilter && v.typeCount == 0) s.type = -1;
  } else {
    s.type = -1;
  }
  TypeRead();
}

void SignDevicesFill() {
  DeviceTypeRun& d = DeviceTypes();
  DeviceSelectionState& s = d.state;
  int32_t listed = 0;
  d.signMatches = SignDevicesRead(Unit(), d.filters.sign, &d.view.devices, &listed);
  d.view.deviceCount = listed;
  DefaultPick(d.view.devices, listed, true, &s.device, s.deviceName);
}

void ListText(HWND box, const char* text) { SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }

template <typename List>
void ListFill(HWND dialog, int id, const List& list, int32_t count, const char* selectedName, int32_t selected) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  LRESULT current = -1;
  for (int32_t i = 0; i < count; ++i) {
    char name[kDeviceNameSize + 1] = {};
    std::memcpy(name, list.entries[i].name, kDeviceNameSize);
    const LRESULT at = SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageA(box, LB_SETITEMDATA, static_cast<WPARAM>(at), i);
    const bool chosen = selectedName ? std::strncmp(name, selectedName, kDeviceNameSize) == 0
                                     : list.entries[i].element == selected;
    if (chosen && current < 0) current = at;
  }
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

void NominalColumnsShow() {
  const DeviceCatalogueView& v = DeviceTypes().view;
  for (int c = 0; c < 3; ++c) {
    char title[kNominalValueSize + 1] = {};
    const bool defined = v.attributeNames[c][0] && std::strcmp(v.attributeNames[c], "?") != 0;
    std::snprintf(title, sizeof title, "%s", defined ? v.attributeNames[c] : "-");
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    ListView_SetColumn(g_list, c, &column);
  }
}

void NominalListShow() {
  const DeviceTypeRun& d = DeviceTypes();
  const DeviceCatalogueView& v = d.view;
  NominalColumnsShow();
  int32_t selected = -1;
  for (int32_t i = 0; i < v.nominalCount && selected < 0; ++i)
    if (v.nominals.entries[i].element == d.state.nominal) selected = i;
  ListCtrlRowsReset(g_list, &g_columns, v.nominalCount, selected);
  for (int32_t row = 0; row < v.nominalCount; ++row) {
    DeviceSelectionState values{};
    NominalValuesSplit(v.nominals.entries[row].text, &values);
    if (v.definedAttributes == 0) ListView_SetItemText(g_list, row, 0, PickerTexts().none);
    for (int c = 0; c < v.definedAttributes; ++c) ListView_SetItemText(g_list, row, c, values.values[c]);
  }
  ListCtrlSelectionShow(g_list, &g_columns);
}

void ValuesShow(HWND dialog) {
  const DeviceTypeRun& d = DeviceTypes();
  const int32_t defined = d.view.definedAttributes;
  for (int i = 0; i < 3; ++i) {
    const char* text = i < defined ? d.state.values[i] : "";
    if (i == 0 && defined == 0) text = PickerTexts().none;
    SetDlgItemTextA(dialog, kValues + i, text);
  }
  SetDlgItemTextA(dialog, kMaterialNumber, d.view.materialNumber);
}

bool AnyText(const char* slots, int32_t slotSize) {
  for (int32_t i = 0; i < kExtendedNames; ++i)
    if (slots[i * slotSize]) return true;
  return false;
}

void ButtonsShow(HWND dialog) {
  const DeviceTypeRun& d = DeviceTypes();
  const bool rows = d.view.nominalCount > 0 && d.state.nominal > 0;
  const bool types = d.state.type >= 1;
  EnableWindow(GetDlgItem(dialog, kIdCost), rows);
  EnableWindow(GetDlgItem(dialog, kMaterialNumber), rows);
  EnableWindow(GetDlgItem(dialog, kMaterialCaption), rows);
  EnableWindow(GetDlgItem(dialog, kExtendedDataButton), rows && AnyText(&d.extendedValues[0][0], kExtendedValueSlot));
  EnableWindow(GetDlgItem(dialog, kExtendedNamesButton),
               d.view.deviceCount > 0 && d.state.device >= 1 && AnyText(&d.view.extendedNames[0][0], kExtendedNameSize));
  EnableWindow(GetDlgItem(dialog, kBox), types);
  EnableWindow(GetDlgItem(dialog, kLayoutView), types);
  CheckDlgButton(dialog, kTerminal, d.terminal ? BST_CHECKED : BST_UNCHECKED);
}

void TreeShow(HWND dialog) {
  const DeviceTypeRun& d = DeviceTypes();
  const DeviceCatalogueView& v = d.view;
  const DeviceSelectionState& s = d.state;
  const bool signs = SignFilterActive();
  EnableWindow(GetDlgItem(dialog, kMainGroupList), !signs);
  EnableWindow(GetDlgItem(dialog, kGroupList), !signs);
  if (signs) {
    char text[128] = {};
    Shell().elString(kSignSelectionText, text, sizeof text);
    const std::string shown = std::string(" - - - ") + text;
    for (int id : {kMainGroupList, kGroupList}) {
      SendDlgItemMessageA(dialog, id, LB_RESETCONTENT, 0, 0);
      ListText(GetDlgItem(dialog, id), shown.c_str());
    }
    SetDlgItemTextA(dialog, kMainGroupName, " - - - ");
    SetDlgItemTextA(dialog, kGroupName, " - - - ");
  } else {
    ListFill(dialog, kMainGroupList, v.mainGroups, v.mainGroupCount, s.mainGroupName, 0);
    ListFill(dialog, kGroupList, v.groups, v.groupCount, s.groupName, 0);
    SetDlgItemTextA(dialog, kMainGroupName, s.mainGroupName);
    SetDlgItemTextA(dialog, kGroupName, s.groupName);
  }
  ListFill(dialog, kDeviceList, v.devices, v.deviceCount, s.deviceName, 0);
  ListFill(dialog, kTypeList, v.types, v.typeCount, nullptr, s.type);
  // An empty type list still shows its one row saying so.
  if (v.typeCount == 0) ListText(GetDlgItem(dialog, kTypeList), "");
  SetDlgItemTextA(dialog, kDeviceName, s.deviceName);
  SetDlgItemTextA(dialog, kTypeName, s.typeName);
  for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kAttributeNames + i, v.attributeNames[i]);
  SetDlgItemTextA(dialog, kPlanSignCode, v.planSignCode);
  NominalListShow();
  ValuesShow(dialog);
  ButtonsShow(dialog);
  TitleVersionShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void TreeFill(HWND dialog) {
  DeviceTypeRun& d = DeviceTypes();
  DeviceTreeRead();
  // More devices of the sign than the list holds: said once per fill.
  if (SignFilterActive() && d.signMatches > kDeviceListMost) {
    char format[160] = {};
    if (!PickerResources().instance || LoadStringA(PickerResources().instance, kSignTooMany, format, sizeof format) <= 0)
      std::snprintf(format, sizeof format, "%s",
                    cp1250::FromUtf8("Az adatbázisban túl sok ' %s ' tervjelű készülék van!").c_str());
    std::string text(sizeof format + 8, '\0');
    std::snprintf(text.data(), text.size(), format, d.filters.sign);
    Shell().question(dialog, nullptr, 0, text.c_str(), 48, 0);
  }
  TreeShow(dialog);
}

void StateClear() { DeviceStateReset(&DeviceTypes().state); }

void StateLoad(const char* file) {
  if (file && file[0]) LoadDataState(file, &DeviceTypes().state, sizeof DeviceTypes().state);
  SourceDatabaseStateLoad();
}

void PresetTake() { DeviceTypes().state = DeviceTypes().caller; }

// The lists of another source, whose catalogue's qualified symbol versions are checked
// again.
void SourceFill(HWND dialog) {
  TreeFill(dialog);
  CheckQualifiedPlanVersions(dialog, 0, 1, 2, Unit(), nullptr);
}

const CommonDialog& Common() {
  static const CommonDialog common{&DeviceTypeFamilySource(), &g_tips, true};
  return common;
}

// Owner-drawn rows of the type list.
void TypeRowDraw(const DRAWITEMSTRUCT* item) {
  const DeviceCatalogueView& v = DeviceTypes().view;
  RECT rect = item->rcItem;
  const int index = static_cast<int>(item->itemID);
  char text[96] = {};
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (index < 0 || index >= v.typeCount) {
    back = RGB(0xC0, 0xC0, 0xC0);
    fore = RGB(0xFF, 0, 0);
    std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Nincsenek típusok!!!").c_str());
  } else {
    const TypeListEntry& entry = v.types.entries[index];
    std::memcpy(text, entry.name, kDeviceNameSize);
    if (item->itemState & ODS_SELECTED) {
      back = RGB(0x00, 0x78, 0xD7);
      fore = RGB(0xFF, 0xFF, 0xFF);
    } else if ((entry.lifeCycle & 7) != 0) {
      back = RGB(0xFF, 0xD4, 0xA8);
    }
  }
  RowPaint(item->hDC, rect, back, fore);
  rect.left += 2;
  DrawTextA(item->hDC, text, -1, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

void NominalRowDraw(const DRAWITEMSTRUCT* item) {
  const DeviceTypeRun& d = DeviceTypes();
  const int32_t row = static_cast<int32_t>(item->itemID);
  const bool listed = item->itemData != LIST_MODULE_PLACEHOLDER_ROW && row >= 0 && row < d.view.nominalCount;
  const bool lifeCycle = listed && ((d.view.nominals.entries[row].lifeCycle & 7) != 0 || (d.view.typeLifeCycle & 7) != 0);
  COLORREF back, fore;
  RowColours(listed ? item->itemState : 0, lifeCycle, &back, &fore);
  ListRowDraw(item, back, fore);
}

namespace {

int32_t SelectedEntry(HWND dialog, int id, int32_t count) {
  const LRESULT at = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
  if (at == LB_ERR) return -1;
  const LRESULT index = SendDlgItemMessageA(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  return index >= 0 && index < count ? static_cast<int32_t>(index) : -1;
}

// The number may be a field of a packed record: it is copied by its bytes.
template <typename List>
void LevelSet(const List& list, int32_t count, int32_t index, int16_t* number, char* name, const char* none) {
  if (index < 0 || index >= count) {
    PackedStore(number, -1);
    TextSet(name, kDeviceNameSize, none);
    return;
  }
  PackedStore(number, list.entries[index].element);
  TextSet(name, kDeviceNameSize, list.entries[index].name);
}

// A pick in one of the four lists: that level, and every lower level from its first entry.
void Choose(HWND dialog, int id) {
  DeviceTypeRun& d = DeviceTypes();
  DeviceSelectionState& s = d.state;
  DeviceCatalogueView& v = d.view;
  const Texts& t = PickerTexts();
  const int32_t count = id == kMainGroupList ? v.mainGroupCount
                        : id == kGroupList   ? v.groupCount
                        : id == kDeviceList  ? v.deviceCount
                                             : v.typeCount;
  if (SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0) == LB_ERR) {
    MessageBeep(0);
    return;
  }
  if ((id == kMainGroupList || id == kGroupList) && SignFilterActive()) return;
  const int32_t index = SelectedEntry(dialog, id, count);
  if (id == kTypeList) {
    LevelSet(v.types, v.typeCount, index, &s.type, s.typeName, t.unnamed);
    s.nominal = -1;
    TypeRead();
    d.typeLife = v.typeLifeCycle;
    d.nominalLife = 0;
  } else {
    if (id == kMainGroupList) {
      LevelSet(v.mainGroups, v.mainGroupCount, index, &s.mainGroup, s.mainGroupName, t.none);
      s.group = -1;
      v.groupCount = s.mainGroup >= 1 && s.mainGroup <= 128 ? NameListRead(Unit(), 0, s.mainGroup, &v.groups) : 0;
      DefaultPick(v.groups, v.groupCount, true, &s.group, s.groupName);
    }
    if (id == kMainGroupList || id == kGroupList) {
      if (id == kGroupList) LevelSet(v.groups, v.groupCount, index, &s.group, s.groupName, t.none);
      s.device = -1;
      v.deviceCount = s.group >= 1 && s.group <= 512 ? NameListRead(Unit(), 1, s.group, &v.devices) : 0;
      DefaultPick(v.devices, v.deviceCount, true, &s.device, s.deviceName);
    }
    if (id == kDeviceList) LevelSet(v.devices, v.deviceCount, index, &s.device, s.deviceName, t.none);
    s.type = s.nominal = -1;
    DeviceRead();
    d.typeLife = d.nominalLife = 0;
  }
  s.changed = 1;
  TreeShow(dialog);
}

void NominalChosen(HWND dialog, int32_t row) {
  DeviceTypeRun& d = DeviceTypes();
  if (row < 0 || row >= d.view.nominalCount) {
    MessageBeep(0);
    return;
  }
  const NominalListEntry& entry = d.view.nominals.entries[row];
  d.state.nominal = entry.element > 0 ? entry.element : -1;
  NominalValuesSplit(entry.text, &d.state);
  d.nominalLife = entry.lifeCycle & 7;
  d.state.changed = 1;
  NominalRowRead();
  ValuesShow(dialog);
  ButtonsShow(dialog);
}

void FilterRadiosShow(HWND dialog) {
  const DeviceTypeRun& d = DeviceTypes();
  const DeviceTypeFilters& f = d.filters;
  const bool symbolOffered = f.symbol >= 0 || f.typeChange;
  CheckRadioButton(dialog, kSymbolFilterOn, kSymbolFilterOff, f.symbolFilter ? kSymbolFilterOn : kSymbolFilterOff);
  EnableWindow(GetDlgItem(dialog, kSymbolFilterOn), symbolOffered && !SourceFixed());
  char text[32] = "-";
  if (f.typeChange)
    std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Típuscsere").c_str());
  else if (f.symbol >= 0)
    std::snprintf(text, sizeof text, "%i", static_cast<int>(f.symbol));
  SetDlgItemTextA(dialog, kSymbolShown, text);
  CheckRadioButton(dialog, kSignFilterOff, kSignFilterOn, SignFilterActive() ? kSignFilterOn : kSignFilterOff);
  EnableWindow(GetDlgItem(dialog, kSignFilterOn), f.sign[0] && !SourceFixed() && !Selection().run.startFromMarked);
  SetDlgItemTextA(dialog, kSignShown, f.sign[0] ? f.sign : "-");
  if (f.namesOnly)
    for (int id : {kSymbolGroup, kSymbolFilterOn, kSymbolFilterOff, kSymbolShown, kSignGroup, kSignFilterOn,
                   kSignFilterOff, kSignShown})
      ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

void FilterRadio(HWND dialog, int id) {
  if (SourceFixed()) return;
  DeviceTypeRun& d = DeviceTypes();
  DeviceTypeFilters& f = d.filters;
  if (id == kSymbolFilterOn || id == kSymbolFilterOff) {
    const bool on = id == kSymbolFilterOn && (f.symbol >= 0 || f.typeChange);
    if (on == f.symbolFilter) return;
    f.symbolFilter = on;
    d.state.type = d.state.nominal = -1;
    DeviceRead();
    d.typeLife = d.nominalLife = 0;
  } else {
    const bool on = id == kSignFilterOn && f.sign[0] && !Selection().run.startFromMarked;
    if (on == f.signFilter) return;
    f.signFilter = on;
    DeviceTreeRead();
  }
  FilterRadiosShow(dialog);
  TreeShow(dialog);
}

void Confirm(HWND dialog) {
  DeviceTypeRun& d = DeviceTypes();
  if (Selection().ell) Selection().ell->KeepRunning = 0;
  const int32_t answer = ObsoleteItemQuestion(dialog, kKindDevices, d.typeLife, d.nominalLife);
  if (answer == IDNO) return;
  EndDialog(dialog, answer == IDCANCEL ? 0 : 1);
}

void DialogInit(HWND dialog) {
  if (Selection().run.startFromMarked) PresetTake();
  SetNewHwnd(dialog);
  CommonDialogInit(dialog, Common());
  g_list = ListCtrlColumnsCreate(dialog, PickerResources().instance, &g_columns, kUserListIni);
  SetDlgSysMenu(dialog);
  g_versionsChecked = false;
  FilterRadiosShow(dialog);
  TreeFill(dialog);
}

void DialogEnd(HWND dialog, INT_PTR result) {
  if (g_list) ListCtrlColumnWidthsSave(&g_list, &g_columns, kUserListIni);
  EndDialog(dialog, result);
}

INT_PTR CALLBACK KeszulekSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      item->itemHeight = kListItemHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kTypeList)) {
        TypeRowDraw(item);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kNominalList)) {
        NominalRowDraw(item);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kPreview)) {
        StructurePreviewPaint(dialog, kPreview);
        return TRUE;
      }
      // The hidden one-pixel button: its first paint means the dialog is on screen.
      if (item->CtlID == static_cast<UINT>(kFirstPaint) && !g_versionsChecked) {
        g_versionsChecked = true;
        SetTimer(dialog, kVersionTimer, 10, nullptr);
      }
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != kVersionTimer) return FALSE;
      KillTimer(dialog, kVersionTimer);
      ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
      CheckQualifiedPlanVersions(dialog, 0, 1, 2, Unit(), nullptr);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset) return FALSE;
      ListCtrlColumnWidthsSet(g_list, kNominalWidths, 3);
      return TRUE;
    case WM_NOTIFY:
      return NominalListNotify(dialog, lParam) ? TRUE : FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kMainGroupList || id == kGroupList || id == kDeviceList || id == kTypeList) {
        if (code == LBN_SELCHANGE) Choose(dialog, id);
        if (code == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (DeviceDetailButton(dialog, id)) return TRUE;
      switch (id) {
        case kSymbolFilterOn:
        case kSymbolFilterOff:
        case kSignFilterOn:
        case kSignFilterOff:
          if (code == BN_CLICKED) FilterRadio(dialog, id);
          return TRUE;
        case IDOK:
          Confirm(dialog);
          return TRUE;
        case IDCANCEL:
          if (Selection().ell) Selection().ell->KeepRunning = 0;
          DialogEnd(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      NominalListSave();
      return FALSE;
  }
  return FALSE;
}

INT_PTR TreeDialog(HWND owner) {
  Run& r = Selection().run;
  DeviceTypeRun& d = DeviceTypes();
  if (CatalogueSourceOpen(owner, r.callerFlags, kKindDevices, kDeviceCatalogueType, kDeviceBase,
                          kDeviceIdentification) != 0)
    return 0;
  DeviceStateReset(&d.state);
  StateLoad(r.stateFile);
  d.caller = d.state;
  if (r.presetItem >= 1 && !SourceFixed()) {
    DeviceSelectionState caller = d.state;
    if (DevicePathFromType(r.unit, r.presetItem, d.callerNominal, &caller)) {
      d.caller = caller;
      r.startFromMarked = true;
    } else {
      r.startFromMarked = false;
    }
  }
  const HWND previousOwner = GetDatabaseHwnd();
  INT_PTR result = DialogBoxParamA(PickerResources().instance, "KeszulekSelectBox", owner, KeszulekSelectDlgProc, 0);
  SetNewHwnd(previousOwner);
  if (d.state.type < 1) result = 0;
  const QualifiedKindState* state = KindState(kKindDevices);
  const bool manufacturer = state && state->Qualified == 1 && r.state == kStateManufacturer;
  if (result > 0 && !d.filters.namesOnly) {
    if (r.stateFile[0]) SaveDataState(r.stateFile, &d.state, sizeof d.state);
  } else {
    if (!manufacturer) OwnSourceClose();
    if (result > 0 && r.stateFile[0]) SaveDataState(r.stateFile, &d.state, sizeof d.state);
  }
  if (result > 0 && SourceFixed()) {
    if (QualifiedKindState* writable = KindState(kKindDevices)) {
      writable->LiftType = r.state;
      if (r.state == kStateManufacturer) writable->LiftData = r.slot;
    }
  }
  return result > 0 ? 1 : 0;
}

DeviceTypeResult* g_result = nullptr;

void ResultCopy(void* const*) {
  const DeviceTypeRun& d = DeviceTypes();
  g_result->type = d.state.type;
  g_result->nominal = d.state.nominal;
  g_result->terminal = d.terminal;
  TextSet(g_result->typeName, kDeviceNameSize, d.state.typeName);
  for (int i = 0; i < 3; ++i) TextSet(g_result->values[i], kNominalValueSize, d.state.values[i]);
}

void CallerTake(void* const*) {
  DeviceTypeRun& d = DeviceTypes();
  // The switches of the two filters are read only when the caller offers them.
  if (d.filters.symbol >= 0) {
    d.symbolFilterRead = Shell().flagRead(nullptr, kKindDevices, kSymbolFilterKey);
    d.filters.symbolFilter = d.symbolFilterRead != 0;
  }
  if (d.filters.sign[0]) {
    d.signFilterRead = Shell().flagRead(nullptr, kKindDevices, kSignFilterKey);
    d.filters.signFilter = d.signFilterRead != 0;
  }
  // The type change looks for a replacement of the caller's symbols, in the list of
  // all types; its entry gives the user's own view back afterwards.
  if (d.filters.typeChange) {
    d.filters.symbolFilter = true;
    if (QualifiedKindState* state = KindState(kKindDevices)) state->Select = 1;
  }
}

void FlagsSave(HWND owner) {
  DeviceTypeRun& d = DeviceTypes();
  if (d.filters.symbol >= 0)
    Shell().flagSave(owner, kKindDevices, kSymbolFilterKey, &d.symbolFilterRead, d.filters.symbolFilter ? 1 : 0);
  if (d.filters.sign[0])
    Shell().flagSave(owner, kKindDevices, kSignFilterKey, &d.signFilterRead, d.filters.signFilter ? 1 : 0);
}

}  // namespace

void DeviceTypeDataRead() { TypeRead(); }

void DeviceAttributesRead() {
  DeviceTypeRun& d = DeviceTypes();
  DefinedAttributesRead(Unit(), d.state.device, &d.view);
  PlanSignCodeRead(Unit(), d.state.device, d.view.planSignCode);
}

void NominalPanelShow(HWND dialog) {
  NominalListShow();
  ValuesShow(dialog);
  ButtonsShow(dialog);
}

void DeviceConfirm(HWND dialog) { Confirm(dialog); }

void NominalListCreate(HWND dialog) { g_list = ListCtrlColumnsCreate(dialog, PickerResources().instance, &g_columns, kUserListIni); }

void NominalListSave() {
  if (g_list) ListCtrlColumnWidthsSave(&g_list, &g_columns, kUserListIni);
  g_list = nullptr;
}

void NominalColumnsReset() { ListCtrlColumnWidthsSet(g_list, kNominalWidths, 3); }

void NominalListBlank() {
  DeviceTypes().view.nominalCount = 0;
  ListCtrlRowsReset(g_list, &g_columns, 0, -1);
  for (int c = 0; c < 3; ++c) {
    char title[] = "-------------";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    ListView_SetColumn(g_list, c, &column);
  }
}

bool NominalListNotify(HWND dialog, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (static_cast<int>(header->idFrom) != kNominalList) return false;
  if (header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
      NominalChosen(dialog, change->iItem);
      if (DeviceTypes().nominalChosen) DeviceTypes().nominalChosen();
    }
  } else if (header->code == NM_CLICK) {
    if (reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem < 0) MessageBeep(0);
  } else if (header->code == NM_DBLCLK) {
    if (reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  }
  return true;
}

// The layout picture of the chosen type (and nominal element) from the source the
// dialog lists, with the layout symbol database opened for the view.
void LayoutPictureOpen(HWND dialog) {
  const DeviceTypeRun& d = DeviceTypes();
  const Run& r = Selection().run;
  layoutpicture::LayoutPictureDevice device;
  device.unit = Unit();
  device.typeElement = d.state.type;
  device.nominalElement = d.state.nominal;
  std::snprintf(device.typeText, sizeof device.typeText, "%.36s", d.state.typeName);
  for (int i = 0; i < 3; ++i) {
    std::snprintf(device.values[i], sizeof device.values[i], "%.20s", d.state.values[i]);
    std::snprintf(CatalogueRecords().attributes[i], sizeof CatalogueRecords().attributes[i], "%.20s",
                  d.view.attributeNames[i]);
  }
  layoutpicture::LayoutPictureDeviceSet(device);
  layoutpicture::LayoutPictureSourceSet(r.state == kStateManufacturer ? layoutpicture::kLayoutSourceQualified : layoutpicture::kLayoutSourceProject,
                         r.manufacturerName);
  layoutpicture::LayoutPictureBind(Selection().host, PickerResources().instance);
  int16_t code = -1;
  ElementSymbolNumberRead(Unit(), d.state.type, d.state.nominal, &code);
  layoutpicture::ShowLayoutPicture(dialog, code, "", 1);
}

bool DeviceDetailButton(HWND dialog, int id) {
  const DeviceTypeRun& d = DeviceTypes();
  switch (id) {
    case kExtendedNamesButton:
      ExtendedCharacteristicsShow(dialog, Unit(), d.state.device, d.state.type, d.state.nominal);
      return true;
    case kExtendedDataButton:
      ExtendedDataShow(dialog, Unit(), d.state.device, d.state.nominal);
      return true;
    case kBox:
      if (d.state.type < 1) {
        MessageBeep(0);
        return true;
      }
      ConnectionPointsShow(dialog, Unit(), d.state.type);
      return true;
    case kLayoutView:
      LayoutPictureOpen(dialog);
      return true;
    case kIdCost:
      CostDataShow(dialog, 4, d.state.nominal, 1);
      return true;
    case kHelp:
      HtmlHelpA(dialog, PickerResources().help, HH_DISPLAY_TOPIC, 0);
      return true;
  }
  return false;
}

void SourceDatabaseStateLoad() {
  const Run& r = Selection().run;
  const std::string prefix = r.state == kStateManufacturer
                                 ? SystemFolder(kPathsManufacturerFolder) + QUALIFIED_SYMBOL_NAME + "-"
                                 : std::string(r.folder);
  DatabaseStateLoad(prefix.c_str());
}

DeviceTypeRun& DeviceTypes() {
  static DeviceTypeRun run;
  return run;
}

bool TypeFitsFilter(const DeviceTypeFilters& f, const TypeMakeup& type, bool zeroCompared) {
  if (f.typeChange) {
    const TypeChangeCriteria& c = f.criteria;
    if (c.symbolCount > 0 || zeroCompared) {
      if (c.countMode == 0 && type.symbolCount != c.symbolCount) return false;
      if (c.countMode == 1 && type.symbolCount < c.symbolCount) return false;
      const int32_t positions = c.positions < 0 ? 0 : c.positions > kTypeChangePositions ? kTypeChangePositions
                                                                                            : c.positions;
      auto matches = [&](int32_t position, int16_t number) {
        return number == c.wanted[position] || number == c.alternative[position];
      };
      if (c.setMatch) {
        std::vector<bool> used(static_cast<size_t>(type.symbolCount > 0 ? type.symbolCount : 0), false);
        for (int32_t i = 0; i < positions; ++i) {
          if (!c.marked[i]) continue;
          bool found = false;
          for (int32_t j = 0; j < type.symbolCount && !found; ++j) {
            if (used[static_cast<size_t>(j)] || !matches(i, type.symbols[j])) continue;
            used[static_cast<size_t>(j)] = found = true;
          }
          if (!found) return false;
        }
      } else {
        for (int32_t i = 0; i < positions; ++i)
          if (i >= type.symbolCount || !matches(i, type.symbols[i])) return false;
      }
    }
    if (c.pointCount > 0 || zeroCompared) {
      if (c.countMode == 0 && type.pointCount != c.pointCount) return false;
      if (c.countMode == 1 && type.pointCount < c.pointCount) return false;
      if (type.pointCount < c.minimumPoints) return false;
    }
    return true;
  }
  if (f.symbol > 0) {
    for (int32_t i = 0; i < type.symbolCount; ++i)
      if (type.symbols[i] == f.symbol) return true;
    return false;
  }
  return type.pointCount > 0;
}

void TypeChangeCriteriaTake(const TypeChangeCriteria& given, DeviceTypeFilters* filters) {
  filters->criteria = given;
  filters->typeChange = true;
  TypeChangeCriteria& c = filters->criteria;
  const int32_t required = c.symbolCount < 0 ? 0 : c.symbolCount > kTypeChangePositions ? kTypeChangePositions
                                                                                        : c.symbolCount;
  for (int32_t i = 0; i < required; ++i)
    if (c.alternative[i] < 0) {
      std::memset(c.alternative, 0, sizeof c.alternative);
      break;
    }
}

int32_t SignDevicesRead(int32_t unit, const char* sign, NameList* list, int32_t* listed) {
  std::memset(list, 0, sizeof *list);
  *listed = 0;
  std::vector<PlanSignEntry> index;
  if (PlanSignIndexRead(unit, &index) < 0) return -1;
  char wanted[5] = {};
  std::memcpy(wanted, sign, strnlen(sign, 4));
  int32_t matches = 0;
  for (const PlanSignEntry& entry : index) {
    char stored[5] = {};
    std::memcpy(stored, entry.sign, sizeof entry.sign);
    if (std::strcmp(stored, wanted) != 0) continue;
    ++matches;
    if (*listed >= kDeviceListMost) continue;
    NameListEntry& row = list->entries[(*listed)++];
    row.element = entry.device;
    char name[64] = {};
    if (DataBaseNameRead(unit, 2, entry.device, name, kDeviceNameSize) >= 0) TextSet(row.name, kDeviceNameSize, name);
  }
  return matches;
}

void DeviceTreeRead() {
  DeviceTypeRun& d = DeviceTypes();
  DeviceSelectionState& s = d.state;
  DeviceCatalogueView& v = d.view;
  v.mainGroupCount = v.groupCount = v.deviceCount = v.typeCount = v.nominalCount = 0;
  d.typeLife = d.nominalLife = 0;
  d.signMatches = 0;
  if (SignFilterActive()) {
    SignDevicesFill();
  } else {
    v.mainGroupCount = NameListRead(Unit(), 0, 1, &v.mainGroups);
    DefaultPick(v.mainGroups, v.mainGroupCount, false, &s.mainGroup, s.mainGroupName);
    if (s.mainGroup >= 1 && s.mainGroup <= 128) {
      v.groupCount = NameListRead(Unit(), 0, s.mainGroup, &v.groups);
      DefaultPick(v.groups, v.groupCount, false, &s.group, s.groupName);
    }
    if (s.group >= 1 && s.group <= 512) {
      v.deviceCount = NameListRead(Unit(), 1, s.group, &v.devices);
      DefaultPick(v.devices, v.deviceCount, false, &s.device, s.deviceName);
    }
  }
  DeviceRead();
}

int32_t DeviceTypeSelect(HWND owner, const char* planSign, int32_t symbol, int32_t type, int32_t nominal,
                         int32_t flags, char* manufacturer, const DeviceTypeFilters& preset, DeviceTypeResult* result) {
  SelectionState& g = Selection();
  *result = DeviceTypeResult{};
  if (!g.host || !g.ell) return 0;
  DeviceTypeRun& d = DeviceTypes();
  d = DeviceTypeRun{};
  d.filters = preset;
  d.filters.symbolFilter = d.filters.signFilter = false;
  d.filters.symbol = symbol < 0 ? -1 : symbol;
  std::memset(d.filters.sign, 0, sizeof d.filters.sign);
  if (planSign) std::memcpy(d.filters.sign, planSign, strnlen(planSign, 4));
  d.callerType = type;
  d.callerNominal = nominal;

  // The previews draw through the base on their own: the host's redraw hooks stay out.
  const HostDcHook preRedraw = g.host->PreRedrawHook;
  const HostVoidHook postRedraw = g.host->PostRedrawHook;
  g.host->PreRedrawHook = nullptr;
  g.host->PostRedrawHook = nullptr;
  if (!PreviewMemoryCreate()) {
    g.host->PreRedrawHook = preRedraw;
    g.host->PostRedrawHook = postRedraw;
    ResourcesRelease();
    return 0;
  }
  PreviewSystemStart();

  g_result = result;
  static const SelectionFamily family{
      .kindCode = kDeviceKindCode,
      .kind = kKindDevices,
      .callerTake = CallerTake,
      .treeDialog = TreeDialog,
      .listDialog = DeviceTypeListDialog,
      .resultCopy = ResultCopy,
      .flagsSave = FlagsSave,
  };
  const int32_t taken = SelectionRun(owner, family, flags, manufacturer, type);
  g_result = nullptr;
  PreviewMemoryFree();
  g.host->PreRedrawHook = preRedraw;
  g.host->PostRedrawHook = postRedraw;
  return taken;
}

namespace {

int32_t DeviceTypeEntry(HWND owner, const char* planSign, int32_t symbol, int32_t* type, int32_t* nominal,
                        int32_t* terminal, int32_t flags, char* manufacturer, const DeviceTypeFilters& preset,
                        DeviceTypeResult* result) {
  const int32_t callerType = type ? *type : 0;
  const int32_t callerNominal = nominal ? *nominal : 0;
  if (type) *type = -1;
  if (nominal) *nominal = -1;
  if (terminal) *terminal = 0;
  if (!DeviceTypeSelect(owner, planSign, symbol, callerType, callerNominal, flags, manufacturer, preset, result))
    return 0;
  if (type) *type = result->type;
  if (nominal) *nominal = result->nominal;
  if (terminal) *terminal = result->terminal;
  return 1;
}

}  // namespace

int32_t DeviceTypePick(HWND owner, const char* planSign, int32_t symbol, int32_t* type, int32_t* nominal,
                       int32_t* terminal, int32_t flags, char* manufacturer) {
  DeviceTypeResult result;
  return DeviceTypeEntry(owner, planSign, symbol, type, nominal, terminal, flags, manufacturer, DeviceTypeFilters{},
                         &result);
}

int32_t DeviceTypeNamesPick(HWND owner, int32_t* type, char* typeName, int32_t* nominal, char* value1, char* value2,
                            char* value3, int32_t flags, char* manufacturer) {
  DeviceTypeFilters preset;
  preset.namesOnly = true;
  DeviceTypeResult result;
  const int32_t taken = DeviceTypeEntry(owner, nullptr, -1, type, nominal, nullptr, flags, manufacturer, preset, &result);
  char* values[3] = {value1, value2, value3};
  if (typeName) std::memset(typeName, 0, kDeviceNameSize);
  for (char* value : values)
    if (value) std::memset(value, 0, kNominalValueSize);
  if (!taken) return 0;
  if (typeName) std::memcpy(typeName, result.typeName, kDeviceNameSize);
  for (int i = 0; i < 3; ++i)
    if (values[i]) std::memcpy(values[i], result.values[i], kNominalValueSize);
  return taken;
}

int32_t DeviceTypeReplacementPick(HWND owner, int32_t flags, char* manufacturer, int32_t* type, int32_t* nominal,
                                  const TypeChangeCriteria& criteria) {
  DeviceTypeFilters preset;
  TypeChangeCriteriaTake(criteria, &preset);
  if (Selection().ell) Shell().kindStateRead(owner, kKindDevices);
  QualifiedKindState* state = KindState(kKindDevices);
  const int32_t mode = state ? state->Select : 0;
  DeviceTypeResult result;
  const int32_t taken = DeviceTypeEntry(owner, nullptr, -1, type, nominal, nullptr, flags, manufacturer, preset, &result);
  // The type change looked through the list of all types: the user's own view comes back.
  if ((state = KindState(kKindDevices))) state->Select = mode;
  return taken;
}

const FamilySource& DeviceTypeFamilySource() {
  static const FamilySource family{kKindDevices, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification,
                                   StateClear, StateLoad, SourceFill, PresetTake};
  return family;
}

}  // namespace catpicker
