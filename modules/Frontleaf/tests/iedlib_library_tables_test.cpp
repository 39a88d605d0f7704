// The library tables' member references kept only while they lead to a whole chain of
// data attribute, data and logical node rows; emptying the tables.
#include <gtest/gtest.h>

#include <vector>

#include "iedlib/library_tables.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LibraryTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { IedLibraryTablesClear(IedLibrary()); }
  void TearDown() override { IedLibraryTablesClear(IedLibrary()); }
};

TEST_F(LibraryTablesTest, PruneKeepsOnlyMembersWithAWholeChainInTheirSlots) {
  IedLibraryTables& lib = IedLibrary();
  lib.nodes.push_back(LogicalNodeRow{});
  lib.nodes.back().id = -1;
  DataRow withNode{}, orphan{};
  withNode.id = -1;
  withNode.logicalNodeId = -1;
  orphan.id = -2;
  orphan.logicalNodeId = -7;  // its node is not in the library
  lib.data = {withNode, orphan};
  DataAttributeRow good{}, ofOrphan{}, ofNothing{};
  good.id = 11;
  good.dataId = -1;
  ofOrphan.id = 12;
  ofOrphan.dataId = -2;
  ofNothing.id = 13;
  ofNothing.dataId = -9;
  lib.attributes = {good, ofOrphan, ofNothing};
  const std::vector<int32_t> members = {11, 12, 0, 13, 99, 11};
  const std::vector<int32_t> kept = {11, 0, 0, 0, 0, 11};
  LibraryDataSetRecord set{};
  LibraryGooseControlBlockRecord block{};
  for (size_t i = 0; i < members.size(); ++i) set.members[i] = block.members[i] = members[i];
  set.members[31] = block.members[31] = 12;
  lib.dataSets.push_back(set);
  lib.controlBlocks.push_back(block);
  IedLibraryReferencesPrune();
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(+lib.dataSets[0].members[i], kept[i]) << "data set slot " << i;
    EXPECT_EQ(+lib.controlBlocks[0].members[i], kept[i]) << "control block slot " << i;
  }
  EXPECT_EQ(+lib.dataSets[0].members[31], 0);
  EXPECT_EQ(+lib.controlBlocks[0].members[31], 0);
}

TEST_F(LibraryTablesTest, ClearingEmptiesTheSixTablesAndTheName) {
  IedLibraryTables& lib = IedLibrary();
  RecordTextSet(lib.name, "REF615");
  lib.logicalDevices.resize(1);
  lib.nodes.resize(2);
  lib.controlBlocks.resize(1);
  lib.dataSets.resize(1);
  lib.data.resize(1);
  lib.attributes.resize(3);
  IedLibraryTablesClear(lib);
  EXPECT_TRUE(lib.logicalDevices.empty() && lib.nodes.empty() && lib.controlBlocks.empty() &&
              lib.dataSets.empty() && lib.data.empty() && lib.attributes.empty());
  EXPECT_EQ(lib.name[0], 0);
}

}  // namespace
