// The main dialog's lists and panels.
#include "panels/dialog_panels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "base/manager_state.h"
#include "paths.h"
#include "plans/field_group_dialogs.h"
#include "plandata/field_groups.h"
#include "plans/project_list.h"
#include "panels/zadodozodod_project_list.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace dialogpanel {

ListControlDesc g_projectList = {"SetProjectList", 0, 5, 0, -1, 14910, kProjectList, {},
                                 {90, 170, 170, 120, 70}, {90, 170, 170, 120, 70}};
ListControlDesc g_fieldList = {"SetFieldList", 0, 6, 0, -1, 14920, kFieldList, {},
                               {40, 90, 160, 160, 80, 110}, {40, 90, 160, 160, 80, 110}};
ListColumnSortState g_projectSort = {};
HWND g_projectListWindow = nullptr;
HWND g_fieldListWindow = nullptr;
int Index(int field) { return field - 1; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void Show(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string EditText(HWND dialog, int id, int limit) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, limit + 1);
  return text;
}

std::string OwnerOf(const char* owner) {
  const std::string text = Text(owner, 31);
  return text.empty() ? Manager().noneText : text;
}

}  // namespace dialogpanel

using namespace dialogpanel;

namespace {

int VersionClass() { return ProjectVersionClass(FieldProject().versionCode); }

// What button 2007 offers for each version code.
const char* ConversionText(int code) {
  switch (ProjectVersionClass(code)) {
    case 0: return "!";
    case 2: return "V10.1";
    case 5: return "->V10.1!";
    default: return "-->V10.1";
  }
}

}  // namespace

void ProjectHeaderTextsStore(HWND dialog) {
  if (!ProjectIsOpen()) return;
  ProjectHeaderRecord& header = ProjectHeader();
  const std::string text1 = EditText(dialog, 2003, kProjectTextMax);
  const std::string text2 = EditText(dialog, 2004, kProjectTextMax);
  if (text1 != Text(header.designation, 37) || text2 != Text(header.title, 37)) {
    std::memset(header.designation, 0, sizeof header.designation);
    std::memset(header.title, 0, 37);
    std::memcpy(header.designation, text1.data(), text1.size());
    std::memcpy(header.title, text2.data(), text2.size());
    ProjectHeaderWrite(kProjectUnit);
  }
  ClearProjectTreePagesState(-1);
}

void FieldHeaderTextsStore(HWND dialog) {
  const int field = CurrentField();
  // With no project open the dialog's boxes show no field: the header the module still
  // holds from the last project is not theirs to change.
  if (!ProjectIsOpen() || field < 1 || field > kCommonPart) return;
  FieldHeaderRecord& header = CurrentFieldHeader();
  const std::string ident = EditText(dialog, 2032, kFieldIdentMax);
  const std::string text1 = EditText(dialog, 2022, kProjectTextMax);
  const std::string text2 = EditText(dialog, 2023, kProjectTextMax);
  if (ident == Text(header.designation, 17) && text1 == Text(header.title, 37) && text2 == Text(header.title2, 37))
    return;
  // The 91 bytes from the identifier to the second text; the state byte stays.
  std::memset(header.designation, 0, 91);
  std::memcpy(header.designation, ident.data(), ident.size());
  std::memcpy(header.title, text1.data(), text1.size());
  std::memcpy(header.title2, text2.data(), text2.size());
  if (ProjectIsOpen()) FieldHeaderWrite(kProjectUnit);
  FieldHeaderCopyWrite(kFieldUnit);
  FieldTitleTable& titles = ProjectFieldTitles();
  RecordTextSet(titles.title[Index(field)], text1.c_str());
  RecordTextSet(titles.title2[Index(field)], text2.c_str());
  RecordTextSet(ProjectFieldNames().designation[Index(field)], ident.c_str());
  Manager().titlesChanged = 1;
  Manager().namesChanged = 1;
  ClearProjectTreePagesState(field);
}


void ProjectListRefill(HWND dialog) {
  if (!g_projectListWindow) return;
  // The list selects the row of the current project of the paths record.
  ProjectFromSystemPaths();
  zadodozodod::ProjectListFill(g_projectListWindow, dialog, &g_projectList, &g_projectSort, 1);
}

void FieldListRefill(HWND dialog) {
  if (!g_fieldListWindow) return;
  FieldListFill(g_fieldListWindow, &g_fieldList, 1, CurrentField());
  (void)dialog;
}

void FieldClose(HWND dialog, int save) {
  if (save) FieldHeaderTextsStore(dialog);
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(kFieldUnit);
  unit.fieldOpen = 0;
  unit.fieldWritable = 0;
}

void ProjectClose(HWND dialog, int save) {
  ManagerState& manager = Manager();
  FieldClose(dialog, save);
  if (save && ProjectIsOpen()) {
    ProjectHeaderTextsStore(dialog);
    if (manager.namesChanged) FieldNamesWrite(kProjectUnit);
    manager.namesChanged = 0;
    FieldTitlesWrite(kProjectUnit);
  }
  if (ProjectIsOpen()) {
    ProjectStateSave(CurrentProjectSettings());
    DataBaseUnitClose(kProjectUnit);
  }
  ProjectState().projectOpen = 0;
  ProjectState().projectWritable = 0;
  manager.openedForWriting = 0;
}

void ProjectPanelShow(HWND dialog, int enable, int setEnables) {
  ManagerState& manager = Manager();
  const bool open = ProjectIsOpen();
  ProjectHeaderRecord& header = ProjectHeader();
  manager.projectShown = open;
  if (open) {
    Show(dialog, 2001, CurrentProjectName());
  } else {
    ProjectHeaderDefault(header);
    RecordTextSet(header.designation, manager.unnamedText);
    std::memset(header.title, 0, 37);
    std::memcpy(header.title, manager.unnamedText, strnlen(manager.unnamedText, 20));
    Show(dialog, 2001, manager.noneText);
    CurrentFieldSet(0);
    FieldProject().versionCode = 0;
  }
  Enable(dialog, 2051, open && enable);
  Enable(dialog, 2015, open && enable);
  Enable(dialog, 2019, open && enable && manager.openedForWriting);
  Enable(dialog, 32104, open);
  Show(dialog, 2007, ConversionText(FieldProject().versionCode));
  if (setEnables) {
    const int versionClass = VersionClass();
    Enable(dialog, 2007, open && manager.openedForWriting && (versionClass == 1 || versionClass == 4 || versionClass == 5));
    const bool editable = ProjectEditable() && enable;
    for (int id : {2003, 2004, 2012, 2014, 2016, 2026, 2029}) Enable(dialog, id, editable);
    Enable(dialog, 32105, open && enable);
  }
  Enable(dialog, 2013, enable);
  Show(dialog, 2003, Text(header.designation, 37));
  Show(dialog, 2004, Text(header.title, 37));
  Show(dialog, 2005, OwnerOf(header.text84));
  FieldPanelShow(dialog, 1, 1);
  FieldListRefill(dialog);
}

void FieldPanelShow(HWND dialog, int enable, int setEnables) {
  ManagerState& manager = Manager();
  const int field = CurrentField();
  FieldHeaderRecord& header = CurrentFieldHeader();
  char number[8];
  if (field >= 1 && field < kCommonPart) {
    std::snprintf(number, sizeof number, "%i.", field);
  } else if (field == kCommonPart) {
    std::snprintf(number, sizeof number, "-");
  } else {
    std::snprintf(number, sizeof number, "?");
    std::memset(&header, 0, sizeof header);
    RecordTextSet(header.designation, "ME???");
    RecordTextSet(header.title, manager.noneText);
    std::memcpy(header.title2, manager.noneText, strnlen(manager.noneText, 10));
  }
  Show(dialog, 2021, number);
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  Show(dialog, 2033, prefix);
  Show(dialog, 2032, Text(header.designation, 17));
  Show(dialog, 2022, Text(header.title, 37));
  Show(dialog, 2023, Text(header.title2, 37));
  const int state = header.state <= 2 ? header.state : 0;
  Show(dialog, 2024, manager.stateCaption[state]);
  CheckDlgButton(dialog, 2024, state == 2 ? BST_CHECKED : BST_UNCHECKED);
  Show(dialog, 2008, state == 2 ? OwnerOf(header.text3) : std::string(" -"));
  const bool current = field >= 1 && field <= kCommonPart;
  if (setEnables) {
    const bool e = current && enable && ProjectEditable();
    for (int id : {2032, 2022, 2023, 2024, 2028}) Enable(dialog, id, e);
    Enable(dialog, 2009, e && state == 2);
    const bool withoutData = current && state != 2 && ProjectEditable();
    Enable(dialog, 2030, withoutData);
    Enable(dialog, 2031, withoutData);
    const bool withData = enable && current && state == 2;
    for (int id : {2027, 2010, 32101, 32103}) Enable(dialog, id, withData);
  }
  Enable(dialog, 32102, enable && current);
}

void ProjectListRefresh(HWND dialog) {
  ProjectClose(dialog, 1);
  Manager().fullCheck = 1;
  ProjectListRefill(dialog);
  Manager().fullCheck = 0;
}

void ProjectFieldListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, int showOwner) {
  FieldListItemDraw(item, record, 0, showOwner, nullptr);
}

