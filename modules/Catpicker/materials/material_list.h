// The list variant of the material selection: every material of the catalogue as one
// row (source, group, subgroup, material, code, property), over one source or all of
// them, narrowed by text filters and a property filter; the rows are loaded by a worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "materials/material_selection.h"
#include "win32.h"

namespace catpicker {

#pragma pack(push, 1)
struct [[gnu::packed]] MaterialRow {
  int16_t group;
  int16_t subgroup;  // -1 when the group has no subgroup
  int16_t material;  // -1 when the subgroup has no material
  char groupName[kMaterialNameSize];
  char subgroupName[kMaterialNameSize];
  char materialName[kMaterialNameSize];
  char code[kMaterialCodeSize];
  int32_t property;
  int32_t subgroupLife;
  int32_t materialLife;
};
#pragma pack(pop)
static_assert(sizeof(MaterialRow) == 156);
static_assert(offsetof(MaterialRow, code) == 129);
static_assert(offsetof(MaterialRow, property) == 144);

// The filters of the list, kept in Qualified.Ini.
struct MaterialListFilters {
  char subgroup[kMaterialNameSize] = "";
  char material[kMaterialNameSize] = "";
  char code[kMaterialCodeSize] = "";
  bool subgroupOn = false;
  bool materialOn = false;
  bool codeOn = false;
  int32_t property = 0;  // 0 none, 1 any property, n: property type n - 1
};

// The rows of one open catalogue in catalogue order; the walk stops when the
// keep-running word is cleared (checked before each group and subgroup).
void MaterialRowsBuild(int32_t unit, std::vector<MaterialRow>* rows);
// The filters of the list; `caseExact`: the text filters tell capitals apart.
bool MaterialRowPasses(const MaterialRow& row, const MaterialListFilters& filters, bool caseExact);

// The run of the list dialog "ListasAnyagKivalasztas_Box": 1 when a material was taken.
INT_PTR MaterialListDialog(HWND owner);
// True while the worker loads rows.
bool MaterialListLoading();

}  // namespace catpicker
