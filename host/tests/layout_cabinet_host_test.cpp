// The cabinet and a device of a mounting place placed end to end through TarvoWin on the
// sample project, opened in the project manager: the cabinet layout module is started
// from the module menu on +H01's layout pages, its device placement window opened, the
// cabinet chosen in the catalogue by the window's button placed on the page, and the
// place's first device placed into it. The layout table (as the analysis made it) that
// the window wrote back at its close tells what was placed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "layout_table_fixture.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

constexpr char kFieldData[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
constexpr const char* kLayoutTable = kSampleLayoutTable;

// The breaker Q1 with the installation's breaker front as its layout symbol.
void LayoutTableWrite(const Installation& install) {
  ::LayoutTableWrite(install, {{"Q1", "Megszak\xEDt\xF3 630 A", "", 1}});
}

// The layout table of field 1's mounting place as the run left it (empty without one).
std::vector<uint8_t> LayoutTableRead(const Installation& install) {
  return InstalledSegment(install.root(), kLayoutTable, 1, 1, 1, 2147 + 388 * 64);
}

TEST(LayoutCabinet, TheCabinetAndADeviceArePlacedOnThePlacesLayoutPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_CABINET_PLACE_SCRIPT);
  LayoutTableWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  const std::vector<uint8_t> table = LayoutTableRead(install);
  ASSERT_GE(table.size(), 2147u + 388) << run.log;
  const size_t cabinet = 2147;
  int16_t symbol = 0, page = 0;
  double x = 0, y = 0, depth = 0;
  std::memcpy(&symbol, &table[cabinet + 187], 2);
  std::memcpy(&page, &table[cabinet + 161], 2);
  std::memcpy(&x, &table[cabinet + 163], 8);
  std::memcpy(&y, &table[cabinet + 171], 8);
  std::memcpy(&depth, &table[cabinet + 192], 8);
  EXPECT_EQ(symbol, 1) << "the cubicle";
  EXPECT_GE(page, 1) << "its front view placed";
  EXPECT_NEAR(x, 250, 0.5);
  EXPECT_NEAR(y, 30, 0.5);
  EXPECT_EQ(depth, 1200) << "its sizes taken from its symbol";
  EXPECT_EQ(table[8], 1) << "its side view";
  const size_t q1 = cabinet + 388;
  std::memcpy(&page, &table[q1 + 161], 2);
  std::memcpy(&x, &table[q1 + 163], 8);
  std::memcpy(&depth, &table[q1 + 192], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table[q1 + 11])), "Q1");
  EXPECT_GE(page, 1) << "Q1 placed";
  EXPECT_NEAR(x, 270, 0.5);
  EXPECT_EQ(depth, 340) << "the breaker front's depth";
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/layout_cabinet_page.png"));
}

// The cabinet placed from the catalogue and the window closed: the mounting place's own
// materials (segment 15 of its element in the field's data file) hold the cabinet as the
// layout's designed cabinet, and the place's materials dialog, opened from the materials
// module's list editor, shows it.
TEST(LayoutCabinet, ThePlacedCabinetIsEnteredIntoThePlacesMaterials) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_CABINET_MATERIALS_SCRIPT);
  LayoutTableWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  const std::vector<uint8_t> places = InstalledSegment(install.root(), kFieldData, 0, 2, 2, 300000);
  ASSERT_GE(places.size(), 4u);
  int32_t element = 0;
  std::memcpy(&element, places.data(), 4);
  const std::vector<uint8_t> list = InstalledSegment(install.root(), kFieldData, 1, element, 15, 243958);
  ASSERT_EQ(list.size(), 238u + 8) << "one entry\n" << run.log;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data())), "V10.0");
  const uint8_t* e = &list[8];
  int32_t page = 0;
  double x = 0, quantity = 0;
  int32_t group = 0, item = 0;
  std::memcpy(&page, e, 4);
  std::memcpy(&x, e + 4, 8);
  std::memcpy(&quantity, e + 30, 8);
  std::memcpy(&group, e + 165, 4);
  std::memcpy(&item, e + 169, 4);
  EXPECT_EQ(e[28], 1) << "a cabinet";
  EXPECT_EQ(e[29], 1) << "Szekrény: Tervezett";
  EXPECT_GE(page, 1);
  EXPECT_NEAR(x, 250, 0.5);
  EXPECT_EQ(quantity, 1.0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 38)), "db");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 49)), "KFC-750-2000") << "the cubicle's material number";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 64)), "KF cella 750 mm");
  EXPECT_EQ(group, 1);
  EXPECT_EQ(item, 1) << "the cubicle";
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/layout_cabinet_materials.png"));
}

}  // namespace
