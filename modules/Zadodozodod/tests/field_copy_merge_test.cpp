// The merge driver: a merge that fails at any of its steps, or is stopped, reports it,
// says so in its log, and the target project's catalogues come back as they were.
#include "merge/field_copy_merge.h"

#include <gtest/gtest.h>

#include "merge_fixture.h"
#include "stores/field_records.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

class FieldCopyMergeTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    // The target's own cable and terminal catalogues, each with something in it.
    for (MergeCatalogueId id : {kMergeCables, kMergeTerminals}) {
      ASSERT_TRUE(MergeTargetOpen(id));
      Element(MergeCatalogueOf(id).targetUnit, 1, 1, "sajat", 1);
      MergeUnitsClose(id);
    }
    // Terminal types the merge takes over (use counts, no manufacturer).
    TerminalTypesDefaults(FieldRecords().terminalTypes);
    ASSERT_EQ(TerminalTypesWrite(), 0);
  }
  std::vector<uint8_t> Target(const char* base) { return Bytes(std::string("Uj.All/") + base + ".Msf"); }
  void Damage(const char* base) { Store(std::string("Forras.All/") + base + ".Msf", std::vector<uint8_t>(300, 0x5A)); }
  int Run() {
    FieldCopyMergeRequest request;
    request.targetFolder = kTarget;
    request.sourceFolder = kSource;
    request.fieldFolder = "C:\\Data\\Uj.All\\MEZO__4";
    request.targetField = 4;
    return MergeFieldCopyDatabases(nullptr, request);
  }
};

TEST_F(FieldCopyMergeTest, AMergeFailingAtAnyStepLeavesTheTargetCataloguesAsTheyWere) {
  struct Case {
    const char* damaged;  // the source catalogue that cannot be read, or none
    bool stopped;         // the user stops the copy
    const char* logged;
  } cases[] = {
      {"Sorkapoc", false, "A forrás adatbázis sérült"}, {"Keszulek", false, "A forrás adatbázis sérült"},
      {"Rezevovo", false, "A forrás adatbázis sérült"}, {"Kabelek", false, "A forrás adatbázis sérült"},
      {nullptr, true, "Folyamat félbeszakítva!!!"},
  };
  const std::vector<uint8_t> cables = Target("Kabelek");
  const std::vector<uint8_t> terminals = Target("Sorkapoc");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged ? c.damaged : "stopped");
    std::filesystem::remove_all(Linux("Forras.All"));
    std::filesystem::create_directories(Linux("Forras.All"));
    if (c.damaged) Damage(c.damaged);
    KeepRunningSet(c.stopped ? 0 : 1);
    ASSERT_TRUE(MergeBackupTake(nullptr, kTarget));
    EXPECT_EQ(Run(), 1);
    MergeBackupRestore();
    EXPECT_EQ(Target("Kabelek"), cables);
    EXPECT_EQ(Target("Sorkapoc"), terminals);
    for (const char* made : {"Keszulek", "Rezevovo", "Monoline", "Duvezido"})
      EXPECT_FALSE(std::filesystem::exists(Linux(std::string("Uj.All/") + made + ".Msf"))) << made;
    EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/Kabelek.Msf.Mrg")));
    const std::string log = LogText(Linux("Uj.All/MEZO__4/FieldCopy.txt"));
    EXPECT_NE(log.find(cp1250::FromUtf8(c.logged)), std::string::npos) << log;
  }
}

TEST_F(FieldCopyMergeTest, AWholeMergeOfASourceWithoutCataloguesSucceedsAndLogsItsSteps) {
  ASSERT_TRUE(MergeBackupTake(nullptr, kTarget));
  EXPECT_EQ(Run(), 0);
  MergeBackupDrop();
  EXPECT_EQ(Target("Kabelek").empty(), false);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/Kabelek.Msf.Mrg")));
  const std::string log = LogText(Linux("Uj.All/MEZO__4/FieldCopy.txt"));
  EXPECT_NE(log.find("Kábel adatbázis egyesítése:"_cp.c_str()), std::string::npos) << log;
  EXPECT_EQ(log.find("Folyamat"), std::string::npos) << log;
}

TEST_F(FieldCopyMergeTest, AMergeThatNeverEndedIsPutBackFromWhatItLeftBesideTheCatalogues) {
  const std::vector<uint8_t> cables = Target("Kabelek");
  const std::vector<uint8_t> terminals = Target("Sorkapoc");
  ASSERT_TRUE(MergeBackupTake(nullptr, kTarget));
  EXPECT_EQ(Run(), 0);
  // The merge has written the catalogues, and nothing after it ran: as a kill leaves it.
  MergeBackupsLeftRestore(kTarget);
  EXPECT_EQ(Target("Kabelek"), cables);
  EXPECT_EQ(Target("Sorkapoc"), terminals);
  for (const char* made : {"Keszulek", "Rezevovo", "Monoline", "Duvezido"})
    EXPECT_FALSE(std::filesystem::exists(Linux(std::string("Uj.All/") + made + ".Msf"))) << made;
  for (const auto& entry : std::filesystem::directory_iterator(Linux("Uj.All")))
    EXPECT_TRUE(entry.path().extension() != ".Mrg" && entry.path().extension() != ".Mrn") << entry.path();
}

// A copy of a catalogue that cannot be written whole never takes the copy's name, so a
// put-back after a kill finds nothing to lay over the catalogue; the merge is not begun
// and the designer is told which file could not be written.
TEST_F(FieldCopyMergeTest, ACatalogueCopyThatCannotBeWrittenLeavesNoCopyAndIsTold) {
  const std::vector<uint8_t> cables = Target("Kabelek");
  ExpectWriteFaultsKeepTheOldFile(Linux("Uj.All/Kabelek.Msf.Mrg"), "Kabelek.Msf.Mrg", 100, [&] {
    EXPECT_FALSE(MergeBackupTake(nullptr, kTarget));
  }, "");
  EXPECT_EQ(Target("Kabelek"), cables);
  for (const auto& entry : std::filesystem::directory_iterator(Linux("Uj.All")))
    EXPECT_TRUE(entry.path().extension() != ".Mrg" && entry.path().extension() != ".Mrn") << entry.path();
  MergeBackupsLeftRestore(kTarget);
  EXPECT_EQ(Target("Kabelek"), cables);
}

}  // namespace
