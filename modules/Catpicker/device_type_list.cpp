// The list of all device types: its rows built per source, the filters, the row picks
// that make a row's source the open one, and the run that hands the chosen catalogue
// back to the caller.
#include "device_type_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "all_sources_list.h"
#include "catpicker_frame.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "list_rows.h"
#include "nominal_data.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "symbol_preview.h"
#include "volmarkmain.h"

namespace catpicker {
namespace {

constexpr int kList = 1651, kSourceShown = 32120, kMainGroupShown = 32121, kGroupShown = 32122,
              kDeviceFilterEdit = 32123, kTypeFilterEdit = 32124, kDeviceFilterCheck = 32115,
              kTypeFilterCheck = 32116, kAttributeNames = 1628, kPlanSignCode = 1631, kExtendedNamesButton = 1819,
              kPreview = 1670, kValues = 1653, kLayoutView = 1104, kTerminal = 1108, kBox = 1663,
              kSymbolFilterOn = 1680, kSymbolFilterOff = 1681, kSymbolShown = 32109, kSignFilterOn = 1672,
              kSignFilterOff = 1671, kSignShown = 32108, kFirstPaint = 1025, kBuild = 1024, kColumnsReset = 1006,
              kCaseCheck = 32102, kWarningCheck = 32103;
constexpr int32_t kNoRow = 32000;

ListControlDesc g_columns = {"DataTypeDList", 0, 5, 0, -1, 20601, kList, {0, 0, 0, 0, 0},
                            {146, 156, 158, 188, 183}, {}};
constexpr int32_t kWidths[5] = {146, 156, 158, 188, 183};
HWND g_list = nullptr;
ToolTipList g_tips;

struct ListRun {
  TypeListSlot slots[kTypeListSlots];
  TypeListFilters filters, stored;
  int32_t chosenSlot = -1, chosenRow = -1;
  int32_t startCode = kCodeNone, defaultCode = kCodeNone;
  char defaultManufacturer[QUALIFIED_NAME_SIZE + 1] = "";
  bool building = false;
  bool firstBuilt = false;
};
ListRun& L() {
  static ListRun run;
  return run;
}

bool SignFilterActive() {
  const DeviceTypeFilters& f = DeviceTypes().filters;
  return f.signFilter && f.sign[0] && !(G().run.flags & kFlagSourceFixed) && !G().run.startFromMarked;
}

// The code an own source's combo item stands for.
// Opens a slot's catalogue and builds its rows: false when the source is left out.
bool SlotLoad(HWND dialog, int32_t data, TypeListSlot& slot) {
  const Run& r = G().run;
  const DeviceTypeRun& d = DeviceTypes();
  slot = TypeListSlot{};
  ListSource source;
  if (!ListSourceOpen(dialog, data, kKindDevices, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification, &source))
    return false;
  slot.unit = source.unit;
  slot.version = source.format;
  slot.manufacturerSlot = source.slot;
  static constexpr uint8_t kKindOfState[5] = {2, 0, 1, 3, 3};
  slot.kind = kKindOfState[source.state];
  std::memcpy(slot.name, source.label, sizeof slot.name);
  std::memcpy(slot.folder, source.folder, sizeof slot.folder);
  slot.presetMark = ListSourceIs(source, L().startCode, r.callerName);
  slot.defaultMark = ListSourceIs(source, L().defaultCode, L().defaultManufacturer);
  DeviceStateReset(&slot.fromFile);
  LoadDataState(ListSourceStateFile(source, kDeviceBase).c_str(), &slot.fromFile, sizeof slot.fromFile);
  slot.current = slot.fromFile;
  DeviceTypeRowsBuild(slot.unit, d.filters, slot.fromFile, &slot.rows);
  slot.loaded = true;
  return true;
}

int CellsOf(const DeviceTypeRow& row) {
  if (row.mainGroup < 1) return 2;
  if (row.group < 1) return 3;
  if (row.device < 1) return 4;
  return 5;
}

void RowList(int32_t slotIndex, int32_t rowIndex, bool selectable, int32_t* selected) {
  const TypeListSlot& slot = L().slots[slotIndex];
  const DeviceTypeRow& row = slot.rows[static_cast<size_t>(rowIndex)];
  const int32_t at = static_cast<int32_t>(SendMessageA(g_list, LVM_GETITEMCOUNT, 0, 0));
  ListCtrlRowAppend(g_list, &g_columns, SourceRowItem(slotIndex, rowIndex));
  const char* cells[5] = {slot.name, row.mainGroupName, row.groupName, row.deviceName, row.typeName};
  for (int c = 0; c < CellsOf(row); ++c) {
    char text[kDeviceNameSize + 1] = {};
    std::memcpy(text, cells[c], c == 0 ? strnlen(cells[c], QUALIFIED_NAME_SIZE) : strnlen(cells[c], kDeviceNameSize));
    ListView_SetItemText(g_list, at, c, text);
  }
  const DeviceSelectionState& s = DeviceTypes().state;
  if (selectable && *selected < 0 && row.device == s.device && row.type == s.type) *selected = at;
}

void ControlsEnable(HWND dialog, bool on) {
  for (int id : {static_cast<int>(kIdSourceCombo), kDeviceFilterCheck, kTypeFilterCheck, kSymbolFilterOn,
                 kSymbolFilterOff, kSignFilterOn, kSignFilterOff, static_cast<int>(kIdTreeMode),
                 static_cast<int>(kIdListMode), static_cast<int>(kIdPresetLast), static_cast<int>(kIdPresetMarked)})
    EnableWindow(GetDlgItem(dialog, id), on);
  if (on) {
    SourceComboFill(dialog, kKindDevices);
    SelectionRadiosInit(dialog, kKindDevices, G().run.presetItem);
    const DeviceTypeFilters& f = DeviceTypes().filters;
    EnableWindow(GetDlgItem(dialog, kSymbolFilterOn), (f.symbol >= 0 || f.typeChange) &&
                                                          !(G().run.flags & kFlagSourceFixed));
    EnableWindow(GetDlgItem(dialog, kSignFilterOn), f.sign[0] && !G().run.startFromMarked);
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

// The rows of the sources the current code stands for, listed through the filters.
void Build(HWND dialog) {
  if (!g_list) return;
  ListRun& l = L();
  Run& r = G().run;
  DeviceTypeRun& d = DeviceTypes();
  if (G().ell) G().ell->KeepRunning = 1;
  l.building = true;
  d.typeLife = d.nominalLife = 0;
  l.chosenSlot = l.chosenRow = -1;
  ControlsEnable(dialog, false);
  DetailsClear(dialog);
  ShowWindow(GetDlgItem(dialog, kPreview), SW_HIDE);
  ListCtrlRowsReset(g_list, &g_columns, 0, -1);
  SendMessageA(g_list, LVM_DELETEALLITEMS, 0, 0);
  DeviceStateReset(&d.state);
  StructureDrawingLoad(r.unit, -1);

  const std::vector<int32_t> sources = SourcesOfCode(dialog);
  int32_t selected = -1;
  for (int32_t data : sources) {
    const int32_t index = data - 1;
    if (data == kNotInCombo || index < 0 || index >= kTypeListSlots) continue;
    TypeListSlot& slot = l.slots[index];
    const bool first = !slot.loaded;
    if (first && !SlotLoad(dialog, data, slot)) continue;
    // Whose state the listed rows are compared with.
    bool marked;
    if (r.startFromMarked) {
      marked = r.code != kCodeAll || slot.presetMark;
      if (marked) {
        d.state = d.caller;
        if (first) slot.current = d.caller;
      }
    } else {
      marked = r.code != kCodeAll || slot.defaultMark;
      if (marked) d.state = slot.current;
    }
    for (size_t i = 0; i < slot.rows.size(); ++i)
      if (DeviceTypeRowPasses(slot.rows[i], l.filters, d.filters, SignFilterActive(), ListCaseExact(kKindDevices)))
        RowList(index, static_cast<int32_t>(i), marked, &selected);
  }
  if (selected >= 0) ListCtrlSelectRow(g_list, &g_columns, selected, 1);
  g_columns.currentRow = selected;
  ListCtrlSelectionShow(g_list, &g_columns);
  ControlsEnable(dialog, true);
  ShowWindow(GetDlgItem(dialog, kPreview), SW_SHOW);
  l.building = false;
  l.firstBuilt = true;
}

void RowPick(HWND dialog, int32_t item) {
  ListRun& l = L();
  DeviceTypeRun& d = DeviceTypes();
  Run& r = G().run;
  LVITEMA lv{};
  lv.mask = LVIF_PARAM;
  lv.iItem = item;
  if (item < 0 || !ListView_GetItem(g_list, &lv) || lv.lParam == kNoRow) return;
  int32_t slotIndex = -1, rowIndex = -1;
  SourceRowItemSplit(lv.lParam, &slotIndex, &rowIndex);
  l.chosenSlot = l.chosenRow = -1;
  if (slotIndex < 0 || slotIndex >= kTypeListSlots || rowIndex < 0 ||
      rowIndex >= static_cast<int32_t>(l.slots[slotIndex].rows.size()))
    return;
  TypeListSlot& slot = l.slots[slotIndex];
  const DeviceTypeRow& row = slot.rows[static_cast<size_t>(rowIndex)];
  l.chosenSlot = slotIndex;
  l.chosenRow = rowIndex;
  d.typeLife = d.nominalLife = 0;
  DeviceStateReset(&d.state);
  std::memset(d.extendedValues, 0, sizeof d.extendedValues);
  std::memset(d.view.extendedNames, 0, sizeof d.view.extendedNames);
  d.view.nominalCount = 0;
  // The row's source is the open one from now on.
  r.unit = slot.unit;
  r.format = slot.version;
  r.state = slot.kind == 3 ? kStateManufacturer : slot.kind == 2 ? kStateProject : slot.kind == 0 ? kStateWorkplace
                                                                                                   : kStateCentral;
  if (slot.kind == 3) {
    r.slot = slot.manufacturerSlot;
    ListTextSet(r.manufacturerName, sizeof r.manufacturerName, slot.name);
  }
  ListTextSet(r.folder, sizeof r.folder, slot.folder);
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
    StructureDrawingLoad(slot.unit, -1);
  }
  for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kAttributeNames + i, d.view.attributeNames[i]);
  SetDlgItemTextA(dialog, kPlanSignCode, d.view.planSignCode);
  SetDlgItemTextA(dialog, kSourceShown, slot.name);
  SetDlgItemTextA(dialog, kMainGroupShown, s.mainGroupName);
  SetDlgItemTextA(dialog, kGroupShown, row.group >= 1 ? s.groupName : "-");
  if (!l.filters.deviceOn) SetDlgItemTextA(dialog, kDeviceFilterEdit, row.device >= 1 ? s.deviceName : "");
  if (!l.filters.typeOn) SetDlgItemTextA(dialog, kTypeFilterEdit, row.type >= 1 ? s.typeName : "");
  TitleVersionShow(dialog);
  NominalPanelShow(dialog);
  bool extended = false;
  for (const auto& name : d.view.extendedNames) extended = extended || name[0];
  EnableWindow(GetDlgItem(dialog, kExtendedNamesButton), row.device >= 1 && extended);
  for (int id : {kBox, kLayoutView, static_cast<int>(IDOK)}) EnableWindow(GetDlgItem(dialog, id), row.type >= 1);
  CheckDlgButton(dialog, kTerminal, row.type >= 1 && d.terminal ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), slot.kind == 3);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  s.changed = 1;
  slot.current = s;
}

// A nominal row taken in the list's source is kept with it.
void NominalKept() {
  ListRun& l = L();
  const DeviceTypeRun& d = DeviceTypes();
  if (l.chosenSlot < 0 || d.state.nominal < 1) return;
  l.slots[l.chosenSlot].current = d.state;
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  const ListRun& l = L();
  if (item->itemData == kNoRow) {
    char text[64] = {};
    ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), 0, text, sizeof text);
    ListRowTextDraw(item, text, kRowEmptyBack, RGB(0xFF, 0, 0));
    return;
  }
  int32_t slotIndex = -1, rowIndex = -1;
  SourceRowItemSplit(static_cast<LPARAM>(item->itemData), &slotIndex, &rowIndex);
  if (slotIndex < 0 || slotIndex >= kTypeListSlots || rowIndex < 0 ||
      rowIndex >= static_cast<int32_t>(l.slots[slotIndex].rows.size())) {
    ListRowTextDraw(item, cp1250::FromUtf8("Hibás adat!").c_str(), kRowEmptyBack, RGB(0xFF, 0, 0));
    return;
  }
  const DeviceTypeRow& row = l.slots[slotIndex].rows[static_cast<size_t>(rowIndex)];
  COLORREF back, fore;
  RowColours(item->itemState, (row.lifeCycle & 7) != 0, &back, &fore);
  ListRowDraw(item, back, fore, CellsOf(row));
}

void FilterShow(HWND dialog) {
  const TypeListFilters& f = L().filters;
  CheckDlgButton(dialog, kDeviceFilterCheck, f.deviceOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTypeFilterCheck, f.typeOn ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kDeviceFilterEdit, f.deviceOn ? f.device : G().texts.none);
  SetDlgItemTextA(dialog, kTypeFilterEdit, f.typeOn ? f.type : G().texts.unnamed);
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

// The settings of the list: the case rule of the text filters and the life-cycle
// warning. True when the case rule changed.
struct Settings {
  int32_t exact;
  int32_t warningOff;
};
INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<Settings*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      s = reinterpret_cast<Settings*>(lParam);
      CheckDlgButton(dialog, kCaseCheck, s->exact ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialog, kWarningCheck, s->warningOff ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCaseCheck: s->exact = !s->exact; return TRUE;
        case kWarningCheck: s->warningOff = !s->warningOff; return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void SettingsShow(HWND dialog) {
  QualifiedKindState* state = KindState(kKindDevices);
  if (!state) return;
  Settings s{state->ABCabc, state->LifeWay};
  if (DialogBoxParamA(G().resources, "ListasKivalasztasABCSet_Box", dialog, SettingsProc,
                      reinterpret_cast<LPARAM>(&s)) != 1)
    return;
  state->LifeWay = s.warningOff;
  if (s.exact == state->ABCabc) return;
  state->ABCabc = s.exact;
  const TypeListFilters& f = L().filters;
  if ((f.deviceOn && f.device[0]) || (f.typeOn && f.type[0])) Build(dialog);
}

void SourceChanged(HWND dialog) {
  if (ListSourceChange(dialog, kKindDevices, kDeviceBase)) Build(dialog);
}

// The combo position of a manufacturer database by name, else the first source item.
void ComboSelect(HWND dialog, const char* manufacturer) {
  Run& r = G().run;
  int32_t wanted = r.comboPosition[kItemAll] != kNotInCombo ? 1 : 0;
  const int32_t first = r.comboPosition[kItemFirstManufacturer];
  if (manufacturer && manufacturer[0] && first != kNotInCombo)
    for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
      const QualifiedDatabaseEntry* entry = ManufacturerSlot(kKindDevices, slot);
      if (entry && entry->InUse && std::strncmp(entry->Name, manufacturer, QUALIFIED_NAME_SIZE) == 0)
        wanted = first + slot;
    }
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == wanted) {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      r.currentPosition = wanted;
    }
}

void PresetRadio(HWND dialog, int id) {
  Run& r = G().run;
  ListRun& l = L();
  DeviceTypeRun& d = DeviceTypes();
  if (r.flags & kFlagSourceFixed) return;
  if (id == kIdPresetLast) {
    ListKindSourceSet(kKindDevices, r.previousActive, r.previousName);
    ComboSelect(dialog, r.previousActive ? r.previousName : nullptr);
    for (TypeListSlot& slot : l.slots)
      if (slot.loaded) slot.current = slot.fromFile;
    if (r.code != kCodeAll) r.code = l.defaultCode;
    r.startFromMarked = false;
  } else {
    if (r.presetItem < 1) return;
    ListKindSourceSet(kKindDevices, r.callerName[0] ? 1 : 0, r.callerName);
    ComboSelect(dialog, r.callerName);
    for (TypeListSlot& slot : l.slots)
      if (slot.loaded && slot.defaultMark) slot.current = d.caller;
    if (r.code != kCodeAll) r.code = l.startCode;
    d.state = d.caller;
    r.startFromMarked = true;
  }
  CheckRadioButton(dialog, kIdPresetLast, kIdPresetMarked, id);
  Build(dialog);
}

const FamilySource& Family() {
  static const FamilySource family{kKindDevices, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification,
                                   nullptr, nullptr, nullptr, nullptr};
  return family;
}
const CommonDialog& Common() {
  static const CommonDialog common{&Family(), &g_tips, true};
  return common;
}

void FilterText(HWND dialog, int edit) {
  ListRun& l = L();
  char text[kDeviceNameSize + 1] = {};
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  char* kept = edit == kDeviceFilterEdit ? l.filters.device : l.filters.type;
  const bool on = edit == kDeviceFilterEdit ? l.filters.deviceOn : l.filters.typeOn;
  if (!on || !IsWindowEnabled(GetDlgItem(dialog, edit)) || std::strncmp(kept, text, kDeviceNameSize) == 0) return;
  ListTextSet(kept, kDeviceNameSize, text);
  Build(dialog);
}

INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID == static_cast<UINT>(kList)) {
      RowDraw(item);
      return TRUE;
    }
    if (item->CtlID == 1652) {
      NominalRowDraw(item);
      return TRUE;
    }
    if (item->CtlID == static_cast<UINT>(kPreview)) {
      StructurePreviewPaint(dialog, kPreview);
      return TRUE;
    }
    if (item->CtlID == static_cast<UINT>(kFirstPaint)) return TRUE;
  }
  // While the rows are built the dialog takes no command but "Eldob".
  if (message == WM_COMMAND && L().building && LOWORD(wParam) != IDCANCEL) return TRUE;
  if (ListCommonHears(message, wParam) && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: {
      SetNewHwnd(dialog);
      CommonDialogInit(dialog, Common());
      g_list = ListCtrlColumnsCreate(dialog, G().resources, &g_columns, kUserListIni);
      NominalListCreate(dialog);
      DeviceTypes().nominalChosen = NominalKept;
      SetDlgSysMenu(dialog);
      FilterShow(dialog);
      ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
      // The dialog shows first; its rows follow.
      PostMessageA(dialog, WM_COMMAND, kBuild, 0);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset) return FALSE;
      ListCtrlColumnWidthsSet(g_list, kWidths, 5);
      NominalColumnsReset();
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int>(header->idFrom) == kList) {
        if (header->code == LVN_ITEMCHANGED && !L().building) {
          if (ListRowNewlySelected(lParam)) RowPick(dialog, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
        } else if (header->code == NM_DBLCLK) {
          if (DeviceTypes().state.type >= 1 && L().chosenRow >= 0) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
        return TRUE;
      }
      return NominalListNotify(dialog, lParam) ? TRUE : FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (ListSourceCommand(dialog, id, code, SourceChanged, PresetRadio)) return TRUE;
      ListRun& l = L();
      DeviceTypeFilters& f = DeviceTypes().filters;
      switch (id) {
        case kBuild:
          Build(dialog);
          return TRUE;
        case kDeviceFilterCheck:
        case kTypeFilterCheck: {
          bool& on = id == kDeviceFilterCheck ? l.filters.deviceOn : l.filters.typeOn;
          on = !on;
          FilterShow(dialog);
          Build(dialog);
          return TRUE;
        }
        case kDeviceFilterEdit:
        case kTypeFilterEdit:
          if (code == EN_CHANGE) FilterText(dialog, id);
          return TRUE;
        case kSymbolFilterOn:
        case kSymbolFilterOff: {
          if (code != BN_CLICKED || (G().run.flags & kFlagSourceFixed)) return TRUE;
          const bool on = id == kSymbolFilterOn && (f.symbol >= 0 || f.typeChange);
          if (on == f.symbolFilter) return TRUE;
          f.symbolFilter = on;
          FilterShow(dialog);
          Build(dialog);
          return TRUE;
        }
        case kSignFilterOn:
        case kSignFilterOff: {
          if (code != BN_CLICKED) return TRUE;
          const bool on = id == kSignFilterOn && f.sign[0] && !G().run.startFromMarked;
          if (on == f.signFilter) return TRUE;
          f.signFilter = on;
          FilterShow(dialog);
          Build(dialog);
          return TRUE;
        }
        case kIdSettings:
          SettingsShow(dialog);
          return TRUE;
        case kLayoutView:
          if (l.chosenSlot < 0) {
            MessageBeep(0);
            return TRUE;
          }
          break;
        case IDOK:
          if (l.chosenRow < 0 || DeviceTypes().state.type < 1) return TRUE;
          DeviceConfirm(dialog);
          return TRUE;
        case IDCANCEL:
          if (G().ell) G().ell->KeepRunning = 0;
          EndDialog(dialog, 0);
          return TRUE;
      }
      if (DeviceDetailButton(dialog, id)) return TRUE;
      return FALSE;
    }
    case WM_DESTROY:
      ListColumnsSave(&g_list, &g_columns);
      NominalListSave();
      DeviceTypes().nominalChosen = nullptr;
      return FALSE;
  }
  return FALSE;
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

}  // namespace

void DeviceTypeRowsBuild(int32_t unit, const DeviceTypeFilters& filters, const DeviceSelectionState& remembered,
                         std::vector<DeviceTypeRow>* rows) {
  rows->clear();
  const Ell* ell = G().ell;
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
        TypeCodeRead(unit, deviceRow.device, code);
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

INT_PTR DeviceTypeListDialog(HWND owner) {
  Run& r = G().run;
  DeviceTypeRun& d = DeviceTypes();
  ListRun& l = L();
  if (CatalogueSourceOpen(owner, r.callerFlags, kKindDevices, kDeviceCatalogueType, kDeviceBase,
                          kDeviceIdentification) != 0)
    return 0;
  DeviceStateReset(&d.state);
  if (r.stateFile[0]) LoadDataState(r.stateFile, &d.state, sizeof d.state);
  SourceDatabaseStateLoad();
  l = ListRun{};
  FiltersLoad(owner);
  d.caller = d.state;
  l.startCode = l.defaultCode = r.code;
  if (r.presetItem >= 1 && !(r.flags & kFlagSourceFixed)) {
    DeviceSelectionState caller = d.state;
    r.startFromMarked = DevicePathFromType(r.unit, r.presetItem, d.callerNominal, &caller);
    if (r.startFromMarked) d.caller = caller;
    l.defaultCode = ListLastSourceCode();
    ListTextSet(l.defaultManufacturer, sizeof l.defaultManufacturer, r.previousName);
  } else if (r.code == kCodeManufacturer) {
    ListTextSet(l.defaultManufacturer, sizeof l.defaultManufacturer, r.manufacturerName);
  }
  if (r.startFromMarked) d.state = d.caller;
  INT_PTR result = ListDialogRun(owner, kKindDevices, "ListasKeszulekSelectBox", ListDlgProc);
  if (l.chosenSlot < 0 || l.chosenRow < 0 || d.state.type < 1) result = 0;
  if (result > 0) {
    const TypeListSlot& slot = l.slots[l.chosenSlot];
    if (AllSourcesEnd(kKindDevices, kDeviceCatalogueType, kDeviceBase, kDeviceIdentification, slot.name,
                      d.filters.namesOnly ? 0 : 1) != 0) {
      result = 0;
    } else {
      d.state = slot.current;
      d.state.changed = 1;
      const std::string file = slot.kind == 3 ? std::string(slot.folder) + slot.name + "-" + kDeviceBase + ".Sta"
                                              : std::string(slot.folder) + kDeviceBase + ".Sta";
      SaveDataState(file.c_str(), &d.state, sizeof d.state);
      d.state = slot.current;
    }
  }
  if (result <= 0) ListUnitsClose();
  FiltersSave(owner);
  for (TypeListSlot& slot : l.slots) slot.rows.clear();
  return result > 0 ? 1 : 0;
}

}  // namespace catpicker
