// The fields of a run: their marks, their opening with the log heading, the field bar.
#include "base/analysis_fields.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "base/analysis_log_lines.h"
#include "base/analysis_run.h"
#include "base/analysis_state.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_page_offsets.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldBar = 1623;
constexpr int kFieldText = 10202;
constexpr int32_t kTextNoPlaces = 601;

}  // namespace

uint8_t* AnalysisFieldMarks() {
  static uint8_t marks[255] = {};
  return marks;
}

int32_t& FieldProgressExpected() {
  static int32_t expected = 0;
  return expected;
}

void ProgressAdvance(int n) {
  WorkerState& w = Worker();
  HWND bar = GetDlgItem(w.progressDialog, kFieldBar);
  if (!bar) return;
  static int32_t done = 0;
  if (n < 0) {
    done = 0;
  } else {
    done += n;
  }
  const int32_t expected = FieldProgressExpected();
  const int position = expected > 0 ? static_cast<int>(static_cast<int64_t>(done) * 1000 / expected) : 0;
  SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(position > 1000 ? 1000 : position), 0);
}

int AnalysisFieldSwitch(HWND owner, int field) {
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
  return CurrentFieldOpen(owner, field);
}

namespace {
const char* FieldLogLabel(FieldLogHeading heading) {
  static const std::string check = cp1250::FromUtf8("Mező:.....");
  return heading == FieldLogHeading::kCheck ? check.c_str() : Diradar().texts.fieldLabel;
}
}  // namespace

int AnalysisFieldOpenAndLog(int field, int pageKind, void (*headerLines)(), FieldLogHeading heading) {
  HWND dialog = Worker().progressDialog;
  if (AnalysisFieldSwitch(dialog, field) != 0) return 1;
  if (pageKind > 0) CurrentFieldState().pageKind = static_cast<int16_t>(pageKind);
  // The circuit pages are the ones the analysis walks.
  if (pageKind == 2) SelectCircuitPlanPages(2);
  if (!FieldUnit().fieldOpen || FieldDataNameUpgrade(FieldUnit().unit) != 0) return 1;
  // The heading below counts this field's pages, not those of the field open before.
  if (pageKind == 2) PageCountsLoad();
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  char designation[64] = "";
  AppendFieldPrefix(designation);
  std::strncat(designation, names.designation[field - 1], 16);
  char name[38] = "", description[38] = "";
  std::memcpy(name, titles.title[field - 1], 37);
  std::memcpy(description, titles.title2[field - 1], 37);
  char text[160];
  std::snprintf(text, sizeof text, "(%i.) %s: %s", field, designation, name);
  SetDlgItemTextA(dialog, kFieldText, text);
  PlacesRead(1, 0);
  const bool check = heading == FieldLogHeading::kCheck;
  HibaNaplo(kErrorPlainText, check ? " " : "");
  std::snprintf(text, sizeof text, check ? "     %s %s" : "   %s %s", FieldLogLabel(heading), designation);
  HibaNaplo(kErrorPlainText, text);
  std::snprintf(text, sizeof text, "         %s", name);
  HibaNaplo(kErrorPlainText, text);
  std::snprintf(text, sizeof text, "         %s", description);
  HibaNaplo(kErrorPlainText, text);
  // The heading goes into the log, which is let go of before the callee runs: the
  // callee may write to the same file. A run with lines of its own writes them itself.
  if (headerLines) {
    headerLines();
  } else if (ErrorLogOpenAppend() == 0) {
    AnalysisLogWritePhaseList();
    ErrorLogFileRelease();
  }
  Worker().total = 0;
  Worker().count = 0;
  PageProgressAdvance(0);
  return 0;
}

void AnalysisFieldWithoutPlaces(int field, FieldLogHeading heading) {
  HibaNaplo(kTextNoPlaces, AnalysisText(kTextNoPlaces, "A mezőben nincs szerelési hely.").c_str());
  char designation[18] = "";
  std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
  char line[256];
  std::snprintf(line, sizeof line, "%s: %3i:=%s: %s", FieldLogLabel(heading), field, designation,
                AnalysisLogLastLine().c_str());
  HibaNaplo(kErrorContinuation, line);
}

void TitleBlockLoadQuietly() {
  constexpr int32_t kNoRedrawBit = 0x10;
  ApplDllVezMu* host = ModuleHost();
  if (host) host->SystemOptionBits |= kNoRedrawBit;
  AnalysisTitleBlockLoad(CurrentFieldState().pageKind, CurrentFieldState().pageNumber);
  if (host) host->SystemOptionBits &= ~kNoRedrawBit;
}

namespace {
uint8_t g_reduced[255];
// A marked field in use of the selected groups keeps its mark.
int CopyMarkIfFieldUsed(int fieldIndex) {
  if (fieldIndex >= 0 && fieldIndex < 255 && ProjectFieldTitles().flag[fieldIndex] == 2)
    g_reduced[fieldIndex] = AnalysisFieldMarks()[fieldIndex];
  return 0;
}
}  // namespace

void FieldSelectionSave(uint8_t* buffer) {
  std::memcpy(buffer, AnalysisFieldMarks(), 255);
  // With field groups only the marked fields in use of the selected groups run.
  FieldGroupTableBuild();
  if (FieldGroups().count == 0) return;
  std::memset(g_reduced, 0, sizeof g_reduced);
  ForEachFieldInSelectedGroups(CopyMarkIfFieldUsed, 1);
  std::memcpy(AnalysisFieldMarks(), g_reduced, sizeof g_reduced);
}

bool FieldByFieldLogOpen() {
  HWND dialog = Worker().progressDialog;
  SendDlgItemMessageA(dialog, kFieldBar, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
  SendDlgItemMessageA(dialog, kFieldBar, PBM_SETSTEP, 1, 0);
  FieldProgressExpected() = 0;
  ProgressAdvance(-1);
  char logName[21] = "";
  if (const uint8_t* s = ModuleSettingsRecord()) std::memcpy(logName, s + 78, 20);
  if (WriteErrorLogHeader(dialog, -1, logName, AnalysisText(161, "Terv elemzés mezőnként").c_str()) != 0)
    return false;
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  return true;
}

void FieldSelectionRestore(const uint8_t* buffer) { std::memcpy(AnalysisFieldMarks(), buffer, 255); }

void AnalysisCircuitPageOffsetsLoad() {
  if (FieldUnit().fieldOpen) {
    SelectCircuitPlanPages(2);
    PageCountsLoad();
  }
  FieldPageNumberOffsetsLoad();
}

void AnalysisFieldReopen(int field) {
  if (field < 1 || field > 255) return;
  if (AnalysisFieldSwitch(ModuleMainWindow(), field) != 0) return;
  CurrentFieldState().pageKind = 2;
  SelectCircuitPlanPages(2);
  if (!FieldUnit().fieldOpen) return;
  PlacesRead(1, 0);
  BusWireDataRead();
  TerminalTypesRead();
  PageCountsLoad();
  LoadPlanDataList();
  WireTypesRead();
  TitleBlockLoadQuietly();
}
