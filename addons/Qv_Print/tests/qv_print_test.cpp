// The print add-on: the sample drawing printed through the print dialog onto the
// platform's PDF printer, the dialog's values kept between runs, and a foreign host
// record refused.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../output/tests/output_fixture.h"

extern "C" void PrintDraw(HWND owner, ApplDllVezMu* host);
extern "C" ApplDllVezMu* SetTarvoPrinter(HWND owner, ApplDllVezMu* host);

namespace {

class QvPrintTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_PrintRc.dll",
                               drive_.Linux("TarvoWin32/Qv_PrintRc.dll"));
    std::strcpy(host_->InstallationRoot, "C:\\");
  }
  std::string PrintedPdf() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(drive_.Linux("Printed"), ec))
      if (e.path().extension() == ".pdf") return e.path().string();
    return {};
  }
};

char g_Seen[64];

int FitAndPrint(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 29043);  // fit to the paper
  AutomationSetText(dialog, 32007, "12mm");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int OffsetAndCancel(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 32008, "25mm");
  AutomationSetText(dialog, 29036, "0.0005");  // below the smallest rate: ignored
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int ReadOffsetAndCancel(HWND dialog, const char*, void*) {
  AutomationGetText(dialog, 32008, g_Seen, sizeof g_Seen);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(QvPrintTest, DrawingIsPrintedThroughTheDialogOntoThePrinter) {
  AutomationAnswerDialog("PrintDialogBox", FitAndPrint, nullptr);
  PrintDraw(host_->MainWindowHandle, host_.get());
  const std::string pdf = PrintedPdf();
  ASSERT_FALSE(pdf.empty());
  const std::string info = Run("pdfinfo '" + pdf + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  char value[32];
  GetPrivateProfileStringA("PrintSet", "XYRate", "", value, sizeof value, host_->MainIniPath);
  EXPECT_STREQ(value, "0");
  GetPrivateProfileStringA("PrintSet", "View.Xmin", "", value, sizeof value, host_->MainIniPath);
  EXPECT_NE(value[0], 0);
  EXPECT_EQ(host_->PrintDlg.hDC, nullptr);
  // The wait box played the printer clip without end and stopped it when it closed,
  // before the print dialog opened.
  const int open = AutomationLogFind(AUTOMATION_ANIMATION, "open", 0);
  ASSERT_GE(open, 0);
  AutomationEvent e{};
  AutomationLogGet(open, &e);
  EXPECT_STREQ(e.name, "#1001");
  const int play = AutomationLogFind(AUTOMATION_ANIMATION, "play", open);
  ASSERT_GT(play, open);
  AutomationLogGet(play, &e);
  EXPECT_EQ(e.flags, static_cast<UINT>(-1));
  const int stop = AutomationLogFind(AUTOMATION_ANIMATION, "stop", play);
  EXPECT_GT(stop, play);
  EXPECT_LT(stop, AutomationLogFind(AUTOMATION_DIALOG, "PrintDialogBox", 0));
}

TEST_F(QvPrintTest, ShippedClipIsWhatItsGeneratorWrites) {
  const std::string dir = TARVO_PRINT_RESOURCES;
  EXPECT_EQ(Run("/usr/bin/python3 " + dir + "/make_print_animation.py --check " + dir +
                "/animations/Nyomtat.avi 2>&1; echo rc=$?"),
            "rc=0\n");
  // An independent reader sees the clip the animation control plays: uncompressed
  // video, no sound.
  EXPECT_EQ(Run("file -b " + dir + "/animations/Nyomtat.avi"),
            "RIFF (little-endian) data, AVI, 96 x 36, 8.00 fps, video: uncompressed\n");
}

// The wait box's clip as its resource library holds it, in a control made as the wait
// box makes it: each frame shows more of the sheet than the one before, and after the
// last the clip comes round to the first again.
TEST_F(QvPrintTest, WaitBoxClipShowsThePrinterFeedingASheet) {
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Qv_PrintRc.dll");
  ASSERT_NE(resources, nullptr);
  HWND box = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  HWND clip = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT, 0, 0,
                              140, 36, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(201)), resources, nullptr);
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(Animate_OpenEx(clip, resources, MAKEINTRESOURCEA(1001)));
  ASSERT_TRUE(Animate_Play(clip, 0, 0xFFFF, static_cast<UINT>(-1)));
  std::vector<std::string> frames;
  std::vector<int> paper;  // white pixels of each frame
  for (int tick = 0; tick <= 12; ++tick) {
    UpdateWindow(clip);
    HDC dc = GetDC(clip);
    std::string pixels;
    int white = 0;
    for (int y = 0; y < 36; ++y)
      for (int x = 22; x < 22 + 96; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        pixels.append(reinterpret_cast<const char*>(&c), sizeof c);
        white += c == RGB(255, 255, 255);
      }
    ReleaseDC(clip, dc);
    frames.push_back(pixels);
    paper.push_back(white);
    SendMessageA(clip, WM_TIMER, 1, 0);
  }
  for (int k = 1; k < 12; ++k) EXPECT_GT(paper[k], paper[k - 1]) << k;
  EXPECT_EQ(frames[12], frames[0]);
  EXPECT_TRUE(Animate_IsPlaying(clip));
  DestroyWindow(box);
  FreeLibrary(resources);
}

TEST_F(QvPrintTest, CancelledDialogStillKeepsTheChangedValues) {
  AutomationAnswerDialog("PrintDialogBox", OffsetAndCancel, nullptr);
  PrintDraw(host_->MainWindowHandle, host_.get());
  EXPECT_TRUE(PrintedPdf().empty());
  AutomationAnswerDialog("PrintDialogBox", ReadOffsetAndCancel, nullptr);
  PrintDraw(host_->MainWindowHandle, host_.get());
  EXPECT_STREQ(g_Seen, "25mm");
}

TEST_F(QvPrintTest, ForeignRecordIsRefused) {
  ApplDllVezMu other = *host_;
  other.RecordLength = 10008;
  PrintDraw(host_->MainWindowHandle, &other);
  EXPECT_EQ(SetTarvoPrinter(nullptr, &other), &other);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "PrintDialogBox", 0), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

}  // namespace
