// Test support of the SSD export's tests: a fresh drive with the project database's
// scripts, the module's resource library loaded as the module has it, a host record of
// the module's own, and a file read whole.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../../../modulelib/frame/tests/sql_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "platform_paths.h"

inline std::string SsdFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SsdModuleTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    host_ = std::make_unique<ApplDllVezMu>();
    modulekit::ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override {
    modulekit::ModuleGlobalsRecord().host = nullptr;
    modulekit::ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SqlTest::TearDown();
  }

  HMODULE resources_ = nullptr;
  std::unique_ptr<ApplDllVezMu> host_;
};
