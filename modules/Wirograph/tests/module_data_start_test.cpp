// The logical symbol database of the module's data start: a missing file lets the
// module run without it, the three accepted identification texts open it as unit 4,
// and any other text is refused with message 70 and the file's path.
#include "frame/module_data_start.h"
#include "raster/wires/logical_symbols.h"

#include <filesystem>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "segbase.h"
#include "win32_automation.h"

namespace {

class LogicalSymbolDataBase : public SegbaseTest {
 protected:
  void TearDown() override {
    DataBaseUnitClose(raster::kLogicalSymbolUnit);
    raster::LogicalSymbolDataBaseUnit() = -1;
    SegbaseTest::TearDown();
  }
  void Create(const char* identification) {
    std::filesystem::remove(Linux("Rezevovo.Msf"));
    const int16_t levels[5] = {4, 8, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(raster::kLogicalSymbolUnit, Path("Rezevovo.Msf").c_str(), levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(raster::kLogicalSymbolUnit, 0, 1, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(raster::kLogicalSymbolUnit, 0, 1, identification), 0);
    ASSERT_EQ(DataBaseUnitClose(raster::kLogicalSymbolUnit), 0);
  }
  static int BoxesShown() {
    int n = 0;
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent event{};
      if (AutomationLogGet(i, &event) && event.kind == AUTOMATION_MESSAGE_BOX) ++n;
    }
    return n;
  }
};

TEST_F(LogicalSymbolDataBase, AMissingFileLeavesTheUnitClosedAndTheStartGoesOn) {
  EXPECT_EQ(raster::LogicalSymbolDataBaseOpen("C:\\Data\\"), 0);
  EXPECT_EQ(raster::LogicalSymbolDataBaseUnit(), -1);
}

TEST_F(LogicalSymbolDataBase, TheThreeVersionsOpenAndAnyOtherTextIsRefused) {
  struct Case {
    const char* identification;
    int32_t result, unit;
  };
  const Case cases[] = {
      {"LogikalSymbolData for TarvoCAD VOLMARK V8.4", 0, raster::kLogicalSymbolUnit},
      {"LogikalSymbolData for TarvoCAD VOLMARK V8.0", 0, raster::kLogicalSymbolUnit},
      {"LogikalSymbolData for TarvoCAD VOLMARK V6.0", 0, raster::kLogicalSymbolUnit},
      {"LogikalSymbolData for TarvoCAD VOLMARK V7.0", 1, -1},
      {"MonolineSymbolData for TarvoCAD VOLMARK V8.4", 1, -1},
  };
  for (const Case& c : cases) {
    DataBaseUnitClose(raster::kLogicalSymbolUnit);
    AutomationLogClear();
    Create(c.identification);
    EXPECT_EQ(raster::LogicalSymbolDataBaseOpen("C:\\Data\\"), c.result) << c.identification;
    EXPECT_EQ(raster::LogicalSymbolDataBaseUnit(), c.unit) << c.identification;
    EXPECT_EQ(BoxesShown(), c.result) << c.identification;
    if (c.result) {
      EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Rezevovo.Msf", 0), 0) << "the path is in the message";
    }
  }
}

}  // namespace
