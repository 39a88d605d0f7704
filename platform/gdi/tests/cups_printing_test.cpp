// The system's CUPS printers beside the PDF printer: a private CUPS scheduler of the
// test's own (its own folder and socket, a queue whose backend writes into the test's
// folder) lists its queues in the print dialog, a job chosen for a queue reaches it
// through lp, a queue that refuses jobs is a failed print that is told, and without
// any scheduler the list holds the PDF printer alone, at once.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "private_cups.h"
#include "gdi_fixture.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user_display.h"
#include "win32_print_output.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The printer chosen in the print dialog as a user would choose it; null when the
// dialog does not know it.
HDC ChosenPrinter(const char* name) {
  AutomationAnswerFileDialog("PrintDlgA", name);
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC;
  if (!PrintDlgA(&pd)) return nullptr;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  return pd.hDC;
}

int PrintOnePage(HDC dc, const char* title) {
  DOCINFOA doc{sizeof(DOCINFOA), title, nullptr, nullptr, 0};
  if (StartDocA(dc, &doc) <= 0 || StartPage(dc) <= 0) return SP_ERROR;
  MoveToEx(dc, 100, 100, nullptr);
  LineTo(dc, 2000, 2000);
  EndPage(dc);
  return EndDoc(dc);
}

// The status line's sentence, in UTF-8.
std::string LastOutput() {
  char text[512] = {};
  PrintJobLastOutput(text, sizeof text);
  return cp1250::ToUtf8(text);
}

TEST(CupsPrinting, AJobForACupsPrinterReachesItsQueueThroughLp) {
  TempDrive drive;
  AutomationReset();
  PRIVATE_CUPS_OR_SKIP(cups);
  ASSERT_TRUE(cups.AddQueue("Irodai_lezer"));
  // Both PDF printing and the queue are offered; the queue is printed to through lp.
  HDC pdf = ChosenPrinter("Tarvo PDF");
  ASSERT_NE(pdf, nullptr);
  DeleteDC(pdf);
  // Links planted under the names a job could be guessed to draw into must not receive it.
  const fs::path victim = fs::path(drive.folder()) / "victim.txt";
  std::ofstream(victim) << "keep";
  std::vector<fs::path> planted;
  for (int n = 1; n <= 20; ++n) {
    planted.push_back(fs::temp_directory_path() /
                      ("tarvo-print-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".pdf"));
    std::error_code ignored;
    fs::create_symlink(victim, planted.back(), ignored);
  }
  HDC dc = ChosenPrinter("Irodai_lezer");
  ASSERT_NE(dc, nullptr);
  // The job bears the title the program gave it, not the document name.
  ASSERT_TRUE(PrintJobTitle(dc, "=J01 Bekötési terv (2) 2. lap"_cp));
  EXPECT_EQ(PrintOnePage(dc, "Tervlap 1"), 1);
  EXPECT_EQ(Bytes(victim), "keep");
  for (const fs::path& link : planted) fs::remove(link);
  DeleteDC(dc);
  EXPECT_EQ(LastOutput(), "A nyomat a(z) \"Irodai_lezer\" nyomtatóra ment.");
  const fs::path out = cups.Output("Irodai_lezer");
  for (int i = 0; i < 400 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Bytes(out).substr(0, 5), "%PDF-") << out;
  EXPECT_EQ(Bytes(cups.Output("Irodai_lezer").string() + ".title"), "=J01 Bekötési terv (2) 2. lap\n");
  // The job went to the queue, not into the PDF printer's folder, and left no file.
  EXPECT_FALSE(fs::exists(drive.Linux("Printed")));
}

// A print that does not reach its queue is told in Hungarian, with the reason the
// queue's administrator gave where there is one; the status line then says that it
// failed, never the place of the print before it.
TEST(CupsPrinting, APrintThatDoesNotReachItsQueueIsToldInHungarianWithTheQueuesReason) {
  TempDrive drive;
  AutomationReset();
  PRIVATE_CUPS_OR_SKIP(cups);
  const struct {
    const char* queue;
    const char* reason;  // of cupsreject; null: the queue is removed once chosen
    const char* why;
  } cases[] = {
      {"Iroda", "karbantartás, hétfőig", "a nyomtató most nem fogad nyomtatási feladatot (oka: karbantartás, hétfőig)."},
      {"Zarva", "", "a nyomtató most nem fogad nyomtatási feladatot."},
      {"Elvitt", nullptr, "a CUPS nyomtatási rendszer nem ismer ilyen nyomtatót."},
  };
  // The queues stand before the printers are first listed: the list is asked for again
  // only after a few seconds.
  for (const auto& c : cases) {
    ASSERT_TRUE(cups.AddQueue(c.queue)) << c.queue;
    if (c.reason) {
      ASSERT_TRUE(cups.Reject(c.queue, c.reason)) << c.queue;
    }
  }
  for (const auto& c : cases) {
    HDC pdf = ChosenPrinter("Tarvo PDF");
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(PrintOnePage(pdf, c.queue), 1);
    DeleteDC(pdf);
    ASSERT_NE(LastOutput().find("PDF-fájlba került"), std::string::npos) << LastOutput();
    AutomationReset();
    AutomationAnswerMessageBox("", IDOK);
    HDC dc = ChosenPrinter(c.queue);
    ASSERT_NE(dc, nullptr) << c.queue;
    if (!c.reason) {
      ASSERT_EQ(CupsRunQuiet({"lpadmin", "-x", c.queue}), 0);
    }
    EXPECT_EQ(PrintOnePage(dc, "Tervlap"), SP_ERROR) << c.queue;
    DeleteDC(dc);
    const std::string failed = std::string("A nyomtatás nem jutott el a(z) \"") + c.queue + "\" nyomtatóhoz";
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, failed.c_str(), 0);
    ASSERT_GE(box, 0) << c.queue;
    AutomationEvent e{};
    ASSERT_TRUE(AutomationLogGet(box, &e));
    EXPECT_EQ(std::string(e.text), failed + ": " + c.why);
    EXPECT_EQ(LastOutput(), failed + ".");
  }
  AutomationReset();
}

// A queue named longer than a DEVMODE holds keeps its whole name: the dialog hands it
// back whole, a print set-up kept from before finds it again, and a job reaches it.
TEST(CupsPrinting, AQueueWithALongNameKeepsItsWholeName) {
  TempDrive drive;
  AutomationReset();
  PRIVATE_CUPS_OR_SKIP(cups);
  const std::string queue = "Masodik_emeleti_szines_lezernyomtato_A3";
  ASSERT_GT(queue.size(), 31u);
  ASSERT_TRUE(cups.AddQueue(queue));
  ASSERT_TRUE(cups.AddQueue(queue.substr(0, 20)));
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  const auto deviceName = [&pd] {
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
    const std::string name = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    GlobalUnlock(pd.hDevNames);
    return name;
  };
  AutomationAnswerFileDialog("PrintDlgA", queue.c_str());
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_EQ(deviceName(), queue);
  // The set-up kept from the first dialog, confirmed as it stands ("" keeps the printer);
  // then a DEVMODE alone, which holds only the first 31 characters.
  for (const bool withNames : {true, false}) {
    if (!withNames) {
      GlobalFree(pd.hDevNames);
      pd.hDevNames = nullptr;
    }
    AutomationAnswerFileDialog("PrintDlgA", "");
    pd.Flags = PD_RETURNDC;
    ASSERT_TRUE(PrintDlgA(&pd)) << withNames;
    EXPECT_EQ(deviceName(), queue) << withNames;
    EXPECT_EQ(PrintOnePage(pd.hDC, "Tervlap"), 1) << withNames;
    DeleteDC(pd.hDC);
    EXPECT_EQ(LastOutput(), "A nyomat a(z) \"" + queue + "\" nyomtatóra ment.") << withNames;
  }
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  const fs::path out = cups.Output(queue);
  for (int i = 0; i < 400 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Bytes(out).substr(0, 5), "%PDF-") << out;
  AutomationReset();
}

TEST(CupsPrinting, WithoutCupsTheListHoldsThePdfPrinterAndItsPrintsSayWhereTheyWent) {
  TempDrive drive;
  AutomationReset();
  setenv("CUPS_SERVER", (drive.folder() + "/no-scheduler.sock").c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ChosenPrinter("Irodai_lezer"), nullptr);
  HDC dc = ChosenPrinter("");
  ASSERT_NE(dc, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(PrintOnePage(dc, "Tervlap"), 1);
  DeleteDC(dc);
  EXPECT_EQ(LastOutput(), "A nyomat PDF-fájlba került: " + PlatformShownPath(drive.Linux("Printed/Tervlap.pdf")));
  EXPECT_TRUE(fs::exists(drive.Linux("Printed/Tervlap.pdf")));
  unsetenv("CUPS_SERVER");
  AutomationReset();
}

}  // namespace

namespace {

// On a display the print set-up is a window of its own: the user picks the printer and
// the orientation there (here a timer does, as the user would, inside its modal loop).
TEST(CupsPrinting, OnADisplayTheUserChoosesThePrinterAndOrientationInTheSetUpWindow) {
  TempDrive drive;
  AutomationReset();
  setenv("CUPS_SERVER", (drive.folder() + "/no-scheduler.sock").c_str(), 1);
  fs::create_directories(drive.Linux("Windows"));
  std::ofstream(drive.Linux("Windows/win.ini")) << "[Devices]\r\nPlotter=winspool,C:\\Plots\r\nIrodai=winspool,C:\\Irodai\r\n";
  PlatformDisplayBackend backend{};
  backend.threadPump = [](void*) {};
  PlatformSetDisplayBackend(&backend);
  static bool choose = true;
  for (bool pick : {true, false}) {
    choose = pick;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND window = FindWindowA("TarvoPrinterChooser", nullptr);
      if (!window) return;
      KillTimer(nullptr, id);
      if (!choose) {
        SendMessageA(window, WM_CLOSE, 0, 0);
        return;
      }
      SendDlgItemMessageA(window, 100, LB_SETCURSEL, 1, 0);
      SendDlgItemMessageA(window, 102, BM_CLICK, 0, 0);
      SendDlgItemMessageA(window, IDOK, BM_CLICK, 0, 0);
    });
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC;
    const BOOL ok = PrintDlgA(&pd);
    KillTimer(nullptr, timer);
    EXPECT_EQ(ok, pick ? TRUE : FALSE);
    if (!ok) continue;
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
    EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, "Irodai");
    GlobalUnlock(pd.hDevNames);
    EXPECT_GT(GetDeviceCaps(pd.hDC, HORZSIZE), GetDeviceCaps(pd.hDC, VERTSIZE)) << "landscape";
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
  }
  PlatformSetDisplayBackend(nullptr);
  unsetenv("CUPS_SERVER");
  AutomationReset();
}

}  // namespace
