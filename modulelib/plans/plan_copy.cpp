// Plan copy between projects: the source project and field of the copy dialog.
#include "plans/plan_copy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_entry.h"
#include "frame/module_log.h"
#include "plans/field_groups.h"
#include "plans/plan_preview.h"
#include "plans/project_list.h"
#include "plans/technical_plans.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_open.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_user.h"

namespace {

constexpr int kProjectUnit = 0;
constexpr int kCommonField = 255;
constexpr int kFieldInUse = 2;
constexpr int kVersionMessage = 51;
constexpr int kFieldList = 2025, kPlanList = 1651, kCopyButton = 1;
constexpr int kProjectName = 2001, kVersionText = 2007, kHeader1 = 2003, kHeader2 = 2004, kHeader3 = 2005;
constexpr int kFieldNumber = 2021, kFieldPrefix = 2033, kFieldName = 2032, kFieldTitle1 = 2022,
              kFieldTitle2 = 2023, kFieldStateCheck = 2024, kFieldStateText = 2008;
constexpr const char* kNoName = "Nincs elnevezve...";
constexpr const char* kNothing = "Nincs...  ";
const char* const kStateDefaults[3] = {"Nem használt", "Előkészített", "Használatban"};

void Show(HWND dialog, int id, const std::string& text) {
  if (dialog) SetDlgItemTextA(dialog, id, text.c_str());
}

template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

void StateNamesLoad() {
  PlanCopyState& c = PlanCopy();
  if (c.stateNamesLoaded) return;
  for (int i = 0; i < 3; ++i) {
    char text[17] = {};
    if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), 25 + i, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8(kStateDefaults[i]).c_str());
    std::memcpy(c.stateNames[i], text, sizeof text);
  }
  c.stateNamesLoaded = 1;
}

// The source field's plans are only those of a field in use.
void SourcePlansLoad(HWND dialog, bool inUse) {
  TechnicalPlanState& plans = TechnicalPlans();
  if (plans.databaseOpen) CloseTechnicalPlanDatabase();
  plans.count = 0;
  std::memset(plans.numbers, 0, sizeof plans.numbers);
  if (inUse) {
    FieldStateLoad(CurrentFieldState());
    if (OpenTechnicalPlanDatabase(dialog, 0, 0) == 0) ReadTechnicalPlanIndex(0);
  }
}

}  // namespace

PlanCopyState& PlanCopy() {
  static PlanCopyState state;
  return state;
}

ListControlDesc& PlanCopyFieldListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "%s", "SetFieldList");
    r.currentRow = -1;
    r.titleId = 21101;
    r.controlId = kFieldList;
    const int32_t widths[5] = {50, 90, 160, 160, 90};
    r.columnCount = 5;
    for (int i = 0; i < 5; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
    return r;
  }();
  return record;
}

// The copy dialog itself is not built yet: nothing is copied, the user hears it and the
// system log says why.
int PlanCopyOpen(HWND) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog("Plan copy not available", "no plan or page was copied");
  return 0;
}

int CopySourceProjectOpen(HWND dialog) {
  PlanCopyState& c = PlanCopy();
  FieldProjectState& project = FieldProject();
  if (c.sourceOpen) DataBaseUnitClose(kProjectUnit);
  c.sourceOpen = 0;
  std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
  std::memset(&ProjectHeader(), 0, sizeof(ProjectHeaderRecord));
  if (project.projectName[0] == 0 || project.projectName[0] == '.') return 1;
  char path[kFieldPathSize];
  ProjectFilePathMake(project.projectName, ".Let", path);
  const int opened = DataBaseUnitOpen(kProjectUnit, path, 1);
  if (opened != 0) {
    CurrentProjectSettings().currentField = 0;
    std::snprintf(project.projectName, sizeof project.projectName, "%s", "................");
    return opened;
  }
  project.versionCode = ProjectDataVersionGet(kProjectUnit);
  if (project.versionCode <= 0) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kVersionMessage, project.projectName, 16, 0);
    DataBaseUnitClose(kProjectUnit);
    return 1;
  }
  c.sourceOpen = 1;
  ProjectHeaderRead(kProjectUnit);
  FieldNamesRead(kProjectUnit);
  FieldTitlesRead(kProjectUnit);
  ProjectStateLoad();
  const std::string folder = std::string(project.projectFolder) + project.projectName + ".All\\";
  std::snprintf(project.dataDirectory, sizeof project.dataDirectory, "%s", folder.c_str());
  return 0;
}

void CopySourceProjectShow(HWND dialog) {
  PlanCopyState& c = PlanCopy();
  FieldProjectState& project = FieldProject();
  ProjectHeaderRecord& header = ProjectHeader();
  if (!c.sourceOpen) {
    const std::string none = cp1250::FromUtf8(kNoName);
    std::snprintf(header.designation, sizeof header.designation, "%s", none.c_str());
    std::snprintf(header.title, sizeof header.title, "%s", none.c_str());
    header.text84[0] = 0;
    CurrentProjectSettings().currentField = 0;
    project.versionCode = 0;
  }
  Show(dialog, kProjectName, c.sourceOpen ? std::string(project.projectName) : cp1250::FromUtf8(kNothing));
  Show(dialog, kVersionText, ProjectVersionLabel(project.versionCode));
  Show(dialog, kHeader1, Field(header.designation));
  Show(dialog, kHeader2, Field(header.title));
  const std::string third = Field(header.text84);
  Show(dialog, kHeader3, third.empty() ? cp1250::FromUtf8(kNothing) : third);
  CopySourceFieldShow(dialog);
  if (dialog) {
    HWND list = GetDlgItem(dialog, kFieldList);
    if (list) FieldListFill(list, &PlanCopyFieldListRecord(), 1, CurrentProjectSettings().currentField);
  }
}

void CopySourceFieldShow(HWND dialog) {
  StateNamesLoad();
  PlanCopyState& c = PlanCopy();
  const int field = CurrentProjectSettings().currentField;
  const FieldTitleTable& titles = ProjectFieldTitles();
  std::string number = "?", name = "ME???", title1 = cp1250::FromUtf8(kNothing), title2 = title1, stateText = " -";
  int state = 0;
  if (field >= 1 && field <= kCommonField) {
    char text[16];
    std::snprintf(text, sizeof text, "%i.", field);
    number = field == kCommonField ? "-" : text;
    title1 = Field(titles.title[field - 1]);
    title2 = Field(titles.title2[field - 1]);
    name = FieldDesignation(field);
    state = titles.flag[field - 1];
    if (state == kFieldInUse) stateText = Field(titles.text3[field - 1]);
  }
  Show(dialog, kFieldNumber, number);
  char prefix[8] = {};
  AppendFieldPrefix(prefix);
  Show(dialog, kFieldPrefix, prefix);
  Show(dialog, kFieldName, name);
  Show(dialog, kFieldTitle1, title1);
  Show(dialog, kFieldTitle2, title2);
  Show(dialog, kFieldStateCheck, c.stateNames[state >= 0 && state <= 2 ? state : 0]);
  if (dialog) CheckDlgButton(dialog, kFieldStateCheck, state == kFieldInUse ? BST_CHECKED : BST_UNCHECKED);
  Show(dialog, kFieldStateText, stateText);
  SourcePlansLoad(dialog, field >= 1 && state == kFieldInUse);
  std::memset(PageList().counts, 0, sizeof PageList().counts);
  TechnicalPlanState& plans = TechnicalPlans();
  if (plans.count > 0) PlanListBuild();
  plans.currentPlan = CurrentFieldState().subNumber;
  std::memset(c.pageMarks, 0, sizeof c.pageMarks);
  PreviewCaptionUpdate();
  if (!dialog) return;
  EnableWindow(GetDlgItem(dialog, kCopyButton), FALSE);
  HWND list = GetDlgItem(dialog, kPlanList);
  if (!list) return;
  // A field without plans leaves no rows of the field shown before.
  if (plans.count == 0) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  PlanListFill(list, plans.currentPlan);
}
