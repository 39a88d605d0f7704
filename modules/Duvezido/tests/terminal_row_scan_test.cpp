// The terminal row drawings placed on the layout pages found on every page of the field,
// not only on the page shown, and the page shown given back afterwards.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include "terminalcatalogue/strip_editor.h"
#include "strips/terminal_row_drawing.h"
#include "strips/terminal_row_placing.h"
#include "strips/terminal_row_state.h"
#include "volmarkmain.h"

#include <string>
#include <vector>

using namespace modulekit;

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

// Redrawing in place reaches the drawings of the pages not shown as well: "every placed
// drawing" (modes 0 and 2) and the selected part lying on another page (mode 5) are
// drawn anew with the look of now at their points, and the page shown stays.
TEST_F(TerminalRowScan, RedrawingInPlaceReachesTheDrawingsOfThePagesNotShown) {
  struct Case {
    const char* name;
    int32_t mode;
    bool second, third;  // which of the two drawings take the new look
  };
  const Case cases[] = {{"every drawing, then the unplaced", 0, true, true}, {"every drawing", 2, true, true},
                        {"the selected part", 5, false, true}};
  PageList().currentCount = 3;
  for (int32_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Each case places its own two rails' drawings, on pages 2 and 3.
    const int32_t first = 2 * i + 1, second = 2 * i + 2;
    TerminalRowStateInit();
    CurrentPageSet(2);
    RowPlace(first, 0, 40.0, 60.0);
    ASSERT_EQ(PageNumberRegister(2), 1);
    CurrentPageSet(3);
    RowPlace(second, 2, 100.0, 120.0);
    ASSERT_EQ(PageNumberRegister(3), 1);
    CurrentPageSet(1);
    TerminalRowStateInit();
    TerminalRowTableFill(nullptr);
    TerminalRowTable& t = TerminalRows();
    ASSERT_EQ(t.entries[first][0].state.vertical, 0);
    t.entries[first][0].rows = t.entries[second][2].rows = 1;
    t.edited.vertical = t.common.vertical = 1;
    t.placeMode = c.mode;
    terminalcatalogue::StripEditorPlaceData().rail = second;
    TerminalRowSelectedPart() = 2;
    TerminalRowRedraw();
    EXPECT_EQ(CurrentFieldState().pageNumber, 1);
    // What the pages hold now.
    TerminalRowStateInit();
    TerminalRowTableFill(nullptr);
    EXPECT_EQ(t.entries[first][0].page, 2);
    EXPECT_EQ(t.entries[first][0].state.vertical, c.second ? 1 : 0);
    EXPECT_DOUBLE_EQ(t.entries[first][0].x, 40.0);
    EXPECT_EQ(t.entries[second][2].page, 3);
    EXPECT_EQ(t.entries[second][2].state.vertical, c.third ? 1 : 0);
    EXPECT_DOUBLE_EQ(t.entries[second][2].y, 120.0);
  }
  terminalcatalogue::StripEditorPlaceData().rail = 0;
  TerminalRowSelectedPart() = 0;
}

// The window's status line names each page as it is searched, numbered as the page list
// numbers it (here from 11).
TEST_F(TerminalRowScan, TheStatusLineNamesEachPageAsItIsSearched) {
  TerminalRowStateInit();
  PageList().currentCount = 3;
  PageList().firstPage = 10;
  CurrentPageSet(1);
  static std::vector<std::string> shown;
  shown.clear();
  static WNDPROC plain = nullptr;
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND status = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 200, 20, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(1670)), nullptr, nullptr);
  ASSERT_NE(status, nullptr);
  plain = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(status, GWLP_WNDPROC));
  SetWindowLongPtrA(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_SETTEXT && lp) shown.emplace_back(reinterpret_cast<const char*>(lp));
    return CallWindowProcA(plain, w, m, wp, lp);
  }));
  TerminalRowTableFill(dialog);
  EXPECT_EQ(shown, (std::vector<std::string>{" 11. lapon keres.....", " 12. lapon keres.....", " 13. lapon keres....."}));
  DestroyWindow(dialog);
  PageList().firstPage = 0;
}

}  // namespace
