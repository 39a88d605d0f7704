// The DUNO/TIVAR single-line conversion of a project whose own catalogues carry the
// earlier BELIX stamp: with the utility's central catalogues stamped for the current
// BELIX handling, the project gets the utility's characteristic and keeps of its folder
// only the project data, its state and the common part; central catalogues of another
// kind refuse it; a project of current catalogues is left alone.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "projects/fields.h"
#include "frame/module_globals.h"
#include "projects/project_convert.h"
#include "project_drive.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/project_settings.h"
#include "utility_catalogues.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;

namespace fs = std::filesystem;

namespace {

constexpr char kAll[] = "C:\\Data\\Uj.All\\";
constexpr char kCentre[] = "C:\\Kozpont\\";
constexpr int kPathsCentralFolder = 18;
constexpr int kPathsProjectFolder = 146;
constexpr int kPathsProjectName = 848;

class BelixConvertTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    resources_ = ModuleResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    std::memset(ell_.get(), 0, sizeof(Ell));
    std::strcpy(reinterpret_cast<char*>(paths_) + kPathsProjectFolder, "C:\\Data\\");
    std::strcpy(reinterpret_cast<char*>(paths_) + kPathsProjectName, "Uj");
    std::strcpy(reinterpret_cast<char*>(paths_) + kPathsCentralFolder, "C:\\Sehol\\");
    ell_->SystemPaths = paths_;
    std::strcpy(host_->MainIniPath, "C:\\TarvoWin32\\TarvoWin.Ini");
    ModuleGlobalsRecord().host = host_.get();
    ModuleGlobalsRecord().ell = ell_.get();
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    CurrentProjectSettings().currentField = 1;
    // Only the common part holds data.
    ProjectFieldTitles().flag[kCommonPart - 1] = 2;
    // The project's own catalogues of the earlier BELIX handling, the centre's of the
    // current one, named by the main ini file.
    ASSERT_EQ(UtilityCataloguesWrite(kAll, SampleUtility::kBelix), 0);
    const std::string v1 = kSampleBelixV1Stamp;
    ASSERT_EQ(CatalogueStampWrite(kAll, false, v1), 0);
    ASSERT_EQ(CatalogueStampWrite(kAll, true, v1, 12), 0);
    fs::create_directories(drive_.Linux("Kozpont"));
    ASSERT_EQ(UtilityCataloguesWrite(kCentre, SampleUtility::kBelix), 0);
    fs::create_directories(drive_.Linux("TarvoWin32"));
    std::ofstream(drive_.Linux("TarvoWin32/TarvoWin.Ini")) << "[system]\r\nDUNO-Center=C:\\Kozpont\r\n";
    // What the folder holds besides: a state file, a stray file, a field's folder, the
    // common part's folder.
    std::ofstream(Linux("Uj.All/Uj.Sta")) << "state";
    std::ofstream(Linux("Uj.All/Regi.Txt")) << "old";
    fs::create_directories(Linux("Uj.All/MEZO__1/Lapok"));
    std::ofstream(Linux("Uj.All/MEZO__1/Lapok/Aram_1.Grf")) << "page";
    fs::create_directories(Linux("Uj.All/Project"));
    std::ofstream(Linux("Uj.All/Project/Mezo.Dat")) << "common";
  }
  void TearDown() override {
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    ProjectDriveTest::TearDown();
  }
  std::string Characteristic() {
    int16_t values[12] = {};
    if (DataBaseJellemzoRead(kProjectUnit, 0, 1, values, 12) != 0) return "";
    char mark[25] = {};
    std::memcpy(mark, values, 24);
    return mark;
  }
  bool Has(const char* path) { return fs::exists(Linux(std::string("Uj.All/") + path)); }

  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  uint8_t paths_[ELL_SYSTEM_PATHS_SIZE] = {};
  HINSTANCE resources_ = nullptr;
};

TEST_F(BelixConvertTest, AnEarlierBelixProjectTakesTheUtilitysCharacteristicAndKeepsOnlyItsData) {
  EXPECT_EQ(SingleLineUtilityConvert(nullptr), 0);
  EXPECT_EQ(Characteristic(), "<DUNO SingleLine:V2.00>");
  EXPECT_EQ(ell_->SingleLineProjectKind, 1);
  EXPECT_STREQ(utilitymode::CatalogueDataFolder(), kCentre);
  EXPECT_EQ(CurrentProjectSettings().currentField, 1) << "the field in force is kept";
  for (const char* kept : {"Uj.Let", "Uj.Sta", "Project/Mezo.Dat"}) EXPECT_TRUE(Has(kept)) << kept;
  for (const char* gone : {"Keszulek.Msf", "Monoline.Msf", "Regi.Txt", "MEZO__1"}) EXPECT_FALSE(Has(gone)) << gone;
}

TEST_F(BelixConvertTest, CentralCataloguesOfAnotherKindRefuseTheConversion) {
  ASSERT_EQ(UtilityCataloguesWrite(kCentre, SampleUtility::kPelo), 0);
  EXPECT_EQ(SingleLineUtilityConvert(nullptr), 1);
  EXPECT_EQ(Characteristic(), "");
  EXPECT_EQ(ell_->SingleLineProjectKind, 0);
  for (const char* kept : {"Keszulek.Msf", "Regi.Txt", "MEZO__1/Lapok/Aram_1.Grf"}) EXPECT_TRUE(Has(kept)) << kept;
}

TEST_F(BelixConvertTest, OnlyAProjectOfEarlierBelixCataloguesWithItsDataOnTheCommonPartIsConverted) {
  const struct {
    const char* what;
    bool currentStamp;   // the project's own catalogues of the current BELIX handling
    bool fieldData;      // a field holds data too
    int32_t projectKind; // already a utility's project
  } cases[] = {
      {"current catalogues", true, false, 0},
      {"a field with data", false, true, 0},
      {"a utility project", false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(UtilityCataloguesWrite(kAll, SampleUtility::kBelix), 0);
    if (!c.currentStamp) {
      ASSERT_EQ(CatalogueStampWrite(kAll, false, kSampleBelixV1Stamp), 0);
      ASSERT_EQ(CatalogueStampWrite(kAll, true, kSampleBelixV1Stamp, 12), 0);
    }
    ProjectFieldTitles().flag[0] = c.fieldData ? 2 : 0;
    ell_->SingleLineProjectKind = c.projectKind;
    EXPECT_EQ(SingleLineUtilityConvert(nullptr), 0);
    EXPECT_EQ(Characteristic(), "");
    EXPECT_TRUE(Has("Keszulek.Msf"));
    EXPECT_TRUE(Has("Regi.Txt"));
  }
}

}  // namespace
