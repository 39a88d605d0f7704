// The collection over the sample project: every file the project's data name is its
// own, each field folder's files carry their field, and a clean-up with the default
// settings leaves every one of them in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "docoutput/attached_documents.h"
#include "../model/project_collection.h"
#include "docoutput/project_inventory.h"
#include "frame/module_shell.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "selection_fixture.h"

using namespace modulekit;

namespace {

class ProjectCollectionSampleTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    docoutput::ProjectInventory() = docoutput::ProjectInventoryState{};
    docoutput::InventoryClear();
  }
  void TearDown() override {
    docoutput::InventoryClear();
    docoutput::ProjectInventory() = docoutput::ProjectInventoryState{};
    SelectionTest::TearDown();
  }
  static std::map<std::string, docoutput::ProjectFileEntry> Entries() {
    std::map<std::string, docoutput::ProjectFileEntry> entries;
    docoutput::ProjectFileEntry entry{};
    for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) entries[std::string(entry.folder) + entry.name] = entry;
    return entries;
  }
};

TEST_F(ProjectCollectionSampleTest, TheSamplesOwnFilesAreMarkedAndKeptByTheCleanUp) {
  docoutput::ProjectInventoryCollect();
  ASSERT_EQ(+docoutput::ProjectInventory().stopWord, 0);
  const std::map<std::string, docoutput::ProjectFileEntry> entries = Entries();
  const struct {
    const char* path;
    int flags;
    int field;
  } expected[] = {
      {"Mintaprojekt.Let", docoutput::PfProject | docoutput::PfDatabase, 0},
      {"Mintaprojekt.sqlite", docoutput::PfProject | docoutput::PfDatabase | docoutput::PfCompressed, 0},
      {"Keszulek.Msf", docoutput::PfProject | docoutput::PfDatabase, 0},
      {"AramElso_1.Emb", docoutput::PfProject, 0},
      {"MEZO__1\\Mezo.Dat", docoutput::PfProject | docoutput::PfDatabase, 1},
      {"MEZO__2\\Mezo.Dat", docoutput::PfProject | docoutput::PfDatabase, 2},
      {"MEZO__1\\Kabelok.1", docoutput::PfProject, 1},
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
  EXPECT_EQ(page->second.flags & docoutput::PfProject, docoutput::PfProject) << page->second.description;

  // With the default settings the clean-up deletes only unnamed list files.
  docoutput::ProjectInventory().settings &= ~docoutput::kClearToRecycle;
  docoutput::DeleteSelectedFiles();
  for (const auto& [path, entry] : Entries())
    if (entry.flags & docoutput::PfProject) {
      EXPECT_FALSE(entry.flags & docoutput::PfDeleted) << path;
      std::string linux = "Mintaprojekt.All/" + path;
      for (char& c : linux)
        if (c == '\\') c = '/';
      EXPECT_TRUE(std::filesystem::exists(Linux(linux))) << path;
    }
}

// A page's description names its plan kind as the electrical text block names it: a
// mounting place's layout pages by the slot at 482, its fitting pages by the one at 508.
TEST_F(ProjectCollectionSampleTest, APagesDescriptionNamesItsKindByTheElectricalTexts) {
  std::vector<uint8_t> texts(6231, 0);
  const struct {
    int offset;
    const char* name;
  } names[] = {{345, "Aramut-1"}, {367, "Aramut-2"}, {392, "Aramut-3"}, {426, "Aramut-4"},
               {482, "Elrendezes-N"}, {508, "Szereles-N"}, {532, "Egyvonalas-N"}};
  for (const auto& n : names) std::memcpy(texts.data() + n.offset, n.name, std::strlen(n.name));
  ell_->TextBlock = texts.data();
  docoutput::ProjectInventoryCollect();
  ell_->TextBlock = nullptr;
  ASSERT_EQ(+docoutput::ProjectInventory().stopWord, 0);
  const std::map<std::string, docoutput::ProjectFileEntry> entries = Entries();
  const std::map<std::string, std::string> kinds = {{"MEZO__1\\Aram_2.Grf", "Aramut-"},
                                                    {"MEZO__1\\Duvezido_1_1.Grf", "Elrendezes-N: '"},
                                                    {"MEZO__1\\Szerel_1_1.Grf", "Szereles-N: '"},
                                                    {"MEZO__1\\Monoline_1.Grf", "Egyvonalas-N: '"}};
  for (const auto& [path, kind] : kinds) {
    const auto at = entries.find(path);
    ASSERT_NE(at, entries.end()) << path;
    EXPECT_EQ(std::string(at->second.description).rfind(kind, 0), 0u) << path << ": " << at->second.description;
  }
}

TEST_F(ProjectCollectionSampleTest, TheRunCompressesEveryProjectDatabaseAndOpensTheProjectAgain) {
  docoutput::ProjectInventoryCollect();
  docoutput::FieldUnitClose();
  docoutput::ProjectInventory().settings = 0;
  docoutput::ProjectClearRun();
  EXPECT_EQ(+docoutput::ProjectInventory().done, 1);
  int databases = 0;
  docoutput::ProjectFileEntry entry{};
  for (docoutput::InventoryRewind(); docoutput::InventoryNext(&entry);) {
    if (!(entry.flags & docoutput::PfDatabase) || std::string(entry.name).find(".sqlite") != std::string::npos) continue;
    if (std::string(entry.folder) != "MEZO__1\\" && std::string(entry.name) != "Mintaprojekt.Let") continue;
    ++databases;
    EXPECT_TRUE(entry.flags & docoutput::PfCompressed) << entry.folder << entry.name;
    EXPECT_NE(std::string(entry.description).find("T\xF6m\xF6r\xEDtve"), std::string::npos) << entry.description;
  }
  EXPECT_GE(databases, 2);
  EXPECT_EQ(+ModuleEll()->ProjectWritable, 1);
  // The compressed field database still opens and reads as the field.
  EXPECT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  char result[512];
  docoutput::ProjectClearResultText(result, sizeof result, false);
  EXPECT_STREQ(result, "A tiszt\xEDt\xE1s befejez\xF5" "d\xF6tt.");
}

// A field's attached documents and the title blocks it keeps for itself are the
// project's: neither the default list-kind settings nor "mark all" give them to the
// deletion. Another field's copies of the title blocks, not its own, stay foreign.
TEST_F(ProjectCollectionSampleTest, AFieldsAttachedDocumentsAndOwnTitleBlocksAreTheProjects) {
  namespace fs = std::filesystem;
  docoutput::FieldUnitClose();
  FieldUnit().currentField = 1;
  docoutput::AttachedDocuments() = docoutput::AttachedDocumentState{};
  ASSERT_EQ(docoutput::OpenAttachedDocuments(0), 0);
  const struct {
    int16_t number;
    const char* folder;
    const char* file;
  } documents[] = {{2, "MEZO__1\\", "leiras.txt"}, {4, "MEZO__1\\Doku\\", "rajz.pdf"}};
  for (const auto& d : documents) {
    docoutput::AttachedDocumentRecord record{};
    std::strcpy(record.version, "V7.10");
    std::strcpy(record.folder, d.folder);
    std::strcpy(record.fileName, d.file);
    record.filePresent = 1;
    ASSERT_EQ(DataBaseSetSegmens(docoutput::kAttachedDocumentUnit, 1, d.number, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 1, d.number, 1, &record, sizeof record), 0);
  }
  const int16_t count = 2, numbers[2] = {2, 4};
  ASSERT_EQ(DataBaseJellemzoWrite(docoutput::kAttachedDocumentUnit, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 0, 1, 1, numbers, sizeof numbers), 0);
  docoutput::CloseAttachedDocuments();
  fs::create_directories(Linux(std::string(kAll) + "/MEZO__1/Doku"));
  for (const char* file : {"MEZO__1/leiras.txt", "MEZO__1/Doku/rajz.pdf", "MEZO__1/AramElso_1.Emb",
                           "MEZO__1/Lista_2.Emb", "MEZO__2/AramElso_1.Emb"})
    std::ofstream(Linux(std::string(kAll) + "/" + file)) << "x";
  ProjectFieldNames().titleBlockField[0] = 1;
  ProjectFieldNames().titleBlockField[1] = 1;
  ASSERT_EQ(FieldNamesWrite(0), 0);  // the project unit
  docoutput::ProjectClearSettingsRead();

  docoutput::ProjectInventoryCollect();
  ASSERT_EQ(+docoutput::ProjectInventory().stopWord, 0);
  const struct {
    const char* path;
    int flags;
  } expected[] = {
      {"MEZO__1\\leiras.txt", docoutput::PfProject | docoutput::PfListTxt},
      {"MEZO__1\\Doku\\rajz.pdf", docoutput::PfProject},
      {"MEZO__1\\AramElso_1.Emb", docoutput::PfProject},
      {"MEZO__1\\Lista_2.Emb", docoutput::PfProject},
      {"MEZO__2\\AramElso_1.Emb", 0},
  };
  std::map<std::string, docoutput::ProjectFileEntry> entries = Entries();
  for (const auto& e : expected) {
    const auto at = entries.find(e.path);
    ASSERT_NE(at, entries.end()) << e.path;
    EXPECT_EQ(static_cast<uint16_t>(at->second.flags), +e.flags) << e.path;
  }
  ASSERT_TRUE(docoutput::InventoryMarkAll(true));
  entries = Entries();
  for (const auto& e : expected) {
    const docoutput::ProjectFileEntry& entry = entries.at(e.path);
    EXPECT_EQ((entry.flags & docoutput::PfMarked) != 0, e.flags == 0) << e.path;
    EXPECT_EQ(docoutput::ClearSelects(entry, docoutput::ProjectInventory().settings), e.flags == 0) << e.path;
  }
}

// The open field's store: its plan named as given and its page count.
void StorePlan(void (*select)(), const char* name, int pages) {
  select();
  const PageStoreSelector& s = CurrentPageStoreSelector();
  int have = 0;
  int lengths[32];
  if (DataBaseGetSegmens(s.unit, s.level, s.element, &have, lengths, 32) != 0 || have < 16) {
    ASSERT_EQ(DataBaseSetSegmens(s.unit, s.level, s.element, 16), 0);
  }
  docoutput::SelectedKindPlanDataLoad();
  PlanDataClear(PlanData().record);
  std::snprintf(PlanData().record.planName, sizeof PlanData().record.planName, "%s", name);
  ASSERT_EQ(SavePlanDataList(), 0);
  PageCountsLoad();
  PageList().currentCount = pages;
  PageCountsSave();
}

int Pages(void (*select)()) {
  select();
  PageCountsLoad();
  return PageList().currentCount;
}

// With "NoPlan-Delete" on, the run empties the indexes of the plans whose pages the
// collection gave to the deletion, and only those. A plan named "?" is no plan for the
// kinds that depend on no content: the cable plan's pages go with the material list's.
TEST_F(ProjectCollectionSampleTest, TheRunEmptiesOnlyTheIndexesOfThePlansWhosePagesItDeleted) {
  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  StorePlan(SelectMaterialListPlanPages, "", 2);
  StorePlan(SelectCablePlanPages, "?", 1);
  const int circuit = Pages([] { SelectCircuitPlanPages(2); });
  ASSERT_GT(circuit, 0);
  docoutput::FieldUnitClose();
  docoutput::ProjectInventory().settings = docoutput::kClearNoPlan;
  docoutput::ResetUndefinedPlanPages();
  EXPECT_EQ(+docoutput::ProjectInventory().stopWord, 0);
  ASSERT_EQ(FieldUnit().currentField, 1);
  EXPECT_EQ(Pages(SelectMaterialListPlanPages), 0);
  EXPECT_EQ(Pages(SelectCablePlanPages), 0);
  EXPECT_EQ(Pages([] { SelectCircuitPlanPages(2); }), circuit);
  // Without the setting nothing is touched.
  StorePlan(SelectMaterialListPlanPages, "", 2);
  docoutput::FieldUnitClose();
  docoutput::ProjectInventory().settings = 0;
  docoutput::ResetUndefinedPlanPages();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  EXPECT_EQ(Pages(SelectMaterialListPlanPages), 2);
}

// Empty general plans leave the field's plan database while more than one remains; the
// last one stays and becomes the current plan.
TEST_F(ProjectCollectionSampleTest, EmptyGeneralPlansGoAndTheLastOneStays) {
  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
  CurrentPageStoreSelector().technicalPlanUnit = kPlanDatabaseUnit;
  TechnicalPlanState& plans = TechnicalPlans();
  plans.count = 3;
  const int16_t numbers[3] = {4, 7, 9};
  for (int i = 0; i < 3; ++i) {
    plans.numbers[i] = numbers[i];
    SelectGeneralPlanPages(numbers[i]);
    StorePlan([] {}, "", 0);
  }
  WriteTechnicalPlanIndex();
  CloseTechnicalPlanDatabase();
  docoutput::FieldUnitClose();
  docoutput::ProjectInventory().settings = docoutput::kClearNoPlan;
  docoutput::ResetUndefinedPlanPages();
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 0, 0), 0);
  SelectGeneralPlanPages(9);
  ReadTechnicalPlanIndex(0);
  ASSERT_EQ(+TechnicalPlans().count, 1);
  EXPECT_EQ(+TechnicalPlans().numbers[0], 9);
  // The removed plans' elements are gone with their segments.
  for (int number : {4, 7}) {
    int have = 0;
    int lengths[32];
    const int result = DataBaseGetSegmens(CurrentPageStoreSelector().unit, 1, number, &have, lengths, 32);
    EXPECT_TRUE(result != 0 || have <= 0) << number;
  }
  CloseTechnicalPlanDatabase();
  EXPECT_EQ(+CurrentFieldState().subNumber, 9);
}

// The data lists of the database lists module beside the sample: "List\\DataList.Dat"
// with the frame list (group 1) planned on two pages and the device list (group 6)
// without a plan on one. The collection gives the state and database files and every
// list page to what the system makes again, the device list's page also to no plan;
// with "NoPlan-Delete" on, the run empties the device list's index and only that.
TEST_F(ProjectCollectionSampleTest, TheDataListPagesAreRemadeAndAnUndefinedGroupLosesItsIndex) {
  namespace fs = std::filesystem;
  constexpr int kUnit = 14;
  const std::string list = std::string(kAll) + "/List/";
  fs::create_directories(Linux(list));
  for (const char* page : {"AdatLista_1_1.Grf", "AdatLista_1_2.Grf", "AdatLista_6_1.Grf", "DataList.Sta"})
    std::ofstream(Linux(list + page)) << "lap";
  const char* database = "C:\\Data\\Mintaprojekt.All\\List\\DataList.Dat";
  const int16_t sizes[5] = {1, 6, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kUnit, database, sizes), 0);
  ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, "DataBaseLists for TarvoCAD VOLMARK V6.0"), 0);
  for (int group = 1; group <= 6; ++group) ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, group, 5), 0);
  const auto store = [&](int group, const char* name, int16_t pages) {
    PlanData().address = PlanDataAddress{kUnit, group, 1, 1};
    PlanDataClear(PlanData().record);
    std::snprintf(PlanData().record.planName, sizeof PlanData().record.planName, "%s", name);
    ASSERT_EQ(SavePlanDataList(), 0);
    const int16_t counts[5] = {pages, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, group, 2, counts, sizeof counts), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, group, 4, "egy\nketto\n", 11), 0);
  };
  store(1, "Keretlista", 2);
  store(6, "?", 1);
  DataBaseUnitClose(kUnit);

  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  const int circuit = Pages([] { SelectCircuitPlanPages(2); });
  docoutput::ProjectInventoryCollect();
  ASSERT_EQ(+docoutput::ProjectInventory().stopWord, 0);
  const std::map<std::string, docoutput::ProjectFileEntry> entries = Entries();
  const struct {
    const char* path;
    int flags;
  } expected[] = {
      {"List\\DataList.Sta", docoutput::PfRemade | docoutput::PfDeletable},
      {"List\\DataList.Dat", docoutput::PfRemade | docoutput::PfDatabase | docoutput::PfDeletable},
      {"List\\AdatLista_1_1.Grf", docoutput::PfRemade | docoutput::PfDeletable},
      {"List\\AdatLista_1_2.Grf", docoutput::PfRemade | docoutput::PfDeletable},
      {"List\\AdatLista_6_1.Grf", docoutput::PfRemade | docoutput::PfNoPlanPart | docoutput::PfDeletable},
  };
  for (const auto& e : expected) {
    const auto at = entries.find(e.path);
    ASSERT_NE(at, entries.end()) << e.path;
    EXPECT_EQ(static_cast<uint16_t>(at->second.flags), static_cast<uint16_t>(e.flags)) << e.path;
    EXPECT_EQ(at->second.field, -1) << e.path;
  }
  EXPECT_NE(std::string(entries.at("List\\AdatLista_1_2.Grf").description).find("-2."), std::string::npos);
  // The field's own page store is as the collection found it.
  EXPECT_EQ(Pages([] { SelectCircuitPlanPages(2); }), circuit);

  docoutput::FieldUnitClose();
  docoutput::ProjectInventory().settings = docoutput::kClearNoPlan;
  docoutput::ResetUndefinedPlanPages();
  EXPECT_EQ(+docoutput::ProjectInventory().stopWord, 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, database, 0), 0);
  for (const auto& [group, pages] : {std::pair{1, 2}, {6, 0}}) {
    int16_t counts[5] = {-1, -1, -1, -1, -1};
    int read = 0;
    ASSERT_EQ(DataBaseSegmensRead(kUnit, 1, group, 2, counts, sizeof counts, &read), 0);
    EXPECT_EQ(counts[0], pages) << group;
    char titles[16] = {};
    DataBaseSegmensRead(kUnit, 1, group, 4, titles, sizeof titles, &read);
    EXPECT_EQ(read, pages ? 11 : 0) << group;
  }
  DataBaseUnitClose(kUnit);
}

}  // namespace
