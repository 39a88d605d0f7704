// The analysis cable type against the project's cable catalogue: a type still there has
// its cores, chosen core and core names held to the construction with each change listed;
// a type or construction gone is listed and reset; nothing stored, nothing checked; the
// check runs once, and repeats only what stopped early.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "analysis_page_fixture.h"
#include "base/analysis_state.h"
#include "connections/cable_type.h"
#include "cp1250.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kFolder[] = "C:\\Data\\Katalogus\\";

class AnalysisCableTypeTest : public analysis_page::AnalysisPageTest {
 protected:
  void SetUp() override {
    AnalysisPageTest::SetUp();
    std::filesystem::create_directories(Linux("Katalogus"));
    kept_ = FieldProject().dataDirectory;
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", kFolder);
    ProjectSettingsRecord& r = CurrentProjectSettings();
    r.cableCheckBits = 0;
    std::memset(r.cableManufacturer, 0, sizeof r.cableManufacturer);
    std::memset(r.cableCatalogue, 0, sizeof r.cableCatalogue);
    std::memset(r.coreDesignations, 0, sizeof r.coreDesignations);
    Write();
  }
  void TearDown() override {
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", kept_.c_str());
    AnalysisPageTest::TearDown();
  }
  static void Stored(const char* type, const char* construction, int32_t level1, int32_t level2, uint8_t cores,
                     uint8_t chosen) {
    ProjectSettingsRecord& r = CurrentProjectSettings();
    std::memset(r.cableGroup, 0, 25);
    std::memcpy(r.cableGroup, type, std::strlen(type));
    std::memset(r.cableType, 0, 25);
    std::memcpy(r.cableType, construction, std::strlen(construction));
    r.cableLevel1 = level1;
    r.cableLevel2 = level2;
    r.cableCores = cores;
    r.cableSecondCount = chosen;
    r.cableCheckBits = 0;
  }
  // Type 1 "NYY-J" with the constructions 5 "3x2,5" (3 cores L1 L2 L3) and 6 "2x1,5"
  // (2 cores).
  static void Write() {
    const int16_t levels[5] = {2, 8, 16, 0, 0};
    Catalogues().requestKind = kCatalogueCables;
    ASSERT_EQ(MsfDataBaseCreate(8, kFolder, "Kabelek", levels, "KabelDataBase for TarvoCAD VOLMARK V9.3"), 0);
    ASSERT_EQ(DataBaseSetSegmens(8, 1, 1, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 1, 1, "NYY-J"), 0);
    for (auto [element, name, cores] : {std::tuple{5, "3x2,5", 3}, std::tuple{6, "2x1,5", 2}}) {
      ASSERT_EQ(DataBaseSetSegmens(8, 2, element, 2), 0);
      ASSERT_EQ(DataBaseNameWrite(8, 2, element, name), 0);
      CableTypeRecord record{};
      std::memcpy(record.version, "V10.0", 6);
      record.coreCount = static_cast<int16_t>(cores);
      for (int i = 0; i < cores; ++i) std::snprintf(record.core[i][0], 16, "L%i", i + 1);
      ASSERT_GE(DataBaseSegmensWrite(8, 2, element, 1, &record, sizeof record), 0);
    }
    DataBaseUnitClose(8);
  }
  static const char* CoreName(int i) { return CurrentProjectSettings().coreDesignations + 16 * i; }
  std::string kept_;
};

TEST_F(AnalysisCableTypeTest, ATypeStillThereIsHeldToItsConstruction) {
  struct Case {
    int32_t construction;
    const char* name;
    uint8_t cores, chosen;
    uint8_t coresAfter, chosenAfter;
    bool coresListed, chosenListed;
  };
  for (const Case& c : {Case{5, "3x2,5", 48, 5, 3, 2, true, true},    // 5 of 3 cores: the second
                        Case{6, "2x1,5", 48, 5, 2, 0, true, true},    // with 2 cores: the first
                        Case{5, "3x2,5", 2, 1, 3, 1, true, false},    // fewer stored: the catalogue's
                        Case{5, "3x2,5", 3, 1, 3, 1, false, false}}) {
    SCOPED_TRACE(c.construction * 1000 + c.cores);
    ErrorLog().summary.clear();
    Stored("NYY-J", c.name, 1, c.construction, c.cores, c.chosen);
    std::memset(CurrentProjectSettings().coreDesignations, 0, 2016);
    std::strcpy(CurrentProjectSettings().coreDesignations, "L1");
    CheckAnalysisCableType(0);
    const ProjectSettingsRecord& r = CurrentProjectSettings();
    EXPECT_EQ(+r.cableLevel2, c.construction);
    EXPECT_EQ(+r.cableCores, c.coresAfter);
    EXPECT_EQ(+r.cableSecondCount, c.chosenAfter);
    EXPECT_EQ(Listed(745), c.coresListed);
    EXPECT_EQ(Listed(746), c.chosenListed);
    EXPECT_TRUE(Listed(775)) << "the core names after the first follow the catalogue";
    EXPECT_STREQ(CoreName(0), "L1");
    EXPECT_STREQ(CoreName(1), "L2");
    EXPECT_FALSE(Listed(744));
    EXPECT_EQ(r.cableCheckBits & 3, 1) << "the check came to its end";
  }
}

// A chosen core the construction lacks is set back, and the main dialog's core field
// names the new one with the word of the check's lines.
TEST_F(AnalysisCableTypeTest, TheMainDialogShowsTheCoreTheCheckChose) {
  HWND dialog = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 80, 20, dialog, reinterpret_cast<HMENU>(1802), nullptr, nullptr);
  HWND kept = Diradar().mainDialog;
  Diradar().mainDialog = dialog;
  Stored("NYY-J", "3x2,5", 1, 5, 48, 5);
  CheckAnalysisCableType(0);
  char text[32] = "";
  GetDlgItemTextA(dialog, 1802, text, sizeof text);
  EXPECT_EQ(cp1250::ToUtf8(text), "  2.ér.......");
  Diradar().mainDialog = kept;
  DestroyWindow(dialog);
}

TEST_F(AnalysisCableTypeTest, ATypeOrConstructionGoneOrRenamedIsListedAndReset) {
  for (auto [type, construction, level1, level2] :
       {std::tuple{"NYY-J", "3x2,5", 9, 5}, std::tuple{"NYY", "3x2,5", 1, 5}, std::tuple{"NYY-J", "3x2,5", 1, 9},
        std::tuple{"NYY-J", "4x10", 1, 5}}) {
    SCOPED_TRACE(std::string(type) + " " + construction + " " + std::to_string(level1 * 100 + level2));
    ErrorLog().summary.clear();
    Stored(type, construction, level1, level2, 3, 1);
    CheckAnalysisCableType(0);
    const ProjectSettingsRecord& r = CurrentProjectSettings();
    EXPECT_TRUE(Listed(744));
    EXPECT_EQ(+r.cableLevel1, -1);
    EXPECT_EQ(+r.cableLevel2, -1);
    EXPECT_STREQ(r.cableGroup, "Nincs tipusa.....");
    EXPECT_STREQ(r.cableType, "(48x?.?mm2)");
    EXPECT_EQ(+r.cableCores, 48);
    EXPECT_EQ(r.cableCheckBits & 3, 3) << "a check that stopped early is repeated";
  }
}

TEST_F(AnalysisCableTypeTest, TheCheckRunsOnceAndRepeatsOnlyWhatStoppedEarly) {
  Stored("NYY-J", "3x2,5", 0, 0, 48, 2);
  CheckAnalysisCableType(0);
  EXPECT_EQ(+CurrentProjectSettings().cableCores, 48) << "nothing stored, nothing checked";

  Stored("NYY-J", "3x2,5", 1, 5, 3, 1);
  CheckAnalysisCableType(0);
  ASSERT_EQ(CurrentProjectSettings().cableCheckBits & 3, 1);
  CurrentProjectSettings().cableLevel2 = 9;  // gone, but the check has come to its end
  CheckAnalysisCableType(0);
  EXPECT_EQ(+CurrentProjectSettings().cableLevel2, 9);

  // A catalogue that does not open leaves the check to be repeated, unless once is set.
  std::filesystem::remove(Linux("Katalogus/Kabelek.Msf"));
  Stored("NYY-J", "3x2,5", 1, 5, 48, 1);
  CheckAnalysisCableType(0);
  EXPECT_EQ(CurrentProjectSettings().cableCheckBits & 3, 3);
  Write();
  CheckAnalysisCableType(1);
  EXPECT_EQ(+CurrentProjectSettings().cableCores, 48);
  CheckAnalysisCableType(0);
  EXPECT_EQ(+CurrentProjectSettings().cableCores, 3);
  EXPECT_EQ(CurrentProjectSettings().cableCheckBits & 3, 1);
}

}  // namespace
