// Test support: the module started on the test base as far as its tests need it, with
// the base's host record and the module's own resource library as its resources.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "title_blocks.h"

struct MonolineTestModule {
  HINSTANCE resources = nullptr;

  void Start() {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    resources = LoadLibraryA(windows);
    ASSERT_NE(resources, nullptr);
    modulekit::ModuleResourceInstance() = resources;
  }
  void End() {
    modulekit::ModuleResourceInstance() = nullptr;
    if (resources) FreeLibrary(resources);
    resources = nullptr;
    modulekit::ModuleGlobalsRecord().host = nullptr;
  }
};
