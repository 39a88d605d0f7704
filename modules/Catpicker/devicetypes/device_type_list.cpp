// The list of all device types: its rows built per source, the filters, the nominal
// rows and details of a picked row, and the state handed back with the chosen
// catalogue; the list dialog over all sources runs it.
#include "devicetypes/device_type_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/all_sources_list.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/family_sources.h"
#include "cp1250.h"
#include "frame/busy_animation.h"
#include "frame/list_ctrl.h"
#include "dialogs/nominal_data.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "dialogs/symbol_preview.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int kSourceShown = 32120, kMainGroupShown = 32121, kGroupShown = 32122, kDeviceFilterEdit = 32123,
              kTypeFilterEdit = 32124, kDeviceFilterCheck = 32115, kTypeFilterCheck = 32116, kAttributeNames = 1628,
              kPlanSignCode = 1631, kExtendedNamesButton = 1819, kPreview = 1670, kValues = 1653, kLayoutView = 1104,
              kTerminal = 1108, kBox = 1663, kSymbolFilterOn = 1680, kSymbolFilterOff = 1681, kSymbolShown = 32109,
              kSignFilterOn = 1672, kSignFilterOff = 1671, kSignShown = 32108, kFirstPaint = 1025, kBuild = 1024,
              kNominalList = 1652, kBusy = 1842;
HWND g_busy = nullptr;  // the busy animation over control 1842

ListControlDesc g_columns = {"DataTypeDList", 0, 5, 0, -1, 20601, kListControl, {0, 0, 0, 0, 0},
                            {146, 156, 158, 188, 183}, {}};
constexpr int32_t kWidths[5] = {146, 156, 158, 188, 183};
ToolTipList g_tips;

// What the family keeps of each source and the run's filters.
using ListRun = FamilySources<DeviceTypeRow, DeviceSelectionState, TypeListFilters>;
using TypeListSlot = ListRun::Source;
ListRun& L() {
  static ListRun run;
  return run;
}
const DeviceTypeRow& RowAt(int32_t source, size_t row) { return L().RowAt(source, row); }

bool SignFilterActive() {
  const DeviceTypeFilters& f = DeviceTypes().filters;
  return f.signFilter && f.sign[0] && !(Selection().run.flags & kFlagSourceFixed) && !Selection().run.startFromMarked;
}

void SourceRead(int32_t source, const ListSlot& opened, const std::string& stateFile) {
  TypeListSlot& slot = L().sources[source];
  slot = TypeListSlot{};
  DeviceStateReset(&slot.fromFile);
  LoadDataState(stateFile.c_str(), &slot.fromFile, sizeof slot.fromFile);
  slot.working = slot.fromFile;
  DeviceTypeRowsBuild(opened.source.unit, DeviceTypes().filters, slot.fromFile, &slot.rows);
}

// Whose state the listed rows are compared with: only a marked source's rows may be
// the selection.
bool SourceEnter(int32_t source, bool first, bool marked) {
  DeviceTypeRun& d = DeviceTypes();
  TypeListSlot& slot = L().sources[source];
  if (!marked) return false;
  if (Selection().run.startFromMarked) {
    d.state = d.caller;
    if (first) slot.working = d.caller;
  } else {
    d.state = slot.working;
  }
  return true;
}

size_t RowCount(int32_t source) { return L().RowCount(source); }

bool RowPasses(int32_t source, size_t row) {
  return DeviceTypeRowPasses(RowAt(source, row), L().filters, DeviceTypes().filters, SignFilterActive(),
                             ListCaseExact(kKindDevices));
}

int RowCells(int32_t source, size_t index) {
  const DeviceTypeRow& row = RowAt(source, index);
  if (row.mainGroup < 1) return 2;
  if (row.group < 1) return 3;
  if (row.device < 1) return 4;
  return 5;
}

std::string RowText(int32_t source, size_t index, int cell) {
  const DeviceTypeRow& row = RowAt(source, index);
  const char* texts[5] = {"", row.mainGroupName, row.groupName, row.deviceName, row.typeName};
  return std::string(texts[cell], strnlen(texts[cell], kDeviceNameSize));
}

bool RowLifeCycle(int32_t source, size_t row) { return (RowAt(source, row).lifeCycle & 7) != 0; }

bool RowIsSelection(int32_t source, size_t index) {
  const DeviceTypeRow& row = RowAt(source, index);
  const DeviceSelectionState& s = DeviceTypes().state;
  return row.device == s.device && row.type == s.type;
}

void ControlsEnable(HWND dialog, bool on) {
  for (int id : {static_cast<int>(kIdSourceCombo), kDeviceFilterCheck, kTypeFilterCheck, kSymbolFilterOn,
                 kSymbolFilterOff, kSignFilterOn, kSignFilterOff, static_cast<int>(kIdTreeMode),
                 static_cast<int>(kIdListMode), static_cast<int>(kIdPresetLast), static_cast<int>(kIdPresetMarked)})
    EnableWindow(GetDlgItem(dialog, id), on);
  if (on) {
    SourceComboFill(dialog, kKindDevices);
    SelectionRadiosInit(dialog, kKindDevices, Selection().run.presetItem);
    const DeviceTypeFilters& f = DeviceTypes().filters;
    EnableWindow(GetDlgItem(dialog, kSymbolFilterOn), (f.symbol >= 0 || f.typeChange) &&
                                                          !(Selection().run.flags & kFlagSourceFixed));
    EnableWindow(GetDlgItem(dialog, kSignFilterOn), f.sign[0] && !Selection().run.startFromMarked);
  }
  EnableWindow(GetDlgItem(dialog, kDeviceFilterEdit), on && L().filters.deviceOn);
  EnableWindow(GetDlgItem(dialog, kTypeFilterEdit), on && L().filters.typeOn);
}

void DetailsClear(HWND dialog) {
  for (int id : {kSourceShown, kMainGroupShown, kGroupShown, kValues, kValues + 1, kValues + 2})
    SetDlgItemTextA(dialog, id, "-");
  for (int id : {static_cast<int>(IDOK), kExtendedNamesButton, kBox, kLayoutView, static_cast<int>(kIdCost),
                 static_cast<int>(kIdManufacturerSheet)})
    EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void LoadBegin(HWND dialog) {
  DeviceTypeRun& d = DeviceTypes();
  d.typeLife = d.nominalLife = 0;
  ControlsEnable(dialog, false);
  DetailsClear(dialog);
  NominalListBlank();
  const TypeListFilters& f = L().filters;
  if (!f.deviceOn) SetDlgItemTextA(dialog, kDeviceFilterEdit, PickerTexts().none);
  if (!f.typeOn) SetDlgItemTextA(dialog, kTypeFilterEdit, PickerTexts().unnamed);
  ShowWindow(GetDlgItem(dialog, kPreview), SW_HIDE);
  ListBusyShow(dialog, kBusy, &g_busy);
  DeviceStateReset(&d.state);
  StructureDrawingLoad(Selection().run.unit, -1);
}

void LoadEnd(HWND dialog) {
  BusyAnimationStop(g_busy, dialog, kBusy);
  ControlsEnable(dialog, true);
  ShowWindow(GetDlgItem(dialog, kPreview), SW_SHOW);
}

void RowTake(HWND dialog, int32_t source, size_t index) {
  DeviceTypeRun& d = DeviceTypes();
  Run& r = Selection().run;
  const ListSource& opened = ListSlotAt(source).source;
  TypeListSlot& slot = L().sources[source];
  const DeviceTypeRow& row = slot.rows[index];
  ListTextSet(r.folder, sizeof r.folder, opened.folder);
  d.typeLife = d.nominalLife = 0;
  DeviceStateReset(&d.state);
  std::memset(d.extendedValues, 0, sizeof d.extendedValues);
  std::memset(d.view.extendedNames, 0, sizeof d.view.extendedNames);
  d.view.nominalCount = 0;
  DeviceSelectionState& s = d.state;
  s.mainGroup = row.mainGroup;
  ListTextSet(s.mainGroupName, kDeviceNameSize, row.mainGroupName);
  if (row.group >= 1) {
    s.group = row.group;
    ListTextSet(s.groupName, kDeviceNameSize, row.groupName);
  }
  if (row.device >= 1) {
    s.device = row.device;
    ListTextSet(s.deviceName, kDeviceNameSize, row.deviceName);
  }
  DeviceAttributesRead();
  if (row.type >= 1) {
    s.type = row.type;
    ListTextSet(s.typeName, kDeviceNameSize, row.typeName);
    s.nominal = row.nominal;
    DeviceTypeDataRead();
    d.typeLife = row.lifeCycle & 7;
    d.nominalLife = 0;
  } else {
    d.terminal = 0;
    StructureDrawingLoad(opened.unit, -1);
  }
  const TypeListFilters& f = L().filters;
  for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kAttributeNames + i, d.view.attributeNames[i]);
  SetDlgItemTextA(dialog, kPlanSignCode, d.view.planSignCode);
  SetDlgItemTextA(dialog, kSourceShown, opened.label);
  SetDlgItemTextA(dialog, kMainGroupShown, s.mainGroupName);
  SetDlgItemTextA(dialog, kGroupShown, row.group >= 1 ? s.groupName : "-");
  if (!f.deviceOn) SetDlgItemTextA(dialog, kDeviceFilterEdit, row.device >= 1 ? s.deviceName : "");
  if (!f.typeOn) SetDlgItemTextA(dialog, kTypeFilterEdit, row.type >= 1 ? s.typeName : "");
  TitleVersionShow(dialog);
  NominalPanelShow(dialog);
  bool extended = false;
  for (const auto& name : d.view.extendedNames) extended = extended || name[0];
  EnableWindow(GetDlgItem(dialog, kExtendedNamesButton), row.device >= 1 && extended);
  for (int id : {kBox, kLayoutView, static_cast<int>(IDOK)}) EnableWindow(GetDlgItem(dialog, id), row.type >= 1);
  CheckDlgButton(dialog, kTerminal, row.type >= 1 && d.terminal ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), opened.state == kStateManufacturer);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  s.changed = 1;
  slot.working = s;
}

// A nominal row taken in the list's source is kept with it.
void NominalKept() {
  const DeviceTypeRun& d = DeviceTypes();
  if (ListChosenSource() < 0 || d.state.nominal < 1) return;
  L().sources[ListChosenSource()].working = d.state;
}

void FilterShow(HWND dialog) {
  const TypeListFilters& f = L().filters;
  CheckDlgButton(dialog, kDeviceFilterCheck, f.deviceOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTypeFilterCheck, f.typeOn ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kDeviceFilterEdit, f.deviceOn ? f.device : PickerTexts().none);
  SetDlgItemTextA(dialog, kTypeFilterEdit, f.typeOn ? f.type : PickerTexts().unnamed);
  const DeviceTypeFilters& d = DeviceTypes().filters;
  CheckRadioButton(dialog, kSymbolFilterOn, kSymbolFilterOff, d.symbolFilter ? kSymbolFilterOn : kSymbolFilterOff);
  CheckRadioButton(dialog, kSignFilterOff, kSignFilterOn, SignFilterActive() ? kSignFilterOn : kSignFilterOff);
  char text[32] = "-";
  if (d.typeChange)
    std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Típuscsere").c_str());
  else if (d.symbol >= 0)
    std::snprintf(text, sizeof text, "%i", static_cast<int>(d.symbol));
  SetDlgItemTextA(dialog, kSymbolShown, text);
  SetDlgItemTextA(dialog, kSignShown, d.sign[0] ? d.sign : "-");
}

void SettingsShow(HWND dialog) {
  if (!ListCaseSettingsShow(dialog, kKindDevices)) return;
  const TypeListFilters& f = L().filters;
  if ((f.deviceOn && f.device[0]) || (f.typeOn && f.type[0])) ListRowsLoad(dialog);
}

// The radio has made the source current and selected its combo item.
void PresetLast(HWND) {
  L().FileStatesBack();
}

void PresetMarked(HWND) {
  DeviceTypeRun& d = DeviceTypes();
  for (int32_t source = 0; source < kListSources; ++source)
    if (ListSlotAt(source).loaded && ListSlotAt(source).lastSource) L().sources[source].working = d.caller;
  d.state = d.caller;
}

void FilterText(HWND dialog, int edit) {
  ListRun& l = L();
  char text[kDeviceNameSize + 1] = {};
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  char* kept = edit == kDeviceFilterEdit ? l.filters.device : l.filters.type;
  const bool on = edit == kDeviceFilterEdit ? l.filters.deviceOn : l.filters.typeOn;
  if (!on || !IsWindowEnabled(GetDlgItem(dialog, edit)) || std::strncmp(kept, text, kDeviceNameSize) == 0) return;
  ListTextSet(kept, kDeviceNameSize, text);
  ListRowsLoad(dialog);
}

void Init(HWND dialog) {
  g_busy = nullptr;
  ShowWindow(GetDlgItem(dialog, kBusy), SW_HIDE);
  NominalListCreate(dialog);
  DeviceTypes().nominalChosen = NominalKept;
  FilterShow(dialog);
}

bool DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == static_cast<UINT>(kNominalList)) {
    NominalRowDraw(item);
    return true;
  }
  if (item->CtlID == static_cast<UINT>(kPreview)) {
    StructurePreviewPaint(dialog, kPreview);
    return true;
  }
  return item->CtlID == static_cast<UINT>(kFirstPaint);
}

bool Notify(HWND dialog, LPARAM lParam) { return NominalListNotify(dialog, lParam); }

void DoubleClick(HWND dialog, const NMITEMACTIVATE*) {
  if (DeviceTypes().state.type >= 1) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// A filter radio: the rows again when the filter changed.
void FilterSwitch(HWND dialog, bool* filter, bool on) {
  if (on == *filter) return;
  *filter = on;
  FilterShow(dialog);
  ListRowsLoad(dialog);
}

bool Command(HWND dialog, int id, int code) {
  ListRun& l = L();
  DeviceTypeFilters& f = DeviceTypes().filters;
  switch (id) {
    case kDeviceFilterCheck:
    case kTypeFilterCheck: {
      bool& on = id == kDeviceFilterCheck ? l.filters.deviceOn : l.filters.typeOn;
      on = !on;
      FilterShow(dialog);
      ListRowsLoad(dialog);
      return true;
    }
    case kDeviceFilterEdit:
    case kTypeFilterEdit:
      if (code == EN_CHANGE) FilterText(dialog, id);
      return true;
    case kSymbolFilterOn:
    case kSymbolFilterOff:
      if (code == BN_CLICKED && !(Selection().run.flags & kFlagSourceFixed))
        FilterSwitch(dialog, &f.symbolFilter, id == kSymbolFilterOn && (f.symbol >= 0 || f.typeChange));
      return true;
    case kSignFilterOn:
    case kSignFilterOff:
      if (code == BN_CLICKED)
        FilterSwitch(dialog, &f.signFilter, id == kSignFilterOn && f.sign[0] && !Selection().run.startFromMarked);
      return true;
    case kIdSettings:
      SettingsShow(dialog);
      return true;
    case kLayoutView:
      if (ListChosenSource() < 0) {
        MessageBeep(0);
        return true;
      }
      break;
    case IDOK:
      if (ListChosenRow() < 0 || DeviceTypes().state.type < 1) return true;
      DeviceConfirm(dialog);
      return true;
  }
  return DeviceDetailButton(dialog, id);
}

void Destroy() {
  NominalListSave();
  DeviceTypes().nominalChosen = nullptr;
}

void FiltersLoad(HWND owner) {
  ListRun& l = L();
  LoadQualifiedDataBaseState_Property(owner, kKindDevices, "Device", "", l.stored.device, kDeviceNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindDevices, "Type", "", l.stored.type, kDeviceNameSize);
  l.stored.deviceOn = Shell().flagRead(owner, kKindDevices, "DeviceFilter") != 0;
  l.stored.typeOn = Shell().flagRead(owner, kKindDevices, "TypeFilter") != 0;
  l.filters = l.stored;
}

void FiltersSave(HWND owner) {
  ListRun& l = L();
  SaveQualifiedDataBaseState_Property(owner, kKindDevices, "Device", l.stored.device, l.filters.device, kDeviceNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindDevices, "Type", l.stored.type, l.filters.type, kDeviceNameSize);
  ListFlagSave(owner, kKindDevices, "DeviceFilter", l.stored.deviceOn, l.filters.deviceOn);
  ListFlagSave(owner, kKindDevices, "TypeFilter", l.stored.typeOn, l.filters.typeOn);
}

// The caller's state and where the run starts: the caller's type marks the source it
// came from, the last selection's source is the other start.
void RunBegin(HWND owner, ListStart* start) {
  Run& r = Selection().run;
  DeviceTypeRun& d = DeviceTypes();
  DeviceStateReset(&d.state);
  if (r.stateFile[0]) LoadDataState(r.stateFile, &d.state, sizeof d.state);
  SourceDatabaseStateLoad();
  L().Begin();
  FiltersLoad(owner);
  d.caller = d.state;
  start->startCode = start->lastCode = r.code;
  if (r.presetItem >= 1 && !(r.flags & kFlagSourceFixed)) {
    DeviceSelectionState caller = d.state;
    r.startFromMarked = DevicePathFromType(r.unit, r.presetItem, d.callerNominal, &caller);
    if (r.startFromMarked) d.caller = caller;
    start->lastCode = ListLastSourceCode();
    ListTextSet(start->lastManufacturer, sizeof start->lastManufacturer, r.previousName);
  } else if (r.code == kCodeManufacturer) {
    ListTextSet(start->lastManufacturer, sizeof start->lastManufacturer, r.manufacturerName);
  }
  if (r.startFromMarked) d.state = d.caller;
}

bool Taken() { return DeviceTypes().state.type >= 1; }

int32_t Reopen() { return DeviceTypes().filters.namesOnly ? 0 : 1; }

void ResultKeep(int32_t source, const std::string& stateFile) {
  DeviceTypeRun& d = DeviceTypes();
  L().Kept(source, stateFile);
  d.state = L().sources[source].working;
}

void RunEnd(HWND owner) {
  FiltersSave(owner);
  L().RowsForget();
}

const ListFamily& Family() {
  static const FamilySource source = FamilySourceWith(DeviceTypeFamilySource());
  static const CommonDialog common{&source, &g_tips, true};
  static const ListFamily family{
      .common = &common,
      .dialogName = "ListasKeszulekSelectBox",
      .columns = &g_columns,
      .widths = kWidths,
      .loadCommand = kBuild,
      .worker = false,
      .runBegin = RunBegin,
      .taken = Taken,
      .reopen = Reopen,
      .resultKeep = ResultKeep,
      .runEnd = RunEnd,
      .sourceRead = SourceRead,
      .sourceEnter = SourceEnter,
      .rowCount = RowCount,
      .rowPasses = RowPasses,
      .rowCells = RowCells,
      .rowText = RowText,
      .rowLifeCycle = RowLifeCycle,
      .rowIsSelection = RowIsSelection,
      .rowTake = RowTake,
      .init = Init,
      .loadBegin = LoadBegin,
      .loadEnd = LoadEnd,
      .presetLast = PresetLast,
      .presetMarked = PresetMarked,
      .drawItem = DrawItem,
      .notify = Notify,
      .command = Command,
      .doubleClick = DoubleClick,
      .columnsReset = NominalColumnsReset,
      .destroy = Destroy,
      .firstField = kSourceShown,
  };
  return family;
}

}  // namespace

void DeviceTypeRowsBuild(int32_t unit, const DeviceTypeFilters& filters, const DeviceSelectionState& remembered,
                         std::vector<DeviceTypeRow>* rows) {
  rows->clear();
  const Ell* ell = Selection().ell;
  auto running = [ell]() { return !ell || ell->KeepRunning != 0; };
  const bool symbols = filters.symbol > 0 || filters.typeChange;
  const bool points = filters.symbol == 0 || filters.typeChange;
  NameList mainGroups{}, groups{}, devices{};
  TypeList types{};
  const int32_t mainCount = NameListRead(unit, 0, 1, &mainGroups);
  for (int32_t m = 0; m < mainCount && running(); ++m) {
    DeviceTypeRow row{};
    row.mainGroup = mainGroups.entries[m].element;
    ListTextSet(row.mainGroupName, kDeviceNameSize, mainGroups.entries[m].name);
    row.group = row.device = row.type = row.nominal = -1;
    const int32_t groupCount = row.mainGroup >= 1 && row.mainGroup <= 128 ? NameListRead(unit, 0, row.mainGroup, &groups) : 0;
    if (groupCount == 0) rows->push_back(row);
    for (int32_t g = 0; g < groupCount && running(); ++g) {
      DeviceTypeRow groupRow = row;
      groupRow.group = groups.entries[g].element;
      ListTextSet(groupRow.groupName, kDeviceNameSize, groups.entries[g].name);
      const int32_t deviceCount =
          groupRow.group >= 1 && groupRow.group <= 512 ? NameListRead(unit, 1, groupRow.group, &devices) : 0;
      if (deviceCount == 0) rows->push_back(groupRow);
      for (int32_t v = 0; v < deviceCount && running(); ++v) {
        DeviceTypeRow deviceRow = groupRow;
        deviceRow.device = devices.entries[v].element;
        ListTextSet(deviceRow.deviceName, kDeviceNameSize, devices.entries[v].name);
        char code[4] = "?";
        PlanSignCodeRead(unit, deviceRow.device, code);
        std::memcpy(deviceRow.planSign, code, sizeof deviceRow.planSign);
        const int32_t typeCount =
            deviceRow.device >= 1 && deviceRow.device <= 2048 ? TypeListRead(unit, deviceRow.device, &types) : 0;
        if (typeCount == 0) rows->push_back(deviceRow);
        for (int32_t t = 0; t < typeCount; ++t) {
          DeviceTypeRow typeRow = deviceRow;
          typeRow.type = types.entries[t].element;
          ListTextSet(typeRow.typeName, kDeviceNameSize, types.entries[t].name);
          typeRow.lifeCycle = types.entries[t].lifeCycle;
          typeRow.nominal = typeRow.type == remembered.type ? remembered.nominal : -1;
          if (symbols && typeRow.type >= 1) {
            DeviceTypeList248Read(unit, typeRow.type);
            const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
            typeRow.symbolCount = std::clamp<int32_t>(list.count, 0, kTypeSymbolsMost);
            for (int32_t i = 0; i < typeRow.symbolCount; ++i) typeRow.symbols[i] = list.entry[i].value;
          }
          if (points && typeRow.type >= 1) {
            DeviceTypeListRead(unit, typeRow.type);
            int16_t count = 0;
            std::memcpy(&count, DeviceTypeTerminalList(), sizeof count);
            typeRow.pointCount = count;
          }
          rows->push_back(typeRow);
        }
      }
    }
  }
}

bool DeviceTypeRowPasses(const DeviceTypeRow& row, const TypeListFilters& texts, const DeviceTypeFilters& filters,
                         bool signFilterActive, bool caseExact) {
  auto contains = [caseExact](const char* field, size_t size, const char* pattern) {
    return ListFieldContains(field, size, pattern, caseExact);
  };
  if (texts.deviceOn && texts.device[0] && (row.device < 1 || !contains(row.deviceName, kDeviceNameSize, texts.device)))
    return false;
  if (texts.typeOn && texts.type[0] && (row.type < 1 || !contains(row.typeName, kDeviceNameSize, texts.type)))
    return false;
  if (signFilterActive && filters.sign[0] && !contains(row.planSign, sizeof row.planSign, filters.sign)) return false;
  if (filters.symbolFilter) {
    std::vector<int16_t> numbers;
    for (int32_t i = 0; i < row.symbolCount && i < kTypeSymbolsMost; ++i)
      numbers.push_back(static_cast<int16_t>(row.symbols[i]));
    if (!TypeFitsFilter(filters, TypeMakeup{numbers.data(), static_cast<int32_t>(numbers.size()), row.pointCount},
                        true))
      return false;
  }
  return true;
}

INT_PTR DeviceTypeListDialog(HWND owner) { return AllSourcesListRun(owner, Family()); }

}  // namespace catpicker
