// The analysis log's heading and the plan-nature and realization runs' lines in it.
#include "analysis_log_lines.h"

#include <cstdio>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPagesAnalysed = 112;
constexpr int32_t kPhasesHeading = 114;
constexpr size_t kLongestPointed = 255;
constexpr size_t kTitleIndent = 24;
// The settings words the heading reads: the generations of an all-tasks run, the chart
// kinds, and the options of the multi-field tasks.
constexpr int kGenerationBits = 6642, kDeviceTables = 246, kCableTables = 250;
constexpr int kFieldConnectionTask = 3834, kPageLabelTask = 3838, kPotentialTask = 8992;
constexpr int32_t kAllTasks = 14, kFieldConnectionsOnly = 16, kPageLabelsOnly = 17, kChartsOnly = 18,
                  kFittingOnly = 19, kDbaseOnly = 20, kPotentialsOnly = 21;

std::string g_lastLine;

std::string ElectricalText(int32_t id, const char* utf8 = "") {
  char text[512] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(utf8);
}

// The module's own words for the shell's texts of its generations, where the shell's
// table has none.
const char* ElectricalDefault(int32_t id) {
  switch (id) {
    case 221: return "Készülék táblázatok";
    case 222: return "Kábel táblázatok";
    case 301: return "Szerelési tervek generálása.";
    case 302: return "dBase listák generálása.";
    default: return "";
  }
}

// The phase titles are the module's own, 3000 above the numbers the shell's table gives
// them: the shell's table holds other texts under 207-217 and 224 (the fill drawing
// switch, the double-click hint, the headings of the field list).
std::string PhaseTitle(int32_t electricalId, const char* utf8) { return AnalysisText(3000 + electricalId, utf8); }

void TitleLine(const std::string& text) {
  g_lastLine = text;
  ErrorLogHeaderLine((std::string(kTitleIndent, ' ') + text).c_str());
}

// A multi-field task runs on its own in its run mode, and among all tasks with its option.
bool TaskRuns(int32_t mode, int32_t ownMode, bool option) { return mode == ownMode || (mode == kAllTasks && option); }

}  // namespace

void AnalysisLogWritePhaseList() {
  const AnalysisRun& run = CurrentAnalysisRun();
  const int32_t mode = run.mode;
  const int32_t generations = SettingsWord(kGenerationBits);
  const bool charts = TaskRuns(mode, kChartsOnly, (generations & 1) != 0);
  const bool fitting = TaskRuns(mode, kFittingOnly, (generations & 2) != 0);
  const bool dbase = TaskRuns(mode, kDbaseOnly, (generations & 4) != 0);
  // A generation works on the fields' data, not on their pages.
  if (!charts && !fitting && !dbase) {
    char count[32];
    std::snprintf(count, sizeof count, " %6i.", PageList().currentCount);
    ErrorLogHeaderLine((std::string(7, ' ') + ElectricalText(kPagesAnalysed, "Elemzett lapok száma:") + " " + count).c_str());
  }
  ErrorLogHeaderLine(("    " + ElectricalText(kPhasesHeading, "Elemzési fázisok:") + " ").c_str());
  const struct {
    int32_t phase;
    int32_t id;  // of the shell's numbers; 0 for the module's own text
    const char* text;
  } phases[] = {{1, 207, "Kábel elemzés."},
                {2, 208, "Lap és mező kapcsolat elemzés."},
                {3, 209, "Körvezeték referencia elemzés."},
                {6, 210, "Körvezeték kigyűjtése."},
                {5, 211, "Szerelésihelyek kigyűjtése."},
                {4, 0, "Csavaros kötéspont elemek kigyűjtése....."},
                {7, 212, "Átkötéspont elemzés."},
                {8, 213, "Sorkapocs elemzés."},
                {9, 214, "Készülék referencia elemzés."},
                {10, 215, "Kábel referencia elemzés."},
                {12, 216, "Készülék szerelésihelyre gyűjtése."}};
  for (const auto& p : phases) {
    if (!PhaseSelected(p.phase)) continue;
    TitleLine(p.id ? PhaseTitle(p.id, p.text) : AnalysisText(200, p.text));
  }
  const struct {
    int32_t job;
    const char* text;
  } jobs[] = {{201, "Tervkeresés."}, {202, "Többmezős ellenőrzés."}, {203, "Szerelési bekötések rögzítése."}};
  for (const auto& j : jobs)
    if (run.phase == j.job) TitleLine(PhaseTitle(j.job + 22, j.text));
  if (TaskRuns(mode, kPageLabelsOnly, SettingsWord(kPageLabelTask) != 0))
    TitleLine(PhaseTitle(217, "Lapcsatlakozó feliratok elemzése."));
  if (TaskRuns(mode, kFieldConnectionsOnly, SettingsWord(kFieldConnectionTask) != 0))
    TitleLine(PhaseTitle(208, "Lap és mező kapcsolat elemzés."));
  if (PhaseSelected(13)) TitleLine(PhaseTitle(514, "Optikai kapcsolatok jelentés."));
  if (TaskRuns(mode, kPotentialsOnly, SettingsWord(kPotentialTask) != 0))
    TitleLine(PhaseTitle(510, "Potenciál elemzés."));
  if (PhaseSelected(22)) TitleLine(cp1250::FromUtf8("Tömszelence és szekrény kigyűjtés."));
  if (charts && SettingsWord(kDeviceTables)) TitleLine(ElectricalText(221, ElectricalDefault(221)));
  if (charts && SettingsWord(kCableTables)) TitleLine(ElectricalText(222, ElectricalDefault(222)));
  if (fitting) TitleLine(ElectricalText(301, ElectricalDefault(301)));
  if (dbase) TitleLine(ElectricalText(302, ElectricalDefault(302)));
  // The cable sign writing runs only with one of its options on.
  if (PhaseSelected(11)) TitleLine(PhaseTitle(503, "Kábeljel írás."));
}

int32_t AnalysisLogHeadingLine(int32_t level) {
  if (!ErrorLog().open || ErrorLogOpenAppend() != 0) return 0;
  if (level != 0) ErrorLogHeaderLine(("    " + ElectricalText(kPhasesHeading, "Elemzési fázisok:") + " ").c_str());
  ErrorLogFileRelease();
  return 1;
}

void AnalysisLogStepLine(int32_t textId, int32_t electrical) {
  if (!ErrorLog().open || textId <= 0) return;
  std::string text = electrical ? ElectricalText(textId, ElectricalDefault(textId)) : AnalysisText(textId, "");
  if (!text.empty() && text.back() != '.' && text.size() < kLongestPointed) text += '.';
  g_lastLine = text;
  ErrorLogAppendText((std::string(kTitleIndent, ' ') + text).c_str());
}

void AnalysisLogClose(int32_t lineBreak) {
  if (!ErrorLog().open) return;
  if (lineBreak) ErrorLogAppendText("");
  ErrorLogFileRelease();
}

const std::string& AnalysisLogLastLine() { return g_lastLine; }
