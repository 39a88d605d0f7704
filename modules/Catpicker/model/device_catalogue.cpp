// Reading the device catalogue for the device dialogs: nothing here writes to it.
#include "model/device_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/selection_state.h"
#include "frame/name_lists.h"
#include "packed_field.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "cableentry/type_attribute_list.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";

void TextSet(char* to, size_t size, const char* text) {
  std::memset(to, 0, size);
  if (text) std::memcpy(to, text, strnlen(text, size - 1));
}

template <typename List>
int32_t ListRead(int32_t unit, int32_t level, int32_t element, List* list, const char* tag, int tagLength) {
  std::memset(list, 0, sizeof *list);
  int count = 0;
  if (DataNameListBE_Version(unit, level, sizeof *list, sizeof list->entries[0], kDeviceListMost, list, element,
                             &count, tag, tagLength) < 0)
    return 0;
  return count < 0 ? 0 : count > kDeviceListMost ? kDeviceListMost : count;
}

// The first entry of a level when the state names none.
// The number may be a field of a packed record: it is copied by its bytes.
template <typename List>
void FirstTaken(const List& list, int32_t count, int16_t* number, char* name) {
  if (PackedLoad(number) >= 1 || count < 1) return;
  PackedStore(number, list.entries[0].element);
  TextSet(name, kDeviceNameSize, list.entries[0].name);
}

bool ParentRead(int32_t unit, int32_t level, int32_t element, int16_t* parent) {
  int read = 0;
  *parent = 0;
  // A missing or short segment is a failed read as much as an error is.
  return DataBaseSegmensRead(unit, level, element, 2, parent, sizeof *parent, &read) >= 0 && read == sizeof *parent;
}

void NameRead(int32_t unit, int32_t level, int32_t element, char* name, int size) {
  char text[64] = {};
  if (DataBaseNameRead(unit, level, element, text, size) >= 0) TextSet(name, static_cast<size_t>(size), text);
}

void NominalSplit(const char* text, DeviceSelectionState* state) {
  char line[64] = {};
  std::memcpy(line, text, strnlen(text, 63));
  TabTextSplit3(line, state->values[0], state->values[1], state->values[2]);
}

// The extended names of the module library's last read of a type's attribute list.
void ExtendedNamesTake(char (*names)[kExtendedNameSize]) {
  static_assert(sizeof(char[kExtendedNames][kExtendedNameSize]) == sizeof(cableentry::TypeAttributeTable));
  std::memcpy(names, cableentry::TypeAttributeList(), sizeof(cableentry::TypeAttributeTable));
}

}  // namespace

void DeviceStateReset(DeviceSelectionState* state) {
  const Texts& t = PickerTexts();
  state->changed = 255;
  state->mainGroup = state->group = state->device = state->type = state->nominal = -1;
  TextSet(state->mainGroupName, kDeviceNameSize, t.none);
  TextSet(state->groupName, kDeviceNameSize, t.none);
  TextSet(state->deviceName, kDeviceNameSize, t.none);
  TextSet(state->typeName, kDeviceNameSize, t.unnamed);
  for (char* value : state->values) TextSet(value, kNominalValueSize, t.none);
}

bool DevicePathFromType(int32_t unit, int32_t type, int32_t nominal, DeviceSelectionState* state) {
  DeviceSelectionState path = *state;
  char name[64] = {};
  if (type < 1 || DataBaseNameRead(unit, 3, type, name, kDeviceNameSize) < 0) return false;
  path.type = static_cast<int16_t>(type);
  TextSet(path.typeName, kDeviceNameSize, name);
  if (nominal > 0) {
    char text[64] = {};
    if (DataBaseNameRead(unit, 4, nominal, text, 63) < 0) return false;
    path.nominal = static_cast<int16_t>(nominal);
    NominalSplit(text, &path);
  }
  // Up the tree: a parent of 0 or less ends the walk, a failed read abandons it.
  int16_t device = 0, group = 0, mainGroup = 0;
  if (!ParentRead(unit, 3, type, &device)) return false;
  if (device > 0) {
    path.device = device;
    NameRead(unit, 2, device, path.deviceName, kDeviceNameSize);
    if (!ParentRead(unit, 2, device, &group)) return false;
    if (group > 0) {
      path.group = group;
      NameRead(unit, 1, group, path.groupName, kDeviceNameSize);
      if (!ParentRead(unit, 1, group, &mainGroup)) return false;
      if (mainGroup > 0) {
        path.mainGroup = mainGroup;
        NameRead(unit, 0, mainGroup, path.mainGroupName, kDeviceNameSize);
      }
    }
  }
  *state = path;
  return true;
}

void DeviceListsRead(int32_t unit, DeviceSelectionState* state, DeviceCatalogueView* view) {
  DeviceCatalogueView& v = *view;
  v.groupCount = v.deviceCount = v.typeCount = v.nominalCount = 0;
  v.mainGroupCount = ListRead(unit, 0, 1, &v.mainGroups, kNameTag, sizeof kNameTag);
  FirstTaken(v.mainGroups, v.mainGroupCount, &state->mainGroup, state->mainGroupName);
  if (state->mainGroup >= 1 && state->mainGroup <= 128) {
    v.groupCount = ListRead(unit, 0, state->mainGroup, &v.groups, kNameTag, sizeof kNameTag);
    FirstTaken(v.groups, v.groupCount, &state->group, state->groupName);
  }
  if (state->group >= 1 && state->group <= 512) {
    v.deviceCount = ListRead(unit, 1, state->group, &v.devices, kNameTag, sizeof kNameTag);
    FirstTaken(v.devices, v.deviceCount, &state->device, state->deviceName);
  }
  if (state->device >= 1 && state->device <= 2048) {
    v.typeCount = ListRead(unit, 2, state->device, &v.types, kTypeTag, sizeof kTypeTag);
    FirstTaken(v.types, v.typeCount, &state->type, state->typeName);
  } else {
    state->type = -1;
    TextSet(state->typeName, kDeviceNameSize, PickerTexts().unnamed);
  }
  if (state->type >= 1 && state->type <= 8192)
    v.nominalCount = NominalListRead(unit, state->type, &v.nominals);
  if (v.nominalCount == 0) {
    state->nominal = -1;
    TextSet(state->values[0], kNominalValueSize, PickerTexts().none);
  } else if (state->nominal < 1) {
    state->nominal = v.nominals.entries[0].element;
    NominalSplit(v.nominals.entries[0].text, state);
  }
}

int32_t NominalListRead(int32_t unit, int32_t type, NominalList* list) {
  return ListRead(unit, 3, type, list, kNominalTag, sizeof kNominalTag);
}

int32_t NameListRead(int32_t unit, int32_t level, int32_t element, NameList* list) {
  return ListRead(unit, level, element, list, kNameTag, sizeof kNameTag);
}

int32_t TypeListRead(int32_t unit, int32_t device, TypeList* list) {
  return ListRead(unit, 2, device, list, kTypeTag, sizeof kTypeTag);
}

int32_t PlanSignIndexRead(int32_t unit, std::vector<PlanSignEntry>* index) {
  index->clear();
  int16_t count = 0;
  int read = 0;
  if (DataBaseSegmensRead(unit, 0, 1, 2, &count, sizeof count, &read) < 0) return -1;
  if (read != sizeof count || count < 0 || count > kPlanSignMost) return 0;
  int segments = 0;
  int lengths[4] = {};
  if (DataBaseGetSegmens(unit, 0, 1, &segments, lengths, 4) < 0) return -1;
  if (segments < 3 || lengths[2] != count * static_cast<int>(sizeof(PlanSignEntry))) return 0;
  index->resize(static_cast<size_t>(count));
  if (count > 0 && DataBaseSegmensRead(unit, 0, 1, 3, index->data(), count * sizeof(PlanSignEntry), &read) < 0) {
    index->clear();
    return -1;
  }
  return count;
}

// The characteristic names through the module library's one reader of the head, which
// reads the extended names too: they are taken from its table, not read a second time.
int32_t DefinedAttributesRead(int32_t unit, int32_t device, DeviceCatalogueView* view) {
  const int32_t result = terminalcatalogue::TypeAttributesRead(unit, device);
  // A failed read of the head leaves the list of the type read before.
  if (result < 0) std::memset(view->extendedNames, 0, sizeof view->extendedNames);
  else ExtendedNamesTake(view->extendedNames);
  const auto& names = CatalogueRecords().attributes;
  view->definedAttributes = 0;
  for (int i = 0; i < 3; ++i) {
    char name[sizeof names[i] + 1] = {};
    std::memcpy(name, names[i], sizeof names[i]);
    TextSet(view->attributeNames[i], kNominalValueSize, name);
    if (name[0] && std::strcmp(name, "?") != 0) ++view->definedAttributes;
  }
  return result < 0 ? result : view->definedAttributes;
}

int32_t ExtendedNamesRead(int32_t unit, int32_t device, char (*names)[kExtendedNameSize]) {
  const int32_t result = cableentry::TypeAttributeListRead(unit, device);
  ExtendedNamesTake(names);
  return result;
}

void PlanSignCodeRead(int32_t unit, int32_t device, char* code) {
  terminalcatalogue::TypeCodeRead(unit, device);
  std::memcpy(code, terminalcatalogue::CurrentTypeCode(), 4);
}

}  // namespace catpicker
