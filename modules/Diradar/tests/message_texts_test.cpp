// Every message the module's code hands to the analysis error list has its text in the
// module's resource library: without one the list shows only the bare number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform_paths.h"
#include "win32_system.h"
#include "win32_user.h"

namespace {

// The message numbers named in the module's own sources: the message constants and the
// numbers passed straight to the error list.
std::set<int> MessageIdsOfTheModule() {
  const std::filesystem::path root = std::filesystem::path(DIRADAR_SOURCE_DIR);
  const std::regex named(R"(constexpr\s+int(?:32_t)?\s+kMessage\w*\s*=\s*(\d+)\s*;)");
  const std::regex direct(R"(ErrorListAddMessage\(\s*(\d+)\s*,)");
  std::set<int> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.find("/tests/") != std::string::npos) continue;
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (const std::regex* pattern : {&named, &direct})
      for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it)
        ids.insert(std::stoi((*it)[1].str()));
  }
  return ids;
}

TEST(AnalysisMessageTexts, EveryMessageOfTheModuleHasItsText) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(DIRADAR_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  const std::set<int> ids = MessageIdsOfTheModule();
  ASSERT_GT(ids.size(), 40u);
  for (int id : ids) {
    char text[512] = "";
    EXPECT_GT(LoadStringA(resources, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  // The headings of the terminal type list before and after its repair, the refusal of
  // the shared wire file compacting that the fitting fix reports, and the refusals of
  // the work file openers that the check runs list.
  for (int id : {551, 552, 305, 301, 302, 306, 307, 312}) {
    char text[512] = "";
    EXPECT_GT(LoadStringA(resources, static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
  FreeLibrary(resources);
}

}  // namespace
