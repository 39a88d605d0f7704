// The print dialog's working values: fitting the sheet to the paper, the view settings
// with their limits, the fields that refuse values out of range, and what the end of
// the dialog gives back.
#include <cstring>

#include "../print_preview.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings.h"
#include "output_fixture.h"
#include "print_dialog.h"
#include "view.h"

namespace {

class PrintDialogTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    PrintDialogValue = PrintDialogValues{};
    PrintDialogValue.copies = 1;
    PrintDialogValue.rateX = PrintDialogValue.rateY = 1;
  }
};

TEST_F(PrintDialogTest, SheetIsFittedToThePaper) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  d.PaperWidth = 420;
  d.PaperHeight = 297;
  PrintDialogValues& v = PrintDialogValue;
  v.deviceW = 200;
  v.deviceH = 287;
  v.offsetX = 7;
  FitPrintToPaper();
  EXPECT_EQ(v.offsetX, 0);
  EXPECT_DOUBLE_EQ(v.rateX, 200.0 / 420);
  EXPECT_DOUBLE_EQ(v.rateY, 287.0 / 297);
  v.lock = 1;
  v.offsetY = 9;
  FitPrintToPaper();
  EXPECT_DOUBLE_EQ(v.rateY, v.rateX);
  // Locked too, the fitted sheet starts at the paper's corner.
  EXPECT_EQ(v.offsetX, 0);
  EXPECT_EQ(v.offsetY, 0);
}

// With the lock the sheet keeps its proportions on any paper and lies in its middle; a
// sheet taller than the widths' rate allows takes the heights' rate.
TEST(PrintFit, TheLockedSheetFitsWholeAndCentredOnThePaper) {
  const struct {
    double sheetW, sheetH, paperW, paperH;
    int32_t lock;
    double rateX, rateY;
    int32_t offsetX, offsetY;
  } cases[] = {{420, 297, 210, 297, 1, 0.5, 0.5, 0, 74},
               {210, 297, 420, 297, 1, 1.0, 1.0, 105, 0},
               {420, 297, 297, 210, 1, 297.0 / 420, 297.0 / 420, 0, 0},
               {420, 297, 210, 297, 0, 0.5, 1.0, 0, 0},
               {420, 297, 0, 297, 1, 7.0, 7.0, 0, 0}};
  for (const auto& c : cases) {
    double rateX = 7.0, rateY = 7.0;
    int32_t offsetX = 9, offsetY = 9;
    PrintFitRates(c.sheetW, c.sheetH, c.paperW, c.paperH, c.lock, &rateX, &rateY, &offsetX, &offsetY);
    EXPECT_DOUBLE_EQ(rateX, c.rateX) << c.sheetW << " on " << c.paperW << " x " << c.paperH;
    EXPECT_DOUBLE_EQ(rateY, c.rateY) << c.sheetW << " on " << c.paperW << " x " << c.paperH;
    EXPECT_EQ(offsetX, c.offsetX) << c.sheetW << " on " << c.paperW << " x " << c.paperH;
    EXPECT_EQ(offsetY, c.offsetY) << c.sheetW << " on " << c.paperW << " x " << c.paperH;
    EXPECT_TRUE(c.paperW <= 0 || PrintSheetFits(c.sheetW, c.sheetH, c.paperW, c.paperH, rateX, rateY, offsetX, offsetY));
  }
  // At full size the A3 sheet passes the A4 paper's edge.
  EXPECT_FALSE(PrintSheetFits(420, 297, 210, 297, 1, 1, 0, 0));
  EXPECT_FALSE(PrintSheetFits(210, 297, 210, 297, 1, 1, 0, -5));
}

TEST_F(PrintDialogTest, ViewSettingsOutOfRangeReadAsOne) {
  const char* ini = host_->MainIniPath;
  WritePrivateProfileStringA("PrintSet", "SetMod", "5", ini);
  WritePrivateProfileStringA("PrintSet", "WorkSize", "7", ini);
  WritePrivateProfileStringA("PrintSet", "XYRate", "0", ini);
  WritePrivateProfileStringA("PrintSet", "View.Xmax", "*", ini);
  WritePrivateProfileStringA("PrintSet", "View.Ymax", "123.5", ini);
  ReadPrintViewSettings("PrintSet");
  const PrintDialogValues& v = PrintDialogValue;
  EXPECT_EQ(v.setMod, 1);
  // "WorkSize" reads as 1, but the stored view (on by default) keeps the preview.
  EXPECT_EQ(v.workSize, 0);
  EXPECT_EQ(v.lock, 0);
  EXPECT_EQ(v.oldSize, 1);
  // A missing key keeps the drawing window's view; a stored one is taken.
  EXPECT_EQ(v.storedView[2], v.drawingView[2]);
  EXPECT_EQ(v.storedView[3], 123.5);
  WritePrintViewSettings();
  char text[32];
  GetPrivateProfileStringA("PrintSet", "View.Ymax", "", text, sizeof text, ini);
  EXPECT_STREQ(text, "123.500000");
}

// With nothing stored the rates are unlocked and the stored view is the preview's
// source; both view sources stored on are never both taken.
TEST_F(PrintDialogTest, DefaultsUnlockTheRatesAndTheViewSourcesAreNeverBothOn) {
  const char* ini = host_->MainIniPath;
  ReadPrintViewSettings("PagePrintSet");
  EXPECT_EQ(PrintDialogValue.lock, 0);
  EXPECT_EQ(PrintDialogValue.oldSize, 1);
  EXPECT_EQ(PrintDialogValue.workSize, 0);
  WritePrivateProfileStringA("PagePrintSet", "OldSize", "1", ini);
  WritePrivateProfileStringA("PagePrintSet", "WorkSize", "1", ini);
  ReadPrintViewSettings("PagePrintSet");
  EXPECT_EQ(PrintDialogValue.oldSize + PrintDialogValue.workSize, 1);
  WritePrivateProfileStringA("PagePrintSet", "OldSize", "0", ini);
  WritePrivateProfileStringA("PagePrintSet", "WorkSize", "7", ini);
  ReadPrintViewSettings("PagePrintSet");
  EXPECT_EQ(PrintDialogValue.workSize, 1);
}

void ModulePostRedraw() {}
HostVoidHook g_HookInDialog = nullptr;

int NoteHookAndOk(HWND dialog, const char*, void*) {
  g_HookInDialog = PrintHost().PostRedrawHook;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The paper frame stands in for a module's post-redraw hook only while the dialog is
// open; the end of the dialog gives the drawing its view back with the view's scale.
TEST_F(PrintDialogTest, TheEndGivesBackTheModulesHookAndTheDrawingsView) {
  BaseState& base = *host_->BaseStateRecord;
  const int32_t window[4] = {0, 0, 401, 301};
  std::memcpy(base.WindowRect, window, sizeof window);
  ViewSet();
  double view[4];
  std::memcpy(view, base.ViewRect, sizeof view);
  const double scale = base.XScale;
  ASSERT_GT(scale, 0);
  host_->PostRedrawHook = ModulePostRedraw;
  ReadPrintViewSettings("PagePrintSet");
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_PrintRc.dll",
                             drive_.Linux("TarvoWin32/Qv_PrintRc.dll"));
  HINSTANCE rc = LoadLibraryA("C:\\TarvoWin32\\Qv_PrintRc.dll");
  ASSERT_TRUE(rc);
  PrintDialogValue.resources = rc;
  AutomationAnswerDialog("PrintDialogBox", NoteHookAndOk, nullptr);
  EXPECT_EQ(DialogBoxParamA(rc, "PrintDialogBox", nullptr, PrintDialogBoxProc, 0), IDOK);
  EXPECT_NE(g_HookInDialog, nullptr);
  EXPECT_NE(g_HookInDialog, &ModulePostRedraw);
  EXPECT_EQ(host_->PostRedrawHook, &ModulePostRedraw);
  // The preview left its own view in the base state (in the drawing window's size).
  std::memcpy(base.WindowRect, window, sizeof window);
  const double preview[4] = {view[0] + 10, view[1] + 10, view[0] + 30, view[1] + 20};
  std::memcpy(base.ViewRect, preview, sizeof preview);
  ViewSet();
  ASSERT_NE(base.XScale, scale);
  WritePrintViewSettings();
  EXPECT_EQ(host_->PostRedrawHook, &ModulePostRedraw);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(base.ViewRect[i], view[i]) << i;
  EXPECT_DOUBLE_EQ(base.XScale, scale);
  FreeLibrary(rc);
  host_->PostRedrawHook = nullptr;
}

int TypeBadValuesAndOk(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 29036, "0.0005");
  AutomationSetText(dialog, 29030, "0");
  AutomationSetText(dialog, 32007, "14mm");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int SmallRateDown(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 29038);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PrintDialogTest, FieldsRefuseValuesOutOfRange) {
  PrintDialogValues& v = PrintDialogValue;
  v.copies = 2;
  v.rateX = 0.5;
  AutomationAnswerDialog("PrintDialogBox", TypeBadValuesAndOk, nullptr);
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_PrintRc.dll",
                             drive_.Linux("TarvoWin32/Qv_PrintRc.dll"));
  HINSTANCE rc = LoadLibraryA("C:\\TarvoWin32\\Qv_PrintRc.dll");
  ASSERT_TRUE(rc);
  v.resources = rc;
  EXPECT_EQ(DialogBoxParamA(rc, "PrintDialogBox", nullptr, PrintDialogBoxProc, 0), IDOK);
  EXPECT_EQ(v.rateX, 0.5);
  EXPECT_EQ(v.copies, 2);
  EXPECT_EQ(v.offsetX, 14);
  v.rateX = 0.04;
  AutomationAnswerDialog("PrintDialogBox", SmallRateDown, nullptr);
  DialogBoxParamA(rc, "PrintDialogBox", nullptr, PrintDialogBoxProc, 0);
  EXPECT_EQ(v.rateX, 0.04);
  FreeLibrary(rc);
}

}  // namespace

namespace {

// The paper frame's handles and drags on an A3 sheet at scale 1 on A4 landscape paper.
class PrintDragTest : public PrintDialogTest {
 protected:
  void SetUp() override {
    PrintDialogTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.PaperWidth = 420;
    d.PaperHeight = 297;
    d.DrawingScale = 1.0;
    d.OriginX = d.OriginY = 0;
    PrintDialogValues& v = PrintDialogValue;
    v.deviceW = 297;
    v.deviceH = 210;
    v.rateX = v.rateY = 0.5;
    v.offsetX = v.offsetY = 10;
  }
  static double s_x1() { return (297 - 10) / 0.5; }
  static double s_y1() { return (210 - 10) / 0.5; }
  PrintDragStart Start(double pressX, double pressY) {
    PrintDragStart s{};
    const PrintDialogValues& v = PrintDialogValue;
    s.offsetX = v.offsetX;
    s.offsetY = v.offsetY;
    s.rateX = v.rateX;
    s.rateY = v.rateY;
    s.pressX = pressX;
    s.pressY = pressY;
    PaperFrameInDrawing(&s.frame[0], &s.frame[1], &s.frame[2], &s.frame[3]);
    return s;
  }
};

TEST_F(PrintDragTest, PaperPointsMapOntoTheDrawingAndBack) {
  double x0, y0, x1, y1;
  PaperFrameInDrawing(&x0, &y0, &x1, &y1);
  EXPECT_DOUBLE_EQ(x0, -20);
  EXPECT_DOUBLE_EQ(y0, -20);
  EXPECT_DOUBLE_EQ(x1, (297 - 10) / 0.5);
  EXPECT_DOUBLE_EQ(y1, (210 - 10) / 0.5);
  double a, b;
  DrawingToPaperPoint(x1, y1, &a, &b);
  EXPECT_DOUBLE_EQ(a, 297);
  EXPECT_DOUBLE_EQ(b, 210);
}

TEST(PrintFrameHandles, CornersEdgesAndInsideWithinTwoPixels) {
  // Paper (0, 0) at pixel (10, 110), paper (W, H) at (110, 10).
  const struct {
    int x, y, state;
  } cases[] = {{11, 109, 1}, {109, 11, 2}, {110, 111, 3}, {9, 10, 4}, {50, 111, 5}, {50, 10, 6},
               {10, 50, 7},  {111, 50, 8}, {50, 50, 9},   {12, 50, 9}, {200, 50, 0}, {13, 113, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(PaperFrameHandleAt(c.x, c.y, 10, 110, 110, 10), c.state) << c.x << "," << c.y;
}

TEST_F(PrintDragTest, AnEdgeFollowsThePointerAndTheOppositeEdgeStays) {
  const PrintDragStart s = Start(-20, 100);
  double ox, oy, rx, ry;
  // The x = 0 edge dragged 100 drawing units to the right.
  ASSERT_TRUE(PrintDragCompute(7, s, 80, 100, 0, &ox, &oy, &rx, &ry));
  // The x = W edge still lies at paper W, the x = 0 edge under the pointer.
  EXPECT_NEAR(s.frame[2] * rx + ox, 297, 1e-9);
  EXPECT_NEAR((80 - 0) * rx + ox, 0, 1e-9);
  EXPECT_EQ(ry, 0.5);
  EXPECT_EQ(oy, 10);
  // Onto the opposite edge: the drag is cancelled.
  EXPECT_FALSE(PrintDragCompute(7, s, s.frame[2] - 0.5, 100, 0, &ox, &oy, &rx, &ry));
}

TEST_F(PrintDragTest, WithTheLockTheYEdgeDoesNothingAndACornerSetsBothRates) {
  const PrintDragStart s = Start(s_x1(), s_y1());
  double ox, oy, rx, ry;
  ASSERT_TRUE(PrintDragCompute(6, s, 300, 500, 1, &ox, &oy, &rx, &ry));
  EXPECT_EQ(rx, 0.5);
  EXPECT_EQ(ry, 0.5);
  ASSERT_TRUE(PrintDragCompute(2, s, s.frame[2] - 100, s.frame[3] - 50, 1, &ox, &oy, &rx, &ry));
  EXPECT_EQ(rx, ry);
  EXPECT_GT(rx, 0.5);
}

}  // namespace
