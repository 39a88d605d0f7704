// Documentation versions on level 3 of the project data file: stored and read back
// whole, old lists upgraded, the limits of the list and of the kind names, and the
// comparison with the version before.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/document_versions.h"
#include "project_drive.h"
#include "segbase.h"

namespace {

class DocumentVersionsTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    Documents() = DocumentState{};
    VersionSlots(999);
  }
  // The project data file made again with that many element slots on the versions' level.
  void VersionSlots(int16_t slots) {
    ASSERT_EQ(DataBaseUnitClose(kProjectUnit), 0);
    std::filesystem::remove(Linux("Uj.All/Uj.Let"));
    const int16_t levels[5] = {1, 8, 255, slots, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", levels), 0);
  }
  static DocumentListEntry Plan(int field, int pages, const char* title1, const char* title3, const char* mark) {
    DocumentListEntry e{};
    e.kind = 2;
    e.field = static_cast<uint8_t>(field);
    e.pages = static_cast<int16_t>(pages);
    std::strcpy(e.title1, title1);
    std::strcpy(e.title3, title3);
    std::strcpy(e.changeMark, mark);
    std::strcpy(e.changeDate, "2024.05.06");
    return e;
  }
  // Version n stored with the given plans.
  static void StoreVersion(int n, const std::vector<DocumentListEntry>& plans) {
    DocumentState& s = Documents();
    s.versionCount = n;
    s.list().count = 0;
    for (const auto& p : plans) ASSERT_EQ(DocumentListAppend(p), 0);
    ASSERT_EQ(StoreDocumentVersionElement(), 0);
  }
};

TEST_F(DocumentVersionsTest, AProjectWithoutTheVersionSlotsHasNoneAndAStoredVersionReadsBackWhole) {
  DocumentState& s = Documents();
  std::strcpy(s.header.sortName, "Kiviteli terv");
  std::strcpy(s.header.userName, "Kovacs Peter");
  std::strcpy(s.description, "Az elso kiadas");
  s.kinds.count = 9;
  std::strcpy(s.kinds.names[1], "Aramutas terv");
  StoreVersion(1, {Plan(3, 12, "Aramutas", "=E01", "A")});

  Documents() = DocumentState{};
  EXPECT_EQ(DocumentVersionsCount(), 1);
  ASSERT_EQ(LoadDocumentVersion(1), 0);
  EXPECT_STREQ(s.header.version, "V8.24");
  EXPECT_STREQ(s.header.sortName, "Kiviteli terv");
  EXPECT_STREQ(s.description, "Az elso kiadas");
  EXPECT_STREQ(s.list().version, "V8.41");
  ASSERT_EQ(+s.list().count, 1);
  EXPECT_EQ(+s.list().entries[0].pages, 12);
  EXPECT_STREQ(s.list().entries[0].title3, "=E01");
  EXPECT_EQ(+s.kinds.count, 9);
  EXPECT_STREQ(s.kinds.names[1], "Aramutas terv");
  // The segments have the lengths of their contents.
  int count = 0, lengths[8] = {};
  ASSERT_EQ(DataBaseGetSegmens(kProjectUnit, 3, 1, &count, lengths, 8), 0);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(lengths[0], 309);
  EXPECT_EQ(lengths[1], 15);
  EXPECT_EQ(lengths[2], 477 + 8);
  EXPECT_EQ(lengths[3], 9 * 72 + 8);

  // The same version in a file of 998 slots on that level is no version.
  VersionSlots(998);
  s.versionCount = 1;
  ASSERT_NE(StoreDocumentVersionElement(), 0);
  EXPECT_EQ(DocumentVersionsCount(), 0);
}

TEST_F(DocumentVersionsTest, AVersionOfAnotherHeaderTextIsClearedWhenLoaded) {
  std::strcpy(Documents().header.sortName, "regi");
  StoreVersion(1, {Plan(1, 1, "T", "", "")});
  DocumentVersionHeader bad{};
  std::strcpy(bad.version, "V7.00");
  std::strcpy(bad.sortName, "regi");
  ASSERT_EQ(DataBaseSegmensWrite(kProjectUnit, 3, 1, 1, &bad, sizeof bad), 0);
  ASSERT_EQ(LoadDocumentVersion(1), 0);
  EXPECT_STREQ(Documents().header.sortName, "");
}

TEST_F(DocumentVersionsTest, AFullListRefusesTheNextPlanAndStopsTheRefresh) {
  DocumentList& list = Documents().list();
  list.count = kDocumentListMax - 1;
  EXPECT_EQ(DocumentListAppend(Plan(1, 1, "T", "", "")), 0);
  EXPECT_TRUE(KeepRunning());
  EXPECT_EQ(DocumentListAppend(Plan(1, 1, "T", "", "")), 1);
  EXPECT_EQ(+list.count, kDocumentListMax);
  EXPECT_FALSE(KeepRunning());
}

TEST_F(DocumentVersionsTest, KindNamesAreFoundFromKindNineOnAndTheTableHoldsAHundredAndTwentySix) {
  PlanKindTable& kinds = Documents().kinds;
  kinds.count = 9;
  std::strcpy(kinds.names[0], "Tervjegyzek");
  EXPECT_EQ(FindOrAddPlanKind("Tervjegyzek"), 10);  // kinds 1-8 go by number only
  EXPECT_EQ(FindOrAddPlanKind("Fenykep"), 11);
  EXPECT_EQ(FindOrAddPlanKind("Tervjegyzek"), 10);
  for (int k = 12; k <= kPlanKindMax; ++k) ASSERT_EQ(FindOrAddPlanKind(("K" + std::to_string(k)).c_str()), k);
  EXPECT_EQ(FindOrAddPlanKind("Egy tobb"), kPlanKindMax);
  EXPECT_EQ(+kinds.count, kPlanKindMax);
  EXPECT_STREQ(kinds.names[kPlanKindMax - 1], "K126");
}

TEST_F(DocumentVersionsTest, APlanIsUnchangedByFieldPagesTitlesOneAndThreeAndItsLastChange) {
  StoreVersion(1, {Plan(3, 12, "Aramutas", "=E01", "A"), Plan(4, 2, "Elrendezes", "=E02", "B")});

  DocumentListEntry otherKind = Plan(3, 12, "Aramutas", "=E01", "A");
  otherKind.kind = 5;
  std::strcpy(otherKind.title2, "masik");
  std::strcpy(otherKind.title4, "masik");
  DocumentList& list = Documents().list();
  list.count = 0;
  DocumentListEntry header{};
  header.kind = kDocumentKindFieldHeader;
  header.field = 3;
  DocumentListAppend(header);
  DocumentListAppend(otherKind);
  Documents().versionCount = 1;
  EXPECT_EQ(CompareWithPreviousVersion(), 0);
  EXPECT_EQ(+list.entries[1].unchanged, 1);

  DocumentListAppend(Plan(4, 2, "Elrendezes", "=E02", "C"));  // a new change entry
  DocumentListAppend(Plan(4, 3, "Elrendezes", "=E02", "B"));  // another page count
  EXPECT_EQ(CompareWithPreviousVersion(), 1);
  EXPECT_EQ(+list.entries[2].unchanged, 0);
  EXPECT_EQ(+list.entries[3].unchanged, 0);

  // No version before: changes.
  Documents().versionCount = 0;
  EXPECT_EQ(CompareWithPreviousVersion(), 1);
}

TEST_F(DocumentVersionsTest, AnOldListKeepsItsOrderAndCountWithTheTextsInTheirNewPlaces) {
  DocumentList& list = Documents().list();
  std::memcpy(list.version, "V8.24", 6);
  list.count = 2;
  for (int i = 0; i < 2; ++i) {
    uint8_t* old = reinterpret_cast<uint8_t*>(&list.entries[i]);
    std::memset(old, 0, sizeof(DocumentListEntry));
    std::strcpy(reinterpret_cast<char*>(old), i ? "=E02" : "=E01");
    std::strcpy(reinterpret_cast<char*>(old + 60), "cim1");
    std::strcpy(reinterpret_cast<char*>(old + 110), "cim3");
    std::strcpy(reinterpret_cast<char*>(old + 345), "A");
    std::strcpy(reinterpret_cast<char*>(old + 422), "2001.01.01");
    old[438] = static_cast<uint8_t>(5 + i);  // field
    old[442] = 2;                            // kind
    const int16_t pages = static_cast<int16_t>(7 + i);
    std::memcpy(old + 443, &pages, 2);
    old[453] = 9;  // beyond the old entry's data
  }
  DocumentListUpgradeV824(list);
  EXPECT_STREQ(list.version, "V8.41");
  ASSERT_EQ(+list.count, 2);
  for (int i = 0; i < 2; ++i) {
    const DocumentListEntry& e = list.entries[i];
    EXPECT_STREQ(e.designation, i ? "=E02" : "=E01");
    EXPECT_STREQ(e.title1, "cim1");
    EXPECT_STREQ(e.title3, "cim3");
    EXPECT_STREQ(e.changeMark, "A");
    EXPECT_STREQ(e.changeDate, "2001.01.01");
    EXPECT_EQ(+e.field, 5 + i);
    EXPECT_EQ(+e.kind, 2);
    EXPECT_EQ(+e.pages, 7 + i);
    EXPECT_EQ(+e.group, 0);
  }
}

TEST(DocumentTreeKeyTest, PacksVersionFieldSubIndexAndNodeKind) {
  struct Case {
    int version, field, kind, subIndex;
    uint32_t key;
  } const cases[] = {
      {1, 0, 0, 0, 1u},
      {999, 254, 2, 0, 999u | (254u << 10) | (2u << 26)},
      {3, 7, 9, 12, 3u | (7u << 10) | (12u << 18) | (9u << 26)},
      {2, 65, 15, 0, 2u | (65u << 10) | (15u << 26)},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentTreeKey(c.version, c.field, c.kind, c.subIndex), c.key);
}

}  // namespace
