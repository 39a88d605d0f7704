// The project manager's folder settings.
#include "base/path_settings.h"

#include "frame/ell.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "settings/path_box.h"
#include "moduleentry/project_open.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

INT_PTR CALLBACK PathSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return settings::SetPathDlg(dialog, message, wParam, lParam);
}

int PathSettingsCommand(HWND owner) {
  settings::PathBoxChanges changes;
  if (settings::PathBoxOpen(owner, changes, PathSettingsDlgProc) != 0) return 1;
  if (changes.project) {
    CurrentProjectNameSet("................");
    if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = 0;
    CurrentFieldSet(0);
    ClearProjectTreePagesState(-1);
    ChangeVOLMARKToolBar(0, 0);
    CheckVOLMARKMenu(0, 1, -1);
    CheckVOLMARKToolBar(32101, 0);
  }
  if (changes.any()) PathsChanged();
  ProjectFromSystemPaths();
  return 0;
}
