// The libraries of the electrical modules really leave the process when they are freed,
// so that a module's globals start fresh at its next load, as the system expects: each
// electrical module of the installation started by the shell from its command on the
// sample project and ended, each library the modules load themselves loaded and freed,
// and the shell itself closed and unloaded. Afterwards the loader knows the library no
// more and no page of its file is mapped.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kProjectManagerCommand = ELL_MODULE_FIRST_COMMAND;
constexpr int32_t kModuleEndCommand = 31999;

const fs::path kBuilt = TARVO_BUILD_ROOT;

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
  void SetUp() override {
    VolmarkTest::SetUp();
    InstallationCopied(TARVO_SOURCE_ROOT, TARVO_ROOT_PRODUCTS);
  }
  std::string Linux(const fs::path& module) { return drive_.Linux("TarvoWin32/Volmark/" + module.string()); }
};

TEST_F(ModuleUnloadTest, EveryModuleOfTheInstallationLeavesTheProcessWhenFreed) {
  const std::vector<fs::path> modules = InstalledModules();
  ASSERT_FALSE(modules.empty());
  auto loaded = [&] {
    std::set<fs::path> found;
    for (const fs::path& module : modules)
      if (Loaded(Linux(module))) found.insert(module);
    return found;
  };
  auto gone = [&](const fs::path& module) {
    SCOPED_TRACE(module.string());
    EXPECT_FALSE(Loaded(Linux(module)));
    EXPECT_FALSE(Mapped(Linux(module)));
  };
  Start();
  // The project manager starts first: it opens the project and ends.
  SampleProjectOpened();
  std::set<fs::path> started = {"Zadodozodod.Dll"};
  gone("Zadodozodod.Dll");
  // Every other module the shell's commands start, as the designer starts them.
  for (int32_t command = kProjectManagerCommand + 1; command < ELL_MODULE_FIRST_COMMAND + ELL_MODULE_COUNT;
       ++command) {
    SubSystemFukctionCall(command);
    const std::set<fs::path> now = loaded();
    if (now.empty()) continue;  // no such module in the installation
    SCOPED_TRACE(command);
    EXPECT_EQ(host_->ApplFunctionId, command) << "the module did not start";
    DeliverPostedCommands();
    SubSystemFukctionCall(kModuleEndCommand);
    for (const fs::path& module : now) {
      gone(module);
      started.insert(module);
    }
  }
  // The libraries the modules load themselves.
  for (const fs::path& module : modules) {
    if (started.count(module)) continue;
    const std::string windowsPath = "C:\\TarvoWin32\\Volmark\\" + module.string();
    HMODULE library = LoadLibraryA(windowsPath.c_str());
    ASSERT_NE(library, nullptr) << module << " " << GetLastError();
    EXPECT_TRUE(FreeLibrary(library));
    gone(module);
  }
  // The shell is a plug-in of the graphic base in its turn.
  const std::string shell = drive_.Linux("TarvoWin32/VolmarkMain.dll");
  ASSERT_TRUE(Loaded(shell));
  Stop();
  EXPECT_FALSE(Loaded(shell));
  EXPECT_FALSE(Mapped(shell));
}

}  // namespace
