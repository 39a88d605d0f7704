// The library dialog's lists over a small browse library, and the applied copy.
#include "iec/ied_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "stores/record_text.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class IedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 300, 200, dialog_, nullptr,
                            nullptr, nullptr);
    for (int c = 0; c < 6; ++c) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 40;
      ListView_InsertColumn(list_, c, &column);
    }
    std::memset(&record_, 0, sizeof record_);
    IedLibraryModel& lib = BrowseIedLibrary();
    IedLibraryTablesEmpty(lib);
    LogicalDeviceRow ld{};
    ld.id = -1;
    RecordTextSet(ld.name, "CTRL");
    lib.logicalDevices.push_back(ld);
    LogicalNodeRow node{};
    node.id = -1;
    node.seq = 2;
    RecordTextSet(node.nodeClass, "XCBR");
    lib.nodes.push_back(node);
    DataRow data{};
    data.id = 5;
    data.logicalNodeId = -1;
    RecordTextSet(data.name, "Pos");
    RecordTextSet(data.description, "Helyzet");
    lib.data.push_back(data);
    DataRow orphan{};
    orphan.id = 6;
    orphan.logicalNodeId = -9;  // its node is not in the library
    RecordTextSet(orphan.name, "Beh");
    lib.data.push_back(orphan);
    for (auto [id, dataId, name] : {std::tuple{11, 5, "stVal"}, std::tuple{12, 5, "q"}, std::tuple{13, 6, "t"},
                                    std::tuple{14, 77, "x"}}) {
      DataAttributeRow a{};
      a.id = id;
      a.dataId = dataId;
      RecordTextSet(a.name, name);
      lib.attributes.push_back(a);
    }
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    IedLibraryTablesEmpty(BrowseIedLibrary());
    AppliedIedLibraryClear();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int r = 0; r < ListView_GetItemCount(list_); ++r) {
      std::string row;
      for (int c = 0; c < 6; ++c) {
        char text[64] = {};
        ListView_GetItemText(list_, r, c, text, sizeof text);
        row.append(c ? "|" : "").append(text);
      }
      rows.push_back(row);
    }
    return rows;
  }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
};

TEST_F(IedLibraryTest, DataAttributesOfOneDataObject) {
  LibraryDataAttributeListFill(list_, &record_, 0, 0, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CTRL|XCBR|2|Pos|Helyzet|stVal", "CTRL|XCBR|2|Pos|Helyzet|q"}));
  EXPECT_EQ(record_.rowCount, 2);
  EXPECT_EQ(record_.currentRow, 0);
  LibraryDataAttributeListFill(list_, &record_, 0, -1, 0);
  EXPECT_EQ(Rows()[0], "CTRL|???|???|Pos|Helyzet|stVal");
  LibraryDataAttributeListFill(list_, &record_, 0, 0, 2);  // past the end: no rows
  EXPECT_EQ(record_.rowCount, 0);
  LibraryDataAttributeListFill(nullptr, &record_, 0, 0, 0);  // no list: nothing at all
}

TEST_F(IedLibraryTest, MembersFollowTheirChainAsFarAsItGoes) {
  LibraryDataSetRecord set{};
  set.members[0] = 12;
  set.members[3] = 13;   // its data's node is missing
  set.members[7] = 99;   // names no attribute
  set.members[9] = 14;   // its data object is missing
  BrowseIedLibrary().dataSets.push_back(set);
  LibraryDataSetMemberListFill(list_, &record_, 0, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"CTRL|XCBR|2|Pos|Helyzet|q", "CTRL|???|???|Beh||t",
                                              "CTRL|???|???|???|???|???", "CTRL|???|???|???|???|x"}));
  LibraryDataSetRecord empty{};
  BrowseIedLibrary().dataSets.push_back(empty);
  LibraryDataSetMemberListFill(list_, &record_, 0, 1);
  EXPECT_EQ(record_.rowCount, 0);
  LibraryGooseControlBlockRecord block{};
  block.members[1] = 11;
  BrowseIedLibrary().controlBlocks.push_back(block);
  LibraryGooseMemberListFill(list_, &record_, -1, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"???|XCBR|2|Pos|Helyzet|stVal"}));
}

TEST_F(IedLibraryTest, TheAppliedLibraryIsACopyWithItsOwnFunctionTable) {
  IedLibraryModel& browse = BrowseIedLibrary();
  RecordTextSet(browse.name, "REF615");
  std::vector<uint8_t> table(kFunctionTableSize, 0);
  const int32_t count = 2;
  std::memcpy(table.data(), &count, 4);
  table[8 + 210] = 'X';
  browse.functionTable = table.data();
  IedLibraryApply();
  browse.functionTable = nullptr;
  IedLibraryModel& applied = AppliedIedLibrary();
  EXPECT_EQ(applied.applied, 1);
  EXPECT_STREQ(applied.name, "REF615");
  ASSERT_NE(applied.functionTable, nullptr);
  EXPECT_EQ(GlobalSize(applied.functionTableHandle), 2 * 210 + 8u);
  EXPECT_EQ(applied.functionTable[8 + 210], 'X');
  // Browsing another library leaves the applied one as it was.
  IedLibraryTablesEmpty(browse);
  EXPECT_EQ(applied.attributes.size(), 4u);
  AppliedIedLibraryClear();
  AppliedIedLibraryClear();  // frees the block once
  EXPECT_EQ(applied.functionTable, nullptr);
  EXPECT_EQ(applied.applied, 0);
  EXPECT_TRUE(applied.attributes.empty());
  EXPECT_EQ(applied.name[0], 0);
}

}  // namespace
