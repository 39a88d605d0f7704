// Fuzzes the reader of the field's materials list unit ("Materials.Lis", unit 15): the
// bytes are the unit file, whose place list state is loaded as the list editor loads it
// (an older state converted). Whatever the bytes, the current place is one of the
// state's places, and the state saved into a new unit reads back as it was saved. A first run into an
// empty corpus folder seeds it with units the writer makes.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "materialsedit/materials_list_unit.h"
#include "module_fuzz_base.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace {

constexpr char kUnit[] = "Data/Minta.All/MEZO__1/Materials.Lis";

void FieldListed() {
  module_fuzz::ProjectOpenWithFieldOne();
  ProjectFieldTitles().flag[0] = 2;  // in use
  Places() = PlaceStore{};
  PlaceRecord place{};
  place.valueA = 1;
  place.field = 1;
  place.planned = 1;
  place.order = 1;
  Places().records.assign(2, place);
  Places().count = 2;
}

void MakeSeeds(const std::string& corpus) {
  FieldListed();
  std::error_code e;
  std::filesystem::remove(module_fuzz::Started().Linux(kUnit), e);
  materialsedit::ListStateReset();
  materialsedit::MaterialsListUnit().state.multiplier[1] = 3;
  materialsedit::ListStateSave();
  DataBaseUnitCloseQuiet(materialsedit::kMaterialsListUnit);
  module_fuzz::CopyToCorpus(corpus, kUnit, "allapot.Lis");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return SeedEmptyCorpus(*argc, *argv, MakeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  FieldListed();
  WriteDriveFile(kUnit, data, size);
  materialsedit::ListStateLoad();
  materialsedit::MaterialsListUnitState& u = materialsedit::MaterialsListUnit();
  FUZZ_CHECK(u.currentPlaceIndex >= 0 && u.currentPlaceIndex < materialsedit::kListStatePlaces);
  FUZZ_CHECK(u.state.currentPlace == u.currentPlaceIndex + 1);
  // Saved into a new unit, the state reads back as it was, but for the version it is
  // stamped with.
  DataBaseUnitCloseQuiet(materialsedit::kMaterialsListUnit);
  std::error_code e;
  std::filesystem::remove(Started().Linux(kUnit), e);
  static materialsedit::PlaceListState saved;
  std::memcpy(&saved, &u.state, sizeof saved);
  materialsedit::ListStateSave();
  materialsedit::ListStateLoad();
  const size_t version = sizeof saved.version;
  FUZZ_CHECK(std::memcmp(reinterpret_cast<const uint8_t*>(&saved) + version,
                         reinterpret_cast<const uint8_t*>(&u.state) + version, sizeof saved - version) == 0);
  DataBaseUnitCloseQuiet(materialsedit::kMaterialsListUnit);
  Places() = PlaceStore{};
  return 0;
}
