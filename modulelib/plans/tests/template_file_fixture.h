// Test support for the template files: a fresh drive with the installation's template
// and user settings folders, the settings file there, template files written from
// lines, and the bytes of a file on the drive or of a golden file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "module_dialog_fixture.h"
#include "temp_drive.h"

class TemplateFileTest : public ModuleDialogTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    modulekit::ModuleInstallRootSet("C:\\");
    modulekit::SettingsFileSet("C:\\TarvoWin32\\UserSettings\\User.ini");
    ModuleDialogTest::SetUp();
  }
  static std::vector<uint8_t> Bytes(const std::string& linuxPath) {
    std::ifstream in(linuxPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<uint8_t> Written(const char* name) const {
    return Bytes(drive_.Linux(std::string("TarvoWin32/Template/") + name));
  }
  static std::vector<uint8_t> Golden(const char* name) { return Bytes(std::string(TARVO_TEST_FIXTURES) + "/" + name); }
  void GoldenCopy(const char* golden, const char* name) const {
    std::filesystem::copy_file(std::string(TARVO_TEST_FIXTURES) + "/" + golden,
                               drive_.Linux(std::string("TarvoWin32/Template/") + name));
  }
  // A template file of the given lines (UTF-8 here, CP1250 in the file).
  void File(const char* name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::ofstream(drive_.Linux(std::string("TarvoWin32/Template/") + name), std::ios::binary)
        << cp1250::FromUtf8(text);
  }
  static std::string Path(const char* name) { return std::string("C:\\TarvoWin32\\Template\\") + name; }

  TempDrive drive_;
};
