// The collection over the sample project: every file the project's data name is its
// own, each field folder's files carry their field, and a clean-up with the default
// settings leaves every one of them in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "project_collection.h"
#include "project_inventory.h"
#include "frame/module_shell.h"
#include "selection_fixture.h"

namespace {

class ProjectCollectionSampleTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    ProjectInventory() = ProjectInventoryState{};
    InventoryClear();
  }
  void TearDown() override {
    InventoryClear();
    ProjectInventory() = ProjectInventoryState{};
    SelectionTest::TearDown();
  }
  static std::map<std::string, ProjectFileEntry> Entries() {
    std::map<std::string, ProjectFileEntry> entries;
    ProjectFileEntry entry{};
    for (InventoryRewind(); InventoryNext(&entry);) entries[std::string(entry.folder) + entry.name] = entry;
    return entries;
  }
};

TEST_F(ProjectCollectionSampleTest, TheSamplesOwnFilesAreMarkedAndKeptByTheCleanUp) {
  ProjectInventoryCollect();
  ASSERT_EQ(+ProjectInventory().stopWord, 0);
  const std::map<std::string, ProjectFileEntry> entries = Entries();
  const struct {
    const char* path;
    int flags;
    int field;
  } expected[] = {
      {"Mintaprojekt.Let", PfProject | PfDatabase, 0},
      {"Mintaprojekt.sqlite", PfProject | PfDatabase | PfCompressed, 0},
      {"Keszulek.Msf", PfProject | PfDatabase, 0},
      {"AramElso_1.Emb", PfProject, 0},
      {"MEZO__1\\Mezo.Dat", PfProject | PfDatabase, 1},
      {"MEZO__2\\Mezo.Dat", PfProject | PfDatabase, 2},
      {"MEZO__1\\Kabelok.1", PfProject, 1},
  };
  for (const auto& e : expected) {
    const auto at = entries.find(e.path);
    ASSERT_NE(at, entries.end()) << e.path;
    EXPECT_EQ(static_cast<uint16_t>(at->second.flags), +e.flags) << e.path;
    EXPECT_EQ(+at->second.field, +e.field) << e.path;
  }
  // A field folder is walked once, as its field.
  for (const auto& [path, entry] : entries)
    if (path.rfind("MEZO__", 0) == 0) {
      EXPECT_NE(+entry.field, 0) << path;
    }
  // The first field's circuit pages are its own.
  const auto page = entries.find("MEZO__1\\Aram_1.Grf");
  ASSERT_NE(page, entries.end());
  EXPECT_EQ(page->second.flags & PfProject, PfProject) << page->second.description;

  // With the default settings the clean-up deletes only unnamed list files.
  ProjectInventory().settings &= ~kClearToRecycle;
  DeleteSelectedFiles();
  for (const auto& [path, entry] : Entries())
    if (entry.flags & PfProject) {
      EXPECT_FALSE(entry.flags & PfDeleted) << path;
      std::string linux = "Mintaprojekt.All/" + path;
      for (char& c : linux)
        if (c == '\\') c = '/';
      EXPECT_TRUE(std::filesystem::exists(Linux(linux))) << path;
    }
}

TEST_F(ProjectCollectionSampleTest, TheRunCompressesEveryProjectDatabaseAndOpensTheProjectAgain) {
  ProjectInventoryCollect();
  FieldUnitClose();
  ProjectInventory().settings = 0;
  ProjectClearRun();
  EXPECT_EQ(+ProjectInventory().done, 1);
  int databases = 0;
  ProjectFileEntry entry{};
  for (InventoryRewind(); InventoryNext(&entry);) {
    if (!(entry.flags & PfDatabase) || std::string(entry.name).find(".sqlite") != std::string::npos) continue;
    if (std::string(entry.folder) != "MEZO__1\\" && std::string(entry.name) != "Mintaprojekt.Let") continue;
    ++databases;
    EXPECT_TRUE(entry.flags & PfCompressed) << entry.folder << entry.name;
    EXPECT_NE(std::string(entry.description).find("T\xF6m\xF6r\xEDtve"), std::string::npos) << entry.description;
  }
  EXPECT_GE(databases, 2);
  EXPECT_EQ(+ModuleEll()->ProjectWritable, 1);
  // The compressed field database still opens and reads as the field.
  EXPECT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  char result[512];
  ProjectClearResultText(result, sizeof result, false);
  EXPECT_STREQ(result, "A tiszt\xEDt\xE1s befejez\xF5" "d\xF6tt.");
}

}  // namespace
