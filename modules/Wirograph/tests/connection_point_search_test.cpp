// The jump to a terminal of the shown page: it and its partner cell are marked, and
// with the same-point flag every other terminal of the page with its number, place and
// strip too (the second cell of a two-cell terminal only through its first); cells off
// the raster and pages beyond the field are refused.
#include "terminals/connection_point_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "cp1250.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "terminals/terminal_cell_words.h"
#include "raster/wires/marks.h"

namespace {

class GoToTerminalTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    CurrentFieldState().pageNumber = 1;
    ClearMarkList();
  }
  static void Cell(int c, int r, int number, int strip) {
    CellWordSet(kFlagPlane, c, r, kFlagConnectionPoint | (1u << 2));
    CellWordSet(kContentPlane, c, r,
                (2u << kContentTypeShift) | (static_cast<uint32_t>(number) << kContentNumberShift) |
                    (static_cast<uint32_t>(strip - 1) << kContentStripShift));
  }
  // The cells of the kind-5 marks.
  static std::vector<int> Marked() {
    std::vector<int> cells;
    MarkListRewind();
    int32_t kind = 0, page = 0, column = 0, row = 0;
    MarkRectangle rectangle{};
    while (NextMark(&kind, &page, &column, &row, &rectangle))
      if (kind == 5) cells.push_back(row * 80 + column);
    return cells;
  }
};

TEST_F(GoToTerminalTest, TheTerminalAndThoseOfItsConnectionPointAreMarked) {
  Cell(10, 10, 4, 1);
  Cell(20, 12, 4, 1);
  Cell(30, 12, 4, 2);  // another strip
  Cell(40, 12, 5, 1);  // another number
  EXPECT_EQ(GoToTerminal(1, 10, 10, 0), 0);
  EXPECT_EQ(Marked(), (std::vector<int>{810}));
  ClearMarkList();
  EXPECT_EQ(GoToTerminal(1, 10, 10, 1), 0);
  EXPECT_EQ(Marked(), (std::vector<int>{810, 980}));
  EXPECT_EQ(GoToTerminal(513, 10, 10, 1), 1);
  EXPECT_EQ(GoToTerminal(1, 80, 10, 1), 1);
  EXPECT_EQ(JunctionPointCount(), 0);
  EXPECT_EQ(GoToJunctionPoint(0), 1) << "no junction points read";
}

}  // namespace

namespace {

// A cable end of a junction point is shown by the number the designer gave it: the
// field's first cable number counts.
TEST(JunctionEndTextTest, ACableEndCountsFromTheFieldsFirstCableNumber) {
  FieldNameTable& names = ProjectFieldNames();
  const int32_t kept = names.indent[1];
  uint8_t end[40] = {};
  end[0] = 1;
  end[1] = 2;
  end[6] = 5;
  end[26] = 2;
  names.indent[1] = 100;
  EXPECT_EQ(JunctionEndText(end), "Kábel..:(2) 104/2,"_cp.c_str());
  names.indent[1] = 0;  // no first number given: from 1
  EXPECT_EQ(JunctionEndText(end), "Kábel..:(2) 5/2,"_cp.c_str());
  names.indent[1] = kept;
}

}  // namespace
