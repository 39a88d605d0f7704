#include "docoutput/dbase_text_convert.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "message_box.h"
#include "paths.h"
#include "qv_settings.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr const char* kSection = "DbaseTxtKonvert";
constexpr int kTableList = 393, kSwitchBox = 1425;
constexpr int kHelpTopic = 101;

DbaseTextConvertState& S() { return DbaseTextConvert(); }

// The settings add-on while a run converts.
using TableLoad = decltype(&IniStringEkezetKonv);
using TextConvert = decltype(&StringEkezetKonv);
struct Converter {
  HMODULE library = nullptr;
  TableLoad load = nullptr;
  TextConvert convert = nullptr;
};
Converter g_converter;

// The name the dialog edits; the module's name changes only on OK.
char g_editedName[kKlpNameSize] = "";

void NameCopy(char* to, const char* from) {
  std::snprintf(to, kKlpNameSize, "%.20s", from);
}

void TableListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTableList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  char pattern[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\*.klp", pattern, sizeof pattern);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(pattern, &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  const LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(g_editedName));
  SendMessageA(list, LB_SETCURSEL, at == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(at), 0);
  EnableWindow(list, S().working ? TRUE : FALSE);
}

void TableChosen(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTableList);
  const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (at == LB_ERR) return;
  char name[MAX_PATH] = "";
  if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(sizeof name)) return;
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
  NameCopy(g_editedName, name);
}

void SwitchToggle(HWND dialog) {
  S().working = S().working ? 0 : 1;
  CheckDlgButton(dialog, kSwitchBox, S().working ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kTableList), S().working ? TRUE : FALSE);
}

void HelpShow(HWND dialog) {
  char file[MAX_PATH] = "";
  SetSystemHelpName("dBase", file, sizeof file);
  HtmlHelpA(dialog, file, HH_HELP_CONTEXT, kHelpTopic);
}

}  // namespace

DbaseTextConvertState& DbaseTextConvert() {
  static DbaseTextConvertState state;
  return state;
}

void DbaseTextConvertSettingsRead() {
  DbaseTextConvertState& s = S();
  if (!s.fileName[0]) NameCopy(s.fileName, kKlpDefaultName);
  NameCopy(s.fileNameRead, s.fileName);
  s.konvertIsRead = s.konvertIs;
  SettingIntRead(kSection, "KonvertIs", &s.konvertIs, &s.konvertIsRead, 0, 1);
  SettingTextRead(kSection, "FileName", s.fileName, s.fileNameRead, kKlpNameSize);
  s.working = s.konvertIs;
}

void DbaseTextConvertSettingsWrite() {
  DbaseTextConvertState& s = S();
  SettingIntWrite(kSection, "KonvertIs", s.konvertIsRead, s.konvertIs);
  s.konvertIsRead = s.konvertIs;
  SettingTextWrite(kSection, "FileName", s.fileNameRead, s.fileName);
}

void ShowDbaseTextConvertDialog(HWND owner, int32_t* changed, int32_t ownerControl) {
  DbaseTextConvertState& s = S();
  const int32_t switchBefore = s.working;
  NameCopy(g_editedName, s.fileName);
  DialogAnchorControl() = ownerControl ? GetDlgItem(owner, ownerControl) : nullptr;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DbaseTextBox", owner, DbaseTextConvertDlgProc, 0);
  if (result != 1) {
    s.working = switchBefore;
    return;
  }
  s.konvertIs = s.working;
  NameCopy(s.fileName, g_editedName);
  if (changed) *changed = 1;
}

void ShowDbaseTextConvertState(HWND owner, int32_t textId, int32_t checkId) {
  const DbaseTextConvertState& s = S();
  SetDlgItemTextA(owner, textId, s.working ? s.fileName : " - - -");
  CheckDlgButton(owner, checkId, s.working ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CALLBACK DbaseTextConvertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      TableListFill(dialog);
      PostMessageA(dialog, WM_COMMAND, kTableList, 0);
      CheckDlgButton(dialog, kSwitchBox, S().working ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kTableList: TableChosen(dialog); return TRUE;
        case kSwitchBox: SwitchToggle(dialog); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

bool DbaseConvertOpen() {
  DbaseTextConvertState& s = S();
  DbaseConvertClose();
  if (!s.working) return false;
  char path[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\Qv_Settings.dll", path, sizeof path);
  const char* missing = nullptr;
  g_converter.library = LoadLibraryA(path);
  if (!g_converter.library) missing = "Qv_Settings.dll";
  if (!missing) {
    g_converter.load = reinterpret_cast<TableLoad>(GetProcAddress(g_converter.library, "IniStringEkezetKonv"));
    if (!g_converter.load) missing = "IniStringEkezetKonv";
  }
  if (!missing) {
    g_converter.convert = reinterpret_cast<TextConvert>(GetProcAddress(g_converter.library, "StringEkezetKonv"));
    if (!g_converter.convert) missing = "StringEkezetKonv";
  }
  if (missing) {
    // Only this list goes unconverted: the switch stays the designer's, so the next list
    // tries (and tells) again and a later OK of the dialog does not store it off.
    BoxQuestion(52, missing, MB_ICONSTOP);
    DbaseConvertClose();
    return false;
  }
  g_converter.load(s.fileName);
  return true;
}

void DbaseConvertText(char* text) {
  if (g_converter.convert && text) g_converter.convert(text);
}

void DbaseConvertClose() {
  if (g_converter.library) FreeLibrary(g_converter.library);
  g_converter = Converter{};
}

}  // namespace docoutput
