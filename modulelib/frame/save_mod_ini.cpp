// "SaveMod.Ini" of the user settings folder.
#include "frame/save_mod_ini.h"

#include <cstdio>

#include "frame/module_root.h"
#include "win32.h"

namespace modulekit {

namespace {

constexpr size_t kRowLength = 71;

}  // namespace

std::string SaveModIniPath() { return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\SaveMod.Ini"; }

std::vector<std::string> SaveModRows(const char* section, size_t most) {
  std::vector<std::string> rows;
  const std::string ini = SaveModIniPath();
  for (size_t i = 0; rows.size() < most; ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "Modul%zu", i);
    char row[kRowLength + 1] = "";
    GetPrivateProfileStringA(section, key, "*", row, sizeof row, ini.c_str());
    if (row[0] == 0 || row[0] == '*') break;
    rows.emplace_back(row);
  }
  return rows;
}

}  // namespace modulekit
