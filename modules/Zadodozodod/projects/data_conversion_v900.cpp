// The V9.00 data conversion of a project.
#include "projects/data_conversion_v900.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "base/field_grid.h"
#include "base/device_convert_v900.h"
#include "frame/ell.h"
#include "fieldcopy/field_copy.h"
#include "projects/fields.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "plans/project_list.h"
#include "projects/project_select.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kRestartItem = 153;
constexpr int kVersionItem = 2001;
constexpr int kProjectItem = 2002;
constexpr int kFieldItem = 2032;
constexpr int kFieldNumberItem = 2021;
constexpr int kStringPage = 197;

struct ConversionRun {
  int code = 0;
  int result = 0;
  HWND owner = nullptr;
};
ConversionRun g_run;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Item(HWND dialog, int id, const std::string& text) {
  if (dialog) SetDlgItemTextA(dialog, id, text.c_str());
}

void VersionCodeSet(int code) {
  FieldProject().versionCode = code;
  if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = code;
}

// The dialog stays for the user to close: the restart button back and Cancel renamed.
void RunFailed(HWND progress, int startField) {
  FieldClose(progress, 0);
  VersionCodeSet(g_run.code);
  CurrentFieldSet(startField);
  if (progress) {
    EnableWindow(GetDlgItem(progress, kRestartItem), TRUE);
    char caption[64] = "";
    ElSysString(153, caption, sizeof caption);
    if (!caption[0]) std::snprintf(caption, sizeof caption, "%s", "Bezárás"_cp.c_str());
    SetDlgItemTextA(progress, IDCANCEL, caption);
  }
  SetNewHwnd(g_run.owner);
  Worker().busy = 0;
}

// One field: places, devices and pages; false when it failed or was stopped.
bool FieldConvert(HWND progress, int field, const char* pageText) {
  FieldClose(progress, 0);
  CurrentFieldSet(field);
  FieldHeaderRead(kProjectUnit);
  const FieldHeaderRecord& header = CurrentFieldHeader();
  Item(progress, kFieldItem, Text(header.designation, sizeof header.designation));
  char number[16];
  std::snprintf(number, sizeof number, "(%i.)", field);
  Item(progress, kFieldNumberItem, field == 255 ? "-" : number);
  Item(progress, 2022, Text(header.title, sizeof header.title));
  Item(progress, 2023, Text(header.title2, sizeof header.title2));
  if (ReadFieldDataHeader(progress, field) != 0) return false;
  FieldUnit().fieldWritable = 1;
  if (PlacesRead(1, 0) == 2) PlacesWrite(-1);
  char caption[64] = "";
  ElSysString(158, caption, sizeof caption);
  if (!caption[0]) std::snprintf(caption, sizeof caption, "%s", "Készülékek"_cp.c_str());
  Item(progress, kProgressInfoItem, std::string(caption) + ":");
  Item(progress, kProgressStatusItem, "-");
  if (ConvertDeviceSegmentsV900(progress) != 0) return false;
  PageProgressAdvance(1);
  Item(progress, kProgressInfoItem, std::string(pageText) + ":");
  Item(progress, kProgressStatusItem, "-");
  if (ConvertPagesV900(progress) != 0) return false;
  PageProgressAdvance(1);
  FieldClose(progress, 0);
  return true;
}

}  // namespace

int ConvertPagesV900(HWND progress) {
  auto grid = std::make_unique<GridPage>();
  int pages = 0;
  if (GetHiearcElems(kFieldUnit, 4, &pages) != 0) pages = 0;
  for (int page = 1; page <= pages; ++page) {
    if (!KeepRunning()) return 1;
    char status[32];
    std::snprintf(status, sizeof status, "%i./(%i)", page, pages);
    Item(progress, kProgressStatusItem, status);
    // An older grid is upgraded by its read and stored in the current layout.
    bool upgraded = false;
    if (FieldGridRead(page, *grid, &upgraded) && upgraded) FieldGridWrite(page, *grid);
  }
  return 0;
}

DWORD WINAPI DataConversionV900Thread(LPVOID) {
  HWND progress = Worker().progressDialog;
  char pageText[18] = "";
  ManagerString(kStringPage, pageText, sizeof pageText, "Áramútlap........"_cp.c_str());
  SetNewHwnd(progress);
  if (progress) EnableWindow(GetDlgItem(progress, kRestartItem), FALSE);
  Item(progress, kProjectItem, FieldProject().projectName);
  Item(progress, 2003, Text(ProjectHeader().designation, sizeof ProjectHeader().designation));
  Item(progress, 2004, Text(ProjectHeader().title, sizeof ProjectHeader().title));
  const int code = g_run.code >= 0 && g_run.code < kProjectVersionCodes ? g_run.code : 0;
  Item(progress, kVersionItem, ProjectVersionLabel(code));
  const int startField = CurrentField();
  // The field data files open as those of the current version while they are converted.
  VersionCodeSet(kCurrentVersionCode);
  ProjectFieldsResync(progress);
  const FieldTitleTable& titles = ProjectFieldTitles();
  int fields = 0;
  for (int f = 0; f < 255; ++f) fields += titles.flag[f] == 2 ? 1 : 0;
  Worker().count = 0;
  Worker().total = 2 * fields > 0 ? 2 * fields : 1;
  for (int field = 1; field <= 255; ++field) {
    if (ProjectFieldTitles().flag[field - 1] != 2) continue;
    if (!FieldConvert(progress, field, pageText)) {
      RunFailed(progress, startField);
      return 0;
    }
    ManagerStepMade("field converted");
  }
  VersionCodeSet(g_run.code);
  CurrentFieldSet(startField);
  g_run.result = 1;
  SetNewHwnd(g_run.owner);
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

int ShowDataConversionV900Dlg(HWND owner, int code) {
  g_run = ConversionRun{code, 0, owner};
  PageJobRun(owner, "DataKonversion_To_V900Box", DataConversionV900Thread, PageProgressDlgProc);
  return g_run.result;
}
