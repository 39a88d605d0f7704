// The documentation print settings: a printer's section read over the graphic base's
// values and written back only where changed, the limits of the factor and offset
// edits, fitting to the paper, the example's rectangles and its drawing free of the
// user transformation.
#include "docoutput/doc_print_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "print_view.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "user_transform.h"
#include "base_state.h"
#include "output_state.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class DocPrintSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsFileSet("");
    host_ = std::make_unique<ApplDllVezMu>();
    state_ = std::make_unique<BaseState>();
    host_->BaseStateRecord = state_.get();
    ModuleGlobalsRecord().host = host_.get();
    *PrintViewOf(host_.get()) = PrintViewValues{2, 5, -5, 1.5, 1.25, 0, 1, 1};
    docoutput::DocPrintSettings() = docoutput::DocPrintSettingsState{};
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    docoutput::DocPrintSettings() = docoutput::DocPrintSettingsState{};
  }
  std::string Ini() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  std::unique_ptr<BaseState> state_;
};

TEST_F(DocPrintSettingsTest, APrinterWithoutASectionStartsFromTheBaseAndWritesOnlyChanges) {
  docoutput::DocPrintSettingsRead("Tarvo PDF");
  const docoutput::DocPrintValues& v = docoutput::DocPrintSettings().value;
  EXPECT_EQ(v.copies, 2);
  EXPECT_EQ(v.offsetX, 5);
  EXPECT_EQ(v.offsetY, -5);
  EXPECT_DOUBLE_EQ(v.rateY, 1.25);
  docoutput::DocPrintSettings().value.offsetY = -12;
  docoutput::DocPrintSettingsStore();
  const std::string ini = Ini();
  EXPECT_NE(ini.find("[Tarvo PDF]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Paper.Y=-12"), std::string::npos) << ini;
  for (const char* key : {"PrintCopyNumber", "Paper.X", "PaperRate.X", "PaperRate.Y", "PrintBlackText", "PrintEqualYX"})
    EXPECT_EQ(ini.find(key), std::string::npos) << key << "\n" << ini;
  EXPECT_EQ(PrintViewOf(host_.get())->paperY, -12);
}

TEST_F(DocPrintSettingsTest, StoredValuesAreClampedAndHandedToTheBase) {
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"))
      << "[Tarvo PDF]\r\nPrintCopyNumber=500\r\nPaper.X=-2000\r\nPaperRate.X=0.0001\r\nPaperRate.Y=2.5\r\n"
         "PrintBlackText=1\r\nPrintEqualYX=1\r\n";
  docoutput::DocPrintSettingsRead("Tarvo PDF");
  const docoutput::DocPrintValues& v = docoutput::DocPrintSettings().value;
  EXPECT_EQ(v.copies, 100);
  EXPECT_EQ(v.offsetX, -1000);
  EXPECT_DOUBLE_EQ(v.rateX, 0.01);
  EXPECT_EQ(v.equalYX, 1);
  EXPECT_EQ(PrintViewOf(host_.get())->copies, 100);
  EXPECT_EQ(PrintViewOf(host_.get())->blackText, 1);
  EXPECT_DOUBLE_EQ(PrintViewOf(host_.get())->rateY, 2.5);
}

TEST_F(DocPrintSettingsTest, FactorsStayAboveTheMinimumAndOffsetStepsStopAtZero) {
  docoutput::DocPrintSettingsRead("Tarvo PDF");
  double rate = 0.5;
  EXPECT_FALSE(docoutput::DocPrintRateTyped(&rate, 0.0005));
  EXPECT_DOUBLE_EQ(rate, 0.5);
  EXPECT_TRUE(docoutput::DocPrintRateTyped(&rate, 0.002));
  EXPECT_FALSE(docoutput::DocPrintRateStep(&rate, 0));
  EXPECT_DOUBLE_EQ(rate, 0.002);
  EXPECT_TRUE(docoutput::DocPrintRateStep(&rate, 1));
  EXPECT_DOUBLE_EQ(rate, 0.002 + static_cast<double>(0.05f));
  int32_t offset = 1;
  EXPECT_TRUE(docoutput::DocPrintOffsetStep(&offset, 0));
  EXPECT_FALSE(docoutput::DocPrintOffsetStep(&offset, 0));
  EXPECT_EQ(offset, 0);
  offset = -30;  // typed and stored offsets may be negative; the button leaves them
  EXPECT_FALSE(docoutput::DocPrintOffsetStep(&offset, 0));
  EXPECT_EQ(offset, -30);
  docoutput::DocPrintSettings().value.copies = 1;
  EXPECT_FALSE(docoutput::DocPrintCopiesStep(0));
  EXPECT_EQ(docoutput::DocPrintSettings().value.copies, 1);
}

TEST_F(DocPrintSettingsTest, FittingToThePaperWithEqualScalingTakesTheWidthsRatioForBoth) {
  docoutput::DocPrintSettingsState& s = docoutput::DocPrintSettings();
  s.paperW = 297, s.paperH = 210;
  s.pageW = 420, s.pageH = 297;
  s.value.equalYX = 1;
  docoutput::DocPrintFitToPaper();
  EXPECT_DOUBLE_EQ(s.value.rateX, 297.0 / 420);
  EXPECT_DOUBLE_EQ(s.value.rateY, 297.0 / 420);
  s.value.equalYX = 0;
  docoutput::DocPrintFitToPaper();
  EXPECT_DOUBLE_EQ(s.value.rateY, 210.0 / 297);
  docoutput::DocPrintOneToOne();
  EXPECT_DOUBLE_EQ(s.value.rateX, 1.0);
  EXPECT_DOUBLE_EQ(s.value.rateY, 1.0);
}

// Fitting changes the factors alone: the user's offsets stay, and with equal scaling a
// page that then runs past the paper's height still takes the widths' ratio.
TEST_F(DocPrintSettingsTest, FittingToThePaperKeepsTheOffsetsAndTheWidthsRatioOfATallPage) {
  docoutput::DocPrintSettingsState& s = docoutput::DocPrintSettings();
  s.paperW = 297, s.paperH = 210;
  s.pageW = 210, s.pageH = 297;
  for (int equal : {1, 0}) {
    s.value.equalYX = equal;
    s.value.offsetX = -12, s.value.offsetY = 7;
    docoutput::DocPrintFitToPaper();
    EXPECT_DOUBLE_EQ(s.value.rateX, 297.0 / 210) << equal;
    EXPECT_DOUBLE_EQ(s.value.rateY, equal ? 297.0 / 210 : 210.0 / 297) << equal;
    EXPECT_EQ(s.value.offsetX, -12) << equal;
    EXPECT_EQ(s.value.offsetY, 7) << equal;
  }
}

TEST_F(DocPrintSettingsTest, TheExampleShowsPageFrameAndTitleBlockScaledAndShifted) {
  docoutput::DocPrintSettingsState& s = docoutput::DocPrintSettings();
  s.paperW = 297, s.paperH = 210;
  s.pageW = 420, s.pageH = 297;
  s.value.rateX = 0.5, s.value.rateY = 0.5;
  s.value.offsetX = 4, s.value.offsetY = 6;
  const docoutput::PrintExampleRects r = docoutput::PrintExampleLayout();
  const double paper[4] = {0, 0, 297, 210}, page[4] = {4, 6, 214, 154.5}, frame[4] = {9, 11, 209, 149.5},
               title[4] = {9, 11, 209, 31};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(r.paper[i], paper[i]) << i;
    EXPECT_DOUBLE_EQ(r.page[i], page[i]) << i;
    EXPECT_DOUBLE_EQ(r.frame[i], frame[i]) << i;
    EXPECT_DOUBLE_EQ(r.titleBlock[i], title[i]) << i;
  }
}

// A placement left set by the drawing before does not move or turn the example: it is
// drawn with the user transformation cleared.
// The printer set-up's context stays the output's printer context, owned by the
// dialog that asked; a cancelled set-up leaves the context there was.
TEST_F(DocPrintSettingsTest, ThePrinterSetUpKeepsItsContextForTheOutput) {
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  AutomationAnswerPrintDialog("", 0, 0);
  docoutput::PrinterSetupFromDialog(owner);
  const HDC kept = OutputStateRecord.dc;
  EXPECT_NE(kept, nullptr);
  EXPECT_EQ(host_->PrintDlg.hwndOwner, owner);
  EXPECT_EQ(host_->PrintDlg.Flags & (PD_RETURNDC | PD_PRINTSETUP), 0u);
  AutomationAnswerPrintDialog(nullptr, 0, 0);
  docoutput::PrinterSetupFromDialog(owner);
  EXPECT_EQ(OutputStateRecord.dc, kept);
  AutomationReset();
  if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  host_->PrintDlg.hDC = nullptr;
  DestroyWindow(owner);
}

TEST(DocPrintExampleTest, TheExampleIsDrawnWithTheUserTransformationCleared) {
  TempDrive drive;
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ModuleGlobalsRecord().host = TitleBlockHost();
  const double x = 50, y = 40, angle = 30;
  SetTranszform(0, &x, &y, &angle);
  SetTranszform(1, &x, &y, &angle);
  docoutput::DocPrintSettingsState& s = docoutput::DocPrintSettings();
  s = docoutput::DocPrintSettingsState{};
  s.paperW = 297, s.paperH = 210;
  s.pageW = 420, s.pageH = 297;
  s.value.rateX = 0.5, s.value.rateY = 0.5;
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 220, window,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(1673)), nullptr, nullptr);
  docoutput::PrintExampleDraw(window, 1673);
  const UserTransform& t = TitleBlockHost()->BaseStateRecord->Transform;
  EXPECT_EQ(t.level, 0);
  EXPECT_EQ(+t.entries[0].x, 0.0);
  EXPECT_EQ(+t.entries[0].y, 0.0);
  EXPECT_EQ(+t.entries[0].angle, 0.0);
  EXPECT_EQ(s.exampleDrawn, 1);
  DestroyWindow(window);
  docoutput::DocPrintSettings() = docoutput::DocPrintSettingsState{};
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
