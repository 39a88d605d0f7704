// The installed updater started as the sub-system library starts it
// ("StartDowload"): a minute later it searches the update server and downloads
// the new version into its update store, and logs the run: over HTTP when no HTTPS
// listener answers, over HTTPS alone when one answers with a certificate the
// installation's authority signs.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "file_server.h"
#include "temp_drive.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

void Put(const fs::path &file, const std::string &text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

pid_t Start(const std::vector<std::string> &arguments) {
  std::vector<std::string> args = arguments;
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// The server's folder layout, the updater's run; with `secure` an HTTPS listener serves
// the same folder beside the HTTP one. Returns the two listeners' request logs.
struct RequestLogs {
  std::string plain, secure;
};
RequestLogs InstalledUpdaterRun(bool secure) {
  TempDrive drive;
  const fs::path root = drive.Linux("TarvoWin32");
  const fs::path built = fs::path(NETREFRESH_EXE).parent_path();
  fs::create_directories(root);
  for (const char *file :
       {"Netrefresh.exe", "NetrefreshRc.dll", "libtarvoplatform.so", "Drawcore32.dll", "Qv_Expand.dll"})
    fs::copy_file(built / file, root / file);
  const fs::path work = drive.Linux("server");
  const fs::path folder = work / "www" / "UpDate-V10.1";
  Put(folder / "Update.ini",
      "[Update]\r\nTarvoCAD WEB update system: "
      "V10.1\r\nPublisher: TarvoCAD Group\r\n");
  Put(folder / "Volmark/Version_0001/Refresh.ini",
      "[System]\r\nCadSystem=TarvoCAD\r\nVersion=V10.1.1\r\n[Disc01]\r\nSize="
      "5\r\nSetup=5\r\n");
  Put(folder / "Volmark/Version_0001/Disc_01/Refresh_01.ini", "[Setup]\r\nFile1=\\a.txt,\\TarvoWin32\\a.txt\r\n");
  Put(folder / "Volmark/Version_0002/Refresh.ini", "");
  Put(folder / "Volmark/Disc_01/a.txt", "new a");
  // The other two parts have published nothing yet.
  Put(folder / "Symbols/Version_0001/Refresh.ini", "");
  Put(folder / "Manufacturers/Version_0001/Refresh.ini", "");
  FileServer server(SERVE_FILES_PY, work / "www", work, "plain");
  setenv("TARVO_UPDATE_HTTP_BASE", ("http://127.0.0.1:" + std::to_string(server.port()) + "/").c_str(), 1);
  setenv("TARVO_UPDATE_HTTPS_BASE", "https://127.0.0.1:1/", 1);
  std::unique_ptr<FileServer> tls;
  if (secure) {
    fs::create_directories(work / "www" / "Download");
    fs::create_directory_symlink(folder, work / "www" / "Download" / "UpDate-V10.1");
    EXPECT_EQ(std::system(("sh " MAKE_AUTHORITY " '" + work.string() + "'").c_str()), 0);
    tls = std::make_unique<FileServer>(SERVE_FILES_PY, work / "www", work, "tls", (work / "server.pem").string(),
                                       (work / "server.key").string());
    setenv("TARVO_UPDATE_HTTPS_BASE", ("https://127.0.0.1:" + std::to_string(tls->port()) + "/").c_str(), 1);
    setenv("TARVO_INTERNET_CA_FILE", (work / "ca.pem").c_str(), 1);
  }
  unsetenv("DISPLAY");

  const std::string program = (root / "Netrefresh.exe").string();
  const pid_t first = Start({program, "--root", drive.folder(), "StartDowload"});
  unsetenv("TARVO_INTERNET_CA_FILE");
  EXPECT_GT(first, 0);
  if (first <= 0) return {};
  // Every start of the system starts the updater again: while one runs for the
  // installation, the next one leaves at once instead of staying resident beside it.
  for (int i = 0; i < 100 && !fs::exists(root / "UserSettings/Refresh.run"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const pid_t second = Start({program, "--root", drive.folder(), "StartDowload"});
  EXPECT_GT(second, 0);
  int status = -1;
  pid_t ended = 0;
  for (int i = 0; i < 200 && ended == 0; ++i) {
    ended = waitpid(second, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (ended == 0) {
    kill(second, SIGKILL);
    waitpid(second, nullptr, 0);
  }
  EXPECT_EQ(ended, second) << "a second updater stayed resident";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first updater ended";
  const fs::path downloaded = root / "UpDate-V10.1/System/Version_0001/Disc_01/a.txt";
  const fs::path history = root / "UpDate-V10.1/History";
  bool logged = false;
  for (int i = 0; i < 1200 && !logged; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fs::exists(history))
      for (const auto& e : fs::directory_iterator(history)) logged |= e.path().extension() == ".Log";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(first, SIGTERM);
  waitpid(first, nullptr, 0);
  EXPECT_TRUE(logged);
  std::string run;
  if (logged)
    for (const auto& e : fs::directory_iterator(history))
      if (e.path().extension() == ".Log") run = FileServerRead(e.path());
  EXPECT_EQ(FileSha256(downloaded), FileSha256(folder / "Volmark/Disc_01/a.txt")) << run;
  EXPECT_FALSE(fs::exists(root / "a.txt"));  // downloaded only: installing waits for the user
  return {server.Log(), tls ? tls->Log() : ""};
}

TEST(InstalledUpdater, StartedByTheSystemItDownloadsTheNewVersionAMinuteLater) {
  const RequestLogs logs = InstalledUpdaterRun(false);
  const std::string& log = logs.plain;
  ASSERT_NE(log.find("GET /UpDate-V10.1/Volmark/Disc_01/a.txt"), std::string::npos) << log;
  EXPECT_LT(log.find("GET /UpDate-V10.1/Update.ini"), log.find("GET /UpDate-V10.1/Volmark/Disc_01/a.txt")) << log;
}

// With an HTTPS listener that verifies, the whole run goes to it: HTTP is asked nothing.
TEST(InstalledUpdater, AVerifiedHttpsServerIsTheOnlyOneAsked) {
  const RequestLogs logs = InstalledUpdaterRun(true);
  const std::string& log = logs.secure;
  ASSERT_NE(log.find("GET /Download/UpDate-V10.1/Volmark/Disc_01/a.txt"), std::string::npos) << log;
  EXPECT_EQ(log.find("GET /Download/UpDate-V10.1/Update.ini"), 0u) << log;
  EXPECT_EQ(logs.plain.find("GET "), std::string::npos) << logs.plain;
}

// An updater ended with the desktop session, whose end sends it SIGTERM, leaves no run
// of its own behind, so the next start of the system has its updater again, which stays
// while the program that started it runs.
TEST(InstalledUpdater, OneEndedWithTheSessionLeavesTheNextStartItsUpdater) {
  TempDrive drive;
  const fs::path root = drive.Linux("TarvoWin32");
  const fs::path built = fs::path(NETREFRESH_EXE).parent_path();
  fs::create_directories(root);
  for (const char *file : {"Netrefresh.exe", "NetrefreshRc.dll", "libtarvoplatform.so", "Drawcore32.dll", "Qv_Expand.dll"})
    fs::copy_file(built / file, root / file);
  // Switched off: no run of its own reaches for a server.
  Put(root / "UserSettings/Refresh.ini", "[Refresh]\r\nType=1\r\n");
  unsetenv("DISPLAY");
  const std::string program = (root / "Netrefresh.exe").string();
  const auto started = [&] {
    const pid_t pid = Start({program, "--root", drive.folder(), "StartDowload"});
    for (int i = 0; i < 100 && !fs::exists(root / "UserSettings/Refresh.run"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return pid;
  };
  const auto running = [](pid_t pid) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return waitpid(pid, nullptr, WNOHANG) == 0;
  };
  const pid_t first = started();
  ASSERT_GT(first, 0);
  EXPECT_TRUE(running(first));
  kill(first, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  const pid_t next = started();
  ASSERT_GT(next, 0);
  EXPECT_TRUE(running(next)) << "the next start's updater left at once";
  kill(next, SIGTERM);
  waitpid(next, nullptr, 0);
}

// As the desktop launcher installs it: the user's drive holds symlinks into a read-only
// installation. The updater keeps its run file and settings on the drive it was started
// from, so the second start still leaves at once.
TEST(InstalledUpdater, StartedThroughTheDrivesLinkIntoAReadOnlyInstallationOneStays) {
  std::string pattern = (fs::temp_directory_path() / "tarvo-installation-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path installation = pattern;
  TempDrive drive;
  const fs::path root = drive.Linux("TarvoWin32");
  const fs::path built = fs::path(NETREFRESH_EXE).parent_path();
  fs::create_directories(root);
  for (const char *file : {"Netrefresh.exe", "NetrefreshRc.dll", "libtarvoplatform.so", "Drawcore32.dll", "Qv_Expand.dll"}) {
    fs::copy_file(built / file, installation / file);
    fs::create_symlink(installation / file, root / file);
  }
  fs::permissions(installation, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Put(root / "UserSettings/Refresh.ini", "[Refresh]\r\nType=1\r\n");
  unsetenv("DISPLAY");
  const std::string program = (root / "Netrefresh.exe").string();
  const pid_t first = Start({program, "--root", drive.folder(), "StartDowload"});
  ASSERT_GT(first, 0);
  for (int i = 0; i < 100 && !fs::exists(root / "UserSettings/Refresh.run"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Checked by place too: a test run as root could write into the installation anyway.
  EXPECT_TRUE(fs::exists(root / "UserSettings/Refresh.run"));
  EXPECT_FALSE(fs::exists(installation / "UserSettings"));
  const pid_t second = Start({program, "--root", drive.folder(), "StartDowload"});
  EXPECT_GT(second, 0);
  pid_t ended = 0;
  for (int i = 0; i < 100 && ended == 0 && second > 0; ++i) {
    ended = waitpid(second, nullptr, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const bool firstRunning = waitpid(first, nullptr, WNOHANG) == 0;
  for (const pid_t pid : {first, second}) {
    if (pid <= 0) continue;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  fs::permissions(installation, fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(installation);
  EXPECT_EQ(ended, second) << "a second updater stayed resident";
  EXPECT_TRUE(firstRunning) << "the first updater ended";
}

}  // namespace
