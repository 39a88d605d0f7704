// The apparatus template's logical nodes written to the project database: a new node
// with its objects (the new ids and links back in the template rows, deleted rows left
// out), a stored node made equal to the template by name, the error boxes, and the
// module library's node creation reaching these once the module installed them.
#include <gtest/gtest.h>

#include "iec/library_objects.h"
#include "iedlib/template_objects.h"
#include "iedlib_project.h"
#include "iedlib_rows.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class TemplateObjectsTest : public IedLibraryProjectTest {
 protected:
  void SetUp() override {
    IedLibraryProjectTest::SetUp();
    const PhysicalDevice device = StoredDevice(1, 3, "=H01-F3");
    ld_ = LogicalDevice(-1, "LD0", "", "", 1, device.ID);
    ld_.Insert();
    ApparatusTemplate().applied = 1;
  }
  void TearDown() override {
    TemplateObjectsRemove();
    IedLibraryProjectTest::TearDown();
  }
  // LLN0 with two control blocks on the data set made after them, a data with a live
  // and a deleted attribute, both members of the data set.
  void TemplateNode() {
    IedLibraryTables& t = ApparatusTemplate();
    LogicalNodeRow& node = RowAppend(t.nodes, -1, "LLN0");
    RecordTextSet(node.nodeClass, "LLN0");
    RecordTextSet(node.description, "Általános"_cp.c_str());
    node.logicalDeviceId = ld_.ID;
    for (const char* name : {"Gcb01", "Gcb02"}) {
      LibraryGooseControlBlockRecord& block = RowAppend(t.controlBlocks, -Size(t.controlBlocks) - 1, name);
      block.logicalNodeId = -1;
      block.dataSetId = -1;
    }
    LibraryDataSetRecord& set = RowAppend(t.dataSets, -1, "DS1");
    set.logicalNodeId = -1;
    set.members[0] = -1;
    set.members[1] = -2;
    DataRow& op = RowAppend(t.data, -1, "Op");
    RecordTextSet(op.description, "Működés"_cp.c_str());
    op.logicalNodeId = -1;
    RowAppend(t.attributes, -1, "general").dataId = -1;
    DataAttributeRow& gone = RowAppend(t.attributes, -2, "stale");
    gone.dataId = -1;
    gone.spare[0] = kLibraryRowDeleted;
  }
  template <class Rows>
  static int32_t Size(const Rows& rows) {
    return static_cast<int32_t>(rows.size());
  }
  LogicalDevice ld_;
};

TEST_F(TemplateObjectsTest, ANewNodeIsWrittenWithItsObjectsAndTheTemplateTakesTheirIds) {
  TemplateNode();
  EXPECT_FALSE(TemplateNodeCreate(Owner(), 0));
  EXPECT_TRUE(captions.empty());
  const IedLibraryTables& t = ApparatusTemplate();
  const int32_t nodeId = t.nodes[0].id;
  ASSERT_GT(nodeId, 0);
  EXPECT_EQ(t.nodes[0].spare & kLibraryRowStored, kLibraryRowStored);
  LogicalNode stored;
  stored.SelectLln0(ld_.ID);
  EXPECT_EQ(stored.ID, nodeId);
  EXPECT_EQ(stored.LN_GRP_TYPE, "LLN0");
  EXPECT_EQ(stored.DESCRIPTION, "Általános"_cp.c_str());

  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE DSID=0 AND LNID=" + std::to_string(nodeId)), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DATA WHERE PRESENCE=0 AND NAME='Op'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DATAATTRIB"), 1);  // the deleted one is not written
  // The first control block of the data set takes its new id; the second keeps the old.
  const int32_t setId = t.dataSets[0].id;
  ASSERT_GT(setId, 0);
  EXPECT_EQ(+t.controlBlocks[0].dataSetId, setId);
  EXPECT_EQ(+t.controlBlocks[1].dataSetId, -1);
  EXPECT_EQ(t.controlBlocks[1].flags & kLibraryRowStored, kLibraryRowStored);
  // The member of the written attribute takes its id; the deleted one's stays.
  EXPECT_EQ(+t.dataSets[0].members[0], t.attributes[0].id);
  EXPECT_GT(+t.attributes[0].id, 0);
  EXPECT_EQ(+t.dataSets[0].members[1], -2);
  // The links follow the new ids.
  EXPECT_EQ(+t.controlBlocks[0].logicalNodeId, nodeId);
  EXPECT_EQ(+t.data[0].logicalNodeId, nodeId);
  EXPECT_EQ(+t.attributes[0].dataId, t.data[0].id);
}

TEST_F(TemplateObjectsTest, AStoredNodeIsMadeEqualToTheTemplateByName) {
  TemplateNode();
  LogicalNode node(-1, "LLN0", "", 0, "", 1, ld_.ID, "LLN0");
  node.Insert();
  GooseControlBlock old(-1, "Old", "", "", 1, node.ID, 0), kept(-1, "Gcb01", "", "", 1, node.ID, 0);
  old.Insert();
  kept.Insert();
  Data op(-1, "Op", "régi"_cp.c_str(), "", 1, node.ID, 0);
  op.Insert();
  const DataAttribute general = StoredAttribute(op.ID, "general");
  StoredAttribute(op.ID, "stale");

  EXPECT_FALSE(TemplateNodeChildrenSync(Owner(), 0, node.ID));
  EXPECT_TRUE(captions.empty());
  const IedLibraryTables& t = ApparatusTemplate();
  // Gcb01 kept, Gcb02 inserted, Old deleted.
  EXPECT_EQ(+t.controlBlocks[0].id, kept.ID);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE LNID=" + std::to_string(node.ID)), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB WHERE NAME='Old'"), 0);
  // Op kept with the template's description; its deleted attribute's twin deleted.
  EXPECT_EQ(+t.data[0].id, op.ID);
  Data reread;
  reread.Select("ID=?", {SqlValue::Of(op.ID)});
  EXPECT_EQ(reread.DESCRIPTION, "Működés"_cp.c_str());
  EXPECT_EQ(+t.attributes[0].id, general.ID);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DATAATTRIB WHERE NAME='stale'"), 0);
  EXPECT_EQ(+t.dataSets[0].members[0], general.ID);
  EXPECT_EQ(+t.data[0].logicalNodeId, node.ID);
}

TEST_F(TemplateObjectsTest, ErrorsAreShownUnderTheirStepsAndCancelStops) {
  TemplateNode();
  Sql("DROP TABLE IEC61850_GOCB");
  for (int cancel = 0; cancel < 2; ++cancel) {
    captions.clear();
    answer = cancel ? IDCANCEL : IDOK;
    EXPECT_EQ(TemplateNodeChildrenSync(Owner(), 0, 77), cancel == 1);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Library Apparat SQL Cerate [003]");
  }
  // OK let the node's objects follow it to the stored node: a fresh template again.
  EXPECT_EQ(+ApparatusTemplate().controlBlocks[0].logicalNodeId, 77);
  AppliedIedLibraryClear();
  ApparatusTemplate().applied = 1;
  TemplateNode();
  answer = IDCANCEL;
  captions.clear();
  EXPECT_TRUE(TemplateNodeCreate(Owner(), 0));  // the node is written, its first block fails
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Library Apparat SQL Cerate [003]");
  EXPECT_LT(+ApparatusTemplate().nodes[0].id, 0);  // cancelled: the row keeps its id
  Sql("DROP TABLE IEC61850_LNODE");
  answer = IDOK;
  captions.clear();
  EXPECT_FALSE(TemplateNodeCreate(Owner(), 0));
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Library Apparat SQL Cerate [002]");
}

// The module library creates a library node through what the module installed.
TEST_F(TemplateObjectsTest, TheModuleLibrarysNodeCreationWritesTheObjectsToo) {
  TemplateNode();
  TemplateObjectsInstall();
  EXPECT_FALSE(LibraryLogicalNodeCreate(Owner(), 0));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB"), 2);
  EXPECT_EQ(LibraryNodeContentApply(Owner(), 0, ApparatusTemplate().nodes[0].id), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_GOCB"), 2);  // already equal
}

}  // namespace
