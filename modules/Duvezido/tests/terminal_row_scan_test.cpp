// The terminal row drawings placed on the layout pages found on every page of the field,
// not only on the page shown, and the page shown given back afterwards.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include "terminal_row_drawing.h"
#include "terminal_row_placing.h"
#include "terminal_row_state.h"
#include "volmarkmain.h"

namespace {

class TerminalRowScan : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void TearDown() override {
    TerminalRowStateInit();
    FieldPagesTest::TearDown();
  }
  // A placed drawing of (rail, part) on the page shown, as the placement puts it.
  static void RowPlace(int32_t rail, int32_t part, double x, double y) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    Sort_grafik_layers_clear();
    DrawLine(5.0);
    TerminalRowDrawStateWrite(0, 0, 70, 10, rail, part);
    TerminalRowDrawingPlace(x, y, 0, 1, rail, part);
  }
};

TEST_F(TerminalRowScan, TheDrawingsOfEveryPageAreFoundAndThePageShownStays) {
  TerminalRowStateInit();
  PageList().currentCount = 3;
  CurrentPageSet(2);
  RowPlace(1, 0, 40.0, 60.0);
  ASSERT_EQ(PageNumberRegister(2), 1);
  CurrentPageSet(3);
  RowPlace(4, 2, 100.0, 120.0);
  ASSERT_EQ(PageNumberRegister(3), 1);
  CurrentPageSet(1);
  DrawLine(10.0);
  // What the placement itself noted is forgotten: only the pages tell.
  TerminalRowStateInit();

  // As the window takes its rails at its first paint and after the strip editor.
  TerminalRowTableFill(nullptr);
  const TerminalRowTable& t = TerminalRows();
  EXPECT_EQ(t.entries[1][0].page, 2);
  EXPECT_EQ(t.entries[1][0].mark, 1);
  EXPECT_DOUBLE_EQ(t.entries[1][0].x, 40.0);
  EXPECT_DOUBLE_EQ(t.entries[1][0].y, 60.0);
  EXPECT_EQ(t.entries[4][2].page, 3);
  EXPECT_EQ(t.entries[0][0].page, 0);
  // The page shown is the one it was, with its change since it was stored.
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(Lines(), std::vector<double>{10.0});
}

}  // namespace
