// The IED library file dialogs answered by the automation layer: the default folder,
// the offered and stored names, Cancel, and the save through the cover page's writer.
#include "iec/ied_library_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "platform_paths.h"
#include "iec/ied_library.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string g_offered;

UINT_PTR CALLBACK OfferedNameHook(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) g_offered = reinterpret_cast<OPENFILENAMEA*>(lParam)->lpstrFile;
  return 0;
}

class IedLibraryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ModuleInstallRootSet("C:\\");
    IedLibraryLastFolder()[0] = 0;
    IedLibraryCurrentName()[0] = 0;
    IedLibraryFileServicesInstall({});
    g_offered.clear();
  }
  void TearDown() override {
    IedLibraryFileServicesInstall({});
    AppliedIedLibraryClear();
    ModuleResourceInstance() = nullptr;
  }
  void Touch(const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(drive_.Linux(relative)).parent_path());
    std::fclose(std::fopen(drive_.Linux(relative).c_str(), "w"));
  }
  TempDrive drive_;
};

TEST_F(IedLibraryFilesTest, OpenStartsInTheDefaultFolderAndAppliesTheChoice) {
  Touch("TarvoWin32/Template/Baylogic/REF615..Lib");
  std::strcpy(IedLibraryCurrentName(), "Mez\xf5 1: A?B");
  IedLibraryFileServices services;
  services.openHook = OfferedNameHook;
  IedLibraryFileServicesInstall(services);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Baylogic\\REF615..Lib");
  EXPECT_NE(IedLibraryOpenDialog(nullptr), 0);
  EXPECT_TRUE(std::filesystem::is_directory(drive_.Linux("TarvoWin32/Template/Baylogic")));
  EXPECT_STREQ(IedLibraryLastFolder(), "C:\\TarvoWin32\\Template\\Baylogic");
  EXPECT_STREQ(IedLibraryCurrentName(), "REF615");  // the trailing dot goes
  EXPECT_EQ(AppliedIedLibrary().applied, 1);
  EXPECT_EQ(BrowseIedLibrary().functionTable, nullptr);
  if (!g_offered.empty()) {
    EXPECT_EQ(g_offered, "Mez\xf5 1_ A_B.Lib");
  }
}

TEST_F(IedLibraryFilesTest, CancelKeepsTheStoredFolderAndName) {
  std::strcpy(IedLibraryLastFolder(), "C:\\Konyvtarak");
  std::strcpy(IedLibraryCurrentName(), "ABB");
  BrowseIedLibrary().data.push_back(DataRow{});
  EXPECT_EQ(IedLibraryOpenDialog(nullptr), 0);
  EXPECT_STREQ(IedLibraryLastFolder(), "C:\\Konyvtarak");
  EXPECT_STREQ(IedLibraryCurrentName(), "ABB");
  EXPECT_TRUE(BrowseIedLibrary().data.empty());
  EXPECT_EQ(AppliedIedLibrary().applied, 0);
}

TEST_F(IedLibraryFilesTest, SaveGoesThroughTheCheckAndTheWriter) {
  IedLibraryModel& browse = BrowseIedLibrary();
  // Without the cover page's check and writer the save is refused.
  IedLibrarySaveDialog(nullptr, "IED1", 1, 2, 3);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  static std::string written;
  static int checks;
  checks = 0;
  written.clear();
  IedLibraryFileServices services;
  services.saveCheck = [](HWND, int32_t a, int32_t b, int32_t c) -> int32_t {
    ++checks;
    return a + b + c == 6 ? 0 : 1;
  };
  services.write = [](HWND, const char* path, const char* name, int32_t, int32_t) -> int32_t {
    written = std::string(path) + "|" + name;
    return 0;
  };
  IedLibraryFileServicesInstall(services);
  IedLibrarySaveDialog(nullptr, "IED1", 1, 2, 4);  // refused by the check
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(written.empty());
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Sajat\\Uj.Lib");
  browse.nodes.push_back(LogicalNodeRow{});
  IedLibrarySaveDialog(nullptr, "IED1", 1, 2, 3);
  EXPECT_EQ(written, "C:\\Sajat\\Uj.Lib|IED1");
  EXPECT_STREQ(browse.name, "IED1");
  EXPECT_STREQ(IedLibraryLastFolder(), "C:\\Sajat");
  EXPECT_TRUE(browse.nodes.empty());
}

TEST(IedLibraryPathTest, FolderNameAndEnding) {
  char path[MAX_PATH];
  IedLibraryPathBuild("C:\\Lib\\", "A", path, sizeof path);
  EXPECT_STREQ(path, "C:\\Lib\\A.Lib");
  IedLibraryPathBuild("C:\\Lib", "A", path, sizeof path);
  EXPECT_STREQ(path, "C:\\Lib\\A.Lib");
  // One that does not fit is no path, not a cut one naming another file.
  const std::string longName(MAX_PATH - 11, 'N');
  IedLibraryPathBuild("C:\\Lib", longName.c_str(), path, sizeof path);
  EXPECT_STREQ(path, "");
  IedLibraryPathBuild("C:\\Lib", longName.substr(0, MAX_PATH - 12).c_str(), path, sizeof path);
  EXPECT_EQ(std::string(path), std::string("C:\\Lib\\").append(longName, 0, MAX_PATH - 12).append(".Lib"));
}

}  // namespace
