// Test support: a copy of the built installation in a temporary folder, and TarvoWin
// run on it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_program.h"

// A copy of the built installation without what earlier runs left in it (state and
// user files, temporary folders, saved drawings), so that every run starts as a fresh
// installation does and no test changes the build's own installation.
class Installation {
 public:
  // The installation as built starts the electrical shell; the tests written for the
  // generic sub-system name it in the copy's main ini file instead.
  explicit Installation(const char* subsystem = "SubSystem") {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tarvo-e2e-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    const fs::path from = TARVO_BUILD_ROOT;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
         ++it) {
      const fs::path relative = fs::relative(it->path(), from);
      const std::string name = relative.generic_string();
      if (it->is_directory()) {
        if (name.rfind("TarvoWin32/Tmp/", 0) == 0) {
          it.disable_recursion_pending();
          continue;
        }
        fs::create_directories(root() / relative);
        continue;
      }
      if (name == "TarvoWin32/TarvoSub.ini" || name == "TarvoWin32/TarvoWin32.Ini" ||
          name == "TarvoWin32/Drawings/Minta_mentett.Raj" ||
          name == "TarvoWin32/Volmark/TarvoVolmark.ini" || name == "TarvoWin32/Volmark/System.Sta" ||
          name == "TarvoWin32/Volmark/Config/System.Map" || name == "TarvoWin32/UserSettings/Users.ini")
        continue;
      fs::copy_file(it->path(), root() / relative);
    }
    SubSystemName(subsystem);
    fs::create_directories(work() / "build/out");
  }
  ~Installation() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  std::filesystem::path root() const { return std::filesystem::path(folder_) / "root"; }
  // The current folder of the program: the main job writes build/out/ under it.
  std::filesystem::path work() const { return std::filesystem::path(folder_) / "work"; }

  // TarvoWin on this installation (unless the arguments name another root), with a
  // 1024 x 768 screen unless they give one.
  ProgramOutcome RunArgs(std::vector<std::string> args) const {
    auto has = [&](const char* option) {
      for (const std::string& a : args)
        if (a == option) return true;
      return false;
    };
    std::vector<std::string> all = {TARVO_WIN_PROGRAM};
    if (!has("--root")) all.insert(all.end(), {"--root", root().string()});
    if (!has("--width") && !has("--height")) all.insert(all.end(), {"--width", "1024", "--height", "768"});
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all, (std::filesystem::path(folder_) / "stderr.txt").string(),
                      work().string());
  }
  ProgramOutcome Run(const std::string& script) const { return RunArgs({"--script", script}); }

 private:
  // The main ini file names the sub-system library by the key "DefModul".
  void SubSystemName(const std::string& subsystem) {
    const std::filesystem::path ini = root() / "TarvoWin32/Q_win.ini";
    std::ifstream in(ini, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t key = text.find("DefModul=");
    if (key == std::string::npos) return;
    const size_t end = text.find_first_of("\r\n", key);
    text.replace(key, end - key, "DefModul=" + subsystem);
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
  }

  std::string folder_;
};
