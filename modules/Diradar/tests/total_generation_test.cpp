// The field header of a total generation on field 1 of the sample project: written to
// the run's log, which is then let go of, so that the generation module called next may
// write to the same file.
#include <gtest/gtest.h>

#include <string>

#include "analysis_page_fixture.h"
#include "segbase.h"
#include "total_generation.h"
#include "win32.h"

namespace {

using TotalGenerationTest = analysis_page::AnalysisPageTest;

TEST_F(TotalGenerationTest, TheFieldHeaderLeavesTheLogFileFree) {
  ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
  ASSERT_EQ(AnalysisFieldOpenAndLog(1, 0), 0);
  char path[260] = "";
  ErrorLogPathBuild(ErrorLog().baseName, path, sizeof path);
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  std::string text(65536, '\0');
  DWORD read = 0;
  ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  text.resize(read);
  CloseHandle(file);
  EXPECT_NE(text.find("J01"), std::string::npos) << text;
  DataBaseUnitClose(0);
}

}  // namespace
