// The database update after a GOOSE element's modification, over a project database
// with one published data of three attributes: the texts of each object written once
// and followed by the loaded tables, the positions of the columns updated or inserted,
// and what a missing object or a bus wire never writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "cp1250.h"
#include "frame/sql_access.h"
#include "iec/goose_records.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/modify_update.h"
#include "gooseconfig_fixture.h"
#include "iec/fixed_text_copy.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ModifyUpdateTest : public GooseConfigTest {
 protected:
  void SetUp() override {
    GooseConfigTest::SetUp();
    if (HasFatalFailure()) return;
    CurrentProjectSettings().currentField = 1;
    GooseGraphics() = GooseGraphicsState{};
    GooseModifyAreaClear();
    Position(general);
    Load();
  }
  void TearDown() override {
    GooseGraphics() = GooseGraphicsState{};
    GooseModifyAreaClear();
    GooseConfigTest::TearDown();
  }
  // The publisher element as read from the drawing: GCB1/DS1 and one column per
  // attribute of Op, the modify rows holding the database's texts.
  void Publisher() {
    GooseGraphicsState& g = GooseGraphics();
    GooseModifyArea& m = GooseModify();
    g.publisher.controlBlock.id = gcb1;
    FixedTextCopy(g.publisher.controlBlock.name, "GCB1");
    FixedTextCopy(g.publisher.controlBlock.description, "Kioldás");
    FixedTextCopy(m.controlBlockName, "GCB1");
    FixedTextCopy(m.controlBlockDescription, "Kioldás");
    g.publisher.dataSet.id = ds1;
    FixedTextCopy(g.publisher.dataSet.name, "DS1");
    FixedTextCopy(g.publisher.dataSet.description, "Védelmi adatok");
    FixedTextCopy(m.dataSetName, "DS1");
    FixedTextCopy(m.dataSetDescription, "Védelmi adatok");
    const int32_t attributes[] = {general, q, t};
    const char* names[] = {"general", "q", "t"};
    g.publisher.entryCount = 3;
    for (int i = 0; i < 3; ++i) {
      GooseDataEntry& e = g.publisherData.entries[i];
      e.source.dataId = op;
      FixedTextCopy(e.source.dataName, "Op");
      FixedTextCopy(e.source.dataDescription, "Működés");
      e.source.attributeId = attributes[i];
      FixedTextCopy(e.source.attributeName, names[i]);
      e.controlBlockId = gcb1;
      FixedTextCopy(m.rows[i].dataName, "Op");
      FixedTextCopy(m.rows[i].dataDescription, "Működés");
      FixedTextCopy(m.rows[i].attributeName, names[i]);
    }
  }
};

TEST_F(ModifyUpdateTest, ThePublisherWritesEachRenamedObjectOnceAndTheMovedColumnsPositions) {
  Publisher();
  GooseGraphicsState& g = GooseGraphics();
  GooseModifyArea& m = GooseModify();
  FixedTextCopy(g.publisher.controlBlock.name, "GCB7");
  FixedTextCopy(g.publisher.dataSet.description, "Új leírás"_cp.c_str());
  // The data of all three columns renamed (the dialog edits every column of it).
  for (int i = 0; i < 3; ++i) FixedTextCopy(g.publisherData.entries[i].source.dataName, "Trip");
  FixedTextCopy(g.publisherData.entries[1].source.attributeName, "quality");
  // Column 0 moved on its page; column 1 has no stored position yet; column 2 is
  // left out of the position saving.
  m.rows[0].flags = kModifyRowXDiffers;
  m.rows[0].storedX = 55;
  m.rows[1].flags = kModifyRowPositionFlags;
  m.rows[1].page = 1;
  m.rows[1].storedX = 70;
  m.rows[1].storedY = 80;
  m.rows[2].flags = kModifyRowPositionFlags;
  g.publisherData.entries[2].flags = kGooseEntryModifyMark;
  sqlite3_exec(SqlSlot(0)->connection, "UPDATE IEC61850_DTATTRIB_GOCB_ASSIGN SET PLANTYPE='OTHER'", nullptr, nullptr,
               nullptr);

  ASSERT_EQ(GooseModifyDatabaseUpdate(nullptr, 2), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE NAME='GCB7' AND REF='GCB7' AND ID=" + std::to_string(gcb1)),
            1);
  EXPECT_EQ(TextOf("SELECT DESCRIPTION FROM IEC61850_DATASET WHERE ID=" + std::to_string(ds1)), "Új leírás");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATA WHERE ID=" + std::to_string(op)), "Trip");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(q)), "quality");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(general)), "general");
  // The later columns of the data took the written texts: it was written once.
  EXPECT_STREQ(m.rows[2].dataName, "Trip");
  // The loaded tables follow.
  const IecDeviceTables& tables = IecTables();
  EXPECT_STREQ(tables.controlBlocks[static_cast<size_t>(IndexOfId(tables.controlBlocks, gcb1))].name, "GCB7");
  EXPECT_STREQ(tables.data[static_cast<size_t>(IndexOfId(tables.data, op))].name, "Trip");
  EXPECT_STREQ(tables.attributes[static_cast<size_t>(IndexOfId(tables.attributes, q))].name, "quality");

  // Only x (and the field) of the moved column; the plan type is the cover page's.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE DATAATTRIBID=" + std::to_string(general) +
                  " AND POS_FIELD=1 AND POS_PAGE=2 AND POS_X=55 AND POS_Y=20 AND PLANTYPE='CURRENT-COVER'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE DATAATTRIBID=" + std::to_string(q) +
                  " AND GOCBID=" + std::to_string(gcb1) +
                  " AND POS_FIELD=1 AND POS_PAGE=1 AND POS_X=70 AND POS_Y=80 AND PLANTYPE='CURRENT-COVER'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE DATAATTRIBID=" + std::to_string(t)), 0);
  int32_t changed = 0, added = 0;
  for (const GoosePointRow& point : tables.goosePoints) {
    if (point.dataAttributeId == general) changed += point.posX == 55 && (point.state & 1);
    if (point.dataAttributeId == q) added += point.posX == 70 && point.controlBlockNumber == 1 && point.id > 0;
  }
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(added, 1);
}

TEST_F(ModifyUpdateTest, AMissingObjectIsNotWrittenEvenWhenEdited) {
  Publisher();
  GooseGraphicsState& g = GooseGraphics();
  GooseModify().ModifyStatus = kModifyControlBlockMissing | kModifyDataSetMissing | kModifyObjectMissing;
  FixedTextCopy(g.publisher.controlBlock.name, "GCB7");
  FixedTextCopy(g.publisher.dataSet.name, "DS7");
  // A column whose data and attribute are not to be written.
  GooseModify().rows[0].flags = kModifyRowDataKept | kModifyRowAttributeKept | kModifyRowPositionFlags;
  FixedTextCopy(g.publisherData.entries[0].source.dataName, "Trip");
  FixedTextCopy(g.publisherData.entries[0].source.attributeName, "x");
  ASSERT_EQ(GooseModifyDatabaseUpdate(nullptr, 2), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE NAME='GCB1'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DATASET WHERE NAME='DS1'"), 1);
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATA WHERE ID=" + std::to_string(op)), "Op");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATAATTRIB WHERE ID=" + std::to_string(general)), "general");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE POS_PAGE=2 AND POS_X=10"), 1);
}

// The input element: a stored input moves and the entry takes its id; a column without
// its Input row gets one; with no logical node 0 nothing is inserted.
TEST_F(ModifyUpdateTest, TheInputsPositionsAreUpdatedOrInsertedWhereTheirKeysAreComplete) {
  const int32_t stored = Subscribe(lln0F2, gcb1, general, 1);
  Load();
  GooseGraphicsState& g = GooseGraphics();
  GooseModifyArea& m = GooseModify();
  g.input.lln0.id = lln0F2;
  g.input.entryCount = 2;
  const int32_t attributes[] = {general, q};
  for (int i = 0; i < 2; ++i) {
    g.inputData.entries[i].controlBlockId = gcb1;
    g.inputData.entries[i].source.attributeId = attributes[i];
    m.rows[i].flags = kModifyRowPositionFlags;
    m.rows[i].page = 1;
    m.rows[i].storedX = 100 + 10 * i;
    m.rows[i].storedY = -160;
  }
  const size_t inputs = IecTables().inputs.size();
  ASSERT_EQ(GooseModifyDatabaseUpdate(nullptr, 3), 0);
  EXPECT_EQ(g.inputData.entries[0].inputId, stored);
  EXPECT_EQ(g.inputData.entries[1].inputId, 0) << "a new row's id is not taken";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE ID=" + std::to_string(stored) +
                  " AND POS_FIELD=1 AND POS_PAGE=1 AND POS_X=100 AND POS_Y=-160 AND PLANTYPE='CURRENT-COVER'"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE DATAATTRIBID=" + std::to_string(q) +
                  " AND LN0ID=" + std::to_string(lln0F2) + " AND POS_X=110 AND PLANTYPE='CURRENT-COVER'"),
            1);
  ASSERT_EQ(IecTables().inputs.size(), inputs + 1);
  const InputRow& added = IecTables().inputs.back();
  EXPECT_EQ(added.dataAttributeId, q);
  EXPECT_EQ(added.lln0Number, IndexOfId(IecTables().nodes, lln0F2) + 1);
  EXPECT_EQ(added.publisherAttribute, IndexOfId(IecTables().attributes, q)) << "resolved like every loaded row";

  g.input.lln0.id = 0;
  g.inputData.entries[1].source.attributeId = t;
  ASSERT_EQ(GooseModifyDatabaseUpdate(nullptr, 3), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT WHERE DATAATTRIBID=" + std::to_string(t)), 0);
}

TEST_F(ModifyUpdateTest, ABusWireRenamesItsObjectsAndNeverAPosition) {
  GooseBusWireRecord& wire = GooseGraphics().busWire;
  GooseModifyArea& m = GooseModify();
  wire.controlBlock.id = gcb1;
  FixedTextCopy(wire.controlBlock.name, "GCB1");
  FixedTextCopy(wire.controlBlock.description, "Kioldás B"_cp.c_str());
  FixedTextCopy(m.controlBlockName, "GCB1");
  FixedTextCopy(m.controlBlockDescription, "Kioldás");
  wire.dataId = op;
  FixedTextCopy(wire.dataName, "Trip");
  FixedTextCopy(m.rows[0].dataName, "Op");
  wire.attributeId = general;
  FixedTextCopy(wire.attributeName, "general");
  FixedTextCopy(m.rows[0].attributeName, "general");
  m.rows[0].flags = kModifyRowPositionFlags;
  ASSERT_EQ(GooseModifyDatabaseUpdate(nullptr, 4), 0);
  EXPECT_EQ(TextOf("SELECT DESCRIPTION FROM IEC61850_GOCB WHERE ID=" + std::to_string(gcb1)), "Kioldás B");
  EXPECT_EQ(TextOf("SELECT NAME FROM IEC61850_DATA WHERE ID=" + std::to_string(op)), "Trip");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN WHERE POS_PAGE=2 AND POS_X=10 AND POS_Y=20"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN"), 1);
}

}  // namespace
