// Test support: an empty installation drive with the user settings folder, the module's
// settings writers aimed at its User.ini, and that file written and read whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"

class UserSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    modulekit::ModuleInstallRootSet("C:\\");
    modulekit::SettingsFileSet("");
  }
  void Ini(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary) << text;
  }
  std::string IniText() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempDrive drive_;
};
