// The symbol dialogs driven headless: fields, spin buttons and sample buttons edit the
// working copy, OK writes it where the entry says, the sample buttons paint their
// symbols, and the hover preview opens, picks and closes.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "../../render/tests/render_fixture.h"
#include "symbol_dialogs.h"
#include "symbol_draw.h"
#include "symbol_table.h"

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

// Counts the beeps since the log was last cleared, resuming each search one entry behind the last
// hit until -1 comes back.
int Beeps() {
  int n = 0;
  for (int i = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); i >= 0; i = AutomationLogFind(AUTOMATION_BEEP, nullptr, i + 1))
    ++n;
  return n;
}

// The handler runs the test's steps on the open dialog.
int RunSteps(HWND dialog, const char*, void* context) {
  (*static_cast<std::function<void(HWND)>*>(context))(dialog);
  // The context points to the fixture's stored function, which has to stay alive until the dialog
  // has run.
  return AUTOMATION_DIALOG_DONE;
}

// Delivers messages that were posted and not sent; without it their effect would not show yet.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Supplies what the dialogs need to run: the resource library, a table of two simple symbols,
// distinct colours and two different symbol attributes, so that a test can tell which of them was
// shown or written.
class SymbolDialogTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    library_ = BaseResourcesLoad();
    ASSERT_TRUE(library_);
    SymbolTableBuilder b(&table_);
    // Symbol 7 is a horizontal line and symbol 8 a quarter arc, shapes whose pixels can be worked
    // out in advance.
    b.Begin(1, 7), b.Line({-10000, 0, 10000, 0}), b.End();
    b.Begin(1, 8), b.Arc(0, 0, 10000, 10000, 0, 0, 10000), b.End();
    host_->BaseSymbolTable = &table_;
    BaseState& s = state();
    s.ColorsInUse[0] = kBlue;
    s.ColorsInUse[2] = kRed;
    s.BackgroundColor = kWhite;
    // The dialog shows the kind one higher than it is stored, so kind 1 appears as 2. The y size
    // of 999.8 lies just below the limit of 1000, so a single step runs into it.
    s.SymbolAttribSetting = SymbolAttrib{1, 7, 0, 2, 0, 5, 999.8};
    s.PointSymbolAttribSetting = SymbolAttrib{0, 1, 0, 0, 0, 2, 2};
  }
  void TearDown() override {
    // The host holds bare pointers to the table and the library, so both are cleared before the
    // library is freed.
    host_->BaseSymbolTable = nullptr;
    host_->BaseResourceInstance = nullptr;
    FreeLibrary(library_);
    RenderTest::TearDown();
  }
  // The steps are kept in a member because the handler gets just a pointer to them and runs later,
  // when the dialog opens.
  void Answer(const char* name, std::function<void(HWND)> steps) {
    steps_ = std::move(steps);
    AutomationAnswerDialog(name, RunSteps, &steps_);
  }

  HINSTANCE library_ = nullptr;
  BaseSymbolTable table_{};
  std::function<void(HWND)> steps_;
};

TEST_F(SymbolDialogTest, FieldsAndSpinButtonsEditTheWorkingCopyThatOkWrites) {
  int beeps = -1;
  Answer("SetsimbolAttribBox", [&](HWND d) {
    EXPECT_EQ(Text(d, 2201), " 2");
    EXPECT_EQ(Text(d, 2204), " 7");
    EXPECT_EQ(Text(d, 2207), "     5.00");
    // Typing 7 into the kind is ignored, and put right with a beep on leaving.
    AutomationSetText(d, 2201, "7");
    // Moving the focus away triggers the check that is made on leaving the field.
    SetFocus(GetDlgItem(d, IDOK));
    EXPECT_EQ(Text(d, 2201), " 2");
    AutomationSetText(d, 2201, "3");
    // A size out of range becomes the nearer bound.
    AutomationSetText(d, 2207, "0");
    SetFocus(GetDlgItem(d, IDOK));
    EXPECT_EQ(Text(d, 2207), "    0.01");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 2209)));
    // Taken here so that it covers just the two corrections above, the kind and the size; later
    // steps do not count.
    beeps = Beeps();
    // The y size steps up to 1000 and stops there.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 2211)));
    AutomationClick(d, 2211);
    EXPECT_EQ(Text(d, 2210), "  1000.00");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 2211)));
    // Sent directly, since a click on a disabled button would do nothing; the limit has to hold in
    // the command itself too.
    SendMessageA(d, WM_COMMAND, 2211, 0);
    EXPECT_EQ(Text(d, 2210), "  1000.00");
    // Kind steps stop at 6.
    for (int i = 0; i < 5; ++i) AutomationClick(d, 2202);
    EXPECT_EQ(Text(d, 2201), " 6");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 2202)));
    // One step back from 6 leaves 5 on screen, which is stored as kind 4.
    AutomationClick(d, 2203);
    // A sample button chooses its number.
    AutomationClick(d, 10012);
    // Sample button ids are 10000 plus the symbol number.
    EXPECT_EQ(Text(d, 2204), "12");
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(SetAttribSimbol(window_), 1);
  EXPECT_EQ(beeps, 2);
  const SymbolAttrib& a = state().SymbolAttribSetting;
  EXPECT_EQ(+a.kind, 4);
  EXPECT_EQ(+a.number, 12);
  EXPECT_DOUBLE_EQ(a.sizeX, 0.01);
  EXPECT_DOUBLE_EQ(a.sizeY, 1000);
  EXPECT_EQ(+a.color, 2);
}

TEST_F(SymbolDialogTest, CancelKeepsTheAttributeAndASecondOpeningIsRefused) {
  BaseState& s = state();
  s.LineAttribSetting = LineAttrib{1, 5, 2};
  int32_t nested = -1;
  LineAttrib during{};
  Answer("SetsimbolAttribBox", [&](HWND d) {
    during = s.LineAttribSetting;
    // Tried while the first dialog is still open: it must answer 0 and show a message.
    nested = SetAttribSimbolStored(window_);
    AutomationSetText(d, 2204, "30");
    AutomationClick(d, IDCANCEL);
  });
  AutomationLogClear();
  EXPECT_EQ(SetAttribSimbol(window_), 0);
  EXPECT_EQ(nested, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BaseMessageBox", 0), 0) << "message 121";
  EXPECT_EQ(+s.SymbolAttribSetting.number, 7);
  EXPECT_EQ(during.color, 2) << "the symbol's line is the current one while the dialog runs";
  EXPECT_EQ(+s.LineAttribSetting.color, 5) << "and the old one afterwards";
}

TEST_F(SymbolDialogTest, TheStoredAttributeIsEditedInPlaceOfTheOneInUse) {
  BaseState& s = state();
  Answer("SetsimbolAttribBox", [&](HWND d) {
    EXPECT_EQ(Text(d, 2204), " 1");
    AutomationSetText(d, 2204, "9");
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(SetAttribSimbolStored(window_), 1);
  EXPECT_EQ(+s.PointSymbolAttribSetting.number, 9);
  EXPECT_EQ(+s.SymbolAttribSetting.number, 7);

  // The number dialog changes kind and number only; a double click is OK.
  Answer("SetsimbolBox", [&](HWND d) {
    EXPECT_EQ(GetDlgItem(d, 2207), nullptr);
    AutomationSetText(d, 2201, "1");
    // Just the double-click notification is sent, without the single click that would come before
    // it with a real mouse, so number 7 stays.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(10020, BN_DOUBLECLICKED), 0);
  });
  EXPECT_EQ(SetSimbolNumber(window_), 1);
  EXPECT_EQ(+s.SymbolAttribSetting.kind, 0);
  EXPECT_EQ(+s.SymbolAttribSetting.number, 7) << "the double click alone does not choose";
  EXPECT_DOUBLE_EQ(s.SymbolAttribSetting.sizeY, 999.8);
}

TEST_F(SymbolDialogTest, SampleButtonsPaintTheirSymbolInAFrame) {
  COLORREF chosenFrame = 0, otherFrame = 0, line = 0, arcUpperRight = 0, arcLowerLeft = 0;
  int size = 0, left = 0, gap = 0;
  Answer("SetsimbolAttribBox", [&](HWND d) {
    RECT r1{}, r2{};
    GetWindowRect(GetDlgItem(d, 10001), &r1);
    GetWindowRect(GetDlgItem(d, 10002), &r2);
    size = r1.right - r1.left;
    gap = r2.left - r1.right;
    POINT p{r1.left, r1.top};
    ScreenToClient(d, &p);
    left = p.x;
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(d);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours read below.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(d, screen);
    SelectObject(dc, bitmap);
    // Sends the paint request by hand with the test's own DC, so the pixels can be read whatever
    // is on the screen.
    auto draw = [&](int id) {
      DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(id), 0, ODA_DRAWENTIRE, 0,
                          GetDlgItem(d, id), dc, RECT{0, 0, size, size}, 0};
      SendMessageA(d, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
    };
    // The symbol is expected to fill the button less 3 pixels on each side; reach stops 2 pixels
    // short of the line's end. For a size of 40 the centre is 20 and reach is 15.
    const int c = size / 2, reach = (size - 6) / 2 - 2;
    draw(10007);
    chosenFrame = GetPixel(dc, 1, c) & 0xFFFFFF;
    line = GetPixel(dc, c - reach, c) & 0xFFFFFF;
    AutomationSetText(d, 2201, "2");
    draw(10008);
    otherFrame = GetPixel(dc, 1, c) & 0xFFFFFF;
    // The quarter arc runs counter-clockwise from the right: upper right on screen.
    const int diagonal = static_cast<int>(std::lround((size - 6) / 2 / std::sqrt(2.0)));
    // Looks at a 3 by 3 block, because rounding may put the arc one pixel off the computed place.
    auto near = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((GetPixel(dc, x + dx, y + dy) & 0xFFFFFF) == kRed) return kRed;
      return kWhite;
    };
    arcUpperRight = near(c + diagonal, c - diagonal);
    arcLowerLeft = near(c - diagonal, c + diagonal);
    // The DC goes first: a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc);
    DeleteObject(bitmap);
  });
  SetAttribSimbol(window_);
  EXPECT_GT(size, 30);
  EXPECT_EQ(left, 8);
  EXPECT_EQ(gap, 2);
  EXPECT_EQ(chosenFrame, kBlue) << "the chosen number is framed in colour 0";
  EXPECT_EQ(otherFrame, 0x808080u);
  EXPECT_EQ(line, kRed);
  EXPECT_EQ(arcUpperRight, kRed);
  EXPECT_EQ(arcLowerLeft, kWhite);
}

TEST_F(SymbolDialogTest, HoverPreviewOpensPicksAndCloses) {
  host_->ToolWindowDelay = 750;
  bool opened = false, closedOutside = false, closedByLeaving = false;
  int width = 0, buttonWidth = 0;
  std::string picked;
  Answer("SetsimbolAttribBox", [&](HWND d) {
    HWND button = GetDlgItem(d, 10003);
    const LPARAM move = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), move);
    // The timer message is sent directly, so the test does not wait out the delay.
    SendMessageA(d, WM_TIMER, 10000, 0);
    HWND preview = FindWindowA("ExampleWnd", nullptr);
    opened = preview != nullptr;
    if (!preview) return;
    RECT pr{}, br{};
    GetWindowRect(preview, &pr);
    GetWindowRect(button, &br);
    width = pr.right - pr.left;
    buttonWidth = br.right - br.left;
    // The preview goes by the real cursor position, not by the message's coordinates, so the
    // cursor has to be placed before each message.
    SetCursorPos((br.left + br.right) / 2, (br.top + br.bottom) / 2);
    SendMessageA(preview, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    picked = Text(d, 2204);
    SendMessageA(preview, WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(IsWindow(preview)) << "the mouse is still over the button";
    SetCursorPos(br.right + 5, br.top);
    SendMessageA(preview, WM_MOUSEMOVE, 0, 0);
    closedOutside = !IsWindow(preview);
    // Again, and moving onto the OK button ends the hover.
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), move);
    SendMessageA(d, WM_TIMER, 10000, 0);
    preview = FindWindowA("ExampleWnd", nullptr);
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(d, IDOK)), move);
    closedByLeaving = preview && !IsWindow(preview);
    // A double click in the preview is OK.
    SendMessageA(d, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(d, 10005)), move);
    SendMessageA(d, WM_TIMER, 10000, 0);
    preview = FindWindowA("ExampleWnd", nullptr);
    if (preview) {
      // The press chooses number 5 and the double click then confirms, the order a real mouse
      // would give.
      SendMessageA(preview, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessageA(preview, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    }
  });
  EXPECT_EQ(SetAttribSimbol(window_), 1);
  EXPECT_TRUE(opened);
  // The product is cut to a whole number before it is doubled: a button of 36 gives 59 and a width
  // of 118.
  EXPECT_EQ(width, 2 * static_cast<int>(1.66 * buttonWidth));
  EXPECT_EQ(picked, " 3");
  EXPECT_TRUE(closedOutside);
  EXPECT_TRUE(closedByLeaving);
  EXPECT_EQ(+state().SymbolAttribSetting.number, 5);
  EXPECT_EQ(FindWindowA("ExampleWnd", nullptr), nullptr);
}

TEST_F(SymbolDialogTest, AHeldSpinButtonRepeatsUntilReleased) {
  std::string shown;
  Answer("SetsimbolAttribBox", [&](HWND d) {
    HWND up = GetDlgItem(d, 2205);
    // The dialog learns that the button is held from the selected state in its paint request, so
    // the test forges one in place of a mouse press.
    DRAWITEMSTRUCT item{ODT_BUTTON, 2205, 0, ODA_SELECT, ODS_SELECTED, up, nullptr, RECT{}, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 10);
    SelectObject(dc, bitmap);
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 20, 10};
    SendMessageA(d, WM_DRAWITEM, 2205, reinterpret_cast<LPARAM>(&item));
    // Three ticks take the number from 7 to 10, one step each.
    for (int i = 0; i < 3; ++i) SendMessageA(d, WM_TIMER, 32000, 0);
    Pump();
    item.itemState = 0;
    SendMessageA(d, WM_DRAWITEM, 2205, reinterpret_cast<LPARAM>(&item));
    // After the paint without the selected state a further tick must change nothing, or the field
    // would show 11.
    SendMessageA(d, WM_TIMER, 32000, 0);
    Pump();
    shown = Text(d, 2204);
    DeleteDC(dc);
    DeleteObject(bitmap);
  });
  SetAttribSimbol(window_);
  EXPECT_EQ(shown, "10");
}

}  // namespace
