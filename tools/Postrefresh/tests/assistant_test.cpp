// The update assistant: the installed program run on a drive of its own puts the new
// updater in place of the old one; a held updater and a missing new file leave both.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "assistant.h"
#include "cp1250.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Cmp(const std::string& a, const std::string& b) {
  return std::system(("cmp -s '" + a + "' '" + b + "'").c_str());
}

class AssistantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = drive_.Linux("TarvoWin32");
    fs::create_directories(folder_);
    WriteAll(drive_.Linux("new.bin"), std::string("\x7f" "ELF new updater\n", 17) + std::string(5000, 'N'));
    WriteAll(drive_.Linux("old.bin"), std::string("old updater\n") + std::string(3000, 'O'));
    fs::copy_file(drive_.Linux("new.bin"), folder_ + "/Netrefresh.eee");
    fs::copy_file(drive_.Linux("old.bin"), folder_ + "/Netrefresh.exe");
    AutomationReset();
    AutomationLogEchoTo("");
  }
  void TearDown() override { AutomationReset(); }
  TempDrive drive_;
  std::string folder_;
};

TEST_F(AssistantTest, TheInstalledAssistantReplacesTheUpdaterWithTheNewFile) {
  // The program with its resources and the platform, as the installation holds them.
  const fs::path built = fs::path(POSTREFRESH_EXE).parent_path();
  for (const char* file : {"Postrefresh.exe", "PostrefreshRc.dll", "libtarvoplatform.so"})
    fs::copy_file(built / file, fs::path(folder_) / file);
  const std::string log = drive_.Linux("run.log");
  const int status = std::system(("env -u DISPLAY '" + folder_ + "/Postrefresh.exe' --root '" + drive_.folder() +
                                  "' >'" + log + "' 2>&1")
                                     .c_str());
  EXPECT_EQ(status, 0) << ReadAll(log);
  EXPECT_EQ(Cmp(folder_ + "/Netrefresh.exe", drive_.Linux("new.bin")), 0);
  EXPECT_FALSE(fs::exists(folder_ + "/Netrefresh.eee"));
  EXPECT_EQ(ReadAll(log).find("sikertelen"), std::string::npos) << ReadAll(log);
}

TEST_F(AssistantTest, AHeldUpdaterIsToldAndBothFilesStay) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(POSTREFRESH_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  // Only the loading of the texts: the window is not needed for the replacement.
  AssistantWinMain(resources, "C:\\Nincs\\", SW_HIDE);  // no files there: nothing, no box
  // The window's caption names the version of the system the update brought.
  char caption[128] = {};
  LoadStringA(resources, 102, caption, sizeof caption);
  EXPECT_STREQ(caption, "TarvoCAD frissítésének véglegesítése V10.1"_cp.c_str());
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  HANDLE held = CreateFileA("C:\\TarvoWin32\\Netrefresh.exe", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  AssistantReplace(nullptr, "C:\\TarvoWin32\\Netrefresh.eee", "C:\\TarvoWin32\\Netrefresh.exe");
  CloseHandle(held);
  // The box names the updater where the designer's file manager finds it.
  const std::string heldPlace = PlatformShownPath(folder_ + "/Netrefresh.exe");
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, ("A '" + heldPlace + "' file törlése sikertelen!").c_str(), 0);
  ASSERT_GE(box, 0);
  AutomationEvent event{};
  AutomationLogGet(box, &event);
  EXPECT_STREQ(event.caption, "Tarvo Frissítési rendszer");
  EXPECT_NE(std::string(event.text).find("'Tarvo Frissítési rendszer' frissítése sikertelen!"), std::string::npos);
  EXPECT_EQ(Cmp(folder_ + "/Netrefresh.exe", drive_.Linux("old.bin")), 0);
  EXPECT_EQ(Cmp(folder_ + "/Netrefresh.eee", drive_.Linux("new.bin")), 0);
  FreeLibrary(resources);
}

}  // namespace
