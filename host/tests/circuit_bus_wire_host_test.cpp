// Bus wires and typed wires of the circuit diagram module end to end through TarvoWin on
// a copy of the installation, the sample project opened in the project manager: on a
// circuit page opened from the project tree the bus wire command lays the field's bus
// wire with its name, the typed wire command draws a wire of the field's second wire
// type from it to a free end; the module stores the page when it is closed, and the page
// opened again shows what was drawn. A page whose stored raster is damaged is told and
// its raster kept. The field database, the page's drawing file and the pictures tell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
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

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;
constexpr int kPlaneBytes = kCells * 4;
constexpr int kUnit = 40;
constexpr int kPage = 2;
constexpr char kSampleField[] = "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
constexpr char kProjectField[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
constexpr size_t kWireTypeEntry = 177;

struct Raster {
  std::vector<int32_t> planes[3];
  int32_t Word(int plane, int column, int row) const {
    const std::vector<int32_t>& p = planes[plane - 1];
    return p.empty() ? 0 : p[static_cast<size_t>(row * kColumns + column)];
  }
};

Raster ReadRaster(const Installation& install, const char* path) {
  Raster raster;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, path, 0) >= 0) {
    for (int plane = 1; plane <= 3; ++plane) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      if (DataBaseSegmensRead(kUnit, 4, kPage, plane, words.data(), kPlaneBytes, &read) == 0 && read == kPlaneBytes)
        raster.planes[plane - 1] = words;
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return raster;
}

// The sample field's wire type list gets a second type, a blue wire, after its base type.
void SecondWireTypeAdd(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, kSampleField, 1), 0);
  std::vector<char> list = SegmentBytes(kUnit, 0, 3, 3);
  int16_t count = 0;
  if (list.size() >= 7) std::memcpy(&count, list.data() + 5, 2);
  if (list.size() < 7 + kWireTypeEntry || count < 1) {
    // No stored list: the base type as the module makes it.
    list.assign(7 + kWireTypeEntry, 0);
    std::memcpy(list.data(), "V100", 5);
    list[7] = 1;
    list[8] = 1;
    std::strcpy(list.data() + 9, "Cu 1.5mm2");
  }
  list.resize(7 + 2 * kWireTypeEntry);
  char* second = list.data() + 7 + kWireTypeEntry;
  std::memcpy(second, list.data() + 7, kWireTypeEntry);
  second[0] = 2;  // its place in the list
  second[1] = 0;  // not the base type
  std::memset(second + 2, 0, 33);
  std::strcpy(second + 2, "Cu 2.5mm2");
  const int32_t line[3] = {0, 4, 1};  // solid, colour 4, width 1
  std::memcpy(second + 45, line, sizeof line);
  count = 2;
  std::memcpy(list.data() + 5, &count, 2);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 3, 3, list.data(), static_cast<int>(list.size())), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

// Plane 2 of the page cut short, as a damaged field database leaves it.
void RasterPlaneDamage(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, kSampleField, 1), 0);
  std::vector<char> plane = SegmentBytes(kUnit, 4, kPage, 2);
  ASSERT_EQ(plane.size(), size_t{kPlaneBytes});
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, kPage, 2, plane.data(), kPlaneBytes / 2), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

std::vector<SavedRecord> DrawnWires(const Installation& install) {
  std::vector<SavedRecord> wires;
  for (const SavedRecord& r :
       SavedRecords(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Aram_2.Grf"))
    if (r.live && r.type == REC_POLYLINE && r.graphicType >= 800000 && r.graphicType <= 800127) wires.push_back(r);
  return wires;
}

TEST(CircuitBusWires, ABusWireAndATypedWireAreStoredAsDrawnAndShownAgain) {
  Installation install("VolmarkMain");
  const Raster before = ReadRaster(install, kSampleField);
  ASSERT_FALSE(before.planes[1].empty());
  for (int column = 29; column <= 43; ++column)
    ASSERT_EQ(before.Word(2, column, 10) | before.Word(1, column, 10), 0) << "a free row, column " << column;
  SecondWireTypeAdd(install);
  const size_t wiresBefore = [&] {
    namespace fs = std::filesystem;
    const fs::path page = install.root() / "TarvoWin32/Data/Mintaprojekt.All/MEZO__1/Aram_2.Grf";
    size_t n = 0;
    for (const SavedRecord& r : SavedRecords(page)) n += r.live && r.graphicType >= 800000 && r.graphicType <= 800127;
    return n;
  }();
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_BUS_WIRE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("KorvezetekValasztBox"), std::string::npos) << run.log;

  const Raster after = ReadRaster(install, kProjectField);
  ASSERT_FALSE(after.planes[1].empty());
  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_bus_wire_dump.txt"));
  int cells = 0, wires = 0;
  const std::vector<SavedRecord> drawn = DrawnWires(install);
  for (std::string line; std::getline(dump, line);) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "wire") {
      int type = 0;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      fields >> type >> x1 >> y1 >> x2 >> y2;
      ++wires;
      ASSERT_EQ(drawn.size(), wiresBefore + 1) << "one new drawn wire";
      const SavedRecord& wire = drawn.back();
      EXPECT_EQ(wire.graphicType, type);
      const auto points = wire.Points();
      ASSERT_EQ(points.size(), 2u);
      EXPECT_NEAR(points[0].first, x1, 1e-6);
      EXPECT_NEAR(points[0].second, y1, 1e-6);
      EXPECT_NEAR(points[1].first, x2, 1e-6);
      EXPECT_NEAR(points[1].second, y2, 1e-6);
      continue;
    }
    int page = 0, column = 0, row = 0;
    unsigned mask = 0, expected = 0;
    fields >> page >> column >> row >> std::hex >> mask >> expected;
    ASSERT_EQ(page, kPage);
    const int plane = kind == "flags" ? 1 : kind == "links" ? 2 : 3;
    EXPECT_EQ(static_cast<unsigned>(after.Word(plane, column, row)) & mask, expected);
    ++cells;
  }
  EXPECT_EQ(cells, 29);
  EXPECT_EQ(wires, 1);
  // The junction chosen where the typed wire leaves the bus wire is placed there: a
  // connection point that nothing occupies.
  EXPECT_EQ(after.Word(1, 36, 10) & 0x10001, 0x10000) << "the chosen terminal at the wire's start";
  int changed = 0;
  for (int i = 0; i < kCells; ++i) changed += before.planes[1][static_cast<size_t>(i)] != after.planes[1][static_cast<size_t>(i)];
  EXPECT_EQ(changed, 12) << "only the bus wire's links";
  ExpectGoldenPng(install.work() / "build/out/circuit_page_bus_wire.png", "circuit_page_bus_wire.png");
}

TEST(CircuitBusWires, APageWhoseStoredRasterIsDamagedIsToldAndKept) {
  Installation install("VolmarkMain");
  RasterPlaneDamage(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_DAMAGED_RASTER_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(install.work() / "build/out/circuit_damaged_raster_box.png", "circuit_damaged_raster_box.png");
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, kProjectField, 0), 0);
  EXPECT_EQ(SegmentBytes(kUnit, 4, kPage, 2).size(), size_t{kPlaneBytes / 2}) << "the stored raster is kept";
  EXPECT_EQ(SegmentBytes(kUnit, 4, kPage, 1).size(), size_t{kPlaneBytes});
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

// The wire type list is edited from the module's menu: the copy of the base type made in
// the editor is stored in the field database when the editor closes with OK.
TEST(CircuitBusWires, TheWireTypeListFromTheMenuStoresACopiedType) {
  Installation install("VolmarkMain");
  auto typesOf = [&](const char* path) {
    EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
    EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    std::vector<char> list;
    if (DataBaseUnitOpen(kUnit, path, 0) >= 0) {
      list = SegmentBytes(kUnit, 0, 3, 3);
      DataBaseUnitClose(kUnit);
    }
    EXPECT_EQ(DataBaseStop(), 0);
    int16_t count = 0;
    if (list.size() >= 7) std::memcpy(&count, list.data() + 5, 2);
    return std::make_pair(list, static_cast<size_t>(count));
  };
  const auto [before, listed] = typesOf(kSampleField);
  ASSERT_GE(listed, 1u);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_WIRE_TYPES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("AramWireListBox"), std::string::npos) << run.log;
  const auto [after, count] = typesOf(kProjectField);
  ASSERT_EQ(count, listed + 1) << "one type more";
  ASSERT_GE(after.size(), 7 + count * kWireTypeEntry);
  EXPECT_EQ(std::memcmp(after.data() + 7, before.data() + 7, listed * kWireTypeEntry), 0) << "the others unchanged";
  const char* base = after.data() + 7;
  const char* copy = base + listed * kWireTypeEntry;
  EXPECT_EQ(static_cast<size_t>(copy[0]), count) << "the copy stands at the end of the list";
  EXPECT_EQ(copy[1], 0) << "the copy is no base type";
  EXPECT_EQ(std::string(copy + 2), std::string(base + 2) + "-másolt..."_cp.c_str());
  EXPECT_EQ(std::memcmp(copy + 45, base + 45, 12), 0) << "with the base type's line";
}

// A type drawn on a page that a cancelled walk did not see is refused by the delete, and
// the field keeps it.
TEST(CircuitBusWires, ATypeDrawnOnAPageTheCancelledWalkDidNotSeeIsNotDeleted) {
  Installation install("VolmarkMain");
  SecondWireTypeAdd(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_WIRE_TYPE_CANCELLED_WALK_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t walk = run.log.find("WireCheckGeneralasBox");
  ASSERT_NE(walk, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("VolmarkBox", walk), std::string::npos) << "the refusal after the walk\n" << run.log;
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  std::vector<char> list;
  if (DataBaseUnitOpen(kUnit, kProjectField, 0) >= 0) {
    list = SegmentBytes(kUnit, 0, 3, 3);
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  ASSERT_GE(list.size(), 7 + 2 * kWireTypeEntry);
  const char* second = list.data() + 7 + kWireTypeEntry;
  EXPECT_EQ(std::string(second + 2), "Cu 2.5mm2") << "the drawn type keeps its slot";
  EXPECT_NE(second[0], 0) << "and its place in the list";
  int wires = 0;
  for (const SavedRecord& r :
       SavedRecords(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Aram_2.Grf"))
    wires += r.live && r.graphicType == 800001;
  EXPECT_EQ(wires, 1) << "the wire of the type on the second page";
}

}  // namespace
