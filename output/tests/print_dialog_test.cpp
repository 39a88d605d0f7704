// The print dialog's working values: fitting the sheet to the paper, the view settings
// with their limits, and the fields that refuse values out of range.
#include <cstring>

#include "drawing_settings.h"
#include "output_fixture.h"

namespace {

// Checks the print dialog's values at three levels: the fit calculation by itself, the settings
// read from and written to the main ini file, and the real dialog driven by scripted input. Most
// cases work through the global PrintDialogValue, which outlives a test, so SetUp resets it to one
// copy at full rate after the base fixture has started. The fit table needs no drawing and runs as
// a plain test.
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
  // A leftover offset, there to show that fitting clears it.
  v.offsetX = 7;
  FitPrintToPaper();
  EXPECT_EQ(v.offsetX, 0);
  EXPECT_DOUBLE_EQ(v.rateX, 200.0 / 420);
  EXPECT_DOUBLE_EQ(v.rateY, 287.0 / 297);
  // Both directions now take the smaller rate: 200/420 is about 0.476 and 287/297 about 0.966, so
  // the width decides.
  v.lock = 1;
  FitPrintToPaper();
  EXPECT_DOUBLE_EQ(v.rateY, v.rateX);
}

// With the lock the sheet keeps its proportions on any paper and lies in its middle; a
// sheet taller than the widths' rate allows takes the heights' rate.
TEST(PrintFit, TheLockedSheetFitsWholeAndCentredOnThePaper) {
  // Row one: the width allows 0.5 and the height 1.0, so 0.5 is used; the sheet becomes 148.5 high
  // and half of the remaining 148.5 is 74.25, stored as 74. Row two is limited by its height and
  // centred across: (420 - 210) / 2 = 105. Row three expects the widths' rate although it makes
  // the height 210.02 on a paper of 210, so an excess that small has to count as fitting. Row four
  // has no lock, and each direction gets its own rate. In row five a paper without width leaves
  // the rates alone but still clears the offsets.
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
    // Starting values that no valid row expects, so an output left unwritten shows up.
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
  // The size matches exactly; the negative offset alone pushes the sheet off the paper.
  EXPECT_FALSE(PrintSheetFits(210, 297, 210, 297, 1, 1, 0, -5));
}

TEST_F(PrintDialogTest, ViewSettingsOutOfRangeReadAsOne) {
  const char* ini = host_->MainIniPath;
  // SetMod and WorkSize are outside their range and must read as 1, while XYRate 0 is valid and
  // must stay 0.
  WritePrivateProfileStringA("PrintSet", "SetMod", "5", ini);
  WritePrivateProfileStringA("PrintSet", "WorkSize", "7", ini);
  WritePrivateProfileStringA("PrintSet", "XYRate", "0", ini);
  // The star counts as no stored value, so this edge is expected to come from drawingView.
  WritePrivateProfileStringA("PrintSet", "View.Xmax", "*", ini);
  WritePrivateProfileStringA("PrintSet", "View.Ymax", "123.5", ini);
  ReadPrintViewSettings("PrintSet");
  const PrintDialogValues& v = PrintDialogValue;
  EXPECT_EQ(v.setMod, 1);
  EXPECT_EQ(v.workSize, 1);
  EXPECT_EQ(v.lock, 0);
  EXPECT_EQ(v.oldSize, 1);
  // A missing key keeps the drawing window's view; a stored one is taken.
  EXPECT_EQ(v.storedView[2], v.drawingView[2]);
  EXPECT_EQ(v.storedView[3], 123.5);
  // The file held "123.5" until now, so finding six decimals proves that the value was written
  // anew.
  WritePrintViewSettings();
  char text[32];
  GetPrivateProfileStringA("PrintSet", "View.Ymax", "", text, sizeof text, ini);
  EXPECT_STREQ(text, "123.500000");
}

// Runs while the dialog is open. The first two entries must be refused, leaving rate 0.5 and 2
// copies; "14mm" is taken as its leading number, 14.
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
  // The answer is registered first because DialogBoxParamA does not return until the dialog is
  // closed.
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
  // So close to the lower limit, a step down must leave the rate as it is.
  v.rateX = 0.04;
  AutomationAnswerDialog("PrintDialogBox", SmallRateDown, nullptr);
  DialogBoxParamA(rc, "PrintDialogBox", nullptr, PrintDialogBoxProc, 0);
  EXPECT_EQ(v.rateX, 0.04);
  FreeLibrary(rc);
}

}  // namespace
