// The compare project picker.
#include "settings/compare_project_pick.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "ell.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/project_list.h"
#include "stores/designations.h"
#include "stores/project_records.h"
#include "segbase.h"
#include "settings/settings_box.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

namespace {

constexpr int kProjects = 2006;
constexpr int kFields = 2025;
// The current field display.
constexpr int kFieldNumber = 2021, kFieldPrefix = 2033, kFieldName = 2032, kFieldTitle1 = 2022, kFieldTitle2 = 2023,
              kFieldState = 2024, kFieldNote = 2008;
constexpr int kCommonField = 255;
constexpr int kName = 2001;
constexpr int kText1 = 2003;
constexpr int kText2 = 2004;
constexpr int kText3 = 2005;
constexpr int kConversion = 2007;
constexpr int kPickUnit = 12;
constexpr int kSilentErrors = 10;
constexpr int kMessageOwnProject = 5012;
constexpr int kRestoreWidths = 1006;
constexpr int32_t kHelpTopic = 130;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr size_t kNameSize = 33;

struct PickState {
  std::string opening;   // the open project's name
  std::string current;   // the highlighted one
  int32_t version = 0;
  bool opened = false;
  HWND list = nullptr;
  HWND fields = nullptr;
  std::string stateTexts[3];
};
PickState g_pick;

ListControlDesc& ProjectListRecord() {
  static const int32_t widths[5] = {120, 212, 212, 90, 44};
  // The titles follow 5030: the module library's 5021 is a text of its own.
  static ListControlDesc record = ListCtrlRecordMake("SetPlanProject", 5, 5030, kProjects, widths);
  return record;
}

ListControlDesc& FieldListRecord() {
  static const int32_t widths[6] = {26, 60, 218, 218, 68, 88};
  static ListControlDesc record = ListCtrlRecordMake("SetPlanFieldList", 6, 20031, kFields, widths);
  return record;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int CurrentField() { return CurrentProjectSettings().currentField; }

void FieldListRefill() {
  if (g_pick.fields) FieldListFill(g_pick.fields, &FieldListRecord(), 1, CurrentField());
}

// The field group window's choice: the current field moves into the group.
void FieldGroupPlanChanged(int, int) {
  const int field = CurrentField();
  if (field > 0) CurrentProjectSettings().currentField = static_cast<uint8_t>(FieldInSelectedGroup(field));
  FieldListRefill();
  if (HWND dialog = GetParent(g_pick.fields)) CurrentFieldDataShow(dialog);
}

// Opens the project's data file on the picker's unit; its version, or -1.
int32_t ProjectOpenRead(const std::string& name, bool withHeader) {
  char path[kFieldPathSize];
  ProjectFilePathMake(name.c_str(), ".Let", path);
  DataBaseSetNoError(kSilentErrors);
  if (DataBaseUnitOpen(kPickUnit, path, 0) != 0) {
    DataBaseUnitClose(kPickUnit);
    return -1;
  }
  const int32_t version = ProjectDataVersionGet(kPickUnit);
  if (withHeader && version > 0) {
    ProjectHeaderRead(kPickUnit);
    FieldNamesRead(kPickUnit);
    FieldTitlesRead(kPickUnit);
  }
  DataBaseUnitClose(kPickUnit);
  return version;
}

void Show(HWND dialog) {
  const ProjectHeaderRecord& header = ProjectHeader();
  if (!g_pick.opened) {
    SetDlgItemTextA(dialog, kName, "Nincs...  ");
    for (int id : {kText1, kText2}) SetDlgItemTextA(dialog, id, "Nincs elnevezve...");
    SetDlgItemTextA(dialog, kText3, "Nincs...  ");
  } else {
    SetDlgItemTextA(dialog, kName, g_pick.current.c_str());
    SetDlgItemTextA(dialog, kText1, Bounded(header.designation, sizeof header.designation).c_str());
    SetDlgItemTextA(dialog, kText2, Bounded(header.title, sizeof header.title).c_str());
    const std::string third = Bounded(header.text84, sizeof header.text84);
    SetDlgItemTextA(dialog, kText3, third.empty() ? "Nincs...  " : third.c_str());
  }
  SetDlgItemTextA(dialog, kConversion, CompareProjectConversionText(g_pick.opened ? g_pick.version : 0));
}

void Highlight(HWND dialog, const std::string& name) {
  if (name.empty()) return;
  g_pick.current = name;
  std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", name.c_str());
  FieldNamesDefault(ProjectFieldNames());
  FieldTitlesDefault(ProjectFieldTitles());
  const int32_t version = ProjectOpenRead(name, true);
  g_pick.opened = version > 0;
  g_pick.version = version > 0 ? version : 0;
  // Browsing starts on the project's first field in use.
  uint8_t first = 0;
  for (int index = 0; g_pick.opened && index < kFieldSlots && !first; ++index)
    if (ProjectFieldTitles().flag[index] == 2) first = static_cast<uint8_t>(index + 1);
  CurrentProjectSettings().currentField = first;
  Show(dialog);
  CurrentFieldDataShow(dialog);
  FieldListRefill();
  FieldGroupPlanWindowShow(dialog, FieldGroupPlanChanged);
}

void FieldRowClick(HWND dialog, int32_t row) {
  if (row < 0) return;
  if (row > 254) {
    MessageBeep(0);
    return;
  }
  CurrentProjectSettings().currentField = static_cast<uint8_t>(row + 1);
  CurrentFieldDataShow(dialog);
}

void ListFill(HWND dialog) {
  ProjectListFill(g_pick.list, dialog, &ProjectListRecord(), nullptr, 0);
  const ListControlDesc& record = ProjectListRecord();
  if (record.currentRow >= 0) {
    ListRowFocus(g_pick.list, record.currentRow);
    Highlight(dialog, g_pick.current);
  } else {
    Show(dialog);
    CurrentFieldDataShow(dialog);
    FieldListRefill();
  }
}

void RowClick(HWND dialog, int32_t row) {
  char text[kNameSize] = "";
  ListView_GetItemText(g_pick.list, row, 0, text, sizeof text);
  Highlight(dialog, text);
}

bool Confirm(HWND dialog) {
  if (g_pick.current == g_pick.opening) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kMessageOwnProject, g_pick.current.c_str(), 16, 0);
    return false;
  }
  return true;
}

INT_PTR CALLBACK PickDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_pick.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ProjectListRecord(), kListIni);
      g_pick.fields = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FieldListRecord(), kListIni);
      ListFill(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return TRUE;
      if (static_cast<int>(n->idFrom) == kProjects) RowClick(dialog, change->iItem);
      else if (static_cast<int>(n->idFrom) == kFields) FieldRowClick(dialog, change->iItem);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kFields) return FALSE;
      FieldListItemDraw(item, &FieldListRecord(), 0, 0, nullptr);
      return TRUE;
    }
    case WM_MOVE:
      if (HWND groups = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFields, groups);
      return FALSE;
    case WM_DESTROY:
      FieldGroupDlgClose();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (!Confirm(dialog)) return TRUE;
          [[fallthrough]];
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&g_pick.list, &ProjectListRecord(), kListIni);
          ListCtrlColumnWidthsSave(&g_pick.fields, &FieldListRecord(), kListIni);
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        case kSettingsHelp: SettingsBoxHelp(kHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: SettingsBoxHelp(kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_pick.list, ProjectListRecord().storedWidths, 5);
        ListCtrlColumnWidthsSet(g_pick.fields, FieldListRecord().storedWidths, 6);
        if (HWND groups = FieldGroupWindow()) SendMessageA(groups, WM_SYSCOMMAND, kRestoreWidths, 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

const char* CompareProjectConversionText(int32_t version) {
  switch (version) {
    case 0: case 10: case 14: case 18: case 22: case 26: case 30: case 34: case 38: return "!";
    case 1: case 6: case 7: case 8: case 9: case 13: case 17: case 21: case 25: case 29: case 33: return "-->V10.1";
    case 2: case 3: case 4: case 11: case 15: case 19: case 23: case 27: case 31: case 35: return "->V10.1!";
    case 37: case 39: return "V10.1";
    default: return "-";
  }
}

void CurrentFieldDataShow(HWND dialog) {
  if (g_pick.stateTexts[0].empty()) {
    const char* fallback[3] = {"Nincs használatban"_cp.c_str(), "Tervezett", "Használatban"_cp.c_str()};
    for (int i = 0; i < 3; ++i) {
      char text[17] = "";
      if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(25 + i), text, sizeof text) <= 0)
        std::snprintf(text, sizeof text, "%s", fallback[i]);
      g_pick.stateTexts[i] = text;
    }
  }
  const int field = CurrentField();
  int state = 0;
  char number[16] = "?";
  if (field == kCommonField) std::snprintf(number, sizeof number, "-");
  else if (field > 0) std::snprintf(number, sizeof number, "%i.", field);
  SetDlgItemTextA(dialog, kFieldNumber, number);
  if (field > 0) {
    const FieldTitleTable& titles = ProjectFieldTitles();
    SetDlgItemTextA(dialog, kFieldTitle1, Bounded(titles.title[field - 1], sizeof titles.title[0]).c_str());
    SetDlgItemTextA(dialog, kFieldTitle2, Bounded(titles.title2[field - 1], sizeof titles.title2[0]).c_str());
    SetDlgItemTextA(dialog, kFieldName,
                    Bounded(ProjectFieldNames().designation[field - 1], sizeof ProjectFieldNames().designation[0]).c_str());
    state = titles.flag[field - 1];
  } else {
    for (int id : {kFieldTitle1, kFieldTitle2}) SetDlgItemTextA(dialog, id, "Nincs...  ");
    SetDlgItemTextA(dialog, kFieldName, "ME???");
  }
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  SetDlgItemTextA(dialog, kFieldPrefix, prefix);
  SetDlgItemTextA(dialog, kFieldState, g_pick.stateTexts[state >= 0 && state <= 2 ? state : 0].c_str());
  CheckDlgButton(dialog, kFieldState, state == 2 ? BST_CHECKED : BST_UNCHECKED);
  const std::string note = field > 0 && state == 2 ? Bounded(ProjectFieldTitles().text3[field - 1], 31) : " -";
  SetDlgItemTextA(dialog, kFieldNote, note.c_str());
}

void FieldGroupPlanWindowShow(HWND owner, void (*callback)(int group, int row)) {
  FieldGroupDlgShow(owner, callback);
  if (HWND groups = FieldGroupWindow()) FieldGroupDlgPlace(owner, kFields, groups);
}

INT_PTR CompareProjectPick(HWND owner, char* name) {
  if (!name) return 0;
  FieldProjectState& project = FieldProject();
  Ell* ell = ModuleEll();
  const int32_t version = ell ? ell->ProjectDataVersion : 0;
  const std::string ownName = project.projectName;
  ProjectSettingsRecord& record = CurrentProjectSettings();
  auto kept = std::make_unique<ProjectSettingsRecord>(record);
  const ProjectHeaderRecord header = ProjectHeader();
  auto names = std::make_unique<FieldNameTable>(ProjectFieldNames());
  auto titles = std::make_unique<FieldTitleTable>(ProjectFieldTitles());
  const FieldStateRecord fieldState = CurrentFieldState();
  g_pick = PickState{};
  g_pick.opening = ownName;
  g_pick.current = name[0] ? Bounded(name, kNameSize) : ownName;
  std::snprintf(project.projectName, sizeof project.projectName, "%s", g_pick.current.c_str());
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetBreakDownProjectBox", owner, PickDlgProc, 0);
  if (result == 1) {
    std::memset(name, 0, kNameSize);
    std::memcpy(name, g_pick.current.data(), std::min(g_pick.current.size(), kNameSize - 1));
  }
  // Browsing leaves the open project exactly as it was.
  if (ell) ell->ProjectDataVersion = version;
  record = *kept;
  ProjectHeader() = header;
  ProjectFieldNames() = *names;
  ProjectFieldTitles() = *titles;
  CurrentFieldState() = fieldState;
  std::snprintf(project.projectName, sizeof project.projectName, "%s", ownName.c_str());
  return result == 1 ? 1 : 0;
}
