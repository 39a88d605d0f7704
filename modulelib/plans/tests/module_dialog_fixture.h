// Test support for the library's dialogs: the automation reset, the library's resource
// library as the module's resources and a window that owns the dialogs and boxes.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_user.h"

// For a fixture of its own: Load in SetUp, Free in TearDown.
struct ModuleDialogResources {
  HINSTANCE resources = nullptr;
  HWND owner = nullptr;

  void Load() {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources = LoadLibraryA(windows);
    ASSERT_NE(resources, nullptr);
    modulekit::ModuleResourceInstance() = resources;
    owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void Free() {
    DestroyWindow(owner);
    modulekit::ModuleResourceInstance() = nullptr;
    if (resources) FreeLibrary(resources);
    resources = nullptr;
    AutomationReset();
  }
};

// A message box whose text holds `text` (UTF-8) was shown.
inline bool MessageShown(const char* text) { return AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0) >= 0; }

class ModuleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs_.Load();
    owner_ = dialogs_.owner;
  }
  void TearDown() override { dialogs_.Free(); }

  ModuleDialogResources dialogs_;
  HWND owner_ = nullptr;
};
