// The cable type choice of a type change through the catalogue selection library.
#include "typechange/catalogue_select_call.h"

#include <cstring>

#include "cables/catalogue_library.h"
#include "catpicker.h"

namespace circuit {

namespace {

using SetKabelTipusProc = decltype(&SetKabelTipus);

struct Chosen {
  CableOpticalRecord optical{};
  bool isOptical = false;
};
Chosen& Last() {
  static Chosen chosen;
  return chosen;
}

}  // namespace

int32_t CallCatalogueSelect(HWND owner, int32_t mode, ManufacturerReference* manufacturer, int32_t* typeId,
                            int32_t* constructionId, int32_t* cores, char* typeText, char* constructionText,
                            char* coreNames) {
  HMODULE library = CatalogueLibraryOpen(owner, "Catpicker.dll", "Catpicker.Dll");
  if (!library) return 0;
  int32_t result = 0;
  if (auto choose = reinterpret_cast<SetKabelTipusProc>(CatalogueLibraryProc(owner, library, "SetKabelTipus"))) {
    // The library writes into its own copies: a cancelled choice leaves the caller's as they were.
    int32_t type = *typeId, construction = *constructionId, count = *cores;
    char typeName[28] = "", constructionName[28] = "";
    static char names[126 * 32];
    std::memset(names, 0, sizeof names);
    std::memcpy(typeName, typeText, 25);
    std::memcpy(constructionName, constructionText, 28);
    ManufacturerReference maker = *manufacturer;
    CableOpticalRecord optical{};
    if (choose(owner, &type, &construction, &count, typeName, constructionName, names, &optical, mode, maker.Name) != 0) {
      *typeId = type;
      *constructionId = construction;
      *cores = count;
      typeName[24] = 0;
      constructionName[27] = 0;
      std::memcpy(typeText, typeName, 25);
      std::memcpy(constructionText, constructionName, 28);
      std::memcpy(coreNames, names, sizeof names);
      *manufacturer = maker;
      Last().optical = optical;
      Last().isOptical = IsThisCableOptical(optical.FiberCode, optical.WaveCode) != 0;
      result = 1;
    }
  }
  FreeLibrary(library);
  return result;
}

int32_t CallCatalogueDeviceSelect(HWND owner, int32_t mode, ManufacturerReference* manufacturer, int32_t* typeId,
                                  int32_t* nominalId, const TypeChangeCriteria& condition) {
  HMODULE library = CatalogueLibraryOpen(owner, "Catpicker.dll", "Catpicker.Dll");
  if (!library) return 0;
  int32_t result = 0;
  if (auto choose = reinterpret_cast<decltype(&SetDeviceType)>(CatalogueLibraryProc(owner, library, "SetDeviceType"))) {
    int32_t type = *typeId, nominal = *nominalId;
    char maker[sizeof(ManufacturerReference) + 1] = {};
    std::memcpy(maker, manufacturer, sizeof(ManufacturerReference));
    if (choose(owner, mode, maker, &type, &nominal, condition) != 0) {
      *typeId = type;
      *nominalId = nominal;
      std::memcpy(manufacturer, maker, sizeof(ManufacturerReference));
      result = 1;
    }
  }
  FreeLibrary(library);
  return result;
}

const CableOpticalRecord& CatalogueChosenOptical() { return Last().optical; }
bool CatalogueChosenIsOptical() { return Last().isOptical; }

}  // namespace circuit
