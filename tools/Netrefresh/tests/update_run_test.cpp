// Update runs against a local update server: the search, download and installation of a
// new version, the rollback of a version whose installation fails part way, a version
// whose download fails, and the versions an installation already contains.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "file_server.h"
#include "platform_paths.h"
#include "refresh_connection.h"
#include "refresh_settings.h"
#include "second_process.h"
#include "settings_file.h"
#include "temp_drive.h"
#include "update_run.h"
#include "update_state.h"
#include "update_store.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Get(const fs::path& file) { return FileServerRead(file); }

class UpdateRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::temp_directory_path() / ("tarvo-run-" + std::to_string(getpid()));
    www_ = work_ / "www";
    folder_ = www_ / "UpDate-V10.1";
    fs::create_directories(www_ / "Download");
    fs::create_directories(folder_);
    fs::create_directory_symlink(folder_, www_ / "Download" / "UpDate-V10.1");
    Put(folder_ / "Update.ini", "[Update]\r\nTarvoCAD WEB update system: V10.1\r\nPublisher: TarvoCAD Group\r\n");
    plain_ = std::make_unique<FileServer>(SERVE_FILES_PY, www_, work_, "plain");
    setenv("TARVO_UPDATE_HTTP_BASE", ("http://127.0.0.1:" + std::to_string(plain_->port()) + "/").c_str(), 1);
    // No HTTPS server listens: the run falls back to HTTP.
    setenv("TARVO_UPDATE_HTTPS_BASE", "https://127.0.0.1:1/", 1);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(NETREFRESH_RC, windows, sizeof windows), 0u);
    g_RefreshInstance = LoadLibraryA(windows);
    ASSERT_NE(g_RefreshInstance, nullptr);
    drive_ = std::make_unique<TempDrive>();
    SettingsFileWrite(*drive_, "[Refreshing]\r\nSystems=Yes\r\nHelp=No\r\nSymbols=No\r\nManufacturers=No\r\n");
    Put(Installed("TarvoSystem.Dll"), "system");
    fs::create_directories(Installed("Data"));
    g_Updater.programFolder = "C:\\TarvoWin32\\";
    g_Updater.settingsFile = kSettingsFile;
    g_Updater.doneWork = 0;
    g_Updater.assistantPending = false;
    g_Store = UpdateStore();
  }
  void TearDown() override {
    FreeLibrary(g_RefreshInstance);
    g_RefreshInstance = nullptr;
    drive_.reset();
    plain_.reset();
    fs::remove_all(work_);
  }
  fs::path Installed(const std::string& relative) const { return drive_->Linux("TarvoWin32/" + relative); }
  fs::path Store(const std::string& relative) const {
    return drive_->Linux("TarvoWin32/UpDate-V10.1/System/" + relative);
  }
  // Version v of the system part: its Setup file on disc 1, its system files on disc 3.
  void PublishVersion(int v, const std::string& version, const std::string& discThree) {
    char name[32];
    std::snprintf(name, sizeof name, "Volmark/Version_%04i", v);
    Put(folder_ / name / "Refresh.ini", "[System]\r\nCadSystem=TarvoCAD\r\nVersion=" + version +
                                            "\r\n[Disc01]\r\nSize=5\r\nSetup=5\r\n[Disc03]\r\nSize=30\r\nSystems=30\r\n");
    Put(folder_ / name / "Disc_01" / "Refresh_01.ini", "[Setup]\r\nFile1=\\a.txt,\\TarvoWin32\\a.txt\r\n");
    Put(folder_ / name / "Disc_03" / "Refresh_03.ini", discThree);
  }
  void EndSeries(int v) {
    char name[32];
    std::snprintf(name, sizeof name, "Volmark/Version_%04i", v);
    Put(folder_ / name / "Refresh.ini", "");
  }
  void Run(int work) {
    g_Updater.requestedWork = work;
    UpdateRun();
  }
  // The history log of the last run: the files are named by the run's time, so the last
  // name is the newest (a folder lists its files in no order of its own).
  std::string History() const {
    fs::path newest;
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(drive_->Linux("TarvoWin32/UpDate-V10.1/History"), ignored))
      if (newest.empty() || e.path().filename() > newest.filename()) newest = e.path();
    return newest.empty() ? "" : Get(newest);
  }

  fs::path work_, www_, folder_;
  std::unique_ptr<FileServer> plain_;
  std::unique_ptr<TempDrive> drive_;
};

constexpr char kDiscThree[] =
    "[Systems]\r\nFile1=\\dl_b.bin,\\TarvoWin32\\Data\\b.bin\r\nFile2=\\c.txt \\TarvoWin32\\c.txt\r\n"
    "File3=\\d.txt,\\Elsewhere\\d.txt\r\n";

void PublishDiscs(const fs::path& folder) {
  Put(folder / "Volmark/Disc_01/a.txt", "new a");
  Put(folder / "Volmark/Disc_03/dl_b.bin", "xbxyxtxex!");  // a filler byte before each
  Put(folder / "Volmark/Disc_03/c.txt", "new c");
  Put(folder / "Volmark/Disc_03/d.txt", "new d");
}

TEST_F(UpdateRunTest, ANewVersionIsDownloadedInstalledAndItsReplacedFilesKept) {
  PublishVersion(1, "V10.1.1", kDiscThree);
  EndSeries(2);
  PublishDiscs(folder_);
  Put(Installed("a.txt"), "old a");
  Run(kWorkSearch | kWorkDownload | kWorkInstall);

  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload | kWorkInstall);
  EXPECT_EQ(FileSha256(Installed("a.txt")), FileSha256(folder_ / "Volmark/Disc_01/a.txt"));
  EXPECT_EQ(Get(Installed("Data/b.bin")), "byte!");
  EXPECT_EQ(FileSha256(Installed("c.txt")), FileSha256(folder_ / "Volmark/Disc_03/c.txt"));
  // Downloaded, but it does not go into the installation.
  EXPECT_EQ(FileSha256(Store("Version_0001/Disc_03/d.txt")), FileSha256(folder_ / "Volmark/Disc_03/d.txt"));
  EXPECT_FALSE(fs::exists(Installed("d.txt")));
  EXPECT_EQ(Get(Store("Version_0001/Olds/Disc_01/a.txt")), "old a");
  EXPECT_EQ(Get(Store("Version_0001/Disc_03/Refresh_03.ini")), kDiscThree);
  const std::string state = Get(Store("Version_0001/Refresh.ini"));
  EXPECT_NE(state.find("[Download]"), std::string::npos) << state;
  EXPECT_NE(state.find("[Installation]"), std::string::npos) << state;
  EXPECT_NE(Get(Store("Version_0001/Olds/Refresh.ini")).find("State=Successfull"), std::string::npos);
  // HTTPS did not answer, so everything came over HTTP.
  EXPECT_NE(plain_->Log().find("GET /UpDate-V10.1/Volmark/Disc_03/dl_b.bin"), std::string::npos);
  const std::string history = History();
  EXPECT_EQ(history.find("-Frissítve....: "_cp.c_str()), 0u) << history;
  EXPECT_NE(history.find("\r\n-Verzió       : V10.1.230904\r\n"_cp.c_str()), std::string::npos) << history;
  EXPECT_NE(history.find("Frissítés.....: A kapcsolat megnyitott 'Http' módban! [A]"_cp.c_str()), std::string::npos);

  // A second search finds nothing new: no download is asked of the server.
  fs::remove(work_ / "plain.log");
  g_Updater.doneWork = 0;
  Run(kWorkSearch | kWorkDownload | kWorkInstall);
  EXPECT_EQ(plain_->Log().find("Disc_"), std::string::npos) << plain_->Log();
  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload | kWorkInstall);
}

// With an HTTPS listener whose certificate the test's authority signs, every request of
// the run goes to it and none to HTTP, and the new version comes from it into the
// installation. Once that listener stops, the next run falls back to HTTP for its check
// and its download. A listener whose certificate does not verify is never asked for a
// file: the run takes the version over HTTP.
// Run by the test below as a second program: the system's main window on the drive it
// is told, until it is ended.
constexpr char kSystemDrive[] = "TARVO_TEST_SYSTEM_DRIVE";

TEST(RunningSystem, SecondProcessShowsTheSystemsMainWindow) {
  const char* drive = std::getenv(kSystemDrive);
  if (!drive) GTEST_SKIP() << "run by the running system test";
  PlatformSetDriveRoot(drive);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "TarvoWin";
  ASSERT_NE(RegisterClassA(&wc), 0);
  ASSERT_NE(CreateWindowExA(0, "TarvoWin", "TarvoCAD", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);
  std::ofstream(std::string(drive) + "/running");
  SecondProcessSignalAwait(std::string(drive) + "/ended");
}

// The system running in another program of the designer keeps the installation out:
// unattended, the run fails it and the installed files stay; once the system has ended
// the next run installs.
TEST_F(UpdateRunTest, TheSystemRunningInAnotherProgramKeepsTheInstallationOut) {
  PublishVersion(1, "V10.1.1", kDiscThree);
  EndSeries(2);
  PublishDiscs(folder_);
  Put(Installed("a.txt"), "old a");
  EXPECT_FALSE(CadSystemRunning());
  const pid_t system =
      SecondProcessStart("RunningSystem.SecondProcessShowsTheSystemsMainWindow", kSystemDrive, drive_->folder());
  ASSERT_NE(system, 0);
  ASSERT_TRUE(SecondProcessSignalAwait(drive_->Linux("running")));
  EXPECT_TRUE(CadRunning()) << "the system's window in the other program is not seen";
  EXPECT_TRUE(CadSystemRunning());
  Run(kWorkSearch | kWorkDownload | kWorkInstall);
  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload);
  EXPECT_EQ(Get(Installed("a.txt")), "old a");
  EXPECT_NE(History().find("működése miatt sikertelen"_cp.c_str()), std::string::npos);

  Put(drive_->Linux("ended"), "");
  ASSERT_TRUE(SecondProcessSucceeded(system));
  EXPECT_FALSE(CadRunning());
  Run(kWorkInstall);
  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload | kWorkInstall);
  EXPECT_EQ(FileSha256(Installed("a.txt")), FileSha256(folder_ / "Volmark/Disc_01/a.txt"));
}

// The running test: the system library held as a loaded system holds it (shared for
// reading only) is a running system, whether the installation may be written or not; a
// missing library is one too.
TEST_F(UpdateRunTest, TheRunningTestSeesTheSystemLibraryHeldAndOnlyThen) {
  const fs::path library = Installed("TarvoSystem.Dll");
  struct Case {
    const char* name;
    bool present, readOnly, held, running;
  } const cases[] = {
      {"missing", false, false, false, true},
      {"not loaded", true, false, false, false},
      {"loaded", true, false, true, true},
      {"not loaded, read-only installation", true, true, false, false},
      {"loaded, read-only installation", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(library);
    if (c.present) Put(library, "system");
    if (c.readOnly) fs::permissions(library, fs::perms::owner_write, fs::perm_options::remove);
    HANDLE hold = c.held ? CreateFileA("C:\\TarvoWin32\\TarvoSystem.Dll", GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr)
                         : INVALID_HANDLE_VALUE;
    EXPECT_EQ(hold != INVALID_HANDLE_VALUE, c.held);
    EXPECT_EQ(CadSystemRunning(), c.running);
    if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
    if (c.present) fs::permissions(library, fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(UpdateRunTest, HttpsComesFirstAndTheRunFallsBackToHttpWhenItsListenerStops) {
  ASSERT_EQ(std::system(("sh " MAKE_AUTHORITY " '" + work_.string() + "'").c_str()), 0);
  auto secureServer = [&](const char* name) {
    auto server = std::make_unique<FileServer>(SERVE_FILES_PY, www_, work_, name, (work_ / "server.pem").string(),
                                               (work_ / "server.key").string());
    setenv("TARVO_UPDATE_HTTPS_BASE", ("https://127.0.0.1:" + std::to_string(server->port()) + "/").c_str(), 1);
    return server;
  };
  auto published = [&](int v, const char* file, const std::string& text) {
    PublishVersion(v, "V10.1." + std::to_string(v),
                   std::string("[Systems]\r\nFile1=\\") + file + ",\\TarvoWin32\\" + file + "\r\n");
    EndSeries(v + 1);
    Put(folder_ / "Volmark/Disc_03" / file, text);
  };
  auto requests = [](const std::string& log) { return log.find("GET ") != std::string::npos; };
  PublishDiscs(folder_);
  PlatformInternetTrustFile((work_ / "ca.pem").c_str());

  std::unique_ptr<FileServer> tls = secureServer("tls");
  published(1, "c.txt", "c over https");
  Run(kWorkSearch | kWorkDownload | kWorkInstall);
  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload | kWorkInstall) << History();
  const std::string secureLog = tls->Log();
  EXPECT_EQ(secureLog.find("GET /Download/UpDate-V10.1/Update.ini"), 0u) << secureLog;
  EXPECT_NE(secureLog.find("GET /Download/UpDate-V10.1/Volmark/Disc_03/c.txt"), std::string::npos) << secureLog;
  EXPECT_FALSE(requests(plain_->Log())) << plain_->Log();
  EXPECT_EQ(FileSha256(Installed("c.txt")), FileSha256(folder_ / "Volmark/Disc_03/c.txt"));
  EXPECT_EQ(FileSha256(Installed("a.txt")), FileSha256(folder_ / "Volmark/Disc_01/a.txt"));
  EXPECT_NE(History().find("A kapcsolat megnyitott 'Https' biztonságos módban! [A]"_cp.c_str()), std::string::npos)
      << History();

  tls->Stop();
  published(2, "c.txt", "c over http");
  g_Updater.doneWork = 0;
  Run(kWorkSearch | kWorkDownload | kWorkInstall);
  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload | kWorkInstall) << History();
  EXPECT_EQ(tls->Log(), secureLog) << "the stopped listener was asked";
  const std::string plainLog = plain_->Log();
  EXPECT_EQ(plainLog.find("GET /UpDate-V10.1/Update.ini"), 0u) << plainLog;
  EXPECT_NE(plainLog.find("GET /UpDate-V10.1/Volmark/Disc_03/c.txt"), std::string::npos) << plainLog;
  EXPECT_EQ(FileSha256(Installed("c.txt")), FileSha256(folder_ / "Volmark/Disc_03/c.txt"));
  EXPECT_EQ(Get(Installed("c.txt")), "c over http");
  EXPECT_NE(History().find("A kapcsolat megnyitott 'Http' módban! [A]"_cp.c_str()), std::string::npos) << History();

  // The same certificate, but the updater trusts another authority.
  std::unique_ptr<FileServer> unverified = secureServer("unverified");
  PlatformInternetTrustFile((work_ / "other.pem").c_str());
  fs::remove(work_ / "plain.log");
  published(3, "e.txt", "e over http");
  g_Updater.doneWork = 0;
  Run(kWorkSearch | kWorkDownload | kWorkInstall);
  PlatformInternetTrustFile(nullptr);
  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload | kWorkInstall) << History();
  EXPECT_FALSE(requests(unverified->Log())) << unverified->Log();
  EXPECT_NE(plain_->Log().find("GET /UpDate-V10.1/Volmark/Disc_03/e.txt"), std::string::npos) << plain_->Log();
  EXPECT_EQ(FileSha256(Installed("e.txt")), FileSha256(folder_ / "Volmark/Disc_03/e.txt"));
}

TEST_F(UpdateRunTest, AFailedInstallationPutsBackEveryFileOfTheVersion) {
  PublishVersion(1, "V10.1.1", kDiscThree);
  EndSeries(2);
  PublishDiscs(folder_);
  Put(Installed("a.txt"), "old a");
  fs::create_directories(Installed("c.txt/locked"));  // c.txt cannot be replaced
  Run(kWorkSearch | kWorkDownload | kWorkInstall);

  EXPECT_EQ(g_Updater.doneWork, kWorkSearch | kWorkDownload);
  EXPECT_EQ(Get(Installed("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(Store("Version_0001/Olds")));
  EXPECT_TRUE(fs::exists(Store("Version_0001/Disc_03/c.txt")));
  EXPECT_EQ(Get(Store("Version_0001/Refresh.ini")).find("[Installation]"), std::string::npos);
  EXPECT_NE(History().find("[System]: Frissítések telepítése hiba miatt sikertelen!!!"_cp.c_str()), std::string::npos);
}

TEST_F(UpdateRunTest, AFileTheServerDoesNotHaveDropsTheWholeVersionFromTheStore) {
  PublishVersion(1, "V10.1.1", kDiscThree);
  EndSeries(2);
  PublishDiscs(folder_);
  fs::remove(folder_ / "Volmark/Disc_03/c.txt");
  Run(kWorkSearch | kWorkDownload | kWorkInstall);

  EXPECT_EQ(g_Updater.doneWork, kWorkSearch);
  EXPECT_FALSE(fs::exists(Store("Version_0001")));
  EXPECT_FALSE(fs::exists(Installed("a.txt")));
  ASSERT_EQ(g_Store.versions[0].size(), 1u);
  EXPECT_FALSE(g_Store.versions[0][0].downloaded);
  EXPECT_NE(History().find("[System]: Frissítések letöltése hiba miatt sikertelen!!!"_cp.c_str()), std::string::npos);
}

// A version whose Refresh.ini cannot be fetched after its discs came goes from the store
// as a failed disc does: its folder left, it would be taken for one that is there and
// never be fetched again.
TEST_F(UpdateRunTest, AVersionWhoseRefreshIniFailsIsDroppedFromTheStore) {
  PublishVersion(1, "V10.1.1", kDiscThree);
  EndSeries(2);
  PublishDiscs(folder_);
  Run(kWorkSearch);
  ASSERT_EQ(g_Store.versions[0].size(), 1u);
  fs::remove(folder_ / "Volmark/Version_0001/Refresh.ini");  // gone from the server since the search
  Run(kWorkDownload | kWorkInstall);

  EXPECT_FALSE(fs::exists(Store("Version_0001")));
  EXPECT_FALSE(fs::exists(Installed("a.txt")));
  EXPECT_FALSE(g_Store.versions[0][0].downloaded);
  EXPECT_NE(History().find("Hiba miatt a [1.] verzió törlése:"_cp.c_str()), std::string::npos) << History();
}

// Every connection takes the proxy the settings file holds at that moment: not the
// edits of a settings dialog that were thrown away, and a proxy set since the start.
TEST_F(UpdateRunTest, EachConnectionTakesTheProxyOfTheSettingsFile) {
  FileServer proxy(SERVE_FILES_PY, www_, work_, "proxy");
  const std::string server = "127.0.0.1:" + std::to_string(proxy.port());
  EndSeries(1);
  const std::string parts = "[Refreshing]\r\nSystems=Yes\r\nHelp=No\r\nSymbols=No\r\nManufacturers=No\r\n";
  SettingsFileWrite(*drive_, parts + "[Proxy]\r\nIsProxy=No\r\n");
  g_Refresh.proxy.useProxy = true;  // thrown away in the dialog
  g_Refresh.proxy.host.current = server;
  Run(kWorkSearch);
  EXPECT_EQ(proxy.Log(), "") << "no proxy is set in the file";

  SettingsFileWrite(*drive_, parts + "[Proxy]\r\nIsProxy=Yes\r\nProxyHost=" + server + "\r\n");
  g_Updater.doneWork = 0;
  Run(kWorkSearch);
  EXPECT_NE(proxy.Log().find("GET http://127.0.0.1:"), std::string::npos) << proxy.Log();
  g_Refresh = RefreshSettings{};
}

TEST_F(UpdateRunTest, TheUpdatersOwnFileWaitsBesideItForTheAssistant) {
  PublishVersion(1, "V10.1.1", "[Systems]\r\nFile1=\\Netrefresh.exe,\\TarvoWin32\\Netrefresh.exe\r\n");
  EndSeries(2);
  PublishDiscs(folder_);
  Put(folder_ / "Volmark/Disc_03/Netrefresh.exe", "new updater");
  Put(Installed("Netrefresh.exe"), "running updater");
  Run(kWorkSearch | kWorkDownload | kWorkInstall);

  EXPECT_TRUE(g_Updater.assistantPending);
  EXPECT_EQ(Get(Installed("Netrefresh.exe")), "running updater");
  EXPECT_EQ(Get(Installed("Netrefresh.eee")), "new updater");
}

TEST_F(UpdateRunTest, VersionsTheInstallationContainsAreRecordedAsOlder) {
  for (int v = 1; v <= 8; ++v) PublishVersion(v, "V10.1." + std::to_string(v), kDiscThree);
  EndSeries(9);
  Put(Installed("Service/Install.ini"), "[System]\r\nNextSubVersion=6\r\nCadSystem=TarvoCAD\r\nVersion=V10.1.3\r\n");
  Run(kWorkSearch);

  ASSERT_EQ(g_Store.versions[0].size(), 8u);
  for (int v = 1; v <= 8; ++v) EXPECT_EQ(g_Store.versions[0][v - 1].older != 0, v <= 3) << v;
  EXPECT_NE(Get(Store("Version_0003/Refresh.ini")).find("OlderVersionNumber=4"), std::string::npos);
  EXPECT_FALSE(fs::exists(Store("Version_0004")));
  // Five versions of 35 bytes each are to be downloaded and installed.
  EXPECT_EQ(g_Store.bytesToDownload, 5u * 35u);
}

TEST_F(UpdateRunTest, TheHistoryLogHoldsTheHeaderAndEachMessageCutToItsEntry) {
  UpdateMessages().clear();
  fs::create_directories(drive_->Linux("TarvoWin32/UpDate-V10.1"));
  WriteUpdateHistory("C:\\TarvoWin32\\", "UpDate-V10.1", 4);
  const std::string empty = History();
  EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 1) << empty;
  fs::remove_all(drive_->Linux("TarvoWin32/UpDate-V10.1/History"));

  UpdateMessageAdd(0, std::string(300, 'x'));
  UpdateMessageAdd(2, "letöltve"_cp.c_str());
  UpdateMessageAdd(7, "?");
  WriteUpdateHistory("C:\\TarvoWin32\\", "UpDate-V10.1", 4);
  const std::string log = History();
  EXPECT_NE(log.find("\r\n\r\n" + std::string(255, 'x') + "\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string("\r\nLetöltés:.....: letöltve"_cp.c_str()) + "\r\nIsmeretlen....: ?"), std::string::npos)
      << log;
  UpdateMessages().clear();
}

// A run is under way from the moment it is started, not from when its thread first
// runs: an OK click, a timer or a tray command in between must find it busy. The run
// waits on its first status line to this thread's window until the messages are handled.
TEST_F(UpdateRunTest, ARunIsBusyFromItsStartUntilItEnds) {
  EndSeries(1);
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_Updater.mainWindow = window;
  g_Updater.workerRunning = 0;
  g_Updater.requestedWork = kWorkSearch;
  UpdateWorkerStart();
  EXPECT_EQ(g_Updater.workerRunning, 1);
  for (int i = 0; i < 20000 && g_Updater.workerRunning; ++i) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    Sleep(1);
  }
  EXPECT_EQ(g_Updater.workerRunning, 0);
  EXPECT_NE(g_Updater.doneWork & kWorkSearch, 0);
  g_Updater.mainWindow = nullptr;
  DestroyWindow(window);
}

// A history folder that cannot be made is told in the run's messages, naming it.
TEST_F(UpdateRunTest, AHistoryFolderThatCannotBeMadeIsTold) {
  UpdateMessages().clear();
  // A file where the store's folder should be.
  Put(drive_->Linux("TarvoWin32/UpDate-V10.1"), "not a folder");
  WriteUpdateHistory("C:\\TarvoWin32\\", "UpDate-V10.1", 4);
  ASSERT_EQ(UpdateMessages().size(), 1u);
  const std::string text = UpdateMessages()[0].text;
  EXPECT_EQ(UpdateMessages()[0].kind, 4);
  EXPECT_NE(text.find("[RP027]"), std::string::npos) << text;
  EXPECT_NE(text.find("UpDate-V10.1\\History"), std::string::npos) << text;
  UpdateMessages().clear();
}

TEST(BufferIniRead, KeysMatchByTheirBeginningWithinTheirSection) {
  const std::string text = "[A]\r\nFile10=ten\r\n[B]\r\nFile1= one\r\nSize=3";
  char value[64];
  EXPECT_TRUE(BufferIniRead("A", "File1", value, sizeof value, text.data(), text.size()));
  EXPECT_STREQ(value, "ten");
  EXPECT_TRUE(BufferIniRead("B", "File1", value, sizeof value, text.data(), text.size()));
  EXPECT_STREQ(value, "one");
  EXPECT_TRUE(BufferIniRead("B", "Size", value, sizeof value, text.data(), text.size()));
  EXPECT_STREQ(value, "3");
  EXPECT_FALSE(BufferIniRead("A", "Size", value, sizeof value, text.data(), text.size()));
  EXPECT_STREQ(value, "*");
  EXPECT_TRUE(BufferIniRead("B", "", value, sizeof value, text.data(), text.size()));
  EXPECT_FALSE(BufferIniRead("C", "", value, sizeof value, text.data(), text.size()));
}

}  // namespace
