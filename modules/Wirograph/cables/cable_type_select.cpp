// The cable type choice from the catalogue.
#include "cables/cable_type_select.h"

#include <cstring>

#include "cables/cable_data.h"
#include "cables/catalogue_library.h"
#include "catpicker.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "optical_data.h"
#include "moduleentry/catalogue_loaders.h"
#include "paths.h"
#include "qualified_db.h"
#include "stores/cable_file.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kCableKind = 6, kMaterialKind = 8, kSelectionOptions = 34;
constexpr size_t kCoreNameSlot = 32, kOpticalCodes = 54;
// The material properties record: its type, and an optical connector's code (8 bytes
// and an int32).
constexpr size_t kPropertyTypeAt = 6, kConnectorCodeAt = 14;
constexpr int32_t kOpticalConnectorProperty = 4;

using SetKabelTipusProc = decltype(&SetKabelTipus);

void TextStore(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  BoundedStrCopy(field, text, size);
}

// The choice into the buffer: texts cut to their fields, every core named from its slot.
void ChoiceStore(HWND owner, int32_t type, int32_t construction, int32_t cores, const char* typeName,
                 const char* constructionName, const char* coreNames, const uint8_t* optical) {
  CableRecord& r = Cables().record;
  r.typeLevel1 = static_cast<int16_t>(type);
  TextStore(r.groupName, 25, typeName);
  r.typeLevel2 = static_cast<int16_t>(construction);
  TextStore(r.typeName, 25, constructionName);
  r.coreCount = static_cast<uint8_t>(cores < 0 ? 0 : cores > kCableCoresMaximum ? kCableCoresMaximum : cores);
  ManufacturerReference manufacturer{};
  GetSelectedQualifiedDataBase_ManufacturerData(owner, kCableKind, &manufacturer);
  CableManufacturerSet(r, manufacturer);
  for (int32_t i = 0; i < r.coreCount; ++i) {
    char name[kCoreNameSlot + 1] = "";
    std::memcpy(name, coreNames + kCoreNameSlot * static_cast<size_t>(i), kCoreNameSlot);
    TextStore(r.core[i].designation, sizeof r.core[i].designation, name);
  }
  CableWork().changeBits |= kCableTypeChosen;
  std::memcpy(r.optical, optical, kOpticalCodes);
  const bool isOptical = CableTypeIsOptical(r.optical);
  r.flags = isOptical ? (r.flags | 1) : (r.flags & ~1);
  CableOpticalFlagsUpdate(CableWork().number - 1, 1);
  if (isOptical) OpticalCableChosen() = true;
  CableWork().recordChanged = true;
}

}  // namespace

bool& OpticalCableChosen() {
  static bool chosen = false;
  return chosen;
}

int32_t CableTypeSelect(HWND owner) {
  HMODULE library = CatalogueLibraryOpen(owner, "Catpicker.dll", "Catpicker.Dll");
  if (!library) return 0;
  int32_t result = 0;
  if (auto choose = reinterpret_cast<SetKabelTipusProc>(CatalogueLibraryProc(owner, library, "SetKabelTipus"))) {
    CableRecord& r = Cables().record;
    int32_t type = r.typeLevel1, construction = r.typeLevel2, cores = 0;
    char typeName[28] = "", constructionName[28] = "";
    static char coreNames[kCableCoresMaximum * kCoreNameSlot];
    std::memset(coreNames, 0, sizeof coreNames);
    uint8_t optical[kOpticalCodes] = {};
    ManufacturerReference manufacturer = CableManufacturer(r);
    if (choose(owner, &type, &construction, &cores, typeName, constructionName, coreNames, optical,
               kSelectionOptions, manufacturer.Name) != 0 &&
        construction >= 0) {
      typeName[24] = constructionName[24] = 0;
      ChoiceStore(owner, type, construction, cores, typeName, constructionName, coreNames, optical);
      result = 1;
    }
  }
  FreeLibrary(library);
  return result;
}

int32_t OpticalEndMaterialSelect(HWND owner, int32_t end, int32_t part, HWND text1, HWND text2) {
  if (end < 0 || end > 1 || part < 0 || part > 1) return 0;
  CableConnection& fibre = Cables().record.end[end].connection[part];
  int32_t subgroup = 0, material = fibre.value;
  char subgroupName[41] = "", materialName[41] = "", code[15] = "";
  ManufacturerReference manufacturer{};
  static_assert(sizeof fibre.bytes33 == sizeof manufacturer);
  std::memcpy(&manufacturer, fibre.bytes33, sizeof manufacturer);
  if (SelectMaterialFromCatalogue(owner, &subgroup, &material, subgroupName, materialName, code, nullptr, 0,
                                  &manufacturer, kSelectionOptions, 4) == 0 ||
      material <= 0)
    return 0;
  fibre.value = material;
  // An optical connector brings its connector code: the end's first code item.
  const uint8_t* properties = MaterialPropertyBuffer();
  int32_t propertyType = 0;
  std::memcpy(&propertyType, properties + kPropertyTypeAt, sizeof propertyType);
  if (propertyType == kOpticalConnectorProperty) {
    CableEndBlock& block = Cables().record.end[end];
    std::memcpy(block.value0, properties + kConnectorCodeAt, 8);
    std::memcpy(block.value0 + 8, properties + kConnectorCodeAt + 8, 4);
  }
  ManufacturerReference selected{};
  GetSelectedQualifiedDataBase_ManufacturerData(owner, kMaterialKind, &selected);
  std::memcpy(fibre.bytes33, &selected, sizeof selected);
  if (text1) SetWindowTextA(text1, subgroupName);
  if (text2) SetWindowTextA(text2, materialName);
  CableWork().recordChanged = true;
  return 1;
}

}  // namespace circuit
