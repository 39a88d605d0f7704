// What the single-line module tells while features of later work are not built: each
// message the stand-ins show is a text of the module's own string table.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "platform_paths.h"
#include "win32.h"

namespace {

TEST(SingleLineStandIns, TheirMessagesAreTheModulesOwnHungarianTexts) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  const struct {
    int id;
    const char* words;  // UTF-8
  } cases[] = {
      {899, "még nem érhető el"},              // a feature of later work
  };
  for (const auto& c : cases) {
    char text[512] = "";
    ASSERT_GT(LoadStringA(resources, static_cast<UINT>(c.id), text, sizeof text), 0) << c.id;
    EXPECT_NE(cp1250::ToUtf8(text).find(c.words), std::string::npos) << c.id;
  }
  FreeLibrary(resources);
}

}  // namespace
