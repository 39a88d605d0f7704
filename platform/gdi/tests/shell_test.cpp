// Shell and processes: argument vectors without a shell, process handles, file
// operations with wildcards and the recycle folder, drives, and the shell log.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "gdi_fixture.h"
#include "platform_paths.h"
#include "temp_drive.h"

namespace {

namespace fs = std::filesystem;

std::string LogLine(int index) {
  char buffer[512];
  return ShellLogGet(index, buffer, sizeof buffer) >= 0 ? buffer : "(none)";
}

void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }

TEST(Processes, ArgumentsReachTheProgramWithoutAShell) {
  TempDrive drive;
  // Spaces, quotes and shell syntax arrive as they are: nothing interprets them.
  char command[] = R"("Z:\usr\bin\touch" "with space" a;b $(echo) "say \"hi\"" back\\slash)";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &si, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 0u);
  for (const char* name : {"with space", "a;b", "$(echo)", "say \"hi\"", "back\\\\slash"})
    EXPECT_TRUE(fs::exists(drive.Linux(name))) << name;
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  char fails[] = R"(Z:\bin\sh -c "exit 3")";
  ASSERT_TRUE(CreateProcessA(nullptr, fails, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  WaitForSingleObject(pi.hProcess, 10000);
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 3u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  char sleeper[] = R"(Z:\bin\sleep 30)";
  ASSERT_TRUE(CreateProcessA(nullptr, sleeper, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 7));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 7u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  char missing[] = "C:\\Nincs\\program.exe";
  EXPECT_FALSE(CreateProcessA(nullptr, missing, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(WinExec("C:\\Nincs\\program.exe", SW_SHOW), UINT(ERROR_FILE_NOT_FOUND));

  const std::string marker = drive.Linux("winexec marker");
  EXPECT_GT(WinExec(("Z:\\usr\\bin\\touch \"" + marker + "\"").c_str(), SW_SHOW), 31u);
  for (int i = 0; i < 100 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(marker));

  // A program started by WinExec holds none of our standard files: its output goes to
  // the null device, so a resident one never keeps a caller's pipe open.
  const std::string outputs = drive.Linux("winexec outputs");
  EXPECT_GT(WinExec(("Z:\\bin\\sh -c \"readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2 | cat > '" + outputs + ".tmp'; mv '" +
                     outputs + ".tmp' '" + outputs + "'\"")
                        .c_str(),
                    SW_SHOW),
            31u);
  for (int i = 0; i < 200 && !fs::exists(outputs); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(outputs);
  std::string line, links;
  int nullDevices = 0;
  while (std::getline(in, line)) {
    nullDevices += line == "/dev/null";
    links += line + "\n";
  }
  EXPECT_EQ(nullDevices, 3) << links;
}

// A program started from a system on a drive of its own uses the same drive, whatever
// the environment the system was started with names: on Windows both see one C:.
TEST(Processes, AStartedProgramUsesTheDriveOfItsStarter) {
  TempDrive drive;
  const std::string seen = drive.Linux("drive seen");
  char command[512];
  std::snprintf(command, sizeof command, R"(Z:\bin\sh -c "printf %%s \"$TARVO_DRIVE_ROOT\" > '%s'")", seen.c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  std::string root;
  std::getline(std::ifstream(seen), root);
  EXPECT_EQ(root, fs::canonical(drive.folder()).string());
}

TEST(Shell, DocumentsSoundsAndHelpAreLoggedNotOpened) {
  TempDrive drive;
  ShellLogClear();
  Touch(drive.Linux("Terv.pdf"));
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "Terv.pdf", nullptr, "C:\\", SW_SHOW)), 32);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "C:\\Nincs.pdf", nullptr, nullptr, SW_SHOW)),
            SE_ERR_FNF);
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, nullptr, "https://example.com/a", nullptr, nullptr, 0)), 32);
  EXPECT_TRUE(PlaySoundA("C:\\Hang\\kesz.wav", nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_EQ(HtmlHelpA(nullptr, "C:\\Help\\Tarvo.chm", HH_HELP_CONTEXT, 15), nullptr);
  ASSERT_EQ(ShellLogCount(), 4);
  EXPECT_EQ(LogLine(0), "open C:\\Terv.pdf");
  EXPECT_EQ(LogLine(1), "open https://example.com/a");
  EXPECT_EQ(LogLine(2), "sound C:\\Hang\\kesz.wav");
  EXPECT_EQ(LogLine(3), "help C:\\Help\\Tarvo.chm 15 15");
  EXPECT_EQ(ShellLogGet(4, nullptr, 0), -1);
}

// A run's log, where the boxes and dialogs it showed are written, tells what it played
// and opened too: a headless run's sound is heard by nobody else.
TEST(Shell, TheSoundsAndDocumentsOfARunStandInItsLog) {
  TempDrive drive;
  const fs::path log = fs::path(drive.Linux("")) / "run.log";
  ASSERT_TRUE(AutomationLogEchoTo(log.c_str()));
  EXPECT_TRUE(PlaySoundA("C:\\TarvoWin32\\Volmark\\DiradarKesz.Wav", nullptr, SND_FILENAME | SND_ASYNC));
  Touch(drive.Linux("Tervá pdf.pdf"));
  EXPECT_GT(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "C:\\Terv\xe1 pdf.pdf", nullptr, nullptr, 0)), 32);
  ASSERT_TRUE(AutomationLogEchoTo(nullptr));
  std::ifstream in(log);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines, "[shell] sound C:\\TarvoWin32\\Volmark\\DiradarKesz.Wav\n"
                   "[shell] open C:\\Tervá pdf.pdf\n");
}

TEST(FileOperations, CopyMoveRenameAndDeleteWithWildcards) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Src/Sub"));
  Touch(drive.Linux("Src/a.dwg"), "A");
  Touch(drive.Linux("Src/b.DWG"), "B");
  Touch(drive.Linux("Src/c.txt"));
  Touch(drive.Linux("Src/Sub/d.dwg"));

  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_COPY;
  op.pFrom = "C:\\Src\\*.dwg\0";
  op.pTo = "C:\\Dst\0";
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_TRUE(fs::exists(drive.Linux("Dst/a.dwg")));
  EXPECT_TRUE(fs::exists(drive.Linux("Dst/b.DWG")));  // wildcards ignore case
  EXPECT_FALSE(fs::exists(drive.Linux("Dst/c.txt")));

  // A second copy with rename-on-collision keeps both.
  op.pFrom = "C:\\Src\\a.dwg\0";
  op.pTo = "C:\\Dst\0";
  op.fFlags = FOF_RENAMEONCOLLISION | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_TRUE(fs::exists(drive.Linux("Dst/Copy of a.dwg")));

  op.wFunc = FO_COPY;
  op.pFrom = "C:\\Src\\Sub\0";
  op.pTo = "C:\\Dst\0";
  op.fFlags = FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_TRUE(fs::exists(drive.Linux("Dst/Sub/d.dwg")));

  op.wFunc = FO_RENAME;
  op.pFrom = "C:\\Dst\\a.dwg\0";
  op.pTo = "elso.dwg\0";
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_TRUE(fs::exists(drive.Linux("Dst/elso.dwg")));
  EXPECT_FALSE(fs::exists(drive.Linux("Dst/a.dwg")));

  op.wFunc = FO_MOVE;
  op.pFrom = "C:\\Src\\c.txt\0C:\\Src\\b.dwg\0";
  op.pTo = "C:\\Moved\\c2.txt\0C:\\Moved\\b2.dwg\0";
  op.fFlags = FOF_MULTIDESTFILES | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_TRUE(fs::exists(drive.Linux("Moved/c2.txt")));
  EXPECT_TRUE(fs::exists(drive.Linux("Moved/b2.dwg")));
  EXPECT_FALSE(fs::exists(drive.Linux("Src/b.DWG")));

  // Undoable deletes go to the recycle folder; others are gone.
  op.wFunc = FO_DELETE;
  op.pFrom = "C:\\Dst\\elso.dwg\0";
  op.pTo = nullptr;
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_FALSE(fs::exists(drive.Linux("Dst/elso.dwg")));
  EXPECT_TRUE(fs::exists(drive.Linux("RECYCLER/elso.dwg")));
  op.pFrom = "C:\\Dst\0";
  op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_FALSE(fs::exists(drive.Linux("Dst")));

  op.pFrom = "C:\\Nincs.dwg\0";
  EXPECT_NE(SHFileOperationA(&op), 0);
  EXPECT_TRUE(op.fAnyOperationsAborted);
  op.pFrom = "C:\\Src\\*.none\0";  // a wildcard matching nothing is no error
  EXPECT_EQ(SHFileOperationA(&op), 0);
}

TEST(Shell, DeletingALinkRemovesTheLinkAndNeverWhatItNames) {
  TempDrive drive;
  fs::create_directories(drive.Linux("Outside"));
  Touch(drive.Linux("Outside/kint.dwg"), "K");
  fs::create_directories(drive.Linux("Project"));
  fs::create_directory_symlink(drive.Linux("Outside"), drive.Linux("Project/folder"));
  fs::create_directory_symlink(drive.Linux("Outside"), drive.Linux("Project/again"));
  fs::create_symlink(drive.Linux("Outside/none"), drive.Linux("Project/dangling"));
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = "C:\\Project\\folder\0C:\\Project\\dangling\0";
  op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  // Into the recycle folder the link goes as a link.
  op.pFrom = "C:\\Project\\again\0";
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
  EXPECT_EQ(SHFileOperationA(&op), 0);
  EXPECT_TRUE(fs::is_symlink(drive.Linux("RECYCLER/again")));
  for (const char* name : {"Project/folder", "Project/again", "Project/dangling"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(drive.Linux(name)))) << name;
  EXPECT_TRUE(fs::exists(drive.Linux("Outside/kint.dwg")));
}

TEST(Drives, EveryLetterIsAFixedDiskWithSpace) {
  TempDrive drive;
  EXPECT_EQ(GetDriveTypeA("C:\\"), UINT(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA("z:"), UINT(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA(nullptr), UINT(DRIVE_FIXED));
  EXPECT_EQ(GetDriveTypeA("nincs"), UINT(DRIVE_NO_ROOT_DIR));
  ULARGE_INTEGER available{}, total{}, free{};
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\", &available, &total, &free));
  EXPECT_GT(total.QuadPart, 0u);
  EXPECT_LE(available.QuadPart, total.QuadPart);
  EXPECT_FALSE(GetDiskFreeSpaceExA("C:\\Nincs\\Ilyen", &available, nullptr, nullptr));
}

}  // namespace

// On a display, documents, folders, addresses and help pages go to the desktop's
// opener (here a script that writes down what it was given and ends with the code the
// test chose); a failure of the opener comes back as a failure and is told.
class DesktopOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    opener_ = drive_.Linux("opener.sh");
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << drive_.Linux("opened.txt")
                           << "'\nexit $(cat '" << drive_.Linux("opener-exit") << "' 2>/dev/null || echo 0)\n";
    fs::permissions(opener_, fs::perms::owner_all);
    setenv("TARVO_DESKTOP_OPENER", opener_.c_str(), 1);
    AutomationReset();
    AutomationAnswerMessageBox("", IDOK);
    ShellLogClear();
  }
  void TearDown() override {
    PlatformSetDisplayBackend(nullptr);
    unsetenv("TARVO_DESKTOP_OPENER");
    AutomationReset();
  }
  static void OnDisplay() {
    PlatformDisplayBackend backend{};
    backend.threadPump = [](void*) {};
    PlatformSetDisplayBackend(&backend);
  }
  std::string Opened() const { return FileBytes(drive_.Linux("opened.txt")); }
  void OpenerEnds(int code) const { std::ofstream(drive_.Linux("opener-exit")) << code; }
  static std::string Boxes() {
    std::string boxes;
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent e{};
      if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_MESSAGE_BOX) boxes += std::string(e.text) + "\n";
    }
    return boxes;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static intptr_t Open(const char* file, const char* folder = nullptr) {
    return reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", file, nullptr, folder, SW_SHOWNORMAL));
  }

  TempDrive drive_;
  std::string opener_;
};

TEST_F(DesktopOpener, HeadlessRunsOnlyLogWhatTheyWouldOpen) {
  Touch(drive_.Linux("Terv.pdf"));
  EXPECT_GT(Open("Terv.pdf", "C:\\"), 32);
  EXPECT_GT(Open("https://example.com/a"), 32);
  EXPECT_EQ(Opened(), "");
  EXPECT_EQ(LogLine(0), "open C:\\Terv.pdf");
}

TEST_F(DesktopOpener, DocumentsFoldersAndAddressesReachTheOpener) {
  Touch(drive_.Linux("Terv.pdf"));
  Touch(drive_.Linux("Kábelek.Txt"));
  fs::create_directory(drive_.Linux("Tervek"));
  OnDisplay();
  EXPECT_GT(Open("Terv.pdf", "C:\\"), 32);
  EXPECT_GT(Open("C:\\K\xE1" "belek.Txt"), 32);  // the CP1250 name reaches it in UTF-8
  EXPECT_GT(Open("C:\\Tervek"), 32);
  EXPECT_GT(Open("https://example.com/a?b=1"), 32);
  EXPECT_EQ(Opened(), drive_.Linux("Terv.pdf") + "\n" + drive_.Linux("Kábelek.Txt") + "\n" + drive_.Linux("Tervek") +
                          "\nhttps://example.com/a?b=1\n");
  EXPECT_EQ(Open("C:\\Nincs.pdf"), SE_ERR_FNF);  // never handed over
  EXPECT_EQ(Boxes(), "");
}

#ifdef TARVO_INSTALLED_HELP
TEST_F(DesktopOpener, EachModulesHelpTopicOpensItsOwnInstalledPage) {
  // The help as the installation ships it, on the drive the help layer reads.
  fs::create_directories(drive_.Linux("TarvoWin32"));
  fs::copy(TARVO_INSTALLED_HELP, drive_.Linux("TarvoWin32/Help"), fs::copy_options::recursive);
  OnDisplay();
  // One topic of each module's book, as its dialog's Súgó button asks for it.
  const struct {
    const char* book;
    int topic;
    const char* title;
  } topics[] = {
      {"Project", 103, "A projekt archiválása"},            {"Analyze", 103, "Mezőnkénti elemzés és generálás"},
      {"Register", 101, "A tervjegyzék terjedelme"},         {"CablePlan", 102, "Kábellista generálása a tervből"},
      {"CableLaying", 120, "Kábelfektetési elemzés"},        {"CircuitTable", 101, "Készülék és kábel táblázatok"},
      {"Disposition", 106, "Sorkapocslécek elhelyezése"},    {"Baylogic", 222, "Kommunikációs kapcsolatok táblázata"},
      {"Baylogic-CoverPage", 312, "Új Planwise elem"},       {"Database", 117, "Elem kiválasztása"},
      {"Material", 102, "Anyaglista feldolgozása"},          {"Dokument", 215, "Funkciólista készítése"},
      {"UsersGuide", 202, "Az eltérések beállításai"},       {"Technical", 102, "Terv másolása"},
      {"Settings", 132, "Lemez kivágási terv beállításai"},  {"Project", 102, "Fölösleges adatok törlése"},
      {"dBase", 101, "dBase szövegek konvertálása"},
  };
  for (const auto& t : topics) {
    const std::string page = drive_.Linux("TarvoWin32/Help/" + std::string(t.book) + "/" + std::to_string(t.topic) + ".html");
    fs::remove(drive_.Linux("opened.txt"));
    HtmlHelpA(nullptr, ("C:\\TarvoWin32\\Help\\" + std::string(t.book) + ".chm").c_str(), HH_HELP_CONTEXT,
              static_cast<DWORD_PTR>(t.topic));
    EXPECT_EQ(Opened(), page + "\n") << t.book << " " << t.topic;
    EXPECT_NE(FileBytes(page).find(t.title), std::string::npos) << page;
  }
  EXPECT_EQ(Boxes(), "");
}
#endif

TEST_F(DesktopOpener, AFailedOpenIsAFailureAndIsTold) {
  Touch(drive_.Linux("Terv.Ssd"));
  OnDisplay();
  struct Case {
    int exitCode;
    intptr_t result;
    const char* why;
  } cases[] = {{3, SE_ERR_NOASSOC, "nincs program"}, {4, SE_ERR_NOASSOC, "hibát jelzett"}, {2, SE_ERR_FNF, "nem létezik"}};
  for (const Case& c : cases) {
    AutomationLogClear();
    OpenerEnds(c.exitCode);
    EXPECT_EQ(Open("C:\\Terv.Ssd"), c.result) << c.exitCode;
    const std::string boxes = Boxes();
    // Named by its place on this computer: the system's C: means nothing on the desktop.
    EXPECT_NE(boxes.find("\"" + PlatformShownPath(drive_.Linux("Terv.Ssd")) + "\" nem nyitható meg"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("C:\\"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(c.why), std::string::npos) << boxes;
  }
  AutomationLogClear();
  setenv("TARVO_DESKTOP_OPENER", "tarvo-nincs-ilyen-megnyito", 1);
  EXPECT_EQ(Open("C:\\Terv.Ssd"), SE_ERR_NOASSOC);
  EXPECT_NE(Boxes().find("xdg-utils"), std::string::npos) << Boxes();
}

TEST_F(DesktopOpener, AnOpenersComplaintsStayOffOurStderrAndTheBoxTellsTheFailure) {
  // As xdg-open without a browser: a line for each browser it tried, then code 3.
  const std::string noisy = drive_.Linux("noisy-opener.sh");
  std::ofstream(noisy) << "#!/bin/sh\nfor b in 1 2 3; do echo \"/usr/bin/www-browser$b: Permission denied\" >&2; done\n"
                       << "echo 'Couldn'\\''t find a suitable web browser!'\nexit 3\n";
  fs::permissions(noisy, fs::perms::owner_all);
  setenv("TARVO_DESKTOP_OPENER", noisy.c_str(), 1);
  Touch(drive_.Linux("Terv.html"));
  OnDisplay();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const intptr_t result = Open("C:\\Terv.html");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, SE_ERR_NOASSOC);
  EXPECT_EQ(err.find("Permission denied"), std::string::npos) << err;
  EXPECT_EQ(out.find("suitable web browser"), std::string::npos) << out;
  EXPECT_NE(Boxes().find("nincs program"), std::string::npos) << Boxes();
}

TEST_F(DesktopOpener, HelpTopicsOpenTheirPagesInTheBrowser) {
  fs::create_directories(drive_.Linux("TarvoWin32/Help/Logical"));
  Touch(drive_.Linux("TarvoWin32/Help/Logical/124.html"));
  Touch(drive_.Linux("TarvoWin32/Help/Logical/index.html"));
  OnDisplay();
  HtmlHelpA(nullptr, "C:\\TarvoWin32\\Help\\Logical.chm", HH_HELP_CONTEXT, 124);
  HtmlHelpA(nullptr, "C:\\TarvoWin32\\Help\\Logical.chm", HH_DISPLAY_TOPIC, 0);
  WinHelpA(nullptr, "C:\\TarvoWin32\\Help\\Logical.hlp", HELP_CONTEXT, 124);
  EXPECT_EQ(Opened(), drive_.Linux("TarvoWin32/Help/Logical/124.html") + "\n" +
                          drive_.Linux("TarvoWin32/Help/Logical/index.html") + "\n" +
                          drive_.Linux("TarvoWin32/Help/Logical/124.html") + "\n");
  EXPECT_EQ(Boxes(), "");
  // A topic without a page of its own opens the book's contents.
  HtmlHelpA(nullptr, "C:\\TarvoWin32\\Help\\Logical.chm", HH_HELP_CONTEXT, 9999);
  EXPECT_EQ(Opened().substr(Opened().rfind('\n', Opened().size() - 2) + 1),
            drive_.Linux("TarvoWin32/Help/Logical/index.html") + "\n");
  EXPECT_EQ(Boxes(), "");
  // A book that is not installed says so, once a run.
  for (int press = 0; press < 2; ++press) HtmlHelpA(nullptr, "C:\\TarvoWin32\\Help\\Nincs.chm", HH_HELP_CONTEXT, 12);
  EXPECT_EQ(Boxes(), "A súgó nem jeleníthető meg: a kért oldal nincs meg a telepítésben.\n\n"
                     "A kért súgóoldal: " + PlatformShownPath(drive_.Linux("TarvoWin32/Help/Nincs/12.html")) + "\n");
}
