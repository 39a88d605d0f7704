// Test support: the cabinet layout's resource library, as the build left it, made the
// resources the module's dialogs and strings come from. A void routine so that its checks
// can stop the calling test: call it under ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "platform_paths.h"
#include "win32_system.h"

#ifdef TARVO_BUILD_ROOT
inline void LayoutResourcesLoad(HINSTANCE& resources) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/DuvezidoRc.dll", windows, sizeof windows), 0u);
  resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  modulekit::ModuleResourceInstance() = resources;
}
#endif
