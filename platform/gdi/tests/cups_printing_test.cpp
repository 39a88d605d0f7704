// The system's CUPS printers beside the PDF printer: a private CUPS scheduler of the
// test's own (its own folder and socket, a queue whose backend writes into the test's
// folder) lists its queues in the print dialog, a job chosen for a queue reaches it
// through lp, a queue that refuses jobs is a failed print that is told, and without
// any scheduler the list holds the PDF printer alone, at once.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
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

// The child's exit status, or -1 when it did not end within the limit: a hung CUPS
// program is killed so that the test fails instead of stalling the whole suite.
int WaitLimited(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

int RunQuiet(std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid > 0 ? WaitLimited(pid, std::chrono::seconds(30)) : -1;
}

// Why this box cannot run a private scheduler, or empty when it can.
std::string MissingForCups() {
  if (geteuid() != 0) return "a private CUPS scheduler needs root";
  for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsreject"})
    if (access(tool, X_OK) != 0) return std::string(tool) + " is missing (the cups package, scripts/packages.txt)";
  if (getpwnam("lp") == nullptr) return "the scheduler runs its filters as the user lp, which this box lacks";
  return {};
}

// A CUPS scheduler of the test's own, reached through CUPS_SERVER as every CUPS program
// reaches the system's. Its queues print through a backend that copies the job into
// the folder the queue's address names.
class PrivateCups {
 public:
  PrivateCups() : dir_(fs::temp_directory_path() / ("tarvo-cups-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    for (const char* d : {"etc/ppd", "spool", "cache", "state", "tmp", "out", "bin/backend"}) fs::create_directories(dir_ / d);
    fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
    for (const char* d : {"filter", "cgi-bin", "daemon", "monitor", "notifier", "driver"})
      if (fs::exists(fs::path("/usr/lib/cups") / d)) fs::create_directory_symlink(fs::path("/usr/lib/cups") / d, dir_ / "bin" / d);
    const fs::path backend = dir_ / "bin/backend/tarvotest";
    std::ofstream(backend) << "#!/bin/sh\n"
                              "[ $# -eq 0 ] && { echo 'direct tarvotest \"Unknown\" \"Tarvo test\"'; exit 0; }\n"
                              "out=${DEVICE_URI#tarvotest:}\n"
                              "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                              "mv \"$out.part\" \"$out\"\n";
    // Without rights for others the scheduler runs the backend as root.
    fs::permissions(backend, fs::perms::owner_all);
    // A socket's path holds at most 107 bytes, and TMPDIR may be deep: the socket gets
    // a short folder of its own.
    char sock_dir[] = "/tmp/tcups-XXXXXX";
    if (mkdtemp(sock_dir) != nullptr) sock_dir_ = sock_dir;
    socket_ = ((sock_dir_.empty() ? dir_ : sock_dir_) / "cups.sock").string();
    std::ofstream(dir_ / "cupsd.conf") << "Listen " << socket_ << "\nLogLevel warn\nWebInterface No\nBrowsing Off\n"
                                       << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << (dir_ / "etc").string() << "\nRequestRoot " << (dir_ / "spool").string() << "\nCacheDir "
        << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string() << "\nTempDir "
        << (dir_ / "tmp").string() << "\nErrorLog " << (dir_ / "error_log").string() << "\nAccessLog "
        << (dir_ / "access_log").string() << "\nPageLog " << (dir_ / "page_log").string() << "\nServerBin "
        << (dir_ / "bin").string() << "\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root\n";
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
      execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !fs::exists(socket_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    ok_ = fs::exists(socket_);
  }
  ~PrivateCups() {
    unsetenv("CUPS_SERVER");
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      WaitLimited(pid_, std::chrono::seconds(10));
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    if (!sock_dir_.empty()) fs::remove_all(sock_dir_, ignored);
  }
  bool ok() const { return ok_; }
  // A queue whose jobs land in out/<name>.pdf.
  bool AddQueue(const std::string& name) {
    return RunQuiet({"lpadmin", "-p", name, "-E", "-v", "tarvotest:" + Output(name).string()}) == 0;
  }
  fs::path Output(const std::string& name) const { return dir_ / "out" / (name + ".pdf"); }

 private:
  fs::path dir_;
  fs::path sock_dir_;
  std::string socket_;
  pid_t pid_ = -1;
  bool ok_ = false;
};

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
  const std::string missing = MissingForCups();
  if (!missing.empty()) GTEST_SKIP() << missing;
  TempDrive drive;
  AutomationReset();
  PrivateCups cups;
  if (!cups.ok()) GTEST_SKIP() << "the private scheduler did not start on this box (see its error_log)";
  ASSERT_TRUE(cups.AddQueue("Irodai_lezer"));
  ASSERT_TRUE(cups.AddQueue("Zarva"));
  ASSERT_EQ(RunQuiet({"cupsreject", "Zarva"}), 0);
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
  EXPECT_EQ(PrintOnePage(dc, "Tervlap 1"), 1);
  EXPECT_EQ(Bytes(victim), "keep");
  for (const fs::path& link : planted) fs::remove(link);
  DeleteDC(dc);
  EXPECT_EQ(LastOutput(), "A nyomat a(z) \"Irodai_lezer\" nyomtatóra ment.");
  const fs::path out = cups.Output("Irodai_lezer");
  for (int i = 0; i < 400 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Bytes(out).substr(0, 5), "%PDF-") << out;
  // The job went to the queue, not into the PDF printer's folder, and left no file.
  EXPECT_FALSE(fs::exists(drive.Linux("Printed")));

  // A queue that takes no jobs: the print fails and the designer is told why.
  AutomationAnswerMessageBox("", IDOK);
  HDC closed = ChosenPrinter("Zarva");
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(PrintOnePage(closed, "Tervlap 2"), SP_ERROR);
  DeleteDC(closed);
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem jutott el a(z) \"Zarva\" nyomtatóhoz", 0);
  EXPECT_GE(box, 0);
  EXPECT_EQ(LastOutput(), "");
  AutomationReset();
}

// A queue named longer than a DEVMODE holds keeps its whole name: the dialog hands it
// back whole, a print set-up kept from before finds it again, and a job reaches it.
TEST(CupsPrinting, AQueueWithALongNameKeepsItsWholeName) {
  const std::string missing = MissingForCups();
  if (!missing.empty()) GTEST_SKIP() << missing;
  TempDrive drive;
  AutomationReset();
  PrivateCups cups;
  if (!cups.ok()) GTEST_SKIP() << "the private scheduler did not start on this box (see its error_log)";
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
