// A host record on a fresh installation drive, with a main window and a main ini
// file of the test's choosing; the base is shut down after each case.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "record_api.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"

inline LRESULT CALLBACK ShellTestWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    WNDCLASSA wc{};
    wc.lpfnWndProc = ShellTestWindowProc;
    wc.lpszClassName = "ShellTestMain";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "ShellTestMain", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                              nullptr, nullptr, nullptr, nullptr);
    host_ = std::make_unique<ApplDllVezMu>();
    host_->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(host_->VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::strcpy(host_->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    host_->MainWindowHandle = window_;
    ASSERT_EQ(SetSubMainAdress(host_.get()), 0);
  }
  void TearDown() override {
    SystemShutdown();
    DestroyWindow(window_);
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    std::ofstream(drive_.Linux(relative), std::ios::binary) << text;
  }
  void WriteIni(const std::string& text) { WriteFile("TarvoWin32/Q_win.ini", text); }
  std::string ReadFile(const std::string& relative) {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A sub-system library's SubSystemMain given a host record of another version answers
  // 0, box 142 and the exit command (104) to the main window.
  void ExpectHostRecordRefused(const char* library, const char* version) {
    WriteIni("");
    HMODULE module = LoadLibraryA(library);
    ASSERT_TRUE(module);
    auto main = reinterpret_cast<int32_t (*)(ApplDllVezMu*)>(GetProcAddress(module, "SubSystemMain"));
    auto bad = std::make_unique<ApplDllVezMu>(*host_);
    std::strcpy(bad->VersionText, version);
    EXPECT_EQ(main(bad.get()), 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "SubSystemMain", 0), 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 104u);
    FreeLibrary(module);
  }
  BaseState& state() { return *host_->BaseStateRecord; }
  // The records of the drawing buffer, groups counted as one.
  int32_t LiveRecords() {
    DrawingDataAdress(1);
    rewind_record();
    int32_t n = 0;
    host_->GroupSkipMode = 2;
    while (next_record(251, 1) != 0) {
      ++n;
      host_->GroupSkipMode = 2;
    }
    return n;
  }

  TempDrive drive_;
  HWND window_ = nullptr;
  std::unique_ptr<ApplDllVezMu> host_;
};

// The same with the base resource library loaded, for the base's own dialogs and texts.
class ShellResourcesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_TRUE(library_);
    host_->BaseResourceInstance = library_;
  }
  void TearDown() override {
    host_->BaseResourceInstance = nullptr;
    FreeLibrary(library_);
    ShellTest::TearDown();
  }
  HINSTANCE library_ = nullptr;
};
