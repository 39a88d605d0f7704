// The installed updater started as the sub-system library starts it
// ("StartDowload"): a minute later it searches the update server and downloads
// the new version into its update store, and logs the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST(InstalledUpdater, StartedByTheSystemItDownloadsTheNewVersionAMinuteLater) {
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
  unsetenv("DISPLAY");

  const std::string program = (root / "Netrefresh.exe").string();
  const pid_t first = Start({program, "--root", drive.folder(), "StartDowload"});
  ASSERT_GT(first, 0);
  // Every start of the system starts the updater again: while one runs for the
  // installation, the next one leaves at once instead of staying resident beside it.
  for (int i = 0; i < 100 && !fs::exists(root / "UserSettings/Refresh.run"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const pid_t second = Start({program, "--root", drive.folder(), "StartDowload"});
  ASSERT_GT(second, 0);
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
  ASSERT_EQ(ended, second) << "a second updater stayed resident";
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
  ASSERT_TRUE(logged);
  std::string run;
  for (const auto& e : fs::directory_iterator(history))
    if (e.path().extension() == ".Log") run = FileServerRead(e.path());
  EXPECT_EQ(FileServerRead(downloaded), "new a") << run;
  EXPECT_FALSE(fs::exists(root / "a.txt"));  // downloaded only: installing waits for the user
  const std::string log = server.Log();
  ASSERT_NE(log.find("GET /UpDate-V10.1/Volmark/Disc_01/a.txt"), std::string::npos) << log;
  EXPECT_LT(log.find("GET /UpDate-V10.1/Update.ini"), log.find("GET /UpDate-V10.1/Volmark/Disc_01/a.txt")) << log;
}

}  // namespace
