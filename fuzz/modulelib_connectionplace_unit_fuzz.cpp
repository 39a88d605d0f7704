// Fuzzes the readers of the field's connection place unit ("ConectPlace.Inf", unit 8):
// the bytes are the unit file, opened as the strip editor opens it, and the strip lists
// of place 1's first three rails read (the older layouts converted) and given their
// kinds. Whatever the bytes, a list holds no more rows than its block, and a list
// written back reads again as it was written. A first run into an empty corpus folder
// seeds it with units the writers make.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "connectionplace/connection_place.h"
#include "module_fuzz_base.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "connectionplace/terminal_strip_list.h"

using namespace modulekit;

namespace {

constexpr char kUnit[] = "Data/Minta.All/MEZO__1/ConectPlace.Inf";

void PlaceOne() {
  module_fuzz::ProjectOpenWithFieldOne();
  PlaceRecord place{};
  place.valueA = 1;
  place.field = 1;
  place.order = 1;
  std::strcpy(place.name, "+H01");
  Places() = PlaceStore{};
  Places().records.assign(1, place);
  Places().count = 1;
}

connectionplace::TerminalStripRowList& List() {
  static connectionplace::TerminalStripRowList list;
  return list;
}

void MakeSeeds(const std::string& corpus) {
  PlaceOne();
  std::error_code e;
  std::filesystem::remove(module_fuzz::Started().Linux(kUnit), e);
  if (connectionplace::ReadConnectionPlaceFile(1) != -1) return;
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  module_fuzz::CopyToCorpus(corpus, kUnit, "ures.Inf");
  if (connectionplace::ReadConnectionPlaceFile(1) != -1) return;
  connectionplace::TerminalStripRowList& list = List();
  std::memset(&list, 0, sizeof list);
  list.count = 3;
  for (int r = 0; r < 3; ++r) {
    std::strcpy(list.rows[r].designation, r == 1 ? "" : "1");
    list.rows[r].kind = r == 1 ? connectionplace::kRowSeparator : connectionplace::kRowTerminal;
    list.rows[r].width = 5.2;
  }
  connectionplace::TerminalStripListWrite(1, 1, list);
  list.count = 1;
  connectionplace::TerminalStripListWrite(1, 3, list);
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  module_fuzz::CopyToCorpus(corpus, kUnit, "sorok.Inf");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return SeedEmptyCorpus(*argc, *argv, MakeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  PlaceOne();
  WriteDriveFile(kUnit, data, size);
  if (connectionplace::ReadConnectionPlaceFile(0) == -1) {
    connectionplace::TerminalStripRowList& list = List();
    static connectionplace::TerminalStripRowList back;
    for (int32_t rail = 1; rail <= 3; ++rail) {
      if (connectionplace::TerminalStripListRead(1, rail, list) <= 0) continue;
      FUZZ_CHECK(list.count >= 0 && list.count <= connectionplace::kStripRowListMost);
      connectionplace::TerminalStripListUpgradeKinds(list);
      if (!connectionplace::TerminalStripListWrite(1, rail, list)) continue;
      FUZZ_CHECK(connectionplace::TerminalStripListRead(1, rail, back) > 0);
      FUZZ_CHECK(back.count == list.count);
      FUZZ_CHECK(std::memcmp(back.rows, list.rows, sizeof list.rows[0] * static_cast<size_t>(list.count)) == 0);
    }
  }
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  Places() = PlaceStore{};
  return 0;
}
