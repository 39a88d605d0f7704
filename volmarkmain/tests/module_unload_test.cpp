// The libraries of the electrical modules really leave the process when they are freed,
// so that a module's globals start fresh at its next load, as the system expects: each
// electrical module of the installation started by the shell from its command on the
// sample project and ended, each library the modules load themselves loaded and freed,
// and the shell itself closed and unloaded. Afterwards the loader knows the library no
// more and no page of its file is mapped.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

// The shell's module table: the library that command 32100 + index starts.
constexpr const char* kModuleFiles[] = {
    "Zadodozodod", "Setup",    "Zozazevaro", "Diradar",  "Plans",     "Frontleaf", "Wirograph",
    "Wirochart",   "Duvezido", "Vizazave",   "Monoline", "Vuderav",   "Cableroll", "Materials",
    "Dbflister",   "Rowlister", "Ziradad",   "Catstore", "------",    "Cablerun",  "Baylogic",
};
constexpr int32_t kFirstModuleCommand = 32100;
constexpr int32_t kProjectManagerCommand = 32100;
constexpr int32_t kModuleEndCommand = 31999;

const fs::path kBuilt = TARVO_BUILD_ROOT;

// The command that starts the module of that file, or 0 for a library that the modules
// load themselves.
int32_t ModuleCommand(const fs::path& file) {
  const std::string stem = file.stem().string();
  for (size_t i = 0; i < std::size(kModuleFiles); ++i)
    if (cp1250::EqualNoCase(stem, kModuleFiles[i])) return kFirstModuleCommand + static_cast<int32_t>(i);
  return 0;
}

// The module libraries of the installation, as the build lists what it puts there: the
// libraries of the Volmark folder but the resource libraries.
std::vector<fs::path> InstalledModules() {
  std::vector<fs::path> modules;
  std::ifstream products(TARVO_ROOT_PRODUCTS);
  for (std::string line; std::getline(products, line);) {
    const fs::path path(line);
    std::string name = path.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool library = name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0;
    const bool resources = name.size() > 6 && name.compare(name.size() - 6, 6, "rc.dll") == 0;
    if (path.parent_path() == kBuilt / "TarvoWin32/Volmark" && library && !resources)
      modules.push_back(path.filename());
  }
  return modules;
}

// Whether any page of the file is mapped into the process.
bool Mapped(const std::string& linuxPath) {
  char resolved[PATH_MAX];
  if (!realpath(linuxPath.c_str(), resolved)) return false;
  const std::string wanted = std::string(" ") + resolved;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.size() >= wanted.size() && line.compare(line.size() - wanted.size(), wanted.size(), wanted) == 0)
      return true;
  return false;
}

// Whether the loader still holds the library, without loading it.
bool Loaded(const std::string& linuxPath) {
  void* handle = dlopen(linuxPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

class ModuleUnloadTest : public VolmarkTest {
 protected:
  // A fresh installation on the drive: the checked-in tree and what the build puts
  // into the installation root, as the designer's installation holds them.
  void SetUp() override {
    VolmarkTest::SetUp();
    fs::copy(TARVO_SOURCE_ROOT, drive_.folder(), fs::copy_options::recursive | fs::copy_options::skip_existing);
    std::ifstream products(TARVO_ROOT_PRODUCTS);
    for (std::string line; std::getline(products, line);) {
      if (line.empty()) continue;
      const fs::path target = fs::path(drive_.folder()) / fs::path(line).lexically_relative(kBuilt);
      fs::create_directories(target.parent_path());
      fs::copy_file(line, target, fs::copy_options::skip_existing);
    }
  }
  std::string Linux(const fs::path& module) { return drive_.Linux("TarvoWin32/Volmark/" + module.string()); }
};

TEST_F(ModuleUnloadTest, EveryModuleOfTheInstallationLeavesTheProcessWhenFreed) {
  const std::vector<fs::path> modules = InstalledModules();
  ASSERT_FALSE(modules.empty());
  Start();
  // The project manager starts first: it opens the project and ends.
  SampleProjectOpened();
  for (const fs::path& module : modules) {
    SCOPED_TRACE(module.string());
    const std::string linuxPath = Linux(module);
    const int32_t command = ModuleCommand(module);
    if (command && command != kProjectManagerCommand) {
      SubSystemFukctionCall(command);
      EXPECT_EQ(host_->ApplFunctionId, command) << "the module did not start";
      EXPECT_TRUE(Loaded(linuxPath));
      DeliverPostedCommands();
      SubSystemFukctionCall(kModuleEndCommand);
    } else if (!command) {
      const std::string windowsPath = "C:\\TarvoWin32\\Volmark\\" + module.string();
      HMODULE library = LoadLibraryA(windowsPath.c_str());
      ASSERT_NE(library, nullptr) << GetLastError();
      EXPECT_TRUE(FreeLibrary(library));
    }
    EXPECT_FALSE(Loaded(linuxPath));
    EXPECT_FALSE(Mapped(linuxPath));
  }
  // The shell is a plug-in of the graphic base in its turn.
  const std::string shell = drive_.Linux("TarvoWin32/VolmarkMain.dll");
  ASSERT_TRUE(Loaded(shell));
  Stop();
  EXPECT_FALSE(Loaded(shell));
  EXPECT_FALSE(Mapped(shell));
}

}  // namespace
