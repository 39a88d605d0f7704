// The post-redraw hook of the documentation module on pages that carry no logical
// page: nothing is drawn and the output operations stay as they were.
#include "base/project_work.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../../modulelib/logical/tests/draw_recorder.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

TEST(ProjectWorkTest, PagesOtherThanCircuitPagesGetNoLogicalPage) {
  uint8_t pageRecord[55] = {};
  ModuleGlobalsRecord().pageField = pageRecord;
  ASSERT_TRUE(logical::LogicalPageAllocate());
  logical::ClearLogicalPage();
  for (int32_t column = 10; column < 20; ++column) *logical::LogicalWordRef(2, column, 25) = 2;
  for (uint8_t kind : {3, 4, 8, 10, 12}) {
    CurrentFieldState().pageKind = kind;
    DrawRecorderInstall();
    const auto recorder = logical::LogicalOutput().line;
    DocumentPostRedrawHook();
    EXPECT_TRUE(Drawn().empty()) << int(kind);
    EXPECT_EQ(logical::LogicalOutput().line, recorder) << int(kind);
  }
  logical::LogicalPageFree();
  ModuleGlobalsRecord() = ModuleGlobals{};
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <iterator>

#include "appl_dll_vez_mu.h"
#include "moduleentry/module_entry.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulelib;

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An end after an open that failed before the print state was read leaves the user's
// print state as it is; a state read and changed is written back whole.
TEST(ProjectWorkTest, ThePrintStateIsWrittenOnlyAfterItWasRead) {
  TempDrive drive;
  AutomationReset();
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
  ModuleGlobalsRecord().host = TitleBlockHost();
  // As the module's entry does: the project's close reaches the shell's services.
  ShellServicesFromVolmarkMain();
  std::filesystem::create_directories(drive.Linux("TarvoWin32/Volmark"));
  const std::string path = drive.Linux("TarvoWin32/Volmark/Print.Sta");
  std::string stored(21, '\0');
  stored[13] = 1;  // one job for all pages
  std::ofstream(path, std::ios::binary) << stored;
  docoutput::DocumentProject() = docoutput::DocumentProjectState{};
  DocumentProjectClose();
  EXPECT_EQ(Bytes(path), stored);
  docoutput::PrintStateLoad();
  EXPECT_EQ(+docoutput::DocumentProject().print.singleJob, 1);
  docoutput::DocumentProject().print.jobPerField = 1;
  docoutput::DocumentProject().print.changed = 1;
  docoutput::PrintStateSave();
  const std::string written = Bytes(path);
  ASSERT_EQ(written.size(), 21u);
  EXPECT_EQ(written[17], 1);
  docoutput::DocumentProject() = docoutput::DocumentProjectState{};
  ModuleGlobalsRecord() = ModuleGlobals{};
}

}  // namespace
