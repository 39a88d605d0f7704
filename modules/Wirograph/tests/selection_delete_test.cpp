// The delete command on a selection of logical elements: field name marks go at once,
// cable core marks only after question 365, and what was refused stays selected.
#include <optional>
#include <gtest/gtest.h>

#include <cstring>

#include "attributes/raster_elements.h"
#include "attributes/selection_commands.h"
#include "logical/logical_page.h"
#include "plans/device_edit.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "selection_lists.h"
#include "win32_automation.h"
#include "system_paths_fixture.h"

namespace {

class SelectionDelete : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    AutomationReset();
    DesignationElemListaReset();
    paths_.emplace();
    paths_->Confirm(1);
  }
  void TearDown() override {
    paths_.reset();
    DesignationElemListaReset();
    AutomationReset();
    RasterPageTest::TearDown();
  }
  static void Element(int32_t kind, int32_t rasterKind, int32_t column, int32_t row) {
    Set(1, column, row, 1u);
    Set(3, column, row, static_cast<uint32_t>(rasterKind) << 1);
    int32_t address = 0;
    RasterPositionPack(column, row, &address);
    DesignationElemListaAdd(static_cast<int8_t>(kind), address, 0);
  }
  static bool Occupied(int32_t column, int32_t row) { return (Word(1, column, row) & 1u) != 0; }
  std::optional<SystemPathsFixture> paths_;
};

int AnswerNo(const char*, const char*, UINT, void*) { return IDNO; }

TEST_F(SelectionDelete, ARefusedQuestionKeepsTheCoreMarksSelectedAndTheOthersGo) {
  Element(kToolFieldName, logical::kKindFieldName, 10, 10);
  Element(kToolFieldName, logical::kKindFieldName, 20, 10);
  Element(kToolCableCoreMark, logical::kKindCableMark2, 30, 10);
  AutomationSetMessageBoxPolicy(AnswerNo, nullptr);
  EXPECT_EQ(ExecuteSelectionCommand(1101, 0), 1);
  EXPECT_FALSE(Occupied(10, 10));
  EXPECT_FALSE(Occupied(20, 10));
  EXPECT_TRUE(Occupied(30, 10));
  ASSERT_EQ(GetDesignationElemNumber(), 1);
  uint8_t kind = 0;
  int32_t address = 0;
  ASSERT_TRUE(GetNextDesignationElem(&kind, &address));
  EXPECT_EQ(kind, kToolCableCoreMark);
}

TEST_F(SelectionDelete, ASelectionWithNothingToDeleteBeepsAndLeavesItToTheBase) {
  Element(kToolTerminal, 0, 30, 10);
  EXPECT_EQ(ExecuteSelectionCommand(1101, 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  EXPECT_TRUE(Occupied(30, 10));
  EXPECT_EQ(GetDesignationElemNumber(), 1);
}

}  // namespace
