// The print add-on: the sample drawing printed through the print dialog onto the
// platform's PDF printer, the progress of a large page and its cancel, the dialog's
// values kept between runs, the status line after a print a CUPS queue refused, and a
// foreign host record refused.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../output/tests/output_fixture.h"

extern "C" void PrintDraw(HWND owner, ApplDllVezMu* host);
extern "C" ApplDllVezMu* SetTarvoPrinter(HWND owner, ApplDllVezMu* host);

#include "cp1250.h"
#include "message_box.h"
#include "private_cups.h"
#include "win32_commctrl.h"
#include "work_area.h"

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
  // The rate lock is written as the dialog had it: off unless the user locked it.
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

// What the abort box showed while the page was printed: its bar, watched from the
// moment the box takes the owner's input away, and, when asked, its Cancel pressed
// once the bar has moved.
struct AbortBoxSeen {
  bool cancel = false;
  int range = 0;
  int first = 0;  // the bar's first position above 0
  int last = 0;
  int steps = 0;
  bool pressed = false;
  HWND box = nullptr;
  WNDPROC barProc = nullptr;
  WNDPROC ownerProc = nullptr;
};
AbortBoxSeen g_Box;

LRESULT CALLBACK BarWatch(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcA(g_Box.barProc, bar, message, wParam, lParam);
  if (message == PBM_SETRANGE32) g_Box.range = static_cast<int>(lParam);
  if (message == PBM_SETPOS && wParam > 0) {
    ++g_Box.steps;
    if (!g_Box.first) g_Box.first = static_cast<int>(wParam);
    g_Box.last = static_cast<int>(wParam);
    if (g_Box.cancel && !g_Box.pressed) {
      g_Box.pressed = true;
      AutomationClick(g_Box.box, IDCANCEL);
    }
  }
  return result;
}

LRESULT CALLBACK OwnerWatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENABLE && !wParam && !g_Box.barProc) {
    EnumWindows([](HWND w, LPARAM) -> BOOL {
      if (!IsWindowVisible(w) || !GetDlgItem(w, 2002)) return TRUE;
      g_Box.box = w;
      return FALSE;
    }, 0);
    if (HWND bar = g_Box.box ? GetDlgItem(g_Box.box, 2002) : nullptr)
      g_Box.barProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarWatch)));
  }
  return CallWindowProcA(g_Box.ownerProc, window, message, wParam, lParam);
}

int PrintAsItIs(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class LargePagePrintTest : public QvPrintTest {
 protected:
  void SetUp() override {
    QvPrintTest::SetUp();
    drawable_ = 0;
    for (const auto& [type, count] : RecordCounts()) drawable_ += count;
    // Short strokes across the sheet, as a dense plan has them.
    SetWriteLayer(1);
    const LineAttrib line{0, 1, 0};
    for (int k = 0; k < kAdded; ++k) {
      const double x = 20 + (k % 100) * 3.5, y = 20 + (k / 100) * 2.5;
      const double xy[4] = {x, y, x + 3, y + 2};
      SetLine(&line, 2, xy);
      record_write(REC_POLYLINE);
    }
    drawable_ += kAdded;
    g_Box = AbortBoxSeen{};
    AutomationAnswerDialog("PrintDialogBox", PrintAsItIs, nullptr);
  }
  void Print() {
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
    g_Box.ownerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerWatch)));
    PrintDraw(owner, host_.get());
    DestroyWindow(owner);
  }
  static constexpr int kAdded = 6000;
  int drawable_ = 0;
};

TEST_F(LargePagePrintTest, ThePageShowsItsProgressAndPrintsWhole) {
  Print();
  ASSERT_NE(g_Box.barProc, nullptr);
  EXPECT_EQ(g_Box.range, drawable_);
  // A step every hundredth of the records, up to the end of the page.
  const int step = drawable_ / 100;
  EXPECT_EQ(g_Box.first, step);
  EXPECT_EQ(g_Box.steps, drawable_ / step);
  EXPECT_EQ(g_Box.last, drawable_ / step * step);
  const std::string pdf = PrintedPdf();
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(Run("pdfinfo '" + pdf + "' 2>&1").find("Pages:           1\n"), std::string::npos);
}

TEST_F(LargePagePrintTest, ACancelAfterTheFirstStepStopsThePageAndLeavesNoFile) {
  g_Box.cancel = true;
  Print();
  ASSERT_TRUE(g_Box.pressed);
  EXPECT_EQ(g_Box.steps, 1);
  EXPECT_EQ(g_Box.last, drawable_ / 100);
  EXPECT_TRUE(PrintedPdf().empty());
  // The printer job was aborted, not ended: nothing is left in the printer's folder.
  std::error_code ec;
  EXPECT_TRUE(!std::filesystem::exists(drive_.Linux("Printed"), ec) || std::filesystem::is_empty(drive_.Linux("Printed")));
}

TEST_F(QvPrintTest, CancelledDialogStillKeepsTheChangedValues) {
  AutomationAnswerDialog("PrintDialogBox", OffsetAndCancel, nullptr);
  PrintDraw(host_->MainWindowHandle, host_.get());
  EXPECT_TRUE(PrintedPdf().empty());
  AutomationAnswerDialog("PrintDialogBox", ReadOffsetAndCancel, nullptr);
  PrintDraw(host_->MainWindowHandle, host_.get());
  EXPECT_STREQ(g_Seen, "25mm");
}

// The drawing printed on the default printer, a CUPS queue that refuses jobs: once the
// failure box is read, the status line says that the print did not reach the printer,
// not what it said before.
TEST_F(QvPrintTest, AfterAPrintThatDidNotReachItsPrinterTheStatusLineSaysSo) {
  PRIVATE_CUPS_OR_SKIP(cups);
  ASSERT_TRUE(cups.AddQueue("Iroda"));
  ASSERT_TRUE(cups.Reject("Iroda", "karbantartás"));
  std::filesystem::create_directories(drive_.Linux("Windows"));
  std::ofstream(drive_.Linux("Windows/win.ini")) << "[windows]\r\ndevice=Iroda,winspool,\r\n";
  // A main window that shows its status line.
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  host_->MainWindowHandle = main;
  host_->StatusLineMode = 2;
  SetMessageText("A nyomat PDF-fájlba került: Terv.pdf"_cp);
  MessageLine(32000, nullptr);
  AutomationAnswerDialog("PrintDialogBox", FitAndPrint, nullptr);
  AutomationAnswerMessageBox("", IDOK);
  PrintDraw(host_->MainWindowHandle, host_.get());
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "karbantartás", 0), 0);
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()), "A nyomtatás nem jutott el a(z) \"Iroda\" nyomtatóhoz.");
  host_->MainWindowHandle = nullptr;
  DestroyWindow(main);
}

int g_OffsetX = 0;

int FullSizeAndPrint(HWND dialog, const char*, void*) {
  AutomationSetText(dialog, 29036, "1");
  AutomationSetText(dialog, 29039, "1");
  AutomationSetText(dialog, 32007, (std::to_string(g_OffsetX) + "mm").c_str());
  AutomationSetText(dialog, 32008, "0mm");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The sheet printed at full size on the default printer's A4 portrait paper: a sheet the
// paper holds prints without a word (a millimetre past the edge is a rounded rate's
// room), a larger or turned one is warned of with its size, and one the paper holds but
// its offset pushes past the edge is warned of with the offset, not with sizes that read
// as equal.
TEST_F(QvPrintTest, OnlyASheetThatPassesThePapersEdgeIsWarnedOf) {
  const struct {
    int16_t width, height;
    int offsetX;
    const char* warning;  // a part of the box's text; null: no box
  } cases[] = {
      {210, 297, 0, nullptr},
      {211, 297, 0, nullptr},
      {212, 297, 0, "(212 x 297 mm) nagyobb a papírnál (210 x 297 mm)"},
      {210, 298, 0, nullptr},
      {297, 210, 0, "(297 x 210 mm) nagyobb a papírnál (210 x 297 mm)"},
      {200, 297, 10, nullptr},
      {210, 297, 12, "nem nagyobb a papírnál (210 x 297 mm), de az eltolással (12, 0 mm) túlnyúlik"},
  };
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " +" + std::to_string(c.offsetX));
    d.PaperWidth = c.width;
    d.PaperHeight = c.height;
    g_OffsetX = c.offsetX;
    AutomationLogClear();
    AutomationAnswerDialog("PrintDialogBox", FullSizeAndPrint, nullptr);
    AutomationAnswerMessageBox("", IDYES);
    PrintDraw(host_->MainWindowHandle, host_.get());
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
    AutomationEvent event{};
    const std::string text = box >= 0 && AutomationLogGet(box, &event) && event.text ? event.text : "";
    if (!c.warning) EXPECT_LT(box, 0) << text;
    else EXPECT_NE(text.find(c.warning), std::string::npos) << text;
  }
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
