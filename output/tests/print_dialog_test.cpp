// The print dialog's working values: fitting the sheet to the paper, the view settings
// with their limits, and the fields that refuse values out of range.
#include <cstring>

#include "drawing_settings.h"
#include "output_fixture.h"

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
  FitPrintToPaper();
  EXPECT_DOUBLE_EQ(v.rateY, v.rateX);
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
  EXPECT_EQ(v.workSize, 1);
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
