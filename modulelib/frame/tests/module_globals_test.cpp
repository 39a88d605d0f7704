// The module's main window and strings as every module reads them: from the host record
// and the module's resource library, with the caller's text when either is missing.
#include "frame/module_globals.h"
#include "frame/difference_word.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform_paths.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

class ModuleGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    library_ = LoadLibraryA(windows);
    ASSERT_NE(library_, nullptr);
  }
  void TearDown() override {
    ModuleGlobalsRecord() = ModuleGlobals{};
    FreeLibrary(library_);
  }
  TempDrive drive_;
  HINSTANCE library_ = nullptr;
};

TEST_F(ModuleGlobalsTest, TheMainWindowIsTheHostsOnceTheModuleHasItsRecord) {
  EXPECT_EQ(ModuleMainWindow(), nullptr);
  auto host = std::make_unique<ApplDllVezMu>();
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  host->MainWindowHandle = main;
  ModuleGlobalsRecord().host = host.get();
  EXPECT_EQ(ModuleMainWindow(), main);
  DestroyWindow(main);
}

// 1203 is "lapon keres....." (16 bytes) in the library's string table; 64999 is none.
// The shell and the modules share the difference word through the host record alone: a
// module without its record keeps no word of its own that the shell would never see.
TEST_F(ModuleGlobalsTest, TheDifferenceWordIsTheHostRecordsAndNothingWithoutIt) {
  DifferenceWordSet(kDifferenceInFront);
  EXPECT_EQ(DifferenceWord(), 0);
  auto host = std::make_unique<ApplDllVezMu>();
  host->ModuleOptionBits = 0x1 | 0x10000;
  ModuleGlobalsRecord().host = host.get();
  EXPECT_EQ(DifferenceWord(), 0x1 | 0x10000) << "the shell's switches, not the module's earlier turn";
  DifferenceWordSet(DifferenceWord() | kDifferencePageWalk);
  EXPECT_EQ(host->ModuleOptionBits, 0x1 | 0x10000 | kDifferencePageWalk);
}

TEST_F(ModuleGlobalsTest, AStringComesFromTheResourceLibraryOrTheCallersText) {
  struct Case {
    const char* what;
    bool library;
    int32_t id;
    const char* fallback;
    int32_t bufferSize;
    std::string expected;
  };
  const Case cases[] = {
      {"present", true, 1203, "other", kModuleStringBuffer, "lapon keres....."},
      {"missing: the fallback", true, 64999, "Nincs ilyen", kModuleStringBuffer, "Nincs ilyen"},
      {"missing, no fallback", true, 64999, "", kModuleStringBuffer, ""},
      {"no library yet", false, 1203, "tartalek", kModuleStringBuffer, "tartalek"},
      {"cut as a buffer cuts it", true, 1203, "other", 6, "lapon"},
      {"the fallback is never cut", true, 64999, "hosszabb szoveg", 4, "hosszabb szoveg"},
      {"a buffer larger than the kit's holds what the kit's holds", true, 1203, "", 100000, "lapon keres....."},
      {"an empty buffer loads nothing", true, 1203, "x", 0, "x"},
  };
  for (const Case& c : cases) {
    ModuleGlobalsRecord().resource = c.library ? library_ : nullptr;
    EXPECT_EQ(ModuleString(c.id, c.fallback, c.bufferSize), c.expected) << c.what;
  }
  ModuleGlobalsRecord().resource = library_;
  EXPECT_EQ(ModuleString(1203), "lapon keres.....");
  EXPECT_EQ(ModuleString(64999), "");
  EXPECT_EQ(ModuleString(64999, nullptr), "");
}

// The copy into the caller's buffer cuts the fallback too, and leaves a buffer of no
// bytes as it was.
TEST_F(ModuleGlobalsTest, AStringIsCopiedIntoTheCallersBufferCutToIt) {
  const struct {
    const char* what;
    HINSTANCE library;
    int32_t id;
    const char* fallback;
    int32_t size;
    const char* expected;
  } cases[] = {
      {"present", library_, 1203, "other", 64, "lapon keres....."},
      {"missing: the fallback", library_, 64999, "Nincs ilyen", 64, "Nincs ilyen"},
      {"no library yet", nullptr, 1203, "tartalek", 64, "tartalek"},
      {"cut to the buffer", library_, 1203, "other", 6, "lapon"},
      {"the fallback cut to the buffer", library_, 64999, "hosszabb szoveg", 4, "hos"},
      {"no fallback", library_, 64999, nullptr, 8, ""},
      {"a buffer of no bytes", library_, 1203, "x", 0, "untouched"},
  };
  for (const auto& c : cases) {
    ModuleGlobalsRecord().resource = c.library;
    char out[64] = "untouched";
    ModuleStringCopy(c.id, out, c.size, c.fallback);
    EXPECT_STREQ(out, c.expected) << c.what;
  }
}

}  // namespace
