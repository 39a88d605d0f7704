// Plan copy between projects: the source project and field of the copy dialog.
#include "plans/plan_copy.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/user_settings.h"
#include "list_control.h"
#include "paths.h"
#include "plans/field_group_dialogs.h"
#include "../model/plan_copy_target.h"
#include "plandata/plan_data.h"
#include "stores/field_unit.h"
#include "stores/project_draw_settings.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_log.h"
#include "plandata/field_groups.h"
#include "plans/plan_preview.h"
#include "plans/project_list.h"
#include "plans/technical_plans.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kProjectUnit = 0;
constexpr int kCommonField = 255;
constexpr int kFieldInUse = 2;
constexpr int kVersionMessage = 51;
constexpr int kFieldList = 2025, kPlanList = 1651, kCopyButton = 1;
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

PlanCopyServiceProcs& PlanCopyServices() {
  static PlanCopyServiceProcs procs;
  return procs;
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

namespace {

constexpr int kProjectList = 2006;
constexpr int kAppendOff = 32101, kAppendOn = 32102, kStepOff = 32103, kStepOn = 32104;
constexpr int kHelpButton = 2082, kHelpContext = 102, kRestoreWidths = 1006;
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";

// What the module had open when the copy dialog opened, given back when it closes.
struct TargetKept {
  FieldProjectState project;
  ProjectHeaderRecord header;
  FieldTitleTable titles;
  FieldNameTable names;
  ProjectSettingsRecord settings;
  FieldStateRecord fieldState;
  ProjectDrawSettings drawSettings;
  int currentField = 0;
  int projectStateLoaded = 0;
  int fieldStateLoaded = 0;
  int planCount = 0;
  int16_t planNumbers[kTechnicalPlanMaximum] = {};
  int currentRow = -1;
  int currentPlan = 0;
};

ListControlDesc& ProjectListRecord() {
  static const int32_t widths[5] = {110, 110, 160, 120, 70};
  static ListControlDesc record = ListCtrlRecordMake("CopyPlanProject", 5, 15040, kProjectList, widths);
  return record;
}

ListColumnSortState& ProjectSort() {
  static ListColumnSortState sort{};
  return sort;
}

bool NameValid(const char* name) { return name[0] != 0 && name[0] != '.'; }

void RadiosShow(HWND dialog) {
  const PlanCopyState& c = PlanCopy();
  CheckRadioButton(dialog, kAppendOff, kAppendOn, c.plansAppend ? kAppendOn : kAppendOff);
  CheckRadioButton(dialog, kStepOff, kStepOn, c.stepMode ? kStepOn : kStepOff);
}

void HelpOpen(HWND dialog) {
  char help[MAX_PATH];
  SetSystemHelpName("Technical", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpContext);
}

void FieldGroupRefill(int, int) {
  HWND dialog = PreviewOwner();
  HWND list = dialog ? GetDlgItem(dialog, kFieldList) : nullptr;
  if (list) FieldListFill(list, &PlanCopyFieldListRecord(), 1, CurrentProjectSettings().currentField);
}

}  // namespace

int PlanCopyOpen(HWND dialog) {
  PlanCopyState& c = PlanCopy();
  PlanCopyTarget& t = PlanCopyTargetState();
  TechnicalPlanState& plans = TechnicalPlans();
  int32_t appendSaved = c.plansAppend, stepSaved = c.stepMode;
  SettingIntRead("GeneralDrawing", "PlansAppend", &appendSaved, &c.plansAppend, 0, 1);
  SettingIntRead("GeneralDrawing", "StepMod", &stepSaved, &c.stepMode, 0, 1);
  const auto kept = std::make_unique<TargetKept>();
  kept->project = FieldProject();
  kept->header = ProjectHeader();
  kept->titles = ProjectFieldTitles();
  kept->names = ProjectFieldNames();
  kept->settings = CurrentProjectSettings();
  kept->fieldState = CurrentFieldState();
  kept->drawSettings = ProjectDrawSettingsBlock();
  kept->currentField = FieldUnit().currentField;
  kept->projectStateLoaded = ProjectState().projectStateLoaded;
  kept->fieldStateLoaded = ProjectState().fieldStateLoaded;
  kept->planCount = plans.count;
  std::memcpy(kept->planNumbers, plans.numbers, sizeof kept->planNumbers);
  kept->currentRow = plans.currentRow;
  kept->currentPlan = plans.currentPlan;

  t = PlanCopyTarget{};
  std::snprintf(t.projectName, sizeof t.projectName, "%s", FieldProject().projectName);
  std::snprintf(t.projectFolder, sizeof t.projectFolder, "%s", FieldProject().projectFolder);
  t.versionCode = FieldProject().versionCode;
  t.field = FieldUnit().currentField;
  if (plans.list) std::memcpy(t.list, plans.list, sizeof t.list);
  t.count = plans.count;
  std::memcpy(t.numbers, plans.numbers, sizeof t.numbers);
  t.currentRow = plans.currentRow;
  t.currentPlan = plans.currentPlan;

  // While the dialog is open the module works on the source project.
  DataBaseUnitClose(kProjectUnit);
  c.sourceOpen = 0;
  CloseTechnicalPlanDatabase();
  StateNamesLoad();
  std::memset(c.pageMarks, 0, sizeof c.pageMarks);
  if (NameValid(c.sourceName))
    std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%.32s", c.sourceName);
  ProjectState().projectStateLoaded = 0;
  c.somethingCopied = 0;
  DialogBoxParamA(ModuleResourceInstance(), "PlanCopyBox", dialog, PlanCopyDlgProc, 0);

  std::memset(c.pageMarks, 0, sizeof c.pageMarks);
  if (NameValid(FieldProject().projectName))
    std::snprintf(c.sourceName, sizeof c.sourceName, "%.32s", FieldProject().projectName);
  SettingIntWrite("GeneralDrawing", "PlansAppend", appendSaved, c.plansAppend);
  SettingIntWrite("GeneralDrawing", "StepMod", stepSaved, c.stepMode);

  // The target again, as the module had it, with the plans the run gave it.
  if (c.sourceOpen) DataBaseUnitClose(kProjectUnit);
  c.sourceOpen = 0;
  CloseTechnicalPlanDatabase();
  FieldProject() = kept->project;
  char projectPath[kFieldPathSize];
  ProjectFilePathMake(FieldProject().projectName, ".Let", projectPath);
  if (DataBaseUnitOpen(kProjectUnit, projectPath, ProjectState().projectWritable ? 1 : 0) != 0)
    ModuleSystemLog("PlanCopyOpen", "the project could not be opened again");
  ProjectHeader() = kept->header;
  ProjectFieldTitles() = kept->titles;
  ProjectFieldNames() = kept->names;
  CurrentProjectSettings() = kept->settings;
  CurrentFieldState() = kept->fieldState;
  ProjectDrawSettingsBlock() = kept->drawSettings;
  FieldUnit().currentField = kept->currentField;
  ProjectState().projectStateLoaded = kept->projectStateLoaded;
  ProjectState().fieldStateLoaded = kept->fieldStateLoaded;
  OpenTechnicalPlanDatabase(dialog, 1, 1);
  if (!plans.list) plans.list = new (std::nothrow) TechnicalPlanEntry[kTechnicalPlanMaximum + 1]();
  if (plans.list) std::memcpy(plans.list, t.list, sizeof t.list);
  plans.count = t.count;
  std::memcpy(plans.numbers, t.numbers, sizeof plans.numbers);
  plans.currentRow = kept->currentRow;
  plans.currentPlan = kept->currentPlan;
  TechnicalPlanSelect(plans.currentPlan);
  LoadPlanDataList();
  PageCountsLoad();
  // The page titles in memory are the source plan's until the target's are read again.
  PageTitlesLoad();
  if (c.somethingCopied && dialog) {
    HWND list = GetDlgItem(dialog, 1513);
    if (list) PlanListFill(list, plans.currentPlan);
    PlanListButtonsUpdate(dialog);
  }
  return c.somethingCopied;
}

INT_PTR CALLBACK PlanCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PlanCopyState& c = PlanCopy();
  switch (message) {
    case WM_INITDIALOG: {
      PreviewOwnerSet(dialog);
      SetDlgSysMenu(dialog);
      HWND projects = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ProjectListRecord(), kListIni);
      ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlanCopyFieldListRecord(), kListIni);
      ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlanCopySourcePlanRecord(), kListIni);
      ProjectListFill(projects, dialog, &ProjectListRecord(), &ProjectSort(), 1);
      if (ProjectListRecord().currentRow >= 0) CopySourceProjectSelect(dialog);
      RadiosShow(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kProjectList)) {
        ProjectListItemDraw(item, GetDlgItem(dialog, kProjectList), &ProjectListRecord());
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kFieldList)) {
        FieldListItemDraw(item, &PlanCopyFieldListRecord(), 0, 0, nullptr);
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      // Only a click carries an item; other notifications (the focus ones) send a bare header.
      if (n->code != NM_CLICK && n->code != NM_DBLCLK) return FALSE;
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
      if (n->idFrom == static_cast<UINT_PTR>(kProjectList) && n->code == NM_CLICK && row >= 0) {
        ProjectListRecord().currentRow = row;
        CopySourceProjectSelect(dialog);
      }
      if (n->idFrom == static_cast<UINT_PTR>(kFieldList) && n->code == NM_CLICK && row >= 0)
        CopySourceFieldSelect(dialog, row);
      if (n->idFrom == static_cast<UINT_PTR>(kPlanList) && row >= 0) {
        CopySourcePlanSelect(dialog, row);
        if (n->code == NM_DBLCLK) CopyPagesOpen(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          CopyPagesOpen(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kAppendOff:
        case kAppendOn:
          c.plansAppend = LOWORD(wParam) == kAppendOn ? 1 : 0;
          RadiosShow(dialog);
          return TRUE;
        case kStepOff:
        case kStepOn:
          c.stepMode = LOWORD(wParam) == kStepOn ? 1 : 0;
          RadiosShow(dialog);
          return TRUE;
        case kHelpButton:
          HelpOpen(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_HELP:
      HelpOpen(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kProjectList), ProjectListRecord().storedWidths, 5);
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kFieldList), PlanCopyFieldListRecord().storedWidths, 5);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: {
      FieldGroupDlgClose();
      HWND projects = GetDlgItem(dialog, kProjectList), fields = GetDlgItem(dialog, kFieldList),
           planList = GetDlgItem(dialog, kPlanList);
      ListCtrlColumnWidthsSave(&projects, &ProjectListRecord(), kListIni);
      ListCtrlColumnWidthsSave(&fields, &PlanCopyFieldListRecord(), kListIni);
      ListCtrlColumnWidthsSave(&planList, &PlanCopySourcePlanRecord(), kListIni);
      PreviewOwnerSet(nullptr);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

ListControlDesc& PlanCopySourcePlanRecord() {
  static const int32_t widths[7] = {80, 80, 70, 150, 100, 100, 50};
  static ListControlDesc record = ListCtrlRecordMake("SetPlanListCopy", 7, 15020, kPlanList, widths);
  return record;
}

void CopySourceProjectSelect(HWND dialog) {
  HWND list = dialog ? GetDlgItem(dialog, kProjectList) : nullptr;
  const int row = ProjectListRecord().currentRow;
  if (list && row >= 0) {
    char name[33] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = name;
    item.cchTextMax = sizeof name;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    if (name[0] && ListRowData(list, row) != 32000)
      std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%.32s", name);
  }
  ProjectState().projectStateLoaded = 0;
  if (PlanCopyServices().sourceOpen)
    PlanCopyServices().sourceOpen(dialog);
  else
    CopySourceProjectOpen(dialog);
  FieldUnit().currentField = CurrentProjectSettings().currentField;
  CopySourceProjectShow(dialog);
  FieldGroupDlgShow(dialog, FieldGroupRefill);
}

void CopySourceFieldSelect(HWND dialog, int row) {
  HWND list = dialog ? GetDlgItem(dialog, kFieldList) : nullptr;
  const int field = list ? static_cast<int>(ListRowData(list, row)) + 1 : row + 1;
  if (field < 1 || field > kCommonField) {
    MessageBeep(MB_OK);
    return;
  }
  CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
  FieldUnit().currentField = field;
  CopySourceFieldShow(dialog);
}

void CopySourcePlanSelect(HWND dialog, int row) {
  TechnicalPlanState& plans = TechnicalPlans();
  if (row < 0 || row >= plans.count) {
    MessageBeep(MB_OK);
    return;
  }
  plans.currentRow = row;
  plans.currentPlan = plans.numbers[row];
  std::memset(PlanCopy().pageMarks, 0, sizeof PlanCopy().pageMarks);
  TechnicalPlanSelect(plans.currentPlan);
  LoadPlanDataList();
  PageCountsLoad();
  CurrentFieldState().subNumber = static_cast<int16_t>(plans.currentPlan);
  CurrentFieldState().pageNumber = 1;
  PreviewCaptionUpdate();
  if (dialog) EnableWindow(GetDlgItem(dialog, kCopyButton), PageList().currentCount > 0);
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
  // The copy only reads the source's project data: opened for writing, even a look at a
  // project of another version would change its file.
  const int opened = DataBaseUnitOpen(kProjectUnit, path, 0);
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
  ProjectHeaderTextsShow(dialog, c.sourceOpen ? project.projectName : nullptr,
                         ProjectVersionLabel(project.versionCode));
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

}  // namespace modulelib
