// The packer's command line: every argument stays one argument whatever it holds, and
// a line longer than the packer takes is refused instead of cut.
#include "projects/archive.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/command_line.h"

using namespace modulekit;

namespace {

TEST(PackerCommandLine, QuotesOnlyWhatNeedsItAndKeepsQuotesAndBackslashesInside) {
  struct Case {
    const char* argument;
    const char* written;
  };
  const Case cases[] = {
      {"YES", "YES"},
      {"C:\\Archiv", "C:\\Archiv"},
      {"C:\\Archiv mentes", "\"C:\\Archiv mentes\""},
      {"C:\\a b\\", "\"C:\\a b\\\\\""},
      {"a\"b", "\"a\\\"b\""},
      {"x & del *", "\"x & del *\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineArgument(c.argument), c.written) << c.argument;
  EXPECT_EQ(PackerCommandLine("C:\\TarvoWin32\\pack.bat", {"YES", "P 1", "PROJECT"}),
            "C:\\TarvoWin32\\pack.bat YES \"P 1\" PROJECT");
}

TEST(PackerCommandLine, ALineLongerThanThePackerTakesIsRefused) {
  const std::string folder(240, 'a');
  EXPECT_FALSE(PackerCommandLine("C:\\p.bat", {"YES", "P", "PROJECT", "P"}).empty());
  EXPECT_TRUE(PackerCommandLine("C:\\p.bat", {"YES", "P", "PROJECT", "P", folder}).empty());
}

}  // namespace

namespace {

// The file pattern the dialog proposes: the one a packer row's display text names, else
// the archive kind's.
TEST(PackerRowPattern, TheRowsOwnPatternComesBeforeTheArchiveKinds) {
  const struct {
    const char* row;
    int kind;
    const char* pattern;
  } cases[] = {
      {"ZIP-archívum (*.zip)>TarvoWin32\\Packers\\ProjectSave.sh", 0, "*.zip"},
      {"Teszt tömörítő>TarvoWin32\\Tools\\pack.sh", 1, "*.zip"},
      {"A>x.bat", 0, "*.arj"},
      {"R>y (*.txt).bat", 2, "*.rar"},
      {"Régi>z.bat", 7, "*.arj"},
  };
  for (const auto& c : cases) EXPECT_EQ(PackerRowPattern(c.row, c.kind), c.pattern) << c.row;
}

}  // namespace
