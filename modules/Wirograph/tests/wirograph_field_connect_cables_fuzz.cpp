// Fuzzes the reader of a field's field connect cables file "Kabelok.000": the bytes are
// the file of field 1, read into the cable search's list as its second page shows it,
// and every row is filtered and given its cells, core rows and end texts. Whatever the
// bytes, the list holds cable rows under their field's heading, each with a core count
// its cores hold and ends that are places of the list or none.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cablesearch/cable_search_rows.h"
#include "frame/ell.h"
#include "fieldcables/field_connect_file.h"
#include "fieldcables/field_connect_switch.h"
#include "fieldcables/field_connect_tree.h"
#include "frame/module_globals.h"
#include "module_fuzz_base.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

int NoSwitch(int) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  using namespace circuit;
  static const bool ready = [] {
    ProjectOpenWithFieldOne();
    for (int f = 0; f < 5; ++f) std::snprintf(ProjectFieldNames().designation[f], 17, "F%i", f + 1);
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(2, PlaceRecord{});
    std::strcpy(places.records[0].name, "S1");
    places.records[0].field = 2;
    std::strcpy(places.records[1].name, "S4");
    places.records[1].field = 1;
    static Ell ell{};
    ell.KeepRunning = 1;
    ModuleGlobalsRecord().ell = &ell;
    FieldConnectSwitchInstall(NoSwitch);
    // The optical tables the shell's start gives the electrical record, none loaded.
    static uint8_t optical[ELL_OPTICAL_TABLES_SIZE];
    GetEllRecord()->OpticalTables = optical;
    return true;
  }();
  (void)ready;
  Started();
  WriteDriveFile("Data/Minta.All/MEZO__1/Kabelok.000", data, size);
  FieldConnectCables() = FieldConnectCableList{};
  if (ReadFieldConnectCables(nullptr) != 0) return 0;
  const FieldConnectCableList& list = FieldConnectCables();
  FUZZ_CHECK(list.searchField >= 0);
  CableSearchCurrent().page = 1;
  int heading = -1;
  for (const CableSearchRecord& row : list.rows) {
    FUZZ_CHECK(row.Kind == kSearchRowCable || row.Kind == kSearchRowHeading);
    if (row.Kind == kSearchRowHeading) {
      heading = row.DrawingField;
      continue;
    }
    FUZZ_CHECK(row.DrawingField == heading);
    FUZZ_CHECK(row.data.CoreCount <= kFieldConnectCores);
    for (const int32_t end : {row.EndAPlace, row.EndBPlace}) FUZZ_CHECK(end == -1 || (end >= 1 && end <= 2));
    FieldConnectCableFilter(row);
    FUZZ_CHECK(CableSearchRowCells(&row).size() == 16);
    FUZZ_CHECK(CableSearchCoreRows(&row, true).size() == row.data.CoreCount);
    for (int end = 0; end < 2; ++end) {
      char text[128];
      FieldConnectEndText(row, 1, end, text, sizeof text);
      FUZZ_CHECK(Ended(text));
    }
  }
  FieldConnectCablesFree();
  return 0;
}
