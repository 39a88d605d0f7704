// The plan-nature run's lines in the analysis log: a step line gets its point only when
// its text has none; the heading line reopens the log, or says it is not in use.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "../../tests/module_resources.h"
#include "checks/analysis_log_lines.h"
#include "cp1250.h"
#include "../../../../segbase/tests/segbase_fixture.h"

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

}  // namespace
