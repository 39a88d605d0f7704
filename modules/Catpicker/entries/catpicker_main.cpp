// The picker's exported binding and what its unloading gives back.
#include <cstring>

#include "catpicker.h"
#include "cables/cable_selection.h"
#include "dialogs/catpicker_binding.h"
#include "dialogs/picker_dialogs.h"
#include "devicetypes/device_type_selection.h"
#include "materials/material_selection.h"
#include "dialogs/nominal_data.h"
#include "symbolchoice/symbol_selection.h"
#include "terminals/terminal_selection.h"

using namespace modulekit;

namespace {

// Runs when the caller frees the library: the module resources it had are registered
// again and CatpickerRc is freed if a selection did not free it.
struct Unload {
  ~Unload() { catpicker::ResourcesRelease(); }
} g_unload;

}  // namespace

extern "C" TARVO_EXPORT int32_t SetTorzsMain(ApplDllVezMu* host, Ell* ell) { return catpicker::Bind(host, ell); }

extern "C" TARVO_EXPORT int32_t SetAnyag(HWND owner, int32_t* subgroup, int32_t* material, char* subgroupName,
                                         char* materialName, char* code, int32_t flags, char* manufacturerName,
                                         int32_t property) {
  const int32_t item = material ? *material : 0;
  if (subgroup) *subgroup = -1;
  if (material) *material = -1;
  if (subgroupName) std::memset(subgroupName, 0, catpicker::kMaterialNameSize);
  if (materialName) std::memset(materialName, 0, catpicker::kMaterialNameSize);
  if (code) std::memset(code, 0, catpicker::kMaterialCodeSize);
  catpicker::MaterialResult result;
  if (!catpicker::MaterialSelect(owner, item, flags, manufacturerName, property, &result)) return 0;
  if (subgroup) *subgroup = result.subgroup;
  if (material) *material = result.material;
  if (subgroupName) std::memcpy(subgroupName, result.subgroupName, catpicker::kMaterialNameSize);
  if (materialName) std::memcpy(materialName, result.materialName, catpicker::kMaterialNameSize);
  if (code) std::memcpy(code, result.code, catpicker::kMaterialCodeSize);
  return 1;
}

extern "C" TARVO_EXPORT int32_t SetKabelTipus(HWND owner, int32_t* type, int32_t* construction, int32_t* cores,
                                              char* typeName, char* constructionName, char* coreNames,
                                              void* optical, int32_t flags, char* manufacturerName) {
  return catpicker::CableTypePick(owner, type, construction, cores, typeName, constructionName, coreNames, optical,
                                  flags, manufacturerName);
}

extern "C" TARVO_EXPORT int32_t SetSorkapocsTipus(HWND owner, int32_t* type, int32_t* code, char* typeName,
                                                  char* codeName, void* jack, void* levels, int32_t accessoryMode,
                                                  int32_t flags, char* manufacturerName) {
  return catpicker::TerminalTypePick(owner, type, code, typeName, codeName, jack, levels, accessoryMode, flags,
                                     manufacturerName);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK SorkapocsDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return catpicker::SorkapocsDlgProc(dialog, message, wParam, lParam);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK KabelekDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return catpicker::KabelekDlgProc(dialog, message, wParam, lParam);
}

extern "C" TARVO_EXPORT int32_t KeszulekAdatKivalaszt(HWND owner, const char* folder, const char* manufacturer,
                                                      int32_t type, int32_t* nominal, char* value1, char* value2,
                                                      char* value3, char* name) {
  catpicker::NominalResult result;
  if (!catpicker::NominalDataSelect(owner, folder, manufacturer, type, nominal ? *nominal : 0, &result)) return 0;
  if (nominal) *nominal = result.nominal;
  char* values[3] = {value1, value2, value3};
  for (int i = 0; i < 3; ++i)
    if (values[i]) std::memcpy(values[i], result.values[i], catpicker::kNominalValueSize);
  if (name) std::memcpy(name, result.name, catpicker::kNominalNameSize);
  return 1;
}

extern "C" TARVO_EXPORT int32_t SetKeszulekTipus(HWND owner, char* planSign, int32_t symbol, int32_t* type,
                                                 int32_t* nominal, int32_t* terminal, int32_t flags,
                                                 char* manufacturerName) {
  return catpicker::DeviceTypePick(owner, planSign, symbol, type, nominal, terminal, flags, manufacturerName);
}

extern "C" TARVO_EXPORT int32_t KeszulekTipusKiv(HWND owner, int32_t* type, char* typeName, int32_t* nominal,
                                                 char* value1, char* value2, char* value3, int32_t flags,
                                                 char* manufacturerName) {
  return catpicker::DeviceTypeNamesPick(owner, type, typeName, nominal, value1, value2, value3, flags,
                                        manufacturerName);
}

extern "C" TARVO_EXPORT int32_t SetDeviceType(HWND owner, int32_t flags, char* manufacturerName, int32_t* type,
                                              int32_t* nominal, TypeChangeCriteria criteria) {
  return catpicker::DeviceTypeReplacementPick(owner, flags, manufacturerName, type, nominal, criteria);
}

extern "C" TARVO_EXPORT int32_t SetAramSzimbol(HWND owner, int32_t* symbol) {
  return catpicker::CircuitSymbolSelect(owner, symbol);
}

extern "C" TARVO_EXPORT int32_t SetSzimbol(HWND owner, int32_t kind, int32_t* symbol, char* name, int32_t,
                                           int32_t group, int32_t* view, int32_t sources, int32_t viewRequired) {
  return catpicker::SymbolSelect(owner, kind, symbol, name, group, view, sources, viewRequired);
}

extern "C" TARVO_EXPORT int32_t SetSzimbolNumbers(HWND owner, int32_t* symbol, char* name, int32_t* numbers,
                                                  int32_t sources, int32_t group) {
  return catpicker::SymbolNumbersSelect(owner, symbol, name, numbers, sources, group);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK SzimbDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return catpicker::SymbolMatrixDlgProc(dialog, message, wParam, lParam);
}
