// The folder box.
#include "settings/path_box.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "settings/folder_browse.h"
#include "settings/settings_box.h"
#include "point_input.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kPathsProject = 146;
constexpr int kPathsWork = 82;
constexpr int kPathsCentral = 18;
constexpr int kPathSize = 64;
constexpr int kProjectCombo = 15101;
constexpr int kWorkCombo = 15102;
constexpr int kCentralCombo = 15103;
constexpr int kOptionBoxes[3] = {16801, 16802, 16803};
constexpr int kIsWork = 1617;
constexpr int kIsCenter = 1622;
constexpr int kUtilityLabel = 1621;
constexpr char kHistoryFile[] = "UserSettings.ini";
constexpr const char* kHistorySections[3] = {"ProjectPaths", "WorkPaths", "CenterPaths"};

PathSettings g_edit;

const char* MainIni() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainIniPath : "";
}

std::string PathAt(const uint8_t* paths, int at) {
  const char* text = reinterpret_cast<const char*>(paths + at);
  return std::string(text, strnlen(text, kPathSize));
}

void PathPut(uint8_t* paths, int at, const std::string& path) {
  std::memset(paths + at, 0, kPathSize);
  std::memcpy(paths + at, path.data(), path.size() < kPathSize - 1 ? path.size() : kPathSize - 1);
}

int UtilityMode() {
  const Ell* ell = ModuleEll();
  return ell ? ell->SingleLineProjectKind : 0;
}

bool UtilityCentreSet() {
  const Ell* ell = ModuleEll();
  return ell && UtilityMode() >= 1 && ell->UtilityCentreFolder[0] != 0;
}

void IntWrite(const char* key, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  WritePrivateProfileStringA("DataHandle", key, text, MainIni());
}

std::string ComboText(HWND dialog, int id) {
  char text[kPathSize] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A folder switched off takes its whole row with it: the folder, its browse button,
// its option and its history buttons; the option shows unchecked while it is off.
void SwitchesShow(HWND dialog) {
  const struct {
    bool on;
    int option;
    bool optionValue;
    int controls[4];
  } rows[] = {{g_edit.isWork != 0, kOptionBoxes[1], g_edit.workOption != 0, {kWorkCombo, 15112, 32202, 32302}},
              {g_edit.isCenter != 0, kOptionBoxes[2], g_edit.centerOption != 0, {kCentralCombo, 15113, 32203, 32303}}};
  for (const auto& row : rows) {
    for (int id : row.controls) EnableWindow(GetDlgItem(dialog, id), row.on ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, row.option), row.on ? TRUE : FALSE);
    CheckDlgButton(dialog, row.option, row.on && row.optionValue ? BST_CHECKED : BST_UNCHECKED);
  }
  CheckDlgButton(dialog, kIsWork, g_edit.isWork ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kIsCenter, g_edit.isCenter ? BST_CHECKED : BST_UNCHECKED);
}

ToolTipList g_tips{};

}  // namespace

void DataHandleRead(PathSettings& settings) {
  const char* ini = MainIni();
  settings.projectOption = static_cast<int>(GetPrivateProfileIntA("DataHandle", "Project", 1, ini));
  settings.workOption = static_cast<int>(GetPrivateProfileIntA("DataHandle", "Work", 1, ini));
  settings.centerOption = static_cast<int>(GetPrivateProfileIntA("DataHandle", "Center", 1, ini));
  settings.isWork = static_cast<int>(GetPrivateProfileIntA("DataHandle", "IsWork", 1, ini));
  settings.isCenter = static_cast<int>(GetPrivateProfileIntA("DataHandle", "IsCenter", 1, ini));
  if (!settings.isWork) settings.isCenter = 1;
}

void DataHandleWrite(const PathSettings& settings, const PathSettings& before) {
  const struct {
    const char* key;
    int now, was;
  } options[] = {{"Project", settings.projectOption, before.projectOption},
                 {"Work", settings.workOption, before.workOption},
                 {"Center", settings.centerOption, before.centerOption},
                 {"IsWork", settings.isWork, before.isWork},
                 {"IsCenter", settings.isCenter, before.isCenter}};
  for (const auto& option : options)
    if (option.now != option.was) IntWrite(option.key, option.now);
}

void SystemPathsWrite(const PathSettings& settings, int utilityMode, bool utilityCentre) {
  const char* ini = MainIni();
  WritePrivateProfileStringA("system", "Data", settings.work.c_str(), ini);
  WritePrivateProfileStringA("system", "Project", settings.project.c_str(), ini);
  const char* centreKey = !utilityCentre ? "Center" : utilityMode == 2 ? "QXV-Center" : "DUNO-Center";
  WritePrivateProfileStringA("system", centreKey, settings.central.c_str(), ini);
}

INT_PTR CALLBACK SetPathDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const int combos[3] = {kProjectCombo, kWorkCombo, kCentralCombo};
  std::string* paths[3] = {&g_edit.project, &g_edit.work, &g_edit.central};
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxGombMellette(dialog, 0, 0);
      for (int i = 0; i < 3; ++i) {
        ComboHistoryLoad(dialog, combos[i], kHistorySections[i], kHistoryFile);
        SendDlgItemMessageA(dialog, combos[i], CB_LIMITTEXT, kPathSize - 1, 0);
        SetDlgItemTextA(dialog, combos[i], paths[i]->c_str());
      }
      CheckDlgButton(dialog, kOptionBoxes[0], g_edit.projectOption ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kOptionBoxes[1], g_edit.workOption ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kOptionBoxes[2], g_edit.centerOption ? BST_CHECKED : BST_UNCHECKED);
      ShowWindow(GetDlgItem(dialog, kUtilityLabel), UtilityMode() >= 1 ? SW_SHOW : SW_HIDE);
      if (UtilityMode() == 2) SetDlgItemTextA(dialog, kUtilityLabel, "QXV-Pelo egyvonalas");
      SwitchesShow(dialog);
      g_tips = ToolTipList{};
      for (int row = 0; row < 3; ++row) {
        SetToolTipWindow(&g_tips, dialog, 15111 + row, 411 + row, 0);
        SetToolTipWindow(&g_tips, dialog, 32201 + row, 15002, 1);
        SetToolTipWindow(&g_tips, dialog, 32301 + row, 15001, 1);
      }
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_tips, dialog);
      return FALSE;
    case WM_DESTROY: DestroyToolTipWindow(&g_tips, dialog); return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        // The histories are the add and remove buttons' business: a folder typed and
        // confirmed is used, not remembered.
        for (int i = 0; i < 3; ++i) {
          const std::string typed = ComboText(dialog, combos[i]);
          if (typed != *paths[i]) *paths[i] = typed;
        }
        // The option of a folder switched off keeps what it was.
        g_edit.projectOption = IsDlgButtonChecked(dialog, kOptionBoxes[0]) == BST_CHECKED;
        if (g_edit.isWork) g_edit.workOption = IsDlgButtonChecked(dialog, kOptionBoxes[1]) == BST_CHECKED;
        if (g_edit.isCenter) g_edit.centerOption = IsDlgButtonChecked(dialog, kOptionBoxes[2]) == BST_CHECKED;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if ((id >= 32301 && id <= 32303) || (id >= 32201 && id <= 32203)) {
        const int row = id >= 32301 ? id - 32301 : id - 32201;
        int changed = 0;
        if (id >= 32301) {
          ComboHistoryWrite(dialog, combos[row], kHistorySections[row], kHistoryFile, kPathSize - 1, &changed);
        } else {
          ComboHistoryRemoveText(dialog, combos[row], kHistorySections[row], kHistoryFile, kPathSize - 1, &changed);
        }
        return TRUE;
      }
      if (id >= kFolderBrowseProject && id <= kFolderBrowseCentral) {
        FolderBrowse(dialog, id, *paths[id - kFolderBrowseProject]);
        return TRUE;
      }
      if (id == kIsWork || id == kIsCenter) {
        int& flag = id == kIsWork ? g_edit.isWork : g_edit.isCenter;
        flag = flag ? 0 : 1;
        // One of the two folders stays in use.
        if (!g_edit.isWork && !g_edit.isCenter) (id == kIsWork ? g_edit.isCenter : g_edit.isWork) = 1;
        SwitchesShow(dialog);
        return TRUE;
      }
      break;
    }
    case WM_HELP: SettingsBoxHelp(100); return TRUE;
    default: break;
  }
  return FALSE;
}

int PathBoxOpen(HWND owner, PathBoxChanges& changes, DLGPROC procedure) {
  changes = PathBoxChanges{};
  Ell* ell = ModuleEll();
  uint8_t* paths = ell ? ell->SystemPaths : nullptr;
  if (!paths) return 1;
  PathSettings before;
  before.project = PathAt(paths, kPathsProject);
  before.work = PathAt(paths, kPathsWork);
  const bool utilityCentre = UtilityCentreSet();
  before.central = utilityCentre ? std::string(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, kPathSize))
                                 : PathAt(paths, kPathsCentral);
  DataHandleRead(before);
  g_edit = before;
  if (DialogBoxParamA(ModuleResourceInstance(), "SetPathBox", owner, procedure ? procedure : SetPathDlg, 0) != IDOK)
    return 1;

  if (g_edit.project != before.project) {
    PathPut(paths, kPathsProject, g_edit.project);
    changes.project = true;
  }
  if (g_edit.work != before.work) {
    PathPut(paths, kPathsWork, g_edit.work);
    changes.work = true;
  }
  if (g_edit.central != before.central) {
    if (utilityCentre) {
      std::memset(ell->UtilityCentreFolder, 0, sizeof ell->UtilityCentreFolder);
      std::memcpy(ell->UtilityCentreFolder, g_edit.central.data(),
                  g_edit.central.size() < sizeof ell->UtilityCentreFolder - 1 ? g_edit.central.size()
                                                                               : sizeof ell->UtilityCentreFolder - 1);
    } else {
      PathPut(paths, kPathsCentral, g_edit.central);
    }
    changes.central = true;
  }
  DataHandleWrite(g_edit, before);
  if (changes.any()) SystemPathsWrite(g_edit, UtilityMode(), utilityCentre);
  return 0;
}

}  // namespace settings
