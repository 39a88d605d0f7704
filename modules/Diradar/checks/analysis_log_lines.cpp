// The plan-nature run's lines in the analysis log.
#include "analysis_log_lines.h"

#include <string>

#include "analysis_state.h"
#include "plans/error_log.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kPhasesHeading = 114;
constexpr size_t kLongestPointed = 255;

std::string ElectricalText(int32_t id) {
  char text[512] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

}  // namespace

int32_t AnalysisLogHeadingLine(int32_t level) {
  if (!ErrorLog().open || ErrorLogOpenAppend() != 0) return 0;
  if (level != 0) ErrorLogHeaderLine(("    " + ElectricalText(kPhasesHeading) + " ").c_str());
  ErrorLogFileRelease();
  return 1;
}

void AnalysisLogStepLine(int32_t textId, int32_t electrical) {
  if (!ErrorLog().open || textId <= 0) return;
  std::string text = electrical ? ElectricalText(textId) : AnalysisText(textId, "");
  if (!text.empty() && text.back() != '.' && text.size() < kLongestPointed) text += '.';
  ErrorLogAppendText((std::string(24, ' ') + text).c_str());
}

void AnalysisLogClose(int32_t lineBreak) {
  if (!ErrorLog().open) return;
  if (lineBreak) ErrorLogAppendText("");
  ErrorLogFileRelease();
}
