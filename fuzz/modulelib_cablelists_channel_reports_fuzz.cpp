// Fuzzes the readers of the channel reports (".Chn"): the bytes are the parts report and
// the places report of a plan, read into the ways tables, and the parts report is then
// rewritten with the cables and read again. Whatever the bytes, every pair of places
// has its routes, every text ends inside its field, and the rewritten report holds no
// more channel pieces than were read.
#include <cstdint>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "module_fuzz_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  using namespace cablelists::cableways;
  ProjectOpenWithFieldOne();
  CableWaysClear();
  WriteDriveFile("Data/Minta.All/MEZO__1/Parts.Chn", data, size);
  WriteDriveFile("Data/Minta.All/MEZO__1/Places.Chn", data, size);
  ReadChannelPartsReportPath("C:\\Data\\Minta.All\\MEZO__1\\Parts.Chn");
  ReadChannelPlacesReportPath("C:\\Data\\Minta.All\\MEZO__1\\Places.Chn", "m");
  const CableWaysData& w = CableWays();
  FUZZ_CHECK(w.pairEnds.size() == w.pairs.size());
  for (const PairEndsRow& row : w.pairEnds) {
    FUZZ_CHECK(Ended(row.fieldA) && Ended(row.placeA) && Ended(row.descriptionA));
    FUZZ_CHECK(Ended(row.fieldB) && Ended(row.placeB) && Ended(row.descriptionB));
  }
  const size_t pieces = w.segments.size();
  RewriteChannelPartsReportPath("C:\\Data\\Minta.All\\MEZO__1\\Parts.Chn", "C:\\Data\\Minta.All\\MEZO__1\\Parts.Bak");
  CableWaysClear();
  ReadChannelPartsReportPath("C:\\Data\\Minta.All\\MEZO__1\\Parts.Chn");
  FUZZ_CHECK(CableWays().segments.size() <= pieces);
  CableWaysClear();
  return 0;
}
