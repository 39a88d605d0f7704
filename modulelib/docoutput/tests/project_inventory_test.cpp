// The project file inventory and the deletions of the clean-up: what the walk collects,
// what the settings select, and that no deletion leaves the project folder, whatever an
// entry's folder or name says and wherever a link inside the project points.
#include "docoutput/project_inventory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clean_up_fixture.h"
#include "plandata/technical_plan_database.h"
#include "../model/project_collection.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

TEST(FormatGroupedNumberTest, DigitsGoInGroupsOfThree) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "  0"}, {5, "  5"}, {999, "999"}, {1000, "  1 000"}, {12345, " 12 345"},
      {1000001, "  1 000 001"}, {1234567890, "1 234 567 890"}, {2000000000, "2 000 000 000"},
  };
  for (const auto& c : cases) {
    char out[32];
    docoutput::FormatGroupedNumber(out, c.value, sizeof out);
    EXPECT_STREQ(out, c.text) << c.value;
  }
}

TEST(ClearSelectsTest, TheSettingsDecideWhatTheRunDeletes) {
  const int32_t lists = docoutput::kClearTxt | docoutput::kClearKab | docoutput::kClearLis | docoutput::kClearMis | docoutput::kClearKes | docoutput::kClearDbf;
  const struct {
    int flags;
    int32_t settings;
    bool selected;
  } cases[] = {
      {docoutput::PfMarked, 0, true},
      {docoutput::PfMarked | docoutput::PfProject, 0x7FF, false},
      {docoutput::PfDeletable | docoutput::PfNoPlanPart, docoutput::kClearNoPlan, true},
      {docoutput::PfDeletable | docoutput::PfNoPlanPart, docoutput::kClearRemade, false},
      {docoutput::PfDeletable | docoutput::PfRemade, docoutput::kClearRemade, true},
      {docoutput::PfDeletable, 0x7FF, false},
      {docoutput::PfListKab, docoutput::kClearKab, true},
      {docoutput::PfListKab, lists & ~docoutput::kClearKab, false},
      {docoutput::PfListKab | docoutput::PfDeletable, lists, false},
      {docoutput::PfListDbf, docoutput::kClearDbf, true},
      {0, 0x7FF, false},
      {docoutput::PfMarked | docoutput::PfDeleted, 0, false},
  };
  for (const auto& c : cases) {
    docoutput::ProjectFileEntry entry{};
    entry.flags = static_cast<int16_t>(c.flags);
    EXPECT_EQ(docoutput::ClearSelects(entry, c.settings), c.selected) << std::hex << c.flags << " " << c.settings;
  }
}

class ProjectInventoryTest : public CleanUpTest {
 protected:
  void SetUp() override {
    CleanUpTest::SetUp();
    for (const char* file : {"Minta.All/Minta.Let", "Minta.All/lista.txt", "Minta.All/MEZO001/kabel.KAB",
                             "Minta.All/MEZO001/rajzok/lap1.dat", "Minta.All/List/anyag.lis",
                             "Minta.All/csak_pont/.rejtett", "Minta.All/.git/config", "Other.All/marad.txt"})
      Write("Projects/" + std::string(file), "abc");
    fs::create_directories(drive_.Linux("Projects/Minta.All/ures/melyebb/legmelyebb"));
    Write("TarvoWin32/Q_win.ini", "[x]");
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories(fs::path(drive_.Linux(relative)).parent_path());
    std::ofstream(drive_.Linux(relative)) << text;
  }
  static std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    docoutput::ProjectFileEntry entry{};
    for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) paths.push_back(std::string(entry.folder) + entry.name);
    return paths;
  }
  static int Find(const std::string& path) {
    const std::vector<std::string> paths = Paths();
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path) return static_cast<int>(i);
    return -1;
  }
  static void Walk() { docoutput::InventoryWalkFolder("C:\\Projects\\Minta.All\\", "", 0); }
  static void Entry(const char* folder, const char* name, int16_t flags) {
    docoutput::ProjectFileEntry entry{};
    std::strcpy(entry.folder, folder);
    std::strcpy(entry.name, name);
    entry.flags = flags;
    docoutput::InventoryAppend(entry);
  }
  bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(drive_.Linux(relative))); }
};

TEST_F(ProjectInventoryTest, TheWalkTakesEveryFileBelowTheProjectWithItsListKind) {
  Walk();
  std::vector<std::string> paths = Paths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"List\\anyag.lis", "MEZO001\\kabel.KAB", "MEZO001\\rajzok\\lap1.dat",
                                             "Minta.Let", "csak_pont\\.rejtett", "lista.txt"}));
  docoutput::ProjectFileEntry entry{};
  ASSERT_TRUE(docoutput::InventoryGet(Find("MEZO001\\kabel.KAB"), &entry));
  EXPECT_EQ(entry.flags, docoutput::PfListKab);
  EXPECT_EQ(entry.size, 3);
  ASSERT_TRUE(docoutput::InventoryGet(Find("MEZO001\\rajzok\\lap1.dat"), &entry));
  EXPECT_EQ(entry.flags, 0);
  EXPECT_EQ(docoutput::ProjectInventory().counters.totalCount, 6);
  EXPECT_EQ(docoutput::ProjectInventory().counters.totalBytes, 18);
  EXPECT_FALSE(docoutput::InventoryGet(99, &entry));
  EXPECT_STREQ(entry.description, "VUZ Arurev Error!");

  // Marking finds its entry whatever the letter case and counts a new candidate once.
  docoutput::ProjectInventory().settings |= docoutput::kClearNoPlan;
  const int16_t noPlan = docoutput::PfDeletable | docoutput::PfNoPlanPart;
  docoutput::InventoryMark("C:\\PROJECTS\\minta.all\\mezo001\\RAJZOK\\LAP1.DAT", noPlan, "Nincs terv");
  docoutput::InventoryMark("C:\\Projects\\Minta.All\\MEZO001\\rajzok\\lap1.dat", noPlan, "Nincs terv");
  docoutput::InventoryMark("C:\\Projects\\Minta.All\\nincs.dat", noPlan, "Nincs terv");
  ASSERT_TRUE(docoutput::InventoryGet(Find("MEZO001\\rajzok\\lap1.dat"), &entry));
  EXPECT_EQ(entry.flags, noPlan);
  EXPECT_STREQ(entry.description, "Nincs terv");
  EXPECT_EQ(docoutput::ProjectInventory().counters.candidateCount, 1);
  EXPECT_EQ(docoutput::ProjectInventory().counters.selectedCount, 1);
  EXPECT_EQ(docoutput::ProjectInventory().counters.selectedBytes, 3);
}

TEST_F(ProjectInventoryTest, NoNameInAListDeletesAFileOutsideTheProjectFolder) {
  fs::create_directory_symlink(drive_.Linux("Projects/Other.All"), drive_.Linux("Projects/Minta.All/link"));
  Walk();
  EXPECT_LT(Find("link\\marad.txt"), 0) << "a link out of the project is not walked";
  docoutput::ProjectInventory().settings = 0;  // for good, and only what is marked
  // What a hostile list could name, each marked for deletion beside an honest file.
  Entry("..\\Other.All\\", "marad.txt", docoutput::PfMarked);
  Entry("", "..\\Other.All\\marad.txt", docoutput::PfMarked);
  Entry("", "..", docoutput::PfMarked);
  Entry("C:\\TarvoWin32\\", "Q_win.ini", docoutput::PfMarked);
  Entry("MEZO001\\..\\..\\..\\TarvoWin32\\", "Q_win.ini", docoutput::PfMarked);
  Entry("MEZO001\\", "../../../TarvoWin32/Q_win.ini", docoutput::PfMarked);
  Entry("\\TarvoWin32\\", "Q_win.ini", docoutput::PfMarked);
  const int hostile = docoutput::InventoryCount();
  Entry("", "lista.txt", docoutput::PfMarked);
  Entry("link\\", "marad.txt", docoutput::PfMarked);   // as a list could name it through the link
  docoutput::DeleteSelectedFiles();

  EXPECT_TRUE(Exists("Projects/Other.All/marad.txt"));
  EXPECT_TRUE(Exists("TarvoWin32/Q_win.ini"));
  EXPECT_TRUE(Exists("Projects/Minta.All/link"));
  EXPECT_FALSE(Exists("Projects/Minta.All/lista.txt"));
  for (int i = 0; i < hostile; ++i) {
    docoutput::ProjectFileEntry entry{};
    docoutput::InventoryGet(i, &entry);
    if (!(entry.flags & docoutput::PfMarked)) continue;
    EXPECT_TRUE(entry.flags & docoutput::PfFailed) << entry.folder << entry.name;
    EXPECT_FALSE(entry.flags & docoutput::PfDeleted) << entry.folder << entry.name;
  }
  EXPECT_EQ(docoutput::ProjectInventory().counters.selectedCount, 1);
  EXPECT_EQ(docoutput::ProjectInventory().counters.failedFiles, 8);

  // Nor does the removal of empty folders follow a link out: the empty folder there stays.
  std::filesystem::create_directories(drive_.Linux("Projects/Other.All/ures_kint"));
  fs::create_directory_symlink(drive_.Linux("Projects/Other.All"), drive_.Linux("Projects/Minta.All/MEZO001/belso"));
  docoutput::RemoveEmptyProjectFolders();
  EXPECT_TRUE(Exists("Projects/Other.All/ures_kint"));
  EXPECT_TRUE(Exists("Projects/Minta.All/link"));
}

TEST_F(ProjectInventoryTest, EmptyFolderTreesGoFromTheDeepestUpAndDotFilesDoNotCount) {
  // Removed for good, a folder still holding a dot file cannot go.
  docoutput::ProjectInventory().settings &= ~docoutput::kClearToRecycle;
  docoutput::RemoveEmptyProjectFolders();
  EXPECT_FALSE(Exists("Projects/Minta.All/ures"));
  EXPECT_TRUE(Exists("Projects/Minta.All/csak_pont/.rejtett"));
  EXPECT_TRUE(Exists("Projects/Minta.All/MEZO001/rajzok/lap1.dat"));
  EXPECT_TRUE(Exists("Projects/Minta.All/.git/config"));
  EXPECT_EQ(docoutput::ProjectInventory().counters.deletedFolders, 3);
  EXPECT_EQ(docoutput::ProjectInventory().counters.failedFolders, 1);
  std::vector<std::string> folders;
  docoutput::ProjectFileEntry entry{};
  for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) {
    EXPECT_EQ(entry.flags & (docoutput::PfDirectory | docoutput::PfMarked), docoutput::PfDirectory | docoutput::PfMarked);
    folders.push_back(entry.name);
  }
  EXPECT_EQ(folders.size(), 4u);
  EXPECT_NE(std::find(folders.begin(), folders.end(), "ures\\melyebb\\legmelyebb"), folders.end());

  // To the recycle bin the folder goes with its dot file.
  docoutput::InventoryClear();
  docoutput::ProjectInventory() = docoutput::ProjectInventoryState{};
  docoutput::RemoveEmptyProjectFolders();
  EXPECT_FALSE(Exists("Projects/Minta.All/csak_pont"));
  EXPECT_EQ(docoutput::ProjectInventory().counters.failedFolders, 0);
}

TEST_F(ProjectInventoryTest, TheClearSettingsKeepTheirDefaultsAndOnlyChangedKeysAreWritten) {
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  SettingsFileSet("");
  docoutput::ProjectClearSettingsRead();
  EXPECT_EQ(docoutput::ProjectInventory().settings, 0x9F9);
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"))
      << "[ProjectClear]\r\nNoPlan-Delete=+\r\nDbf-Delete=-\r\nTo-Recycle=-\r\n";
  docoutput::ProjectClearSettingsRead();
  EXPECT_EQ(docoutput::ProjectInventory().settings, (0x9F9 | docoutput::kClearNoPlan) & ~(docoutput::kClearDbf | docoutput::kClearToRecycle));
  docoutput::ProjectInventory().settings |= docoutput::kClearDbf;
  docoutput::ProjectClearSettingsWrite();
  std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"));
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(file.find("Txt-Delete"), std::string::npos) << file;
  docoutput::ProjectClearSettingsRead();
  EXPECT_EQ(docoutput::ProjectInventory().settings & docoutput::kClearDbf, docoutput::kClearDbf) << file;
  EXPECT_EQ(docoutput::ProjectInventory().settings & docoutput::kClearToRecycle, 0) << file;
}

TEST_F(ProjectInventoryTest, TheRecountFollowsTheFlagsAndSaysWhichButtonsWork) {
  const struct {
    int16_t flags;
    int32_t size;
  } entries[] = {{docoutput::PfProject, 100}, {docoutput::PfListTxt, 10}, {docoutput::PfDeletable | docoutput::PfRemade, 20}, {0, 40}};
  for (const auto& e : entries) {
    docoutput::ProjectFileEntry entry{};
    entry.flags = e.flags;
    entry.size = e.size;
    docoutput::InventoryAppend(entry);
  }
  docoutput::ProjectInventory().settings = docoutput::kClearTxt;
  docoutput::ClearRecount r = docoutput::ProjectClearRecount();
  EXPECT_EQ(docoutput::ProjectInventory().counters.candidateCount, 3);
  EXPECT_EQ(docoutput::ProjectInventory().counters.candidateBytes, 70);
  EXPECT_EQ(docoutput::ProjectInventory().counters.selectedCount, 1);
  EXPECT_EQ(docoutput::ProjectInventory().counters.selectedBytes, 10);
  EXPECT_TRUE(r.deleteEnabled);
  EXPECT_FALSE(r.unmarkEnabled);
  EXPECT_TRUE(r.markAllEnabled) << "the foreign file can still be marked";

  docoutput::InventorySetFlags(3, docoutput::PfMarked, "");
  docoutput::ProjectInventory().settings = 0;
  r = docoutput::ProjectClearRecount();
  EXPECT_EQ(docoutput::ProjectInventory().counters.selectedBytes, 40);
  EXPECT_TRUE(r.unmarkEnabled);
  EXPECT_FALSE(r.markAllEnabled) << "a remade file and a list file follow their settings";
}

TEST_F(ProjectInventoryTest, MarksSpareTheProjectsFilesAndWhatTheSettingsDecideAndStopAfterARun) {
  const int16_t flags[] = {docoutput::PfProject, 0, docoutput::PfListKab, docoutput::PfDeletable, docoutput::PfDeletable | docoutput::PfRemade, docoutput::PfDeletable | docoutput::PfNoPlanPart};
  for (int16_t f : flags) Entry("", "x", f);
  const auto marked = [] {
    std::vector<bool> marks;
    docoutput::ProjectFileEntry entry{};
    for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) marks.push_back((entry.flags & docoutput::PfMarked) != 0);
    return marks;
  };
  ASSERT_TRUE(docoutput::InventoryMarkAll(true));
  EXPECT_EQ(marked(), (std::vector<bool>{false, true, false, true, false, false}));
  ASSERT_TRUE(docoutput::InventoryMarkAll(false));
  const int32_t rows[] = {0, 2, 4, 99};
  ASSERT_TRUE(docoutput::InventoryMarkSelected(rows, 4, true));
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, true, false, true, false}));
  EXPECT_FALSE(docoutput::InventoryToggleMark(0)) << "the project's file";
  EXPECT_TRUE(docoutput::InventoryToggleMark(2));
  EXPECT_EQ(marked()[2], false);

  docoutput::ProjectInventory().done = 1;
  EXPECT_FALSE(docoutput::InventoryToggleMark(1));
  EXPECT_FALSE(docoutput::InventoryMarkAll(true));
  EXPECT_FALSE(docoutput::InventoryMarkSelected(rows, 4, false));
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST(PlanNumberMoveTest, ANumberMovesAndTheOnesBetweenShiftTowardsItsOldPlace) {
  const struct {
    int from, to, result;
    std::vector<int16_t> after;
  } cases[] = {
      {1, 3, 0, {10, 12, 13, 11}}, {3, 0, 0, {13, 10, 11, 12}}, {2, 2, 1, {10, 11, 12, 13}},
      {-1, 2, 1, {10, 11, 12, 13}}, {0, 4, 1, {10, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    TechnicalPlans() = TechnicalPlanState{};
    TechnicalPlans().count = 4;
    for (int16_t i = 0; i < 4; ++i) TechnicalPlans().numbers[i] = static_cast<int16_t>(10 + i);
    EXPECT_EQ(docoutput::PlanNumberMoveToEnd(c.from, c.to), c.result) << c.from << ">" << c.to;
    EXPECT_EQ(std::vector<int16_t>(TechnicalPlans().numbers, TechnicalPlans().numbers + 4), c.after)
        << c.from << ">" << c.to;
  }
  TechnicalPlans() = TechnicalPlanState{};
}

}  // namespace
