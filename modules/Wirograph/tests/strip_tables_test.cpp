// The strip editors' tables: every strip of the current place loaded with its change
// marks, the first strip with terminals current; the strip list's choice; the edited
// marks written once per strip, never into an old-layout file, and not at all after the
// file failed to open.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../../../modulelib/docfiles/tests/field_files_fixture.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "terminals/strip_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class StripTablesTest : public FieldFilesTest {
 protected:
  void SetUp() override {
    FieldFilesTest::SetUp();
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].valueA = 4;
    places.currentPlace = 1;
    std::strcpy(places.records[0].stripName[39], "X40");
    places.records[0].railValue[39] = 200;
    MarkStripsEditedReset();
  }
  void TearDown() override {
    StripEditorFree();
    for (int unit : {10, 13}) DataBaseUnitClose(unit);
    SegbaseTest::TearDown();
  }
  void PointsFile(const char* identification = "Conection points for TarvoCAD VOLMARK V8.4") {
    Create(13, File("Conection.Inf"), {2, 8, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(13, 0, 1, identification), 0);
  }
  // A strip (number from 1) of `count` terminals, the type code of slot i being 2 + i.
  static void Strip(int strip, int count) {
    ConnectionPointTable& table = ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    table.count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
      table.entries[i].inUse = 1;
      table.entries[i].typeCode = static_cast<uint8_t>(2 + i);
      table.entries[i].sub[0].potential = -1;
    }
    ASSERT_EQ(WriteFieldConnectionPoints(1, strip, 1), 0);
  }
  void Field() {
    PointsFile();
    ASSERT_EQ(OpenConnectionWireFile(10), -1);
    Strip(3, 3);
    Strip(40, 1);
    // Strip index 33 shares its mark bits with strip index 1.
    ASSERT_EQ(WriteStripChangeMarks(1, 33, 1, 0, 1, 0), 0);
  }
};

TEST_F(StripTablesTest, EveryEditorOpensOnTheFirstStripWithTerminals) {
  Field();
  for (StripEditorKind kind : {StripEditorKind::Exchange, StripEditorKind::TypeChange, StripEditorKind::Renumbering}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_TRUE(StripEditorAllocate(kind));
    if (kind == StripEditorKind::Exchange) LoadStripsForExchange();
    if (kind == StripEditorKind::TypeChange) LoadStripsForTypeChange();
    if (kind == StripEditorKind::Renumbering) LoadStripsForRenumbering();
    EXPECT_EQ(+StripEditor().currentStrip, 2);
    EXPECT_EQ(+ConnectionPoints().count, 3);
    EXPECT_EQ(+StripTable(0)->count, 0);
    EXPECT_EQ(+StripTable(2)->count, 3);
    EXPECT_EQ(+StripTable(39)->count, 1);
    StripEditorState& editor = StripEditor();
    if (kind == StripEditorKind::Exchange) {
      EXPECT_EQ(+editor.exchange[2].loadedCount, 3);
      EXPECT_EQ(+editor.exchange[0].loadedCount, 0);
      const uint8_t marks[4] = {1, 0, 1, 0};
      EXPECT_EQ(std::memcmp(editor.exchange[1].marks, marks, 4), 0);
      EXPECT_EQ(std::memcmp(editor.exchange[33].marks, marks, 4), 0);
      EXPECT_EQ(+editor.exchange[2].marks[kStripEdited], 0);
    }
    if (kind == StripEditorKind::TypeChange) {
      const uint8_t present[30] = {1, 1, 1};
      EXPECT_EQ(std::memcmp(editor.typeChange[2].typePresent, present, 30), 0);
      EXPECT_EQ(+editor.typeChange[39].typePresent[0], 1);
      EXPECT_EQ(+editor.typeChange[1].marks[kStripMoved], 1);
    }
    if (kind == StripEditorKind::Renumbering) {
      EXPECT_EQ(+editor.renumber[2].loadedCount, 3);
      EXPECT_EQ(+editor.renumber[2].newPosition[0], 1);
      EXPECT_EQ(+editor.renumber[2].newPosition[2], 3);
      EXPECT_EQ(+editor.renumber[2].newPosition[3], 0);
    }
  }
}

TEST_F(StripTablesTest, APlaceWithoutTerminalsOpensOnItsFirstStrip) {
  PointsFile();
  ASSERT_EQ(OpenConnectionWireFile(10), -1);
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Exchange));
  LoadStripsForExchange();
  EXPECT_EQ(+StripEditor().currentStrip, 0);
  EXPECT_EQ(+ConnectionPoints().count, 0);
  StripListRefresh(nullptr, nullptr);
  EXPECT_EQ(+StripEditor().firstUsedSlot, 0);
}

TEST_F(StripTablesTest, TheStripListChoosesAStripOrBeeps) {
  Field();
  ASSERT_TRUE(StripEditorAllocate(StripEditorKind::Exchange));
  LoadStripsForExchange();
  AutomationReset();
  EXPECT_FALSE(StripListChoose(nullptr, nullptr, 62));
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  EXPECT_EQ(+StripEditor().currentStrip, 2);
  EXPECT_TRUE(StripListChoose(nullptr, nullptr, 39));
  EXPECT_EQ(+ConnectionPoints().count, 1);
  EXPECT_STREQ(StripEditor().stripLabel, "X40");
  EXPECT_EQ(+StripEditor().stripBaseNumber, 200);
}

TEST_F(StripTablesTest, EditedMarksAreWrittenOncePerStrip) {
  PointsFile();
  DataBaseUnitClose(13);
  MarkStripsEdited(0, 5, 37);
  ASSERT_EQ(OpenConnectionPointsFile(13, 0, 1), -1);
  int edited = 0, type = 0, moved = 0, renumbered = 0;
  ReadStripChangeMarks(1, 5, &edited, &type, &moved, &renumbered);
  EXPECT_EQ(edited, 1);
  EXPECT_EQ(type + moved + renumbered, 0);
  uint8_t masks[16];
  ReadPlaceChangeMasks(1, masks);
  EXPECT_EQ(masks[0], 0x20);
  // Strip 37 is bit 5 too; the place's masks are not read again for marked strips.
  ASSERT_EQ(DataBaseJellemzoWrite(13, 1, 4, std::vector<int16_t>(8, 0).data(), 8), 0);
  DataBaseUnitClose(13);
  MarkStripsEdited(0, 37, 5);
  ASSERT_EQ(OpenConnectionPointsFile(13, 0, 1), -1);
  ReadPlaceChangeMasks(1, masks);
  EXPECT_EQ(masks[0], 0);
  DataBaseUnitClose(13);
}

TEST_F(StripTablesTest, AnOldFileKeepsNoMarksAndAFailedOpenIsNotTriedAgain) {
  PointsFile("Conection points for TarvoCAD VOLMARK V6.0");
  DataBaseUnitClose(13);
  MarkStripsEdited(0, 2, 2);
  ASSERT_EQ(OpenConnectionPointsFile(13, 0, 1), -1);
  uint8_t masks[16];
  ReadPlaceChangeMasks(1, masks);
  EXPECT_EQ(masks[0], 0);
  DataBaseUnitClose(13);

  // Once the file could not be opened, no later call tries again.
  std::filesystem::remove(Linux("Minta.All/MEZO__7/Conection.Inf"));
  MarkStripsEdited(0, 3, 4);
  PointsFile();
  DataBaseUnitClose(13);
  MarkStripsEdited(0, 6, 7);
  ASSERT_EQ(OpenConnectionPointsFile(13, 0, 1), -1);
  ReadPlaceChangeMasks(1, masks);
  EXPECT_EQ(masks[0], 0);
  DataBaseUnitClose(13);
}

}  // namespace
