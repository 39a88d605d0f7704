// The material selection: a material of the three-level material catalogue (group,
// subgroup, material), picked in the tree dialog "EgyebAnyagBox".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/name_lists.h"
#include "stores/catalogue_records.h"
#include "win32.h"

namespace catpicker {

struct FamilySource;

constexpr char kMaterialBase[] = "Anyagok";
constexpr char kMaterialIdentification[] = "MaterialDataBase for TarvoCAD VOLMARK V9.3";
constexpr int32_t kMaterialCatalogueType = 9;
constexpr int32_t kMaterialKindCode = 9;
constexpr int32_t kMaterialNameSize = 41;
constexpr int32_t kMaterialCodeSize = 15;
constexpr int32_t kMaterialListEntries = 64;
constexpr int32_t kMaterialListBlock = 3070;
constexpr int32_t kMaterialPropertiesSize = 270;

#pragma pack(push, 1)
// The selection state kept in the source's state file.
struct [[gnu::packed]] MaterialSelectionState {
  uint8_t changed;                       // 255 unchanged
  int16_t group;                         // -1 none
  int16_t subgroup;
  int16_t material;
  char groupName[kMaterialNameSize];
  char subgroupName[kMaterialNameSize];
  char materialName[kMaterialNameSize];
};
static_assert(sizeof(MaterialSelectionState) == 130);
static_assert(offsetof(MaterialSelectionState, groupName) == 7);
static_assert(offsetof(MaterialSelectionState, subgroupName) == 48);
static_assert(offsetof(MaterialSelectionState, materialName) == 89);

static_assert(sizeof(modulekit::MaterialListEntry::name) == kMaterialNameSize);

// A child list as the list reader fills it: the version head, the entries, and the
// rest of the block.
struct [[gnu::packed]] MaterialList {
  char tag[15];
  modulekit::MaterialListEntry entries[kMaterialListEntries];
  uint8_t spare[kMaterialListBlock - 15 - kMaterialListEntries * sizeof(modulekit::MaterialListEntry)];
};
static_assert(sizeof(MaterialList) == kMaterialListBlock);

#pragma pack(pop)

// What the caller gets back from a taken material.
struct MaterialResult {
  int32_t subgroup = -1;
  int32_t material = -1;
  char subgroupName[kMaterialNameSize] = "";
  char materialName[kMaterialNameSize] = "";
  char code[kMaterialCodeSize] = "";
};

// The entry's work: 1 a material was taken (result filled), 0 otherwise.
int32_t MaterialSelect(HWND owner, int32_t item, int32_t flags, char* manufacturerName, int32_t property,
                       MaterialResult* result);

// The property question on "Rendben": 1 take it, 0 keep the dialog open, -1 end with 0.
int32_t MaterialPropertyCheck(HWND dialog);

// The family's state while a selection runs (for the dialog and its tests).
struct MaterialRun {
  MaterialSelectionState state{};
  MaterialSelectionState preset{};
  MaterialList groups{}, subgroups{}, materials{};
  int32_t groupCount = 0, subgroupCount = 0, materialCount = 0;
  char code[kMaterialCodeSize + 1] = "?";
  int32_t subgroupLife = 0, materialLife = 0;
  int32_t requiredProperty = 0;  // the caller's value plus 1
  int32_t propertyErrorOff = 0;
  int32_t propertyErrorRead = 0;
};
MaterialRun& Materials();
void MaterialStateClear();
// A child list of the catalogue on a unit (at most 64 entries): the count.
int32_t MaterialListRead(int32_t unit, int32_t level, int32_t element, MaterialList* list);
// What the list dialog shares with the tree: "Rendben" with its life-cycle and property
// questions, the properties box, the name of a property type, the caller's material as
// the preset, and the state file read into the state.
void MaterialConfirm(HWND dialog);
void MaterialPropertiesShow(HWND dialog);
std::string MaterialPropertyName(int32_t property);
void MaterialPresetBuild(int32_t item);
void MaterialStateLoad(const char* file);

// Reads the lists of the state's group and subgroup (taking the first entries where the
// state names none) and the selected material's code.
void MaterialListsRead();

// The material catalogue as the family's dialogs open it: kind, catalogue type, base name
// and identification, with the tree dialog's state and list hooks.
const FamilySource& MaterialFamilySource();

}  // namespace catpicker
