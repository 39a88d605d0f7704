// Test support for the library's dialogs: the automation reset, the library's resource
// library as the module's resources and a window that owns the dialogs and boxes.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_user.h"

class ModuleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  // A message box whose text holds `text` (UTF-8) was shown.
  static bool MessageShown(const char* text) { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0; }

  HINSTANCE resources_ = nullptr;
  HWND owner_ = nullptr;
};
