// The materials list editor, its list-file name dialogs and the cable list view.
#include "materialsedit/materials_editor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "devices_list_dialogs.h"
#include "materialsedit/devices_lists.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/edit_values.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "docfiles/list_markers.h"
#include "materialsedit/materials_cable_list.h"
#include "list_job_dialogs.h"
#include "../pages/list_pages.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_work_data.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/place_list.h"
#include "paths.h"
#include "cableentry/place_materials_dialog.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "volmarkmain_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int kListName = 1617, kChooseList = 1616, kGenerate = 1623, kProcess = 1624, kOpenGenerated = 1625;
constexpr int kFieldList = 1651, kPlaceList = 10201;
constexpr int kFieldNumber = 2021, kFieldName = 2032, kFieldTitle1 = 2022, kFieldTitle2 = 2023;
constexpr int kFieldMultiplier = 29503, kFieldUp = 29504, kFieldDown = 29505;
constexpr int kFieldsAll = 29501, kFieldsNone = 29502, kFieldsInvert = 2064;
constexpr int kPlacesAll = 2061, kPlacesNone = 2063, kPlacesInvert = 29514;
constexpr int kPlaceField = 29506, kPlaceName = 29507, kPlaceDescription = 29508;
constexpr int kPlaceMultiplier = 29510, kPlaceUp = 29511, kPlaceDown = 29512;
constexpr int kPlaceDevices = 29515, kPlaceTerminals = 29516, kPlaceMaterials = 29565;
constexpr int kBulkProgress = 29558;
constexpr int kRestoreWidths = 1006;
constexpr int32_t kHelpTopic = 100, kFileHelpTopic = 105;
constexpr int32_t kChangedListQuestion = 706;
constexpr WPARAM kModuleAboutCommand = IDM_VOLMARK_ABOUT;
constexpr int kFieldInUse = 2;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

// One facility source list's controls.
struct Section {
  int use, name, choose, action, count, multiplier, up, down;
};
constexpr Section kCable{29522, 29517, 29518, 29519, 29520, 29521, 1838, 1839};
constexpr Section kDevices{29530, 29523, 29524, 29525, 29526, 29527, 29528, 29529};
constexpr Section kOthers{29546, 29540, 29542, 29543, 29544, 29545, 1844, 1845};

struct EditorState {
  HWND dialog = nullptr;
  HWND fieldList = nullptr;
  HWND placeList = nullptr;
  ToolTipList tips{};
  int32_t restoreField = 1;
  int32_t cableRows = 0, deviceCount = 0, otherCount = 0;
};
EditorState g_editor;

int32_t g_fieldDefaults[LIST_CONTROL_MAX_COLUMNS] = {}, g_placeDefaults[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_defaultsTaken = false;

ListControlDesc& FieldRecord() {
  static const int32_t widths[8] = {22, 60, 234, 233, 62, 50, 48, 44};
  static ListControlDesc record = ListCtrlRecordMake("SetMaterField", 8, 20001, kFieldList, widths);
  return record;
}

ListControlDesc& PlaceListRecord() {
  static const int32_t widths[11] = {48, 68, 208, 66, 54, 30, 34, 30, 30, 30, 46};
  static ListControlDesc record = ListCtrlRecordMake("SetMaterPlace", 11, 20101, kPlaceList, widths);
  return record;
}

MaterialsListFile& L() { return MaterialsList().list; }
void Modified() { MaterialsList().modified = 1; }
PlaceListState& Selection() { return MaterialsListUnit().state; }
void SelectionModified() { MaterialsListUnit().stateChanged = 1; }

bool ProjectWritable() {
  const Ell* ell = ModuleEll();
  return ell ? ell->ProjectWritable != 0 : ProjectState().projectWritable != 0;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
// The editor's own texts of an edit without a value and of the cable list's rows.
const char* None() { return kNoneMark; }
constexpr char kRowsText[] = "sor..";

int32_t CurrentField() { return FieldUnit().currentField; }
// The editor's current field, as the lists and the list unit take it.
void CurrentFieldSet(int32_t field) {
  FieldUnit().currentField = field;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
}

bool FieldExists(int32_t field) {
  return field >= 1 && field <= kMaterialsListFields && ProjectFieldTitles().flag[field - 1] == kFieldInUse;
}
bool FieldSelected() {
  const int32_t f = CurrentField();
  return f >= 1 && f <= kMaterialsListFields && L().fieldSelected[f - 1] != 0;
}

int32_t ListedPlaces() { return Places().inUse; }
int32_t CurrentPlace() { return MaterialsListUnit().currentPlaceIndex; }
bool PlaceExists(int32_t index) {
  const PlaceStore& p = Places();
  return index >= 0 && index < p.count && index < kListStatePlaces && p.records[static_cast<size_t>(index)].order > 0;
}

void Beep() { MessageBeep(0xFFFFFFFF); }

// The place whose own materials the place button opens (1-based): the current one when it
// is marked for the list or active; 0 when the field has no places or it is neither.
int32_t PlaceMaterialsToOpen() {
  const int32_t index = CurrentPlace();
  const PlaceStore& p = Places();
  if (index < 0 || index >= p.count || index >= kListStatePlaces) return 0;
  const bool listed = Selection().selected[index] != 0;
  const bool active = p.records[static_cast<size_t>(index)].order > 0;
  return listed || active ? index + 1 : 0;
}

// The place's row and its field's item count show the material count of the list just
// read or written; a count that was out of date is kept as the new one.
void PlaceMaterialCountShow(HWND) {
  const int32_t index = CurrentPlace();
  if (index < 0 || index >= kListStatePlaces) return;
  const int32_t count = cableentry::FieldMaterials().list ? cableentry::FieldMaterials().list->count : 0;
  if (Selection().materialCount[index] != count) {
    Selection().materialCount[index] = count;
    SelectionModified();
  }
  RefreshFieldItemCounts();
  if (g_editor.placeList) InvalidateRect(g_editor.placeList, nullptr, FALSE);
}

// A "%3i" multiplier shown in an edit.
void MultiplierShow(HWND dialog, int id, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%3i", value);
  SetDlgItemTextA(dialog, id, text);
}

void FieldPrefixed(char* out, size_t size, int32_t field) {
  out[0] = 0;
  AppendFieldPrefix(out);
  if (field >= 1 && field <= kFieldSlots)
    std::snprintf(out + std::strlen(out), size - std::strlen(out), "%.16s", ProjectFieldNames().designation[field - 1]);
}

// ---- field and place data ----

void FieldDataShow(HWND dialog) {
  const int32_t f = CurrentField();
  char text[64];
  std::snprintf(text, sizeof text, "%i", f);
  SetDlgItemTextA(dialog, kFieldNumber, text);
  FieldPrefixed(text, sizeof text, f);
  SetDlgItemTextA(dialog, kFieldName, text);
  const bool known = f >= 1 && f <= kFieldSlots;
  std::snprintf(text, sizeof text, "%.36s", known ? ProjectFieldTitles().title[f - 1] : "");
  SetDlgItemTextA(dialog, kFieldTitle1, text);
  std::snprintf(text, sizeof text, "%.36s", known ? ProjectFieldTitles().title2[f - 1] : "");
  SetDlgItemTextA(dialog, kFieldTitle2, text);
  const bool selected = FieldSelected();
  if (selected) MultiplierShow(dialog, kFieldMultiplier, L().fieldMultiplier[f - 1]);
  else SetDlgItemTextA(dialog, kFieldMultiplier, None());
  Enable(dialog, kPlaceList, selected);
  const bool edit = selected && ProjectWritable();
  for (int id : {kPlacesAll, kPlacesNone, kPlacesInvert, kFieldMultiplier, kFieldUp, kFieldDown}) Enable(dialog, id, edit);
}

bool PlaceShown() {
  return ListedPlaces() > 0 && FieldSelected() && PlaceExists(CurrentPlace()) && Selection().selected[CurrentPlace()];
}

void PlaceDataShow(HWND dialog) {
  if (ListedPlaces() > 0 && CurrentPlace() >= 0 && CurrentPlace() < Places().count) {
    const PlaceRecord& place = Places().records[static_cast<size_t>(CurrentPlace())];
    char text[64];
    FieldPrefixed(text, sizeof text, place.field ? place.field : CurrentField());
    SetDlgItemTextA(dialog, kPlaceField, text);
    text[0] = 0;
    AppendPlacePrefix(text);
    std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%.16s", place.name);
    SetDlgItemTextA(dialog, kPlaceName, text);
    std::snprintf(text, sizeof text, "%.32s", place.description);
    SetDlgItemTextA(dialog, kPlaceDescription, text);
  } else {
    for (int id : {kPlaceField, kPlaceName, kPlaceDescription}) SetDlgItemTextA(dialog, id, None());
  }
  const bool shown = PlaceShown();
  if (shown) MultiplierShow(dialog, kPlaceMultiplier, Selection().multiplier[CurrentPlace()]);
  else SetDlgItemTextA(dialog, kPlaceMultiplier, None());
  for (int id : {kPlaceDevices, kPlaceTerminals, kPlaceMaterials}) Enable(dialog, id, shown);
  for (int id : {kPlaceMultiplier, kPlaceUp, kPlaceDown}) Enable(dialog, id, shown && ProjectWritable());
}

void FieldListRefill() {
  if (g_editor.fieldList) FieldListFill(g_editor.fieldList, &FieldRecord(), 0, FieldInSelectedGroup(CurrentField()));
}

void PlaceListRefill() {
  if (g_editor.placeList)
    ListCtrlItemsFill(g_editor.placeList, &PlaceListRecord(), Places().order, ListedPlaces(), CurrentPlace());
}

void PlaceSelectionLoad() { FieldPlacesOpenForLists(g_editor.dialog); }
void PlaceSelectionSave() { ListStateSaveIfChanged(); }

// ---- multipliers ----

// The number typed into `id`: -1 when the edit shows the none text.
int32_t TypedMultiplier(HWND dialog, int id) {
  char text[4] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  if (*p == '-' && (p[1] < '0' || p[1] > '9')) return -1;
  int32_t value = std::atoi(p);
  if (value < 1) value = 1;
  if (value > 255) value = 255;
  return value;
}

void ListMultipliersRead(HWND dialog) {
  struct Source {
    const Section& section;
    int32_t used;
    uint8_t& multiplier;
  };
  MaterialsListFile& l = L();
  const Source sources[] = {{kCable, l.cableListUsed, l.cableListMultiplier},
                            {kDevices, l.deviceListUsed, l.deviceListMultiplier},
                            {kOthers, l.otherListUsed, l.otherListMultiplier}};
  for (const Source& s : sources) {
    if (!s.used) continue;
    char text[8] = "";
    GetDlgItemTextA(dialog, s.section.multiplier, text, 4);
    int32_t value = std::atoi(text);
    if (value < 1 || value > 255) value = 1;
    if (value != s.multiplier) {
      s.multiplier = static_cast<uint8_t>(value);
      Modified();
    }
  }
}

// ---- source list sections ----

// The section's controls for `count` rows or items under `multiplier`.
void SectionEnable(HWND dialog, const Section& s, bool used, int32_t count, int32_t multiplier) {
  const bool writable = ProjectWritable();
  Enable(dialog, s.choose, used && writable);
  Enable(dialog, s.multiplier, used && count > 0 && writable);
  Enable(dialog, s.up, used && count > 0 && writable && multiplier != 255);
  Enable(dialog, s.down, used && count > 0 && writable && multiplier >= 2);
  Enable(dialog, s.use, writable);
  Enable(dialog, s.action, used);
}

void CountShow(HWND dialog, int id, int32_t count, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%5i %s", count, unit);
  SetDlgItemTextA(dialog, id, text);
}

void CableSectionShow(HWND dialog) {
  MaterialsListFile& l = L();
  const bool used = l.cableListUsed != 0;
  if (used) {
    SetDlgItemTextA(dialog, kCable.name, l.cableListName);
    KabFileOpenRead(l.cableListName);
    g_editor.cableRows = cablelists::CableListCount();
    if (g_editor.cableRows == 0 && l.cableListMultiplier != 1) {
      l.cableListMultiplier = 1;
      Modified();
    }
    CountShow(dialog, kCable.count, g_editor.cableRows, kRowsText);
    MultiplierShow(dialog, kCable.multiplier, l.cableListMultiplier);
  } else {
    for (int id : {kCable.name, kCable.count, kCable.multiplier}) SetDlgItemTextA(dialog, id, None());
    g_editor.cableRows = 0;
  }
  SectionEnable(dialog, kCable, used, g_editor.cableRows, l.cableListMultiplier);
}

void ItemSectionShow(HWND dialog, const Section& s, bool used, const char* name, const char* extension,
                     uint8_t multiplier, int32_t& count, bool load) {
  if (used) {
    SetDlgItemTextA(dialog, s.name, name);
    if (load) ReadDevicesListFile(name, extension);
    count = MaterialsWork().itemCount;
    CountShow(dialog, s.count, count, MaterialsWork().texts.pieceUnit);
    MultiplierShow(dialog, s.multiplier, multiplier);
  } else {
    for (int id : {s.name, s.count, s.multiplier}) SetDlgItemTextA(dialog, id, None());
    count = 0;
  }
  SectionEnable(dialog, s, used, count, multiplier);
}

void DeviceSectionShow(HWND dialog) {
  const MaterialsListFile& l = L();
  ItemSectionShow(dialog, kDevices, l.deviceListUsed != 0, l.deviceListName, ".Kes", l.deviceListMultiplier,
                  g_editor.deviceCount, true);
}

void OtherSectionShow(HWND dialog) {
  const MaterialsListFile& l = L();
  ItemSectionShow(dialog, kOthers, l.otherListUsed != 0, l.otherListName, ".Mis", l.otherListMultiplier,
                  g_editor.otherCount, true);
}

void ShowListSources(HWND dialog) {
  SetDlgItemTextA(dialog, kListName, MaterialsWork().listName);
  const MaterialsListFile& l = L();
  CheckDlgButton(dialog, kCable.use, l.cableListUsed ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDevices.use, l.deviceListUsed ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOthers.use, l.otherListUsed ? BST_CHECKED : BST_UNCHECKED);
  CableSectionShow(dialog);
  DeviceSectionShow(dialog);
  OtherSectionShow(dialog);
}

// A multiplier edit's up or down button: only while its list is used and has entries.
void MultiplierStep(HWND dialog, int edit, int by) {
  char text[8] = "";
  GetDlgItemTextA(dialog, edit, text, 4);
  int32_t value = std::atoi(text);
  if (by > 0 && value < 255) ++value;
  else if (by < 0 && value >= 2) --value;
  else return;
  MultiplierShow(dialog, edit, value);
}

// ---- field and place selection ----

void FieldToggle(HWND dialog) {
  const int32_t f = CurrentField();
  if (!FieldExists(f)) return Beep();
  MaterialsListFile& l = L();
  if (l.fieldSelected[f - 1]) {
    ReadFieldMultiplier(dialog);
    ReadPlaceMultiplier(dialog);
    l.fieldSelected[f - 1] = 0;
    l.allFields = 0;
  } else {
    l.fieldSelected[f - 1] = 1;
    if (l.fieldMultiplier[f - 1] == 0) l.fieldMultiplier[f - 1] = 1;
  }
  Modified();
  PlaceListRefill();
  FieldDataShow(dialog);
  PlaceDataShow(dialog);
  if (g_editor.fieldList) InvalidateRect(g_editor.fieldList, nullptr, FALSE);
}

void FieldRowSelected(HWND dialog, intptr_t) {
  const int32_t row = FieldRecord().currentRow;
  if (row < 0) return;
  const LPARAM data = ListRowData(g_editor.fieldList, row);
  if (data < 0 || data > 254) return Beep();
  const int32_t field = static_cast<int32_t>(data) + 1;
  if (field == CurrentField()) return;
  ReadFieldMultiplier(dialog);
  ReadPlaceMultiplier(dialog);
  PlaceSelectionSave();
  CurrentFieldSet(field);
  PlaceSelectionLoad();
  PlaceListRefill();
  FieldDataShow(dialog);
  PlaceDataShow(dialog);
}

void FieldDoubleClick(HWND dialog) {
  FieldRowSelected(dialog, 0);
  FieldToggle(dialog);
}

void PlaceToggle(HWND dialog) {
  if (!FieldSelected()) return;
  const int32_t place = CurrentPlace();
  if (!PlaceExists(place)) return Beep();
  PlaceListState& s = Selection();
  s.selected[place] = s.selected[place] ? 0 : 1;
  if (!s.selected[place]) s.allPlaces = 0;
  else if (s.multiplier[place] == 0) s.multiplier[place] = 1;
  SelectionModified();
  ReadPlaceMultiplier(dialog);
  PlaceDataShow(dialog);
  RefreshFieldItemCounts();
  if (g_editor.placeList) InvalidateRect(g_editor.placeList, nullptr, FALSE);
}

void PlaceRowSelected(HWND dialog, intptr_t) {
  const int32_t row = PlaceListRecord().currentRow;
  if (row < 0 || row >= ListedPlaces()) return Beep();
  const int32_t index = Places().order[row];
  if (index == CurrentPlace()) return;
  ReadPlaceMultiplier(dialog);
  MaterialsListUnit().currentPlaceIndex = index;
  PlaceDataShow(dialog);
}

void PlaceDoubleClick(HWND dialog) {
  PlaceRowSelected(dialog, 0);
  PlaceToggle(dialog);
}

void SetAllPlacesSelection(int mode) {
  PlaceListState& s = Selection();
  for (int32_t i = 0; i < kListStatePlaces; ++i) {
    if (mode == 1) s.selected[i] = 0;
    else if (mode == 3) s.selected[i] = 1;
    else s.selected[i] = s.selected[i] ? 0 : 1;
    if (!PlaceExists(i)) s.selected[i] = 0;
    else if (s.selected[i] && s.multiplier[i] == 0) s.multiplier[i] = 1;
  }
  SelectionModified();
  s.allPlaces = mode == 3 ? 1 : 0;
}

int g_bulkMode = 0;

int BulkFieldApply(int fieldIndex) {
  const int32_t field = fieldIndex + 1;
  if (field < 1 || field > kMaterialsListFields) return 0;
  MaterialsListFile& l = L();
  uint8_t& selected = l.fieldSelected[field - 1];
  if (!FieldExists(field)) selected = 0;
  else if (g_bulkMode == 1) selected = 0;
  else if (g_bulkMode == 3) selected = 1;
  else selected = selected ? 0 : 1;
  if (selected && l.fieldMultiplier[field - 1] == 0) l.fieldMultiplier[field - 1] = 1;
  CurrentFieldSet(field);
  char text[160], name[40];
  FieldPrefixed(name, sizeof name, field);
  std::snprintf(text, sizeof text, "%i.  %s  -  :%.36s", field, name, ProjectFieldTitles().title[field - 1]);
  SetDlgItemTextA(g_editor.dialog, kBulkProgress, text);
  if (FieldExists(field)) {
    PlaceSelectionLoad();
    SetAllPlacesSelection(g_bulkMode);
    PlaceSelectionSave();
  }
  return 0;
}

// One group restricts the fields: the project has groups, one is chosen and the group
// mode lets it restrict.
bool OneGroupRestricts() { return FieldGroups().count > 0 && CurrentFieldGroup() > 0 && FieldGroupMode() != 2; }

void SelectFieldsByMode(int mode, HWND dialog) {
  ReadPlaceMultiplier(dialog);
  PlaceSelectionSave();
  ReadFieldMultiplier(dialog);
  MaterialsListFile& l = L();
  l.allFields = mode == 3 && !OneGroupRestricts() ? 1 : 0;
  for (int32_t f = 1; f <= kMaterialsListFields; ++f)
    if (!FieldExists(f)) l.fieldSelected[f - 1] = 0;
  const int32_t kept = CurrentField();
  WorkerKeepRunningSet(1);
  g_bulkMode = mode;
  ForEachFieldInSelectedGroups(BulkFieldApply, 0);
  SetDlgItemTextA(dialog, kBulkProgress, "");
  Modified();
  CurrentFieldSet(kept);
  PlaceSelectionLoad();
  PlaceListRefill();
  PlaceDataShow(dialog);
}

// ---- list file choices ----

// The file-name dialog over `name`; true when a name was confirmed.
bool ListFileChoose(HWND dialog, const char* templateName, ListFileChoice& choice) {
  return DialogBoxParamA(ModuleResourceInstance(), templateName, dialog, ListFileNameDlgProc,
                         reinterpret_cast<LPARAM>(&choice)) == 1;
}

void OpenMaterialsListFile(HWND dialog) {
  MaterialsWorkData& w = MaterialsWork();
  ListFileChoice choice{{}, "*.Lis", ".Lis", ".Txt", 1, 1};
  std::snprintf(choice.name, sizeof choice.name, "%s", w.listName);
  if (!ListFileChoose(dialog, "AnyagFileOpen", choice)) return;
  if (std::strcmp(choice.name, w.listName) != 0) {
    ListMultipliersRead(dialog);
    if (MaterialsList().modified && ProjectWritable()) {
      const int32_t answer =
          VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kChangedListQuestion, w.listName, MB_ICONQUESTION, 3);
      // Only Yes or No lets the changed list go; Cancel, or a box that could not be
      // shown, keeps it.
      if (answer != IDYES && answer != IDNO) return;
      if (answer == IDYES) WriteMaterialsListFile(w.listName);
    }
    std::snprintf(w.listName, sizeof w.listName, "%s", choice.name);
    MaterialsListState& state = MaterialsList().state;
    std::snprintf(state.listName, sizeof state.listName, "%s", choice.name);
    state.changed = 2;
  }
  SetDlgItemTextA(dialog, kListName, w.listName);
  ReadMaterialsListFile(w.listName);
  ShowListSources(dialog);
  FieldListRefill();
  FieldDataShow(dialog);
}

void SourceListChoose(HWND dialog, const Section& s) {
  MaterialsListFile& l = L();
  const bool cable = &s == &kCable, devices = &s == &kDevices;
  char* name = cable ? l.cableListName : devices ? l.deviceListName : l.otherListName;
  ListFileChoice choice{{}, cable ? "*.Kab" : devices ? "*.Kes" : "*.Mis", cable ? ".Kab" : devices ? ".Kes" : ".Mis",
                        cable ? ".Txt" : nullptr, cable ? 0 : 1, 0};
  std::snprintf(choice.name, sizeof choice.name, "%s", name);
  if (!ListFileChoose(dialog, cable ? "KabelFileOpen" : devices ? "KeszulekFileOpen" : "EgyebFileOpen", choice)) return;
  if (std::strcmp(choice.name, name) == 0) return;
  std::snprintf(name, sizeof l.cableListName, "%s", choice.name);
  Modified();
  if (cable) CableSectionShow(dialog);
  else if (devices) DeviceSectionShow(dialog);
  else OtherSectionShow(dialog);
}

void SourceUseToggle(HWND dialog, const Section& s) {
  MaterialsListFile& l = L();
  int32_t used = 0;
  if (&s == &kCable) used = l.cableListUsed = l.cableListUsed ? 0 : 1;
  else if (&s == &kDevices) used = l.deviceListUsed = l.deviceListUsed ? 0 : 1;
  else used = l.otherListUsed = l.otherListUsed ? 0 : 1;
  CheckDlgButton(dialog, s.use, used ? BST_CHECKED : BST_UNCHECKED);
  if (&s == &kCable) CableSectionShow(dialog);
  else if (&s == &kDevices) DeviceSectionShow(dialog);
  else OtherSectionShow(dialog);
  Modified();
}

// ---- drawing ----

void CountCell(HDC dc, RECT cell, int32_t count) {
  char text[16];
  if (count > 0) std::snprintf(text, sizeof text, "(%i)", count);
  else std::snprintf(text, sizeof text, "-");
  DrawTextA(dc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void MultiplierCell(HDC dc, RECT cell, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "* %i", value);
  DrawTextA(dc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

RECT NextCell(RECT& rest, int32_t width) {
  RECT cell{rest.left, rest.top, rest.left + width, rest.bottom};
  rest.left += width;
  return cell;
}

// The field row's own cells right of the field columns: the list mark, the item count and
// the multiplier of a selected field.
void FieldCells(HDC dc, const RECT* first, int fieldIndex, int) {
  const ListControlDesc& d = FieldRecord();
  RECT rest = *first;
  const MaterialsListFile& l = L();
  const bool selected = fieldIndex >= 0 && fieldIndex < kMaterialsListFields && l.fieldSelected[fieldIndex];
  const RECT mark = NextCell(rest, d.currentWidths[5]);
  if (selected) PanelTypeBitmapDraw(dc, mark.left + 2, mark.top, mark.right, mark.bottom, 3);
  if (!selected) return;
  CountCell(dc, NextCell(rest, d.currentWidths[6]), l.fieldItemCount[fieldIndex]);
  MultiplierCell(dc, NextCell(rest, d.currentWidths[7]), l.fieldMultiplier[fieldIndex]);
}

void PlaceCells(HDC dc, RECT* first, int32_t placeIndex) {
  if (!PlaceExists(placeIndex)) return;
  const ListControlDesc& d = PlaceListRecord();
  const PlaceListState& s = Selection();
  RECT rest = *first;
  const RECT mark = NextCell(rest, d.currentWidths[6]);
  const bool selected = s.selected[placeIndex] != 0;
  PanelTypeBitmapDraw(dc, mark.left + 2, mark.top, mark.right, mark.bottom, selected && FieldSelected() ? 3 : 1);
  if (!selected) return;
  CountCell(dc, NextCell(rest, d.currentWidths[7]), s.deviceCount[placeIndex]);
  CountCell(dc, NextCell(rest, d.currentWidths[8]), s.terminalCount[placeIndex]);
  CountCell(dc, NextCell(rest, d.currentWidths[9]), s.materialCount[placeIndex]);
  MultiplierCell(dc, NextCell(rest, d.currentWidths[10]), s.multiplier[placeIndex]);
}

BOOL DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  switch (item->CtlID) {
    case kCable.up:
    case kOthers.up:
    case kFieldUp:
    case kPlaceUp:
    case kDevices.up: CheckIncrementButton(item, 1, dialog); return TRUE;
    case kCable.down:
    case kOthers.down:
    case kFieldDown:
    case kPlaceDown:
    case kDevices.down: CheckIncrementButton(item, 2, dialog); return TRUE;
    case kFieldList: FieldListItemDraw(item, &FieldRecord(), 0, 0, FieldCells); return TRUE;
    case kPlaceList: {
      const PlaceStore& p = Places();
      PanelListRowDraw(item, &PlaceListRecord(), p.records.data(), p.order, ListedPlaces(), PlaceCells, kPlaceRowMarked);
      return TRUE;
    }
    default: return FALSE;
  }
}

// ---- start and end ----

void FieldGroupChanged(int, int) {
  const int32_t field = FieldInSelectedGroup(CurrentField());
  if (field >= 1 && field != CurrentField()) {
    PlaceSelectionSave();
    CurrentFieldSet(field);
    PlaceSelectionLoad();
    PlaceListRefill();
  }
  FieldListRefill();
  FieldDataShow(g_editor.dialog);
  PlaceDataShow(g_editor.dialog);
}

void InitDialog(HWND dialog) {
  g_editor.dialog = dialog;
  if (!g_defaultsTaken) {
    std::memcpy(g_fieldDefaults, FieldRecord().storedWidths, sizeof g_fieldDefaults);
    std::memcpy(g_placeDefaults, PlaceListRecord().storedWidths, sizeof g_placeDefaults);
    g_defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  for (int id : {kFieldsInvert, kFieldsAll, kFieldsNone}) Enable(dialog, id, ProjectWritable());
  for (int id : {kFieldMultiplier, kPlaceMultiplier, kCable.multiplier, kDevices.multiplier, kOthers.multiplier})
    SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 3, 0);
  ShowListSources(dialog);
  PlaceSelectionLoad();
  FieldGroupDlgShow(dialog, FieldGroupChanged);
  g_editor.fieldList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FieldRecord(), kUserList);
  FieldListRefill();
  g_editor.placeList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlaceListRecord(), kUserList);
  PlaceListRefill();
  FieldDataShow(dialog);
  PlaceDataShow(dialog);
  ShowListOutputPath(dialog, 1);
  SetModulRc(ModuleResourceInstance());
  g_editor.tips = ToolTipList{};
  SetToolTipWindow(&g_editor.tips, dialog, kChooseList, 4902, 0);
  SetToolTipWindow(&g_editor.tips, dialog, kCable.choose, 4901, 0);
  SetToolTipWindow(&g_editor.tips, dialog, kDevices.choose, 4903, 0);
  SetToolTipWindow(&g_editor.tips, dialog, kOthers.choose, 4904, 0);
}

void EditorClose(HWND dialog) {
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  FieldGroupDlgClose();
  if (g_editor.fieldList) ListCtrlColumnWidthsSave(&g_editor.fieldList, &FieldRecord(), kUserList);
  if (g_editor.placeList) ListCtrlColumnWidthsSave(&g_editor.placeList, &PlaceListRecord(), kUserList);
  g_editor.fieldList = g_editor.placeList = nullptr;
  g_editor.dialog = nullptr;
}

void Help(HWND, int32_t topic) {
  char help[260] = "";
  SetSystemHelpName("Material", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, topic);
}

void EditChanged(HWND dialog, int id, WPARAM wParam) {
  if (id == kFieldMultiplier) {
    if (FieldSelected() && ReadFieldMultiplier(dialog) == 0 && g_editor.fieldList)
      InvalidateRect(g_editor.fieldList, nullptr, FALSE);
    return;
  }
  if (id == kPlaceMultiplier) {
    if (PlaceShown() && ReadPlaceMultiplier(dialog) == 0 && g_editor.placeList)
      InvalidateRect(g_editor.placeList, nullptr, FALSE);
    return;
  }
  const MaterialsListFile& l = L();
  const Section& s = id == kCable.multiplier ? kCable : id == kDevices.multiplier ? kDevices : kOthers;
  const bool used = &s == &kCable ? l.cableListUsed && g_editor.cableRows > 0
                    : &s == &kDevices ? l.deviceListUsed && g_editor.deviceCount > 0
                                      : l.otherListUsed && g_editor.otherCount > 0;
  if (!used) return;
  int32_t value = 1;
  EditIntValidate(dialog, wParam, 1, 255, &value, nullptr);
  SpinButtonsEnable(dialog, s.up, s.down, 1, 255, value);
}

void EndEditor(HWND dialog) {
  ReadPlaceMultiplier(dialog);
  PlaceSelectionSave();
  ReadFieldMultiplier(dialog);
  ListMultipliersRead(dialog);
  cablelists::CableListMemoryFree();
  EndDialog(dialog, 1);
}

void Command(HWND dialog, int id, int code, WPARAM wParam) {
  if (code == EN_CHANGE) {
    if (id == kFieldMultiplier || id == kPlaceMultiplier || id == kCable.multiplier || id == kDevices.multiplier ||
        id == kOthers.multiplier)
      EditChanged(dialog, id, wParam);
    return;
  }
  switch (id) {
    case IDOK:
    case IDCANCEL: EndEditor(dialog); return;
    case kChooseList: OpenMaterialsListFile(dialog); return;
    case kGenerate: MaterialListGenerateDlg(dialog); return;
    case kProcess:
      ListMultipliersRead(dialog);
      MaterialListProcessDlg(dialog);
      OutputFileNameShow(dialog, 1);
      return;
    case kOpenGenerated: OpenGeneratedMaterialsList(dialog, 1); return;
    case kFieldsAll: SelectFieldsByMode(3, dialog); break;
    case kFieldsNone: SelectFieldsByMode(1, dialog); break;
    case kFieldsInvert: SelectFieldsByMode(2, dialog); break;
    case kPlacesAll:
    case kPlacesNone:
    case kPlacesInvert:
      ReadPlaceMultiplier(dialog);
      SetAllPlacesSelection(id == kPlacesAll ? 3 : id == kPlacesNone ? 1 : 2);
      PlaceListRefill();
      PlaceDataShow(dialog);
      RefreshFieldItemCounts();
      return;
    case kFieldUp:
    case kFieldDown:
      if (FieldSelected()) MultiplierStep(dialog, kFieldMultiplier, id == kFieldUp ? 1 : -1);
      return;
    case kPlaceUp:
    case kPlaceDown:
      if (PlaceShown()) MultiplierStep(dialog, kPlaceMultiplier, id == kPlaceUp ? 1 : -1);
      return;
    case kCable.up:
    case kCable.down:
      if (L().cableListUsed && g_editor.cableRows > 0) MultiplierStep(dialog, kCable.multiplier, id == kCable.up ? 1 : -1);
      return;
    case kDevices.up:
    case kDevices.down:
      if (L().deviceListUsed && g_editor.deviceCount > 0)
        MultiplierStep(dialog, kDevices.multiplier, id == kDevices.up ? 1 : -1);
      return;
    case kOthers.up:
    case kOthers.down:
      if (L().otherListUsed && g_editor.otherCount > 0)
        MultiplierStep(dialog, kOthers.multiplier, id == kOthers.up ? 1 : -1);
      return;
    case kPlaceDevices:
    case kPlaceTerminals: {
      if (!PlaceExists(CurrentPlace())) return Beep();
      const char* name = Places().records[static_cast<size_t>(CurrentPlace())].name;
      char place[20];
      std::snprintf(place, sizeof place, "%.16s", name);
      if (id == kPlaceDevices) EditPlaceDevicesList(dialog, place);
      else EditPlaceTerminalsList(dialog, place);
      RefreshFieldItemCounts();
      if (g_editor.placeList) InvalidateRect(g_editor.placeList, nullptr, FALSE);
      return;
    }
    case kPlaceMaterials:
      cableentry::PlaceMaterialsEdit(dialog, PlaceMaterialsToOpen(), PlaceMaterialCountShow);
      return;
    case 29522: SourceUseToggle(dialog, kCable); return;
    case 29530: SourceUseToggle(dialog, kDevices); return;
    case 29546: SourceUseToggle(dialog, kOthers); return;
    case 29518: SourceListChoose(dialog, kCable); return;
    case 29524: SourceListChoose(dialog, kDevices); return;
    case 29542: SourceListChoose(dialog, kOthers); return;
    case 29519:
      DialogBoxParamA(ModuleResourceInstance(), "KabelLista", dialog, CableListViewDlgProc, 0);
      return;
    case 29525:
      EditFacilityDevicesList(dialog);
      DeviceSectionShow(dialog);
      return;
    case 29543:
      EditOtherMaterialsList(dialog);
      OtherSectionShow(dialog);
      return;
    case 21005: Help(dialog, kHelpTopic); return;
    // The module's about box is its frame's: asked for through the module's own command.
    case 21006: SendMessageA(ModuleMainWindow(), WM_COMMAND, kModuleAboutCommand, 0); return;
    default: return;
  }
  // The bulk field choices end here.
  FieldListRefill();
  FieldDataShow(dialog);
}

// ---- the file-name dialog ----

constexpr int kFileName = 1846, kFileList = 1847, kFileDelete = 1615;

void FileListFill(HWND dialog, const ListFileChoice& choice) {
  HWND list = GetDlgItem(dialog, kFileList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(MaterialsDataPath(choice.pattern, "").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes == FILE_ATTRIBUTE_NORMAL || found.dwFileAttributes == FILE_ATTRIBUTE_ARCHIVE)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  SetDlgItemTextA(dialog, kFileName, choice.name);
  const std::string wanted = std::string(choice.name) + choice.extension;
  const LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
  if (at != LB_ERR) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

bool HostHungarian() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return true;
  const char* language = host->RcLanguageSuffix;
  return language[0] == 0 || std::strncmp(language, "HUN", sizeof host->RcLanguageSuffix) == 0;
}

void TypedName(HWND dialog, char* out, size_t size) {
  char typed[64] = "";
  GetDlgItemTextA(dialog, kFileName, typed, sizeof typed);
  ListFileNameTake(typed, HostHungarian(), out, size);
}

ListFileChoice* FileChoice(HWND dialog) {
  return reinterpret_cast<ListFileChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// ---- the cable list view ----

constexpr int kViewList = 102;
HWND g_view = nullptr;

ListControlDesc& ViewRecord() {
  static const int32_t widths[materialsedit::kCableViewColumns] = {40, 90, 40, 110, 110, 110, 30, 90, 90, 90, 90, 80, 90};
  static ListControlDesc record =
      ListCtrlRecordMake("WiewKabelList", materialsedit::kCableViewColumns, 20201, kViewList, widths);
  return record;
}
int32_t g_viewDefaults[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_viewDefaultsTaken = false;

void ViewTitles(int32_t row) {
  if (row < 0 || row >= cablelists::CableListCount()) return;
  cablelists::CableListColumnTitles(g_view, &ViewRecord(), cablelists::IsOtherMaterialRow(cablelists::CableListRow(row)) ? 1 : 0, 0);
}

void ViewRowSelected(HWND, intptr_t) {
  const int32_t row = ViewRecord().currentRow;
  if (row >= cablelists::CableListCount()) return Beep();
  ViewTitles(row);
}

}  // namespace

void ListFileNameTake(const char* typed, bool hungarian, char* out, size_t size) {
  char text[64];
  std::snprintf(text, sizeof text, "%s", typed);
  if (hungarian) OemToCharA(text, text);
  const char* start = text;
  for (const char* p = text; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') start = p + 1;
  std::string name = start;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  if (name.size() > 16) name.resize(16);
  std::snprintf(out, size, "%s", name.c_str());
}

int ReadFieldMultiplier(HWND dialog) {
  const int32_t f = CurrentField();
  if (f < 1 || f > kMaterialsListFields) return 1;
  const int32_t value = TypedMultiplier(dialog, kFieldMultiplier);
  if (value < 0 || value == L().fieldMultiplier[f - 1]) return 1;
  L().fieldMultiplier[f - 1] = static_cast<uint8_t>(value);
  Modified();
  return 0;
}

int ReadPlaceMultiplier(HWND dialog) {
  const int32_t place = CurrentPlace();
  if (place < 0 || place >= kListStatePlaces) return 1;
  const int32_t value = TypedMultiplier(dialog, kPlaceMultiplier);
  if (value < 0 || value == Selection().multiplier[place]) return 1;
  Selection().multiplier[place] = static_cast<uint8_t>(value);
  SelectionModified();
  return 0;
}

void RefreshFieldItemCounts() {
  FieldItemCountUpdate();
  if (g_editor.fieldList) InvalidateRect(g_editor.fieldList, nullptr, FALSE);
}

INT_PTR CALLBACK MaterialEditorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_editor.tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_MOVE:
      if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
      return FALSE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item) item->itemHeight = static_cast<UINT>(MaterialsWork().pagePictureSize.cy + 2);
      return TRUE;
    }
    case WM_DRAWITEM: return DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kFieldList))
        ListControlNotify(dialog, kFieldList, n, &FieldRecord(), FieldRowSelected, nullptr, nullptr, FieldDoubleClick,
                          nullptr, 0);
      else if (n->idFrom == static_cast<UINT_PTR>(kPlaceList))
        ListControlNotify(dialog, kPlaceList, n, &PlaceListRecord(), PlaceRowSelected, nullptr, nullptr, PlaceDoubleClick,
                          nullptr, 0);
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == kRestoreWidths) {
        if (g_editor.fieldList) ListCtrlColumnWidthsSet(g_editor.fieldList, g_fieldDefaults, FieldRecord().columnCount);
        if (g_editor.placeList) ListCtrlColumnWidthsSet(g_editor.placeList, g_placeDefaults, PlaceListRecord().columnCount);
        if (HWND group = FieldGroupWindow()) SendMessageA(group, WM_SYSCOMMAND, kRestoreWidths, 0);
        return TRUE;
      }
      return FALSE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: Help(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam), wParam); return TRUE;
    case WM_DESTROY: EditorClose(dialog); return FALSE;
    default: return FALSE;
  }
}

void MaterialsListEditor(HWND owner) {
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) FieldStateSave(CurrentFieldState());
  const int32_t field = CurrentProjectSettings().currentField;
  g_editor.restoreField = field;
  CurrentFieldSet(field);
  if (MaterialsWorkDataOpen() != 0) return;
  if (unit.fieldOpen) {
    DataBaseUnitClose(unit.unit);
    unit.fieldOpen = 0;
  }
  ListRunField() = field;
  DialogBoxParamA(ModuleResourceInstance(), "MaterilasDialogBox", owner, MaterialEditorDlgProc, 0);
  ListRunField() = 0;
  CurrentFieldSet(g_editor.restoreField);
  WriteMaterialsListFile(MaterialsWork().listName);
  MaterialsWorkDataClose();
  if (unit.fieldOpen) {
    DataBaseUnitClose(unit.unit);
    unit.fieldOpen = 0;
  }
  CurrentFieldOpen(owner, g_editor.restoreField);
  CurrentFieldState().pageKind = 20;
  // The place lists read while fields were switched in the editor are another field's.
  cableentry::FieldMaterialListForget();
}

INT_PTR CALLBACK ListFileNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const ListFileChoice& choice = *reinterpret_cast<ListFileChoice*>(lParam);
      SendDlgItemMessageA(dialog, kFileName, EM_LIMITTEXT, 16, 0);
      if (choice.deleteAllowed) {
        const bool writable = FieldUnit().fieldWritable != 0;
        Enable(dialog, kFileName, writable);
        Enable(dialog, kFileDelete, writable);
      }
      FileListFill(dialog, choice);
      return TRUE;
    }
    case WM_HELP:
      if (ListFileChoice* choice = FileChoice(dialog); choice && choice->helpAllowed) Help(dialog, kFileHelpTopic);
      return TRUE;
    case WM_COMMAND: {
      ListFileChoice* choice = FileChoice(dialog);
      if (!choice) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kFileList && code == LBN_SELCHANGE) {
        char text[MAX_PATH] = "";
        const LRESULT at = SendDlgItemMessageA(dialog, kFileList, LB_GETCURSEL, 0, 0);
        if (at != LB_ERR) SendDlgItemMessageA(dialog, kFileList, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        SetDlgItemTextA(dialog, kFileName, text);
        return TRUE;
      }
      if ((id == kFileList && code == LBN_DBLCLK) || id == IDOK) {
        TypedName(dialog, choice->name, sizeof choice->name);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == kFileDelete && choice->deleteAllowed) {
        char name[21];
        TypedName(dialog, name, sizeof name);
        if (name[0]) {
          DeleteFileA(MaterialsDataPath(name, choice->extension).c_str());
          if (choice->secondExtension) DeleteFileA(MaterialsDataPath(name, choice->secondExtension).c_str());
        }
        FileListFill(dialog, *choice);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

INT_PTR CALLBACK CableListViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!g_viewDefaultsTaken) {
        std::memcpy(g_viewDefaults, ViewRecord().storedWidths, sizeof g_viewDefaults);
        g_viewDefaultsTaken = true;
      }
      SetDlgSysMenu(dialog);
      g_view = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ViewRecord(), kUserList);
      ListCtrlRowsReset(g_view, &ViewRecord(), cablelists::CableListCount(), cablelists::CableListCount() > 0 ? 0 : -1);
      ViewTitles(0);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item) item->itemHeight = static_cast<UINT>(MaterialsWork().pagePictureSize.cy + 2);
      return TRUE;
    }
    case WM_DRAWITEM: materialsedit::CableListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &ViewRecord()); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kViewList))
        ListControlNotify(dialog, kViewList, n, &ViewRecord(), ViewRowSelected, nullptr, nullptr, ListPostOk, nullptr, 0);
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == kRestoreWidths) {
        if (g_view) ListCtrlColumnWidthsSet(g_view, g_viewDefaults, ViewRecord().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
      return TRUE;
    case WM_DESTROY:
      if (g_view) ListCtrlColumnWidthsSave(&g_view, &ViewRecord(), kUserList);
      g_view = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace materialsedit
