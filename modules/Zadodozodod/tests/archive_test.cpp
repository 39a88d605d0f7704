// The packer's command line: every argument stays one argument whatever it holds, and
// a line longer than the packer takes is refused instead of cut.
#include "archive.h"

#include <gtest/gtest.h>

#include <string>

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
