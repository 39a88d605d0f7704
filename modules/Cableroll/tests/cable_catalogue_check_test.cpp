// The cable lists module checks the default cable type before a cable record takes it:
// against the cable catalogue of the project itself (its ".All" folder), also when the
// project's data directory is elsewhere; the stored cores follow the construction, a
// renamed construction leaves the type as it is and the check open, and a check that
// completed is not repeated.
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "cable_catalogue_check.h"
#include "shared_variants.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "../../../segbase/tests/segbase_fixture.h"

using namespace modulekit;

namespace {

constexpr char kProjectCatalogue[] = "C:\\Projektek\\Minta.All\\";
constexpr char kCentreCatalogue[] = "C:\\Kozpont\\";

class CableCatalogueCheck : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    kept_ = FieldProject();
    std::snprintf(FieldProject().projectFolder, sizeof FieldProject().projectFolder, "%s", "C:\\Projektek\\");
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", "Minta");
    // A utility's project: its data directory is the utility centre's.
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", kCentreCatalogue);
    Catalogue(kProjectCatalogue, "4x10", 4);
    Catalogue(kCentreCatalogue, "4x10", 7);
    ProjectSettingsRecord& r = CurrentProjectSettings();
    std::memset(&r, 0, sizeof r);
    r.changed = 255;
    std::memcpy(r.cableGroup, "NYY-J", 5);
    std::memcpy(r.cableType, "4x10", 4);
    r.cableLevel1 = 1;
    r.cableLevel2 = 6;
    r.cableCores = 48;
    r.cableSecondCount = 5;
  }
  void TearDown() override {
    CableRecordDefaultsCheckSet(nullptr);
    FieldProject() = kept_;
    SegbaseTest::TearDown();
  }
  // The group "NYY-J" with the construction 6 named `name`, of `cores` cores "L1", "L2", ...
  void Catalogue(const char* folder, const char* name, int cores) {
    std::string linux = std::string(folder).substr(3);
    for (char& c : linux)
      if (c == '\\') c = '/';
    std::filesystem::create_directories(drive_.Linux(linux));
    // A catalogue made again replaces the one there.
    for (const auto& entry : std::filesystem::directory_iterator(drive_.Linux(linux)))
      if (entry.path().stem() == "Kabelek") std::filesystem::remove(entry.path());
    const int16_t levels[5] = {2, 8, 16, 0, 0};
    Catalogues().requestKind = kCatalogueCables;
    ASSERT_EQ(MsfDataBaseCreate(8, folder, "Kabelek", levels, "KabelDataBase for TarvoCAD VOLMARK V9.3"), 0);
    ASSERT_EQ(DataBaseSetSegmens(8, 1, 1, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 1, 1, "NYY-J"), 0);
    ASSERT_EQ(DataBaseSetSegmens(8, 2, 6, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 2, 6, name), 0);
    CableTypeRecord record{};
    std::memcpy(record.version, "V10.0", 6);
    record.coreCount = static_cast<int16_t>(cores);
    for (int i = 0; i < cores; ++i) std::snprintf(record.core[i][0], sizeof record.core[i][0], "L%i", i + 1);
    ASSERT_GE(DataBaseSegmensWrite(8, 2, 6, 1, &record, sizeof record), 0);
    DataBaseUnitClose(8);
  }
  FieldProjectState kept_;
};

TEST_F(CableCatalogueCheck, ARecordTakesTheCoresOfTheProjectsOwnCatalogue) {
  // The shared way has no check here: the record takes the stored 48 cores.
  CableRecordDefaults();
  EXPECT_EQ(+Cables().record.coreCount, 48);

  CableListSharedVariantsSet();
  CableRecordDefaults();
  const ProjectSettingsRecord& r = CurrentProjectSettings();
  EXPECT_EQ(+r.cableCores, 4) << "the project's catalogue, not the centre's 7 cores";
  EXPECT_EQ(+r.cableSecondCount, 2);
  EXPECT_STREQ(r.coreDesignations, "L1");
  EXPECT_STREQ(r.coreDesignations + 3 * 16, "L4");
  EXPECT_EQ(+r.changed, 1);
  EXPECT_EQ(+r.cableCheckBits, 1) << "looked at and completed";
  EXPECT_EQ(+Cables().record.coreCount, 4);
  EXPECT_STREQ(Cables().record.core[3].designation, "L4");

  // Completed: neither a record nor a repeat asks again.
  CurrentProjectSettings().cableCores = 48;
  CableRecordDefaults();
  CableCatalogueVersionCheck(0);
  EXPECT_EQ(+CurrentProjectSettings().cableCores, 48);
}

TEST_F(CableCatalogueCheck, ARenamedConstructionKeepsTheTypeAndOnlyARepeatLooksAgain) {
  Catalogue(kProjectCatalogue, "4x16", 4);
  CableListSharedVariantsSet();
  CableRecordDefaults();
  const ProjectSettingsRecord& r = CurrentProjectSettings();
  EXPECT_STREQ(r.cableType, "4x10");
  EXPECT_EQ(+r.cableLevel2, 6);
  EXPECT_EQ(+r.cableCores, 48);
  EXPECT_EQ(+r.cableCheckBits, 3) << "looked at, not completed";
  // The construction named again: records do not look, a repeat does.
  Catalogue(kProjectCatalogue, "4x10", 4);
  CableRecordDefaults();
  EXPECT_EQ(+CurrentProjectSettings().cableCores, 48);
  CableCatalogueVersionCheck(0);
  EXPECT_EQ(+CurrentProjectSettings().cableCores, 4);
  EXPECT_EQ(+CurrentProjectSettings().cableCheckBits, 1);
}

}  // namespace
