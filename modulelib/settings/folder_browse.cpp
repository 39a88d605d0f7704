// The folder picker.
#include "settings/folder_browse.h"

#include <cstdio>
#include <cstring>

#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "settings/settings_box.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kPickerTemplate = 1537;
constexpr int kDefaultText = 15102;
constexpr int kDefaultButton = 15006;
constexpr int kHelpTopic = 100;
constexpr int kFolderSize = 64;

struct Kind {
  int id, titleText, control;
  const char* defaultFolder;
  int tipText;
};
constexpr Kind kKinds[] = {{kFolderBrowseProject, 401, 15101, "TarvoWin32\\Projects\\", 416},
                           {kFolderBrowseWork, 402, 15102, "TarvoWin32\\Data\\", 414},
                           {kFolderBrowseCentral, 403, 15103, "TarvoWin32\\Central\\", 415},
                           {kFolderBrowseDeviation, 408, 15101, "TarvoWin32\\Tmp\\", 420}};

struct Picker {
  char title[256];
  std::string defaultFolder;
  std::string chosenFolder;
  int tipText = 0;
  bool chosen = false;
};
Picker g_picker;
ToolTipList g_tips = {};

std::string WithBackslash(std::string folder) {
  if (folder.size() > kFolderSize - 2) folder.resize(kFolderSize - 2);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// The chosen folder closes the picker: the common dialog is cancelled, so that it
// does not go on looking for a file.
void Choose(HWND hook, const std::string& folder) {
  g_picker.chosenFolder = WithBackslash(folder);
  g_picker.chosen = true;
  PostMessageA(GetParent(hook), WM_COMMAND, IDCANCEL, 0);
}

std::string ShownFolder(HWND hook) {
  char folder[MAX_PATH] = "";
  SendMessageA(GetParent(hook), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
  folder[kFolderSize - 1] = 0;
  return folder;
}

}  // namespace

bool FolderBrowse(HWND owner, int kind, std::string& folder) {
  const Kind* k = nullptr;
  for (const Kind& each : kKinds)
    if (each.id == kind) k = &each;
  if (!k) return false;
  char drive[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof drive, drive);
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(k->titleText), text, sizeof text);
  std::snprintf(g_picker.title, sizeof g_picker.title, "%s%s", text, folder.c_str());
  g_picker.defaultFolder = std::string(ModuleInstallRoot()) + k->defaultFolder;
  g_picker.tipText = k->tipText;
  g_picker.chosen = false;
  char file[MAX_PATH] = "";
  const std::string initial = folder;
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;  // the whole structure, as the 32-bit original gave its 88 bytes
  ofn.hwndOwner = owner;
  ofn.hInstance = ModuleResourceInstance();
  ofn.lpstrFile = file;
  ofn.nMaxFile = 10;
  ofn.lpstrInitialDir = initial.c_str();
  ofn.lpstrTitle = g_picker.title;
  ofn.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = reinterpret_cast<LPOFNHOOKPROC>(DriveDlgProc);
  ofn.lpTemplateName = MAKEINTRESOURCEA(kPickerTemplate);
  GetOpenFileNameA(&ofn);
  SetCurrentDirectoryA(drive);
  if (!g_picker.chosen) return false;
  folder = g_picker.chosenFolder;
  SetDlgItemTextA(owner, k->control, folder.c_str());
  return true;
}

INT_PTR CALLBACK DriveDlgProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextA(GetParent(hook), g_picker.title);
      SetDlgItemTextA(hook, kDefaultText, g_picker.defaultFolder.c_str());
      SetModulRc(ModuleResourceInstance());
      g_tips = {};
      SetToolTipWindow(&g_tips, hook, kDefaultButton, g_picker.tipText, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        Choose(hook, ShownFolder(hook));
        return TRUE;
      }
      if (LOWORD(wParam) == kDefaultButton) {
        Choose(hook, g_picker.defaultFolder);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      // The common dialog's own OK: the folder shown is the choice, and the dialog is
      // kept from taking a file.
      const auto* notify = reinterpret_cast<const NMHDR*>(lParam);
      if (!notify || notify->code != CDN_FILEOK) return FALSE;
      Choose(hook, ShownFolder(hook));
      SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
      return TRUE;
    }
    case WM_HELP: SettingsBoxHelp(kHelpTopic); return TRUE;
    default: {
      INT_PTR result = FALSE;
      SettingsTipMessage(g_tips, hook, message, wParam, lParam, result);
      return result;
    }
  }
}

}  // namespace settings
