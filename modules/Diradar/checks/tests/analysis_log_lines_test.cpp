// The analysis log's heading: the page count line left out of a generation, the titles in
// their order for the run's options and state. The plan-nature run's lines: a step line
// gets its point only when its text has none; the heading line reopens the log, or says
// it is not in use.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "tests/module_resources.h"
#include "base/analysis_log_lines.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "runs/phase_sequencer.h"
#include "platform_paths.h"
#include "win32_system.h"
#include <vector>
#include "../../../../segbase/tests/segbase_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class AnalysisLogLinesTest : public SegbaseTest {
 protected:
  // The whole log as UTF-8, its line breaks as they stand.
  std::string LogFile() const {
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    return cp1250::ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
};

TEST_F(AnalysisLogLinesTest, StepLinesEndWithOnePoint) {
  DiradarResources resources;
  ASSERT_TRUE(resources.Loaded());
  ErrorLogCapture log(drive_);
  ASSERT_EQ(AnalysisLogHeadingLine(0), 1);
  AnalysisLogStepLine(5524, 0);  // "Javítva."
  AnalysisLogStepLine(437, 0);   // "Elem"
  AnalysisLogStepLine(0, 0);
  AnalysisLogClose(1);
  const std::string text = LogFile();
  const std::string blanks(24, ' ');
  EXPECT_NE(text.find(blanks + "Javítva.\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Javítva.."), std::string::npos) << text;
  EXPECT_NE(text.find(blanks + "Elem.\r\n"), std::string::npos) << text;
}

TEST_F(AnalysisLogLinesTest, WithoutALogInUseNothingIsWritten) {
  ErrorLog() = ErrorLogState{};
  EXPECT_EQ(AnalysisLogHeadingLine(1), 0);
  AnalysisLogStepLine(5524, 0);
  AnalysisLogClose(1);
  EXPECT_EQ(ErrorLog().file, INVALID_HANDLE_VALUE);
}

TEST_F(AnalysisLogLinesTest, PhaseListFollowsTheRunsOptionsAndState) {
  DiradarResources resources;
  ASSERT_TRUE(resources.Loaded());
  const std::string pages = "Elemzett lapok száma:";
  const struct {
    const char* what;
    int32_t phase, mode;
    std::vector<std::pair<int, int32_t>> words;
    bool pageLine;
    std::vector<const char*> lines;  // in this order
    std::vector<const char*> absent;
  } cases[] = {
      {"a fitting generation alone", 0, 19, {}, false, {"Szerelési tervek generálása."}, {"Kábel elemzés."}},
      {"the bus wire list before the fitting places", -1, 0, {{26, 1}, {30, 1}}, true,
       {"Körvezeték kigyűjtése.", "Szerelésihelyek kigyűjtése."}, {"Kábel elemzés."}},
      {"the screw connection points by the module's text", 4, 0, {{26, 1}}, true,
       {"Csavaros kötéspont elemek kigyűjtése....."}, {"Szerelésihelyek kigyűjtése."}},
      {"the chart generation among all tasks", 0, 14, {{6642, 1}, {246, 1}}, false, {"Készülék táblázatok"},
       {"Kábel táblázatok"}},
      {"a multi-field check names itself", 202, 0, {}, true, {"Többmezős ellenőrzés."}, {"Tervkeresés."}},
      {"the page label task and the potentials", 0, 14, {{3838, 1}, {8992, 1}}, true,
       {"Lapcsatlakozó feliratok elemzése.", "Potenciál elemzés."}, {"Kábeljel írás."}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> settings(15423, 0);
    for (const auto& [offset, value] : c.words) std::memcpy(settings.data() + offset, &value, 4);
    ModuleGlobalsRecord().settings = settings.data();
    CurrentAnalysisRun() = AnalysisRun{};
    CurrentAnalysisRun().phase = c.phase;
    CurrentAnalysisRun().mode = c.mode;
    {
      ErrorLogCapture log(drive_);
      AnalysisLogWritePhaseList();
    }
    const std::string text = LogFile();
    EXPECT_EQ(text.find(pages) != std::string::npos, c.pageLine) << c.what << "\n" << text;
    const size_t heading = text.find("\r\n    Elemzési fázisok: ");
    EXPECT_NE(heading, std::string::npos) << c.what << "\n" << text;
    size_t at = heading;
    for (const char* line : c.lines) {
      at = text.find("\r\n" + std::string(24, ' ') + line, at);
      EXPECT_NE(at, std::string::npos) << c.what << ": " << line << "\n" << text;
    }
    for (const char* line : c.absent) EXPECT_EQ(text.find(line), std::string::npos) << c.what << ": " << line;
  }
  ModuleGlobalsRecord().settings = nullptr;
  CurrentAnalysisRun() = AnalysisRun{};
}


// The heading's page count and phases lines are texts of the shell's string table.
TEST(AnalysisLogShellTexts, TheShellsTableHoldsTheHeadingsLines) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(VOLMARKMAIN_RC, windows, sizeof windows), 0u);
  HINSTANCE shell = LoadLibraryA(windows);
  ASSERT_NE(shell, nullptr);
  const struct {
    UINT id;
    const char* text;
  } texts[] = {{112, "Elemzett lapok száma:"}, {114, "Elemzési fázisok:"}};
  for (const auto& t : texts) {
    char text[256] = "";
    LoadStringA(shell, t.id, text, sizeof text);
    EXPECT_EQ(cp1250::ToUtf8(text), t.text) << t.id;
  }
  FreeLibrary(shell);
}

}  // namespace
