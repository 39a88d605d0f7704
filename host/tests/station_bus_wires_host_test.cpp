// The communication wires of the station-bus module end to end through TarvoWin with the
// IEC 61850 system on the sample project: the designer adds two wires in the wire list,
// draws the second one with three points on the first page of the field's first
// technical plan and wires of both kinds on a second page, changes the second wire's
// colour in the list, where its deletion is refused, deletes the first kind's wire of
// the second page and gives another wire there the first kind. The list is read back from the technical plan database, the drawn
// polylines from the pages' drawing files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 40;
constexpr char kPlans[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Vuderav.Dat";

// The wire list stored with the plans: level 0, element 1, segment 3.
std::vector<uint8_t> StoredList(const Installation& install) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kPlans, 0) >= 0) {
    bytes = SegmentBytesUpTo(kUnit, 0, 1, 3, 18202);
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return bytes;
}

TEST(StationBusWires, WiresAreListedDrawnRestyledOnEveryPageChangedAndDeleted) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  SampleProjectCopied(install);
  const fs::path script = install.work() / "station_bus_wires.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps()
                                                            << FileBytes(STATION_BUS_WIRES_SCRIPT);
  const ProgramOutcome outcome = install.Run(script.string());
  ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
  EXPECT_NE(outcome.log.find("[menu] Utolsó pont törlése"), std::string::npos) << outcome.log;
  EXPECT_EQ(outcome.log.find("Segbase ERROR"), std::string::npos) << outcome.log;
  EXPECT_NE(outcome.log.find("IEC_61850_Wire_Select_Box"), std::string::npos) << outcome.log;

  // The head, the count and the two entries: position, name, line attributes.
  const std::vector<uint8_t> list = StoredList(install);
  ASSERT_EQ(list.size(), 13u + 2 * 141) << outcome.log;
  EXPECT_EQ(SegmentText(list, 0, 11), "ANSI V8.50");
  EXPECT_EQ(list[11] | (list[12] << 8), 2);
  // The second wire's deletion was refused, as it is drawn; it was dragged to the top.
  EXPECT_EQ(list[13], 2);
  EXPECT_EQ(SegmentText(list, 14, 64), cp1250::FromUtf8("Állomásbusz A"));
  EXPECT_EQ(list[13 + 141], 1);
  EXPECT_EQ(SegmentText(list, 13 + 141 + 1, 64), "Folyamatbusz");

  // The second wire's new colour.
  int32_t colour = 0;
  std::memcpy(&colour, list.data() + 13 + 141 + 65 + 4, 4);
  EXPECT_EQ(colour, 3);

  // The wires of the second kind are written again in the new colour on both pages; on
  // the second page the first kind's wire is gone and the last wire has the first kind.
  const struct {
    const char* page;
    int32_t type;
    size_t points;
    int colour;  // -1: the first kind's, not checked
  } expected[] = {{"Vuderav_1_1.Grf", 16001, 3, 3}, {"Vuderav_1_2.Grf", 16001, 2, 3}, {"Vuderav_1_2.Grf", 16000, 2, -1}};
  std::map<std::string, std::vector<SavedRecord>> wires;
  for (const char* page : {"Vuderav_1_1.Grf", "Vuderav_1_2.Grf"})
    for (const SavedRecord& r : SavedRecords(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1" / page))
      if (r.live && r.type == REC_POLYLINE && r.graphicType >= 16000 && r.graphicType < 16128)
        wires[page].push_back(r);
  ASSERT_EQ(wires["Vuderav_1_1.Grf"].size(), 1u) << outcome.log;
  ASSERT_EQ(wires["Vuderav_1_2.Grf"].size(), 2u) << outcome.log;
  for (const auto& e : expected) {
    bool found = false;
    for (const SavedRecord& r : wires[e.page]) {
      if (r.graphicType != e.type || r.Points().size() != e.points) continue;
      found = true;
      ASSERT_GE(r.payload.size(), sizeof(PolylinePayloadHead));
      if (e.colour >= 0) {
        EXPECT_EQ(r.payload[1], e.colour) << "the colour on " << e.page;
      }
    }
    EXPECT_TRUE(found) << e.page << " " << e.type;
  }
  ExpectGoldenPng(install.work() / "build/out/station_bus_wire_select.png", "station_bus_wire_select.png");
  ExpectGoldenPng(install.work() / "build/out/station_bus_wire_list.png", "station_bus_wire_list.png");
}

}  // namespace
