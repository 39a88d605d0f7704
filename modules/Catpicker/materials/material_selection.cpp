// The material selection: the tree dialog over the material catalogue, its preset from
// the caller's material, the property question, the properties and settings boxes.
#include "materials/material_selection.h"
#include "materials/material_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "dialogs/selection_run.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "optical_data.h"
#include "packed_field.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kListTag[] = "Material_V10.0";
constexpr int kGroupList = 1302, kGroupName = 1301, kSubgroupList = 1308, kSubgroupName = 1307, kMaterialList = 1314,
              kMaterialName = 1313, kMaterialCode = 1221, kProperties = 1616;
constexpr char kPropertyErrorKey[] = "PropertyError";
// The electrical texts of the properties 1 to 4 (cable end seal, cable end fitting, cable
// gland, optical connector) in the text table of `Ell`.
constexpr int32_t kPropertyTextIds[4] = {1677, 1678, 1679, 1598};

ToolTipList g_tips;

void NameCopy(char* to, const char* from) {
  std::memset(to, 0, kMaterialNameSize);
  if (from) std::memcpy(to, from, strnlen(from, kMaterialNameSize - 1));
}

int32_t OwnUnit() { return Selection().run.unit; }

int32_t ListRead(int32_t level, int32_t element, MaterialList* list) {
  return MaterialListRead(OwnUnit(), level, element, list);
}

const MaterialListEntry* EntryOf(const MaterialList& list, int32_t count, int32_t element) {
  for (int32_t i = 0; i < count; ++i)
    if (list.entries[i].element == element) return &list.entries[i];
  return nullptr;
}

void CodeRead() {
  MaterialRun& m = Materials();
  std::memset(m.code, 0, sizeof m.code);
  char code[kMaterialCodeSize + 1] = {};
  int read = 0;
  if (m.state.material > 0 &&
      DataBaseSegmensRead(OwnUnit(), 3, m.state.material, 1, code, kMaterialCodeSize, &read) >= 0 && read > 0 &&
      code[0])
    std::memcpy(m.code, code, strnlen(code, kMaterialCodeSize));
  else
    m.code[0] = '?';
}

void SubgroupLifeRead() {
  uint8_t record[kLifeCycleRecordSize];
  LifeCycleRecordRead(OwnUnit(), 2, Materials().state.subgroup, 3, record);
  Materials().subgroupLife = LifeCycleBits(record);
}

// A level's list of the selected parent, and its selection: the first entry when the
// parent was just chosen (the unnamed text when it has none) or when the selection is
// not in the list.
// The number may be a field of a packed record: it is copied by its bytes.
int32_t LevelRead(int32_t level, int32_t parent, MaterialList* list, bool takeFirst, int16_t* number, char* name) {
  const int32_t count = ListRead(level, parent, list);
  if (takeFirst || !EntryOf(*list, count, PackedLoad(number))) {
    if (count > 0) {
      PackedStore(number, list->entries[0].element);
      NameCopy(name, list->entries[0].name);
    } else if (takeFirst) {
      PackedStore(number, -1);
      NameCopy(name, PickerTexts().unnamed);
    }
  }
  return count;
}

// From the subgroup down: its materials and the selected one's code.
void MaterialsRead(bool takeFirst) {
  MaterialRun& m = Materials();
  m.materialCount = LevelRead(2, m.state.subgroup, &m.materials, takeFirst, &m.state.material, m.state.materialName);
  const MaterialListEntry* entry = EntryOf(m.materials, m.materialCount, m.state.material);
  m.materialLife = entry ? entry->lifeCycle & 7 : 0;
  CodeRead();
}

// From the group down: its subgroups, the selected one's life cycle and materials.
void SubgroupsRead(bool takeFirst) {
  MaterialRun& m = Materials();
  m.subgroupCount = LevelRead(1, m.state.group, &m.subgroups, takeFirst, &m.state.subgroup, m.state.subgroupName);
  SubgroupLifeRead();
  MaterialsRead(takeFirst);
}

void TreeShow(HWND dialog) {
  MaterialRun& m = Materials();
  // The current group is found by its name.
  int32_t group = -1;
  for (int32_t i = 0; i < m.groupCount; ++i)
    if (std::strncmp(m.groups.entries[i].name, m.state.groupName, kMaterialNameSize) == 0)
      group = m.groups.entries[i].element;
  SelectionListFill(dialog, kGroupList, m.groups.entries, m.groupCount, group, false);
  SelectionListFill(dialog, kSubgroupList, m.subgroups.entries, m.subgroupCount, m.state.subgroup, true);
  SelectionListFill(dialog, kMaterialList, m.materials.entries, m.materialCount, m.state.material, true);
  char name[kMaterialNameSize + 1] = {};
  std::memcpy(name, m.state.groupName, kMaterialNameSize);
  SetDlgItemTextA(dialog, kGroupName, name);
  std::memcpy(name, m.state.subgroupName, kMaterialNameSize);
  SetDlgItemTextA(dialog, kSubgroupName, name);
  std::memcpy(name, m.state.materialName, kMaterialNameSize);
  SetDlgItemTextA(dialog, kMaterialName, name);
  SetDlgItemTextA(dialog, kMaterialCode, m.code);
  EnableWindow(GetDlgItem(dialog, 1220), m.state.material > 0);
  TitleVersionShow(dialog);
}

void TreeFill(HWND dialog) {
  MaterialListsRead();
  TreeShow(dialog);
}

void StateLoad(const char* file) {
  if (file && file[0]) LoadDataState(file, &Materials().state, sizeof Materials().state);
}

void PresetTake() { Materials().state = Materials().preset; }

// The caller's material as a state: its name, its subgroup and that one's group, as far
// as the catalogue gives them.
void PresetBuild(int32_t item) {
  MaterialRun& m = Materials();
  m.preset = m.state;
  if (item < 1) return;
  MaterialSelectionState p = m.state;
  char name[kMaterialNameSize + 1] = {};
  if (DataBaseNameRead(OwnUnit(), 3, item, name, kMaterialNameSize) < 0) return;
  p.material = static_cast<int16_t>(item);
  NameCopy(p.materialName, name);
  int16_t subgroup = 0;
  int read = 0;
  if (DataBaseSegmensRead(OwnUnit(), 3, item, 2, &subgroup, sizeof subgroup, &read) < 0 || read != sizeof subgroup) {
    m.preset = p;
    return;
  }
  p.subgroup = subgroup;
  if (DataBaseNameRead(OwnUnit(), 2, subgroup, name, kMaterialNameSize) >= 0) NameCopy(p.subgroupName, name);
  int16_t group = 0;
  if (DataBaseSegmensRead(OwnUnit(), 2, subgroup, 2, &group, sizeof group, &read) >= 0 && read == sizeof group) {
    p.group = group;
    if (DataBaseNameRead(OwnUnit(), 1, group, name, kMaterialNameSize) >= 0) NameCopy(p.groupName, name);
  }
  m.preset = p;
}

const CommonDialog& Common() {
  static const CommonDialog common{&MaterialFamilySource(), &g_tips, true};
  return common;
}

// Owner-drawn rows of the subgroup and material lists.
void RowDraw(const DRAWITEMSTRUCT* item) {
  const MaterialRun& m = Materials();
  const bool materials = item->CtlID == static_cast<UINT>(kMaterialList);
  const MaterialList& list = materials ? m.materials : m.subgroups;
  const int32_t count = materials ? m.materialCount : m.subgroupCount;
  const int index = static_cast<int>(item->itemID);
  const bool past = index < 0 || index >= count;
  const MaterialListEntry* entry = past ? nullptr : &list.entries[index];
  const bool flagged = entry && ((entry->lifeCycle & 7) != 0 || (materials && m.subgroupLife != 0));
  SelectionRowDraw(item, past, entry ? std::string(entry->name, strnlen(entry->name, kMaterialNameSize)) : "",
                   flagged, materials ? "Nincsenek anyagok!!!" : "Nincsenek alcsoportok!!!");
}

void Choose(HWND dialog, int id) {
  MaterialRun& m = Materials();
  if (id == kGroupList) {
    const int32_t i = SelectedListEntry(dialog, id, m.groupCount);
    if (i < 0) return;
    m.state.group = m.groups.entries[i].element;
    NameCopy(m.state.groupName, m.groups.entries[i].name);
    SubgroupsRead(true);
  } else if (id == kSubgroupList) {
    const int32_t i = SelectedListEntry(dialog, id, m.subgroupCount);
    if (i < 0) return;
    m.state.subgroup = m.subgroups.entries[i].element;
    NameCopy(m.state.subgroupName, m.subgroups.entries[i].name);
    SubgroupLifeRead();
    MaterialsRead(true);
  } else {
    const int32_t i = SelectedListEntry(dialog, id, m.materialCount);
    if (i < 0) return;
    m.state.material = m.materials.entries[i].element;
    NameCopy(m.state.materialName, m.materials.entries[i].name);
    m.materialLife = m.materials.entries[i].lifeCycle & 7;
    CodeRead();
  }
  m.state.changed = 1;
  TreeShow(dialog);
}

std::string PropertyName(int32_t property) {
  if (property < 1 || property > 4) return {};
  char text[128] = {};
  Shell().elString(kPropertyTextIds[property - 1], text, sizeof text);
  return text;
}

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckDlgButton(dialog, 32101, Materials().propertyErrorOff ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      Materials().propertyErrorOff = IsDlgButtonChecked(dialog, 32101) == BST_CHECKED;
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK PropertiesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* p = reinterpret_cast<const MaterialProperties*>(lParam);
    const int32_t type = p->type < 0 || p->type > 4 ? 0 : p->type;
    CheckRadioButton(dialog, 32101, 32105, 32101 + type);
    char text[64];
    const int gland = 1410, cores = 1411, optical = 1412;
    for (int group : {gland, cores, optical}) {
      const bool shown = (group == gland && type == 3) || (group == cores && (type == 1 || type == 2)) ||
                         (group == optical && type == 4);
      ShowWindow(GetDlgItem(dialog, group), shown ? SW_SHOW : SW_HIDE);
    }
    if (type == 3) {
      const double diameters[4] = {p->gland.minimumDiameter, p->gland.maximumDiameter, p->gland.holeDiameter,
                                   p->gland.outerDiameter};
      for (int i = 0; i < 4; ++i) {
        std::snprintf(text, sizeof text, "%.2f [mm]", diameters[i]);
        SetDlgItemTextA(dialog, 1401 + i, text);
      }
      if (p->gland.protection)
        IPTextSet(p->gland.protection, text, sizeof text);
      else
        std::strcpy(text, "IPXX");
      SetDlgItemTextA(dialog, 1405, text);
    } else if (type == 1 || type == 2) {
      std::snprintf(text, sizeof text, cp1250::FromUtf8("%i [ér]").c_str(), p->cores.minimumCores);
      SetDlgItemTextA(dialog, 1406, text);
      std::snprintf(text, sizeof text, cp1250::FromUtf8("%i [ér]").c_str(), p->cores.maximumCores);
      SetDlgItemTextA(dialog, 1407, text);
    } else if (type == 4) {
      char jackType[260] = {}, jackNature[260] = {};
      GetOpticalJackTypeText(p->optical.jack[0], p->optical.jack[1], p->optical.jackMore, jackType, sizeof jackType,
                             jackNature, sizeof jackNature);
      SetDlgItemTextA(dialog, 1408, jackType);
      SetDlgItemTextA(dialog, 1409, jackNature);
    }
    return TRUE;
  }
  if (message == WM_HELP || (message == WM_COMMAND && LOWORD(wParam) == IDHELP)) {
    HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, 131);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// The properties of the selected material, beside the button; nothing without a record.
void PropertiesShow(HWND dialog) {
  MaterialProperties properties{};
  if (Materials().state.material < 1 ||
      LoadMaterialProperies(OwnUnit(), Materials().state.material, reinterpret_cast<uint8_t*>(&properties)) != 0 ||
      std::memcmp(properties.version, "V10.0", 6) != 0)
    return;
  DialogBoxParamA(PickerResources().instance, "ProperiesSetBox", dialog, PropertiesProc, reinterpret_cast<LPARAM>(&properties));
}

void Confirm(HWND dialog) {
  MaterialRun& m = Materials();
  const int32_t answer = ObsoleteItemQuestion(dialog, kKindMaterials, m.subgroupLife, m.materialLife);
  if (answer == IDNO) return;
  if (answer == IDCANCEL) {
    EndDialog(dialog, 0);
    return;
  }
  const int32_t check = MaterialPropertyCheck(dialog);
  if (check == 0) return;
  EndDialog(dialog, check > 0 ? 1 : 0);
}

INT_PTR CALLBACK EgyebAnyagDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result)) return result;
  if (SelectionTreeMessage(dialog, message, wParam, lParam, {kGroupList, kSubgroupList, kMaterialList}, Choose,
                           RowDraw))
    return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      if (Selection().run.startFromMarked) PresetTake();
      CommonDialogInit(dialog, Common());
      TreeFill(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case kProperties: PropertiesShow(dialog); return TRUE;
        case kIdCost: CostDataShow(dialog, 3, Materials().state.material, 0); return TRUE;
        case kIdSettings:
          DialogBoxParamA(PickerResources().instance, "AnyagKivalasztasSet_Box", dialog, SettingsProc, 0);
          return TRUE;
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

INT_PTR TreeDialog(HWND owner) {
  Run& r = Selection().run;
  if (CatalogueSourceOpen(owner, r.callerFlags, kKindMaterials, kMaterialCatalogueType, kMaterialBase,
                          kMaterialIdentification) != 0)
    return 0;
  MaterialStateClear();
  StateLoad(r.stateFile);
  PresetBuild(r.presetItem);
  const HWND previousOwner = GetDatabaseHwnd();
  const INT_PTR result = DialogBoxParamA(PickerResources().instance, "EgyebAnyagBox", owner, EgyebAnyagDlgProc, 0);
  SetNewHwnd(previousOwner);
  MaterialSelectionState& state = Materials().state;
  return TreeDialogFinish(kKindMaterials, result > 0 && state.material >= 1, &state, sizeof state);
}

MaterialResult* g_result = nullptr;

void ResultCopy(void* const*) {
  const MaterialRun& m = Materials();
  g_result->subgroup = m.state.subgroup;
  g_result->material = m.state.material;
  std::memcpy(g_result->subgroupName, m.state.subgroupName, kMaterialNameSize);
  std::memcpy(g_result->materialName, m.state.materialName, kMaterialNameSize);
  g_result->subgroupName[kMaterialNameSize - 1] = 0;
  g_result->materialName[kMaterialNameSize - 1] = 0;
  std::memset(g_result->code, 0, sizeof g_result->code);
  std::memcpy(g_result->code, m.code, strnlen(m.code, kMaterialCodeSize - 1));
}

void FlagsSave(HWND owner) {
  MaterialRun& m = Materials();
  Shell().flagSave(owner, kKindMaterials, kPropertyErrorKey, &m.propertyErrorRead, m.propertyErrorOff);
}

}  // namespace

int32_t MaterialListRead(int32_t unit, int32_t level, int32_t element, MaterialList* list) {
  int32_t count = 0;
  std::memset(list, 0, sizeof *list);
  if (element < 1) return 0;
  if (DataNameListBE_Version(unit, level, sizeof *list, sizeof(MaterialListEntry), kMaterialListEntries, list, element,
                             &count, kListTag, sizeof kListTag) < 0)
    return 0;
  return count < 0 ? 0 : count > kMaterialListEntries ? kMaterialListEntries : count;
}

void MaterialConfirm(HWND dialog) { Confirm(dialog); }
void MaterialPropertiesShow(HWND dialog) { PropertiesShow(dialog); }
std::string MaterialPropertyName(int32_t property) { return PropertyName(property); }
void MaterialPresetBuild(int32_t item) { PresetBuild(item); }
void MaterialStateLoad(const char* file) { StateLoad(file); }

MaterialRun& Materials() {
  static MaterialRun run;
  return run;
}

void MaterialStateClear() {
  MaterialSelectionState& s = Materials().state;
  s.changed = 255;
  s.group = s.subgroup = s.material = -1;
  NameCopy(s.groupName, PickerTexts().unnamed);
  NameCopy(s.subgroupName, PickerTexts().unnamed);
  NameCopy(s.materialName, PickerTexts().unnamed);
  std::strcpy(Materials().code, "?");
}

void MaterialListsRead() {
  MaterialRun& m = Materials();
  m.groupCount = ListRead(0, 1, &m.groups);
  if (m.state.group < 1 && m.groupCount > 0) {
    m.state.group = m.groups.entries[0].element;
    NameCopy(m.state.groupName, m.groups.entries[0].name);
  }
  if (m.state.group >= 1) {
    SubgroupsRead(false);
  } else {
    m.subgroupCount = m.materialCount = 0;
    CodeRead();
  }
}

int32_t MaterialPropertyCheck(HWND dialog) {
  MaterialRun& m = Materials();
  const int32_t required = m.requiredProperty - 1;
  if (required < 1 || m.propertyErrorOff) return 1;
  MaterialProperties properties{};
  if (m.state.material >= 1)
    LoadMaterialProperies(OwnUnit(), m.state.material, reinterpret_cast<uint8_t*>(&properties));
  if (properties.type == required) return 1;
  std::string text = cp1250::FromUtf8("A helyes kiválasztáshoz '") + PropertyName(required) +
                     cp1250::FromUtf8("' tulajdonságú elemet kell választania!\n"
                                      "De a kiválasztott elemnek nincs ilyen tulajdonsága!\n"
                                      "Ennek ellenére mégis kiválasztja?");
  if (text.size() > 259) text.resize(259);
  const int32_t answer = Shell().question(dialog, nullptr, 0, text.c_str(), 16, 3);
  return answer == IDYES ? 1 : answer == IDNO ? 0 : -1;
}

int32_t MaterialSelect(HWND owner, int32_t item, int32_t flags, char* manufacturerName, int32_t property,
                       MaterialResult* result) {
  MaterialRun& m = Materials();
  m = MaterialRun{};
  m.requiredProperty = property + 1;
  m.propertyErrorRead = Shell().flagRead(owner, kKindMaterials, kPropertyErrorKey);
  m.propertyErrorOff = m.propertyErrorRead;
  *result = MaterialResult{};
  g_result = result;
  static const SelectionFamily family{
      .kindCode = kMaterialKindCode,
      .kind = kKindMaterials,
      .treeDialog = TreeDialog,
      .listDialog = MaterialListDialog,
      .resultCopy = ResultCopy,
      .flagsSave = FlagsSave,
  };
  const int32_t taken = SelectionRun(owner, family, flags, manufacturerName, item);
  g_result = nullptr;
  return taken;
}

const FamilySource& MaterialFamilySource() {
  static const FamilySource family{kKindMaterials, kMaterialCatalogueType, kMaterialBase, kMaterialIdentification,
                                   MaterialStateClear, StateLoad, TreeFill, PresetTake};
  return family;
}

}  // namespace catpicker
