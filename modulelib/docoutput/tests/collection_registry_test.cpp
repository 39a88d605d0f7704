// The collection registry: entries with their revisions, the volume breaks in the
// settings file, and the register list walk with its headings, breaks and sheet counts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "docoutput/attached_documents.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "segbase.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class CollectionRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkerKeepRunningSet(1);
    docoutput::RegisterPageClear();
    docoutput::VolumeBreakClear();
    docoutput::RegistryListOpt() = docoutput::RegistryListDefaults();
  }
  void TearDown() override {
    docoutput::RegisterPageClear();
    docoutput::VolumeBreakClear();
  }
  // One entry as a collector appends it: field, type, sequence, sheets and revisions.
  static void Entry(int field, int type, int sequence, int pages, int revisions = 0, const char* number = "T-1") {
    PlanDataRecord plan{};
    std::strncpy(plan.drawingNumber, number, sizeof plan.drawingNumber - 1);
    plan.revisionCount = static_cast<int16_t>(revisions);
    for (int r = 0; r < revisions; ++r) {
      plan.revisions[r].mark[0] = static_cast<char>('a' + r);
      std::snprintf(plan.revisions[r].date, sizeof plan.revisions[r].date, "2026.12.%02i", r + 1);
    }
    docoutput::RegisterPageSource source;
    source.plan = &plan;
    source.pageCount = pages;
    docoutput::RegisterPageEntryAppend(field, type, sequence, source, 0, false, false, false, "Áramutas tervek"_cp);
  }
  static std::vector<int> Codes(const std::vector<docoutput::RegistryListRow>& rows) {
    std::vector<int> codes;
    for (const docoutput::RegistryListRow& r : rows) codes.push_back(r.code);
    return codes;
  }
  TempDrive drive_;
};

TEST_F(CollectionRegistryTest, APageWithSeveralRevisionsGivesOneEntryPerRevision) {
  Entry(1, 1, 0, 4, 3);
  Entry(1, 1, 0, 2, 1);
  Entry(1, 1, 0, 1, 0);
  ASSERT_EQ(docoutput::RegisterPageRewind(), 5);
  std::vector<int> parts;
  std::string marks;
  docoutput::RegisterPageEntry e{};
  while (docoutput::RegisterPageNext(&e)) {
    parts.push_back(e.revisionPart);
    marks += e.revisionMark[0] ? e.revisionMark[0] : '-';
  }
  EXPECT_EQ(parts, (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(marks, "abca-");
  EXPECT_STREQ(e.title1, "T-1");
}

// The plan data's name, kind and type stand under the register's columns of those
// names: 6 "Tervtípus", 7 "Tervfajta", 8 "Tervelnevezés".
TEST_F(CollectionRegistryTest, ThePlanTextsStandUnderTheColumnsOfTheirNames) {
  PlanDataRecord plan{};
  PlanDataClear(plan);
  std::strcpy(plan.planName, "Minta alállomás 20/0,4 kV"_cp.c_str());
  std::strcpy(plan.planKind, "Kommunikációs terv"_cp.c_str());
  std::strcpy(plan.planType, "Kiviteli terv");
  docoutput::RegisterPageSource source;
  source.plan = &plan;
  source.pageCount = 1;
  docoutput::RegisterPageEntryAppend(1, 5, 0, source, 0, false, false, false, "Általános tervek"_cp);
  ASSERT_EQ(docoutput::RegisterPageRewind(), 1);
  docoutput::RegisterPageEntry e{};
  ASSERT_TRUE(docoutput::RegisterPageNext(&e));
  const std::vector<std::string> columns = docoutput::RegisterPageColumns(e, 1);
  ASSERT_GE(columns.size(), 8u);
  EXPECT_EQ(columns[5], "Kiviteli terv");
  EXPECT_EQ(columns[6], std::string("Kommunikációs terv"_cp));
  EXPECT_EQ(columns[7], std::string("Minta alállomás 20/0,4 kV"_cp));
}

TEST_F(CollectionRegistryTest, BreaksAreWrittenByFieldAndReadBackWithOutOfRangeValuesDropped) {
  const std::string file = "C:\\UserSettings.ini";
  docoutput::VolumeBreakAdd(7, -1, -1);
  docoutput::VolumeBreakAdd(3, 1, -1);
  docoutput::VolumeBreakAdd(3, 5, 2);
  docoutput::WriteCollectionRegistrySettings(file.c_str());
  EXPECT_EQ(docoutput::VolumeBreakRewind(), 0);
  EXPECT_EQ(ReadAll(drive_.Linux("UserSettings.ini")),
            "[RegistryVolume]\r\nField0=3\r\nPlanType0=1\r\nField1=3\r\nPlanType1=5\r\nSequence1=2\r\nField2=7\r\n");
  docoutput::ReadCollectionRegistrySettings(file.c_str());
  ASSERT_EQ(docoutput::VolumeBreakRewind(), 3);
  docoutput::VolumeBreak b{};
  ASSERT_TRUE(docoutput::VolumeBreakNext(&b));
  EXPECT_EQ(b.field, 3);
  EXPECT_EQ(b.type, 1);
  EXPECT_EQ(b.sequence, -1);
  // A field out of range skips its group, a type out of range leaves the break a field
  // break, and the numbering ends at the first missing field.
  std::ofstream(drive_.Linux("UserSettings.ini"), std::ios::binary)
      << "[RegistryVolume]\r\nField0=300\r\nField1=4\r\nPlanType1=200\r\nSequence1=3\r\nField2=5\r\nPlanType2=2\r\n"
         "Sequence2=999\r\nField4=6\r\n";
  docoutput::ReadCollectionRegistrySettings(file.c_str());
  ASSERT_EQ(docoutput::VolumeBreakRewind(), 2);
  docoutput::VolumeBreakNext(&b);
  EXPECT_EQ((std::vector<int>{b.field, b.type, b.sequence}), (std::vector<int>{4, -1, -1}));
  docoutput::VolumeBreakNext(&b);
  EXPECT_EQ((std::vector<int>{b.field, b.type, b.sequence}), (std::vector<int>{5, 2, -1}));
}

TEST_F(CollectionRegistryTest, FieldTypeAndSequenceBreaksFireAsOftenAsTheirKindSays) {
  docoutput::RegistryListOpt().AutomatikBreak = 0;
  docoutput::RegistryListOpt().TervtipusKulon = 0;
  // Field 1: types 1, 5, 5 (sequences 0, 1, 1); field 2: type 5.
  Entry(1, 1, 0, 1);
  Entry(1, 5, 1, 1);
  Entry(1, 5, 1, 1);
  Entry(2, 5, 1, 1);
  docoutput::VolumeBreakAdd(1, 5, -1);   // before the plan type 5 of field 1: once, at the first of them
  docoutput::VolumeBreakAdd(1, 5, 1);    // every entry of type 5, sequence 1 of field 1 the others leave
  docoutput::VolumeBreakAdd(2, -1, -1);  // before field 2: once
  const int volumes = docoutput::RegistryListWalk(0, nullptr);
  std::vector<docoutput::RegistryListRow> rows;
  EXPECT_EQ(docoutput::RegistryListWalk(volumes, &rows), volumes);
  EXPECT_EQ(volumes, 4);
  EXPECT_EQ(Codes(rows), (std::vector<int>{-4096, -2048, -1, 0, -2050, 1, -2051, 2, -2052, -2, 3}));
  EXPECT_EQ(rows[1].columns[0], "- 1./4 -");
  EXPECT_EQ(rows[4].columns[0], "- 2./4 -");
  EXPECT_EQ(rows[8].columns[0], "- 4./4 -");
  EXPECT_EQ(rows[2].columns[0], "Mező: 1"_cp.c_str());
}

TEST_F(CollectionRegistryTest, AutomaticBreaksAndTheFirstVolumeRow) {
  docoutput::RegistryListOpt().MaxVolumePages = 50;
  docoutput::RegistryListOpt().TervtipusKulon = 0;
  Entry(1, 1, 0, 30);
  Entry(1, 1, 0, 30);
  Entry(1, 1, 0, 60);
  std::vector<docoutput::RegistryListRow> rows;
  // Without a first total no volume 1 row; the 60 sheets break again after the second.
  EXPECT_EQ(docoutput::RegistryListWalk(0, &rows), 3);
  EXPECT_EQ(Codes(rows), (std::vector<int>{-4096, -1, 0, -2049, 1, -2049, 2}));
  EXPECT_EQ(docoutput::RegistryLargestVolume(), 60);
  EXPECT_EQ(rows[6].columns[14], "60.lap..");
  // A break at the very first entry starts no second volume: counted and listed alike.
  docoutput::RegistryListOpt().AutomatikBreak = 0;
  docoutput::VolumeBreakAdd(1, -1, -1);
  rows.clear();
  EXPECT_EQ(docoutput::RegistryListWalk(0, &rows), 0);
  EXPECT_EQ(Codes(rows), (std::vector<int>{-4096, -1, 0, 1, 2}));
  // A break before every entry of the type: the first entry's starts nothing, the other
  // two start volumes 2 and 3, counted and listed alike.
  docoutput::VolumeBreakAdd(1, 1, 0);
  const int volumes = docoutput::RegistryListWalk(0, nullptr);
  EXPECT_EQ(volumes, 3);
  rows.clear();
  EXPECT_EQ(docoutput::RegistryListWalk(volumes, &rows), 3);
  EXPECT_EQ(rows[1].columns[0], "- 1./3 -");
}

TEST_F(CollectionRegistryTest, EveryRevisionListedCountsThePageOnceAndFillsThePagePartOnTheLast) {
  docoutput::RegistryListOpt().MindenValtozas = 1;
  docoutput::RegistryListOpt().AutomatikBreak = 0;
  Entry(1, 1, 0, 4, 3);
  std::vector<docoutput::RegistryListRow> rows;
  docoutput::RegistryListWalk(0, &rows);
  // Head line, field heading, type heading, three revision rows.
  ASSERT_EQ(Codes(rows), (std::vector<int>{-4096, -1, -1025, 0, 1, 2}));
  EXPECT_EQ(rows[2].columns[0], "Áramutas tervek"_cp.c_str());
  const std::vector<std::string>& first = rows[3].columns;
  const std::vector<std::string>& last = rows[5].columns;
  EXPECT_EQ(first[2], "T-1");
  EXPECT_EQ(first[8], "a");
  EXPECT_EQ(first[11], "");
  EXPECT_EQ(first[14], "0.lap..");
  EXPECT_EQ(rows[4].columns[2], "");
  EXPECT_EQ(last[2], "");
  EXPECT_EQ(last[8], "c");
  EXPECT_EQ(last[9], "2026.12.03");
  EXPECT_EQ(last[11], "4 lap..");
  EXPECT_EQ(last[12], "M=1:1");
  EXPECT_EQ(last[13], "A3 420x297mm");
  EXPECT_EQ(last[14], "4.lap..");
  // Without every revision only the last one is listed.
  docoutput::RegistryListOpt().MindenValtozas = 0;
  rows.clear();
  docoutput::RegistryListWalk(0, &rows);
  ASSERT_EQ(Codes(rows), (std::vector<int>{-4096, -1, -1025, 2}));
  EXPECT_EQ(rows[3].columns[2], "T-1");
  EXPECT_EQ(rows[3].columns[14], "4.lap..");
}

}  // namespace

#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "docfiles/plan_kinds.h"

namespace {

class SampleCollectionTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    WorkerKeepRunningSet(1);
    docoutput::RegistryListOpt() = docoutput::RegistryListDefaults();
    docoutput::RegisterPageClear();
    // A collection an earlier test made is not this test's.
    docoutput::RegisterCollectionInvalidate();
  }
  void TearDown() override {
    docoutput::RegisterPageClear();
    SelectionTest::TearDown();
  }
};

TEST_F(SampleCollectionTest, TheSampleFieldsPlansAreCollectedInThePlanTypeOrderAndKeptUntilTheyChange) {
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  std::string seen;
  docoutput::RegisterPageEntry e{};
  const int count = docoutput::RegisterPageRewind();
  while (docoutput::RegisterPageNext(&e))
    seen += std::to_string(e.field) + ":" + std::to_string(e.type) + "/" + std::to_string(e.pageCount) + " ";
  EXPECT_GT(count, 0);
  // The plan register (listed at the field the collection starts at), the circuit
  // diagram's pages, the place's layout and fitting drawings and the single-line page.
  EXPECT_EQ(seen, "1:0/0 1:1/2 1:2/1 1:3/1 1:4/1 ");
  // Unchanged settings keep the collection; another plan type order makes a new one.
  docoutput::RegisterPageClear();
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  EXPECT_EQ(docoutput::RegisterPageRewind(), 0);
  std::swap(docoutput::RegistryListOpt().typeSort[0], docoutput::RegistryListOpt().typeSort[4]);
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  EXPECT_EQ(docoutput::RegisterPageRewind(), count);
  docoutput::RegisterPageNext(&e);
  EXPECT_EQ(e.type, 4);
}

// The collection walks every plan kind's page store; the register's, on which the run
// writes its pages and their count next, is current again after it.
TEST_F(SampleCollectionTest, TheRegistersPageStoreIsCurrentAgainAfterTheCollection) {
  docoutput::PlanRegisterPagesSelect();
  PageCountsLoad();
  PageList().currentCount = 2;
  PageCountsSave();
  const PageStoreSelector before = CurrentPageStoreSelector();
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  EXPECT_EQ(CurrentFieldState().pageKind, 16);
  EXPECT_EQ(CurrentPageStoreSelector().element, before.element);
  EXPECT_EQ(CurrentPageStoreSelector().level, before.level);
  EXPECT_EQ(PageList().currentCount, 2);
  SelectMaterialListPlanPages();
  PageCountsLoad();
  EXPECT_EQ(PageList().currentCount, 0) << "the material list keeps no pages";
}

// A field's attached documents in the register: those of group 0 right after the plan
// register's own pages (or first of all when those are not listed first), those of
// group 1 after every plan type, numbered from 10 per grouping key, each number its own
// register type named by the key; a document without pages opens no number.
TEST_F(SampleCollectionTest, TheFieldsAttachedDocumentsAreListedByTheirGroupsAndGroupingKeys) {
  struct Document {
    int16_t number, group, pages;
    const char* key;
  };
  const Document documents[] = {{2, 0, 3, "Leiras"}, {4, 1, 2, "Szamitas"}, {6, 0, 0, "Ures"},
                                {8, 0, 1, "Leiras"}, {9, 0, 1, "Fotok"}};
  docoutput::AttachedDocuments() = docoutput::AttachedDocumentState{};
  ASSERT_EQ(docoutput::OpenAttachedDocuments(0), 0);
  int16_t numbers[5];
  int n = 0;
  for (const Document& d : documents) {
    docoutput::AttachedDocumentRecord record{};
    std::strcpy(record.version, "V7.10");
    std::strcpy(record.groupingKey, d.key);
    record.registerGroup = d.group;
    record.pageCount = d.pages;
    ASSERT_EQ(DataBaseSetSegmens(docoutput::kAttachedDocumentUnit, 1, d.number, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 1, d.number, 1, &record, sizeof record), 0);
    numbers[n++] = d.number;
  }
  const int16_t count = 5;
  ASSERT_EQ(DataBaseJellemzoWrite(docoutput::kAttachedDocumentUnit, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 0, 1, 1, numbers, sizeof numbers), 0);
  docoutput::CloseAttachedDocuments();

  auto collected = [] {
    std::string seen;
    docoutput::RegisterPageEntry e{};
    docoutput::RegisterPageRewind();
    while (docoutput::RegisterPageNext(&e))
      seen += std::to_string(e.type) + "/" + std::to_string(e.pageCount) +
              (e.type >= 10 ? "(" + std::string(e.typeName) + ")" : "") + " ";
    return seen;
  };
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  EXPECT_EQ(collected(), "0/0 10/3(Leiras) 10/1(Leiras) 11/1(Fotok) 1/2 2/1 3/1 4/1 12/2(Szamitas) ");
  EXPECT_EQ(docoutput::AttachedDocuments().open, 0);
  // The single-line drawings first: group 0 leads.
  std::swap(docoutput::RegistryListOpt().typeSort[0], docoutput::RegistryListOpt().typeSort[4]);
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  EXPECT_EQ(collected().substr(0, 31), "10/3(Leiras) 10/1(Leiras) 11/1(");
}

}  // namespace
