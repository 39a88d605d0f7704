// The compare project picker.
#include "settings/compare_project_pick.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "ell.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "plans/project_list.h"
#include "segbase.h"
#include "settings/settings_box.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

namespace {

constexpr int kProjects = 2006;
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
};
PickState g_pick;

ListControlDesc& ProjectListRecord() {
  static const int32_t widths[5] = {120, 212, 212, 90, 44};
  // The titles follow 5030: the module library's 5021 is a text of its own.
  static ListControlDesc record = ListCtrlRecordMake("SetPlanProject", 5, 5030, kProjects, widths);
  return record;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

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
  if (withHeader) ProjectHeaderRead(kPickUnit);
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
  const int32_t version = ProjectOpenRead(name, true);
  g_pick.opened = version > 0;
  g_pick.version = version > 0 ? version : 0;
  Show(dialog);
}

void ListFill(HWND dialog) {
  ProjectListFill(g_pick.list, dialog, &ProjectListRecord(), nullptr, 0);
  const ListControlDesc& record = ProjectListRecord();
  if (record.currentRow >= 0) {
    ListRowFocus(g_pick.list, record.currentRow);
    Highlight(dialog, g_pick.current);
  } else {
    Show(dialog);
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
      ListFill(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kProjects || n->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) RowClick(dialog, change->iItem);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (!Confirm(dialog)) return TRUE;
          [[fallthrough]];
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&g_pick.list, &ProjectListRecord(), kListIni);
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        case kSettingsHelp: SettingsBoxHelp(kHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: SettingsBoxHelp(kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_pick.list, ProjectListRecord().storedWidths, 5);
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

INT_PTR CompareProjectPick(HWND owner, char* name) {
  if (!name) return 0;
  FieldProjectState& project = FieldProject();
  Ell* ell = ModuleEll();
  const int32_t version = ell ? ell->ProjectDataVersion : 0;
  const std::string ownName = project.projectName;
  ProjectSettingsRecord& record = CurrentProjectSettings();
  auto kept = std::make_unique<ProjectSettingsRecord>(record);
  const ProjectHeaderRecord header = ProjectHeader();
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
  std::snprintf(project.projectName, sizeof project.projectName, "%s", ownName.c_str());
  return result == 1 ? 1 : 0;
}
