// The default cable type of the project settings against the project's cable database:
// a type still there keeps its names and has its core count held to the construction's
// cores; a group or construction that is gone or renamed resets the type; a manufacturer
// database that cannot be opened resets it with a log line; nothing stored, nothing
// checked; the check runs once unless forced.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/cable_type_check.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

std::vector<std::string> g_log;

class CableTypeCheckTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    ModuleInstallRootSet("C:\\");
    g_log.clear();
    previous_ = ModuleSystemLogSet([](const char* text, const char*) { g_log.emplace_back(text); });
    ProjectSettingsRecord& r = CurrentProjectSettings();
    std::memset(&r, 0, sizeof r);
    r.changed = 255;
    Stored("NYY-J", "4x10", 1, 6, 48, 5);
    std::memset(r.coreDesignations, 'x', sizeof r.coreDesignations);
    Write();
  }
  void TearDown() override {
    ModuleSystemLogSet(previous_);
    SegbaseTest::TearDown();
  }
  static void Stored(const char* group, const char* type, int32_t level1, int32_t level2, uint8_t cores,
                     uint8_t selection) {
    ProjectSettingsRecord& r = CurrentProjectSettings();
    std::memset(r.cableGroup, 0, 25);
    std::memcpy(r.cableGroup, group, std::strlen(group));
    std::memset(r.cableType, 0, 25);
    std::memcpy(r.cableType, type, std::strlen(type));
    r.cableLevel1 = level1;
    r.cableLevel2 = level2;
    r.cableCores = cores;
    r.cableSecondCount = selection;
  }
  // One group "NYY-J" with the constructions 5 "3x2,5" (3 cores) and 6 "4x10" (4 cores).
  static void Write() {
    const int16_t levels[5] = {2, 8, 16, 0, 0};
    Catalogues().requestKind = kCatalogueCables;
    ASSERT_EQ(MsfDataBaseCreate(8, "C:\\TarvoWin32\\Data\\", "Kabelek", levels,
                                "KabelDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    ASSERT_EQ(DataBaseSetSegmens(8, 1, 1, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 1, 1, "NYY-J"), 0);
    for (auto [element, name, cores] : {std::tuple{5, "3x2,5", 3}, std::tuple{6, "4x10", 4}}) {
      ASSERT_EQ(DataBaseSetSegmens(8, 2, element, 2), 0);
      ASSERT_EQ(DataBaseNameWrite(8, 2, element, name), 0);
      CableTypeRecord record{};
      std::memcpy(record.version, "V10.0", 6);
      record.coreCount = static_cast<int16_t>(cores);
      ASSERT_GE(DataBaseSegmensWrite(8, 2, element, 1, &record, sizeof record), 0);
    }
    DataBaseUnitClose(8);
  }
  static void ExpectReset() {
    const ProjectSettingsRecord& r = CurrentProjectSettings();
    EXPECT_EQ(+r.cableLevel1, -1);
    EXPECT_EQ(+r.cableLevel2, -1);
    EXPECT_STREQ(r.cableGroup, "Nincs tipusa");
    EXPECT_STREQ(r.cableType, "(48x?.?mm2)");
    EXPECT_EQ(+r.cableCores, 48);
    EXPECT_EQ(+r.coreDesignations[0], 0);
    EXPECT_EQ(+r.coreDesignations[2015], 0);
    EXPECT_EQ(+r.changed, 1);
  }
  ModuleSystemLogHook previous_ = nullptr;
};

TEST_F(CableTypeCheckTest, ATypeStillThereKeepsItsNamesAndItsCoresAreHeldToTheConstruction) {
  struct Case {
    int32_t type;
    const char* name;
    uint8_t cores, selection;
    uint8_t coresAfter, selectionAfter, changed;
  };
  for (const Case& c : {Case{6, "4x10", 48, 5, 4, 2, 1},    // 4 cores: the selection falls back to 2
                        Case{5, "3x2,5", 3, 1, 3, 1, 255},  // as many cores as stored: nothing changes
                        Case{5, "3x2,5", 48, 2, 3, 2, 1},   // the selection still fits
                        Case{6, "4x10", 2, 1, 2, 1, 255}}) {  // fewer stored than the construction has
    SCOPED_TRACE(c.type * 1000 + c.cores);
    CurrentProjectSettings().changed = 255;
    Stored("NYY-J", c.name, 1, c.type, c.cores, c.selection);
    CableTypeCheck(1);
    const ProjectSettingsRecord& r = CurrentProjectSettings();
    EXPECT_EQ(+r.cableLevel2, c.type);
    EXPECT_STREQ(r.cableType, c.name);
    EXPECT_EQ(+r.cableCores, c.coresAfter);
    EXPECT_EQ(+r.cableSecondCount, c.selectionAfter);
    EXPECT_EQ(+r.changed, c.changed);
  }
  EXPECT_TRUE(g_log.empty());
}

TEST_F(CableTypeCheckTest, AGroupOrConstructionGoneOrRenamedResetsTheType) {
  struct Case {
    const char* group;
    const char* type;
    int32_t level1, level2;
  };
  for (const Case& c : {Case{"NYY", "4x10", 1, 6}, Case{"NYY-J", "4x16", 1, 6}, Case{"NYY-J", "4x10", 2, 6},
                        Case{"NYY-J", "4x10", 1, 9}}) {
    SCOPED_TRACE(std::string(c.group) + " " + c.type);
    CurrentProjectSettings().changed = 255;
    std::memset(CurrentProjectSettings().coreDesignations, 'x', 2016);
    Stored(c.group, c.type, c.level1, c.level2, 4, 1);
    CableTypeCheck(1);
    ExpectReset();
  }
  EXPECT_EQ(g_log.size(), 4u);
}

TEST_F(CableTypeCheckTest, AManufacturerDatabaseThatCannotBeOpenedResetsTheTypeWithALogLine) {
  std::memcpy(CurrentProjectSettings().cableManufacturer, "Kabelgyarto", 11);
  CableTypeCheck(1);
  ExpectReset();
  EXPECT_EQ(+CurrentProjectSettings().cableManufacturer[0], 0);
  EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(CableTypeCheckTest, NothingStoredIsNotCheckedAndTheCheckRunsOnceUnlessForced) {
  Stored("NYY-J", "4x10", -1, -1, 48, 2);
  CableTypeCheck(1);
  EXPECT_EQ(+CurrentProjectSettings().changed, 255);
  EXPECT_EQ(CableTypeCheckDone(), 1);

  // Once checked, a gone type waits for the next forced check.
  Stored("NYY-J", "4x10", 1, 9, 48, 2);
  CableTypeCheck(0);
  EXPECT_EQ(+CurrentProjectSettings().cableLevel2, 9);
  CableTypeCheck(1);
  ExpectReset();

  // The reset that keeps the type keeps it.
  Stored("NYY-J", "4x10", 1, 6, 4, 1);
  CurrentProjectSettings().changed = 255;
  CableTypeReset(-2);
  EXPECT_EQ(+CurrentProjectSettings().cableLevel2, 6);
  EXPECT_EQ(+CurrentProjectSettings().changed, 255);
}

}  // namespace
