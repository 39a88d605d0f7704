// The catalogue selection and page print libraries, loaded by path.
#include "moduleentry/catalogue_loaders.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "catpicker.h"
#include "cp1250.h"
#include "moduleentry/page_print_entry.h"
#include "plandata/field_groups.h"
#include "plandata/stamp.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "moduleentry/module_entry.h"
#include "message_box.h"
#include "paths.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/field_records.h"
#include "volmarkmain.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kLibraryMissingMessage = 11;
constexpr int32_t kPrintLibraryMissing = 52;
constexpr int32_t kStopIcon = 16;
constexpr int kOwnCatalogueUnit = 12;
constexpr int kMaterialLevel = 3;
// The cost data of a material, as the catalogue's cost dialog reads them.
constexpr int kCostSegment = 3;
constexpr int kPropertiesSegment = 4;
constexpr char kPropertiesVersion[] = "V10.0";
constexpr int32_t kQualifiedUnitFirst = 17;
constexpr int32_t kQualifiedUnitLast = 127;

uint8_t g_properties[kMaterialPropertiesSize];

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetAnyagProc = decltype(&SetAnyag);

void Missing(int32_t id, const char* what) {
  VolmarkBoxQuestion(ModuleMainWindow(), id > 0 ? ModuleResourceInstance() : nullptr, id, what, kStopIcon, 0);
}

const QualifiedDatabaseTable* QualifiedTable() {
  Ell* ell = ModuleEll();
  return ell && ell->QualifiedTable ? reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}

}  // namespace

int MaterialUnit(const QualifiedDatabaseEntry** entry) {
  *entry = nullptr;
  const QualifiedDatabaseTable* table = QualifiedTable();
  if (table == nullptr || table->Kind[kQualifiedMaterialKind].Select != 1) return kOwnCatalogueUnit;
  const int32_t slot = table->Kind[kQualifiedMaterialKind].SelectedSlot;
  if (slot < 0 || slot > 8) {
    Missing(-1, "Rendszer hiba: [2001]\nMinősített gyártói adatbázis kiválasztási hiba!"_cp);
    return 0;
  }
  const QualifiedDatabaseEntry& chosen = table->Manufacturer[kQualifiedMaterialKind - QUALIFIED_SYMBOL_KINDS][slot];
  if (chosen.Unit < kQualifiedUnitFirst || chosen.Unit > kQualifiedUnitLast) {
    Missing(-1, "Rendszer hiba: [2002]\nMinősített gyártói adatbázis logikai egységszám hiba!"_cp);
    return 0;
  }
  *entry = &chosen;
  return chosen.Unit;
}

namespace {

// The 270-byte properties (segment 4 of the material's element on level 3): kept only in
// their current version, else the buffer is left all zero.
void MaterialPropertiesRead(int unit, int element) {
  std::memset(g_properties, 0, sizeof g_properties);
  int read = 0;
  if (DataBaseSegmensRead(unit, kMaterialLevel, element, kPropertiesSegment, g_properties, sizeof g_properties,
                          &read) != 0 ||
      std::memcmp(g_properties, kPropertiesVersion, sizeof kPropertiesVersion) != 0)
    std::memset(g_properties, 0, sizeof g_properties);
}

}  // namespace

uint8_t* MaterialPropertyBuffer() { return g_properties; }

int32_t SelectMaterialFromCatalogue(HWND owner, int32_t* subgroup, int32_t* material, char* subgroupName,
                                    char* materialName, char* code, char* costUnit, int32_t costFlag,
                                    ManufacturerReference* manufacturer, int32_t flags, int32_t propertyFlag) {
  char path[260];
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (costUnit) std::memset(costUnit, 0, kCostUnitSize);
  if (library == nullptr) {
    Missing(kLibraryMissingMessage, "Catpicker.Dll");
    return 0;
  }
  int32_t result = 0;
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  auto select = reinterpret_cast<SetAnyagProc>(GetProcAddress(library, "SetAnyag"));
  if (start == nullptr) {
    Missing(kLibraryMissingMessage, "Proc: SetTorzsMain");
  } else if (start(ModuleHost(), ModuleEll()) == 0) {
    // The library could not start; it said why itself.
  } else if (select == nullptr) {
    Missing(kLibraryMissingMessage, "Proc: SetAnyag");
  } else if (select(owner, subgroup, material, subgroupName, materialName, code, flags,
                    manufacturer ? manufacturer->Name : nullptr, propertyFlag) != 0 &&
             material && *material > 0) {
    // The picker gives the subgroup first and the material second: the material's
    // number is its element on the catalogue's material level.
    const int32_t element = *material;
    const QualifiedDatabaseEntry* entry = nullptr;
    int unit = kOwnCatalogueUnit;
    if (costFlag || propertyFlag > 0) unit = MaterialUnit(&entry);
    if (unit == 0) {
      FreeLibrary(library);
      return 0;
    }
    if (costFlag && costUnit && CostDataRead(unit, kMaterialLevel, element, kCostSegment) == 0)
      std::memcpy(costUnit, CatalogueRecords().cost.unit, kCostUnitSize - 1);
    if (propertyFlag > 0) MaterialPropertiesRead(unit, element);
    if (manufacturer) {
      std::memset(manufacturer, 0, sizeof *manufacturer);
      if (entry) {
        std::memcpy(manufacturer->Name, entry->Name, QUALIFIED_NAME_SIZE);
        manufacturer->VersionNumber = entry->VersionNumber;
      }
    }
    if (entry == nullptr) DataBaseUnitClose(kOwnCatalogueUnit);
    result = 1;
  }
  FreeLibrary(library);
  return result;
}

void PagePrintModuleRun(int32_t mode) {
  char path[260];
  InsertDriveName(kPagePrintLibrary, path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) {
    BoxQuestion(kPrintLibraryMissing, path, MB_ICONSTOP);
    return;
  }
  auto print = reinterpret_cast<LeafprintasMainProc>(GetProcAddress(library, kPagePrintEntry));
  if (print == nullptr) {
    BoxQuestion(kPrintLibraryMissing, kPagePrintEntry, MB_ICONSTOP);
  } else {
    // The module's page context as its globals hold it, with the field's terminal types
    // and bus wires; a module without a logical page or a symbol buffer hands none, and
    // the library's own symbol variant switch is 0.
    ApplDllVezMu* host = ModuleHost();
    StampState& stamp = Stamp();
    PlaceStore& places = Places();
    const int kind = CurrentFieldState().pageKind;
    print(host, ModuleEll(), kind == 12 || kind == 10 ? 1 : 0, nullptr,
          host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr, stamp.buffer, stamp.slots,
          ModuleSettingsRecord(), ModulePageFieldRecord(), nullptr, nullptr, nullptr, nullptr, nullptr,
          places.records.empty() ? nullptr : places.records.data(), &ProjectFieldNames(), &FieldGroups(),
          &FieldRecords().terminalTypes, &FieldRecords().busWires, nullptr, PageList().currentCount, places.count,
          ProjectFieldStates().word, mode, 0, 0);
  }
  FreeLibrary(library);
}

void PagePrintModuleRun0() { PagePrintModuleRun(0); }
void PagePrintModuleRun1() { PagePrintModuleRun(1); }
void PagePrintStart(int32_t mode) { PagePrintModuleRun(mode); }

}  // namespace modulelib
