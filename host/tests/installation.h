// Test support: a fresh installation in a temporary folder, and TarvoWin
// run on it.
#pragma once

#include <stdlib.h>

#include <cctype>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file_contents.h"
#include "left_programs.h"
#include "run_program.h"

// A fresh installation in a temporary folder: the checked-in tree root/ and what the
// build writes into the installation root (libraries, programs, generated data files,
// listed by the build in root_products.txt). Nothing that runs left in build/root
// (state and ini files, recent drawings, saved drawings, temporary folders) comes
// with it, so every run starts as a fresh installation does and no test changes the
// build's own installation.
class Installation {
 public:
  // The installation as built starts the electrical shell; the tests written for the
  // generic sub-system name it in the copy's main ini file instead.
  explicit Installation(const char* subsystem = "SubSystem") {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tarvo-e2e-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    fs::copy(TARVO_SOURCE_ROOT, root(), fs::copy_options::recursive);
    const fs::path built = TARVO_BUILD_ROOT;
    std::ifstream products(TARVO_ROOT_PRODUCTS);
    for (std::string line; std::getline(products, line);) {
      if (line.empty()) continue;
      const fs::path relative = fs::path(line).lexically_relative(built);
      fs::create_directories((root() / relative).parent_path());
      Place(line, root() / relative);
    }
    SubSystemName(subsystem);
    fs::create_directories(work() / "build/out");
  }
  // TARVO_E2E_KEEP=1 keeps the folder for a look after the test (its name goes to
  // standard error).
  ~Installation() {
    EndProgramsStartedFrom(folder_);
    const char* keep = getenv("TARVO_E2E_KEEP");
    if (keep && *keep == '1') {
      std::fprintf(stderr, "installation kept in %s\n", folder_.c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  std::filesystem::path root() const { return std::filesystem::path(folder_) / "root"; }

  // Puts another library in the place of an installed one. The installed libraries
  // are links to the build's own files, so the link is removed first: writing through
  // it would change the build's installation.
  void LibraryReplaced(const std::filesystem::path& source, const std::filesystem::path& target) const {
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    std::filesystem::copy_file(source, target);
  }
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
    // The installation's folder is the run's home: the paths its status line shows
    // ("~/root/Printed/...") are the same in every picture, whatever folder the test
    // made.
    std::vector<std::string> environment = ClockEnvironment();
    environment.push_back("HOME=" + folder_);
    return RunProgram(all, (std::filesystem::path(folder_) / "stderr.txt").string(), work().string(),
                      environment);
  }
  ProgramOutcome Run(const std::string& script) const { return RunArgs({"--script", script}); }

  // The runs' wall clock stands at one instant, so that the date and time a title block
  // shows are the same in every picture, unless the test keeps the real one (a test that
  // compares what a run writes with the day it runs on).
  void RealClockKept() { realClock_ = true; }

  // The value of a key of the main ini file as it stands there (CP1250), or "" when the
  // file has no such key; MainIniSet replaces it.
  std::string MainIniValue(const std::string& key) const {
    const std::string text = MainIniText();
    const size_t at = KeyAt(text, key);
    if (at == std::string::npos) return "";
    const size_t value = at + key.size() + 1;
    return text.substr(value, text.find_first_of("\r\n", value) - value);
  }
  void MainIniSet(const std::string& key, const std::string& value) const {
    std::string text = MainIniText();
    const size_t at = KeyAt(text, key);
    if (at == std::string::npos) return;
    text.replace(at, text.find_first_of("\r\n", at) - at, key + "=" + value);
    std::ofstream(MainIni(), std::ios::binary | std::ios::trunc) << text;
  }

 private:
  // The programs and libraries (the bulk of the installation, some hundred megabytes
  // with their debugging data) are hard links to the build's files, which nothing
  // writes; every other file is a copy the run may change. Where no link can be made
  // (another file system) the file is copied.
  static void Place(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::string extension = from.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool binary = extension == ".dll" || extension == ".so" || from.filename() == "TarvoWin";
    if (binary) {
      std::error_code linked;
      fs::remove(to, linked);
      fs::create_hard_link(from, to, linked);
      if (!linked) return;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }

  static constexpr long long kTestClock = 1741944413;  // 2025-03-14 09:26:53 UTC

  // The fixed clock library preloaded before any other (the sanitizers' runtime then does
  // not come first, which they are told to accept) and the instant it holds.
  std::vector<std::string> ClockEnvironment() const {
    if (realClock_) return {};
    const char* preload = getenv("LD_PRELOAD");
    const char* sanitizer = getenv("ASAN_OPTIONS");
    return {std::string("LD_PRELOAD=") + TARVO_FIXED_CLOCK + (preload && *preload ? std::string(":") + preload : ""),
            "TARVO_TEST_CLOCK=" + std::to_string(kTestClock),
            std::string("ASAN_OPTIONS=") + (sanitizer && *sanitizer ? std::string(sanitizer) + ":" : "") +
                "verify_asan_link_order=0"};
  }

  std::filesystem::path MainIni() const { return root() / "TarvoWin32/Q_win.ini"; }
  std::string MainIniText() const { return FileBytes(MainIni()); }
  // Where the line of the key begins.
  static size_t KeyAt(const std::string& text, const std::string& key) {
    for (size_t at = text.find(key + "="); at != std::string::npos; at = text.find(key + "=", at + 1))
      if (at == 0 || text[at - 1] == '\n') return at;
    return std::string::npos;
  }
  // The main ini file names the sub-system library by the key "DefModul".
  void SubSystemName(const std::string& subsystem) { MainIniSet("DefModul", subsystem); }

  std::string folder_;
  bool realClock_ = false;
};

// What the installation ships in its projects folder beside the projects: the folder's
// keeper.
inline bool ShippedInProjectsFolder(const std::filesystem::path& entry) { return entry.filename() == ".keep"; }

// The designer's choice, in the data folder's Qualified.Ini, that the terminal pickers
// start on the catalogues of the project, the workplace or the centre rather than on
// the maker's qualified terminal database the installation ships.
inline void TerminalPickersOnOwnCatalogues(const Installation& install) {
  std::ofstream(install.root() / "TarvoWin32/Data/Qualified.Ini", std::ios::binary | std::ios::trunc)
      << "[Terminal]\r\nQualified=-\r\n";
}
