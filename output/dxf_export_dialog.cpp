// The DXF export front end shared by the page printing module and the DXF export
// add-on: the dialog "DxfNevBeall" that chooses release, folder, file and three
// content options, the settings file that remembers them, and the progress box.
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "message_box.h"
#include "output_engine.h"
#include "platform_paths.h"
#include "shell_startup.h"
#include "toolbar_state.h"
#include "win32.h"

DxfExportSettings DxfExportSetting;

namespace {

ApplDllVezMu& Host() { return *OutputHostRecord(); }

char g_SettingsPath[261];
char g_HelpPath[261];
HINSTANCE g_Resources = nullptr;
HWND g_Progress = nullptr;

void SetCheck(HWND dialog, int id, int32_t on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void InitDialog(HWND dialog) {
  DxfExportSettings& s = DxfExportSetting;
  SetDlgItemTextA(dialog, 2001, s.file);
  SetDlgItemTextA(dialog, 2002, s.folder);
  HWND combo = GetDlgItem(dialog, 1006);
  int selected = -1, last = -1;
  for (int id = 2000; id <= 2001; ++id) {
    char text[129] = {};
    LoadStringA(g_Resources, static_cast<UINT>(id), text, sizeof text);
    last = static_cast<int>(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(last), id);
    if (id == s.versionId) selected = last;
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected >= 0 ? selected : last), 0);
  SetCheck(dialog, 1004, s.lineWidths);
  SetCheck(dialog, 2011, s.hideInvisible);
  SetCheck(dialog, 2012, s.hideBackground);
  // Centred over the drawing window (the main window while there is none).
  HWND drawing = Host().ActiveWindowRef ? *Host().ActiveWindowRef : nullptr;
  DialogBoxKozepre(drawing ? drawing : Host().MainWindowHandle, dialog);
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DxfProgressDlgProc(dialog, message, wParam, lParam);
}

// 1 when the file may be written: it does not exist yet, or the user lets it be replaced.
// The remembered file is proposed at every export, so an earlier export of another
// drawing under the same name would otherwise be lost without a word.
bool MayWrite(HWND dialog, const char* path) {
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return true;
  char format[256], text[600], caption[64];
  DxfModuleText(1011, format, sizeof format);
  std::snprintf(text, sizeof text, format, path);
  DxfModuleText(1009, caption, sizeof caption);
  return BaseMessageBox(dialog, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// 1 when the export ran (the dialog ends), 0 when the user kept an earlier file.
bool Export(HWND dialog) {
  DxfExportSettings& s = DxfExportSetting;
  char path[sizeof DxfWriter.outputPath];
  const int length = std::snprintf(path, sizeof path, "%s%s", s.folder, s.file);
  // A path that does not fit is refused whole: a cut one would name another file.
  if (length < 0 || static_cast<size_t>(length) >= sizeof path) {
    BaseMessageBox(dialog, "A DXF fájl útvonala túl hosszú, válasszon rövidebb mappát!"_cp, "DXF", MB_OK | MB_ICONSTOP);
    return false;
  }
  if (!MayWrite(dialog, path)) return false;
  HWND combo = GetDlgItem(dialog, 1006);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  s.versionId = at < 0 ? 2000 : static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  DxfWriter.release14 = s.versionId == 2001;
  DxfWriter.widths = s.lineWidths;
  DxfWriter.skipHidden = s.hideInvisible;
  DxfWriter.skipBackground = s.hideBackground;
  std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "%s", path);
  g_Progress = CreateDialogParamA(g_Resources, "DxfKeszulBox", dialog, ProgressProc, 0);
  const bool written = DxfExportRun();
  if (g_Progress) DestroyWindow(g_Progress);
  g_Progress = nullptr;
  DxfWriter.progressWindow = nullptr;
  WriteDxfExportSettings();
  // The message line says where the file went, by its place on this computer: the
  // folder may be any the user chose, and the drive's Windows path names none the
  // designer's file manager shows.
  if (written) {
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    const std::string host = PlatformShownPath(PlatformMapPathStr(length > 0 && length < sizeof full ? full : path));
    SetMessageText((std::string("A DXF-fájl elkészült: "_cp) + cp1250::FromUtf8(host)).c_str());
    MessageLine(32000, nullptr);
  }
  return true;
}

}  // namespace

void ReadDxfExportSettings(void) {
  DxfExportSettings& s = DxfExportSetting;
  InsertDriveName("\\TarvoWin32\\DxfExport-Import.ini", g_SettingsPath, sizeof g_SettingsPath);
  GetPrivateProfileStringA("DxfExport", "DxfPath", "\\TarvoWin32\\", s.folder, sizeof s.folder, g_SettingsPath);
  GetPrivateProfileStringA("DxfExport", "DxfFile", "TarvoWin.Dxf", s.file, sizeof s.file, g_SettingsPath);
  s.versionId = static_cast<int32_t>(GetPrivateProfileIntA("DxfExport", "DxfVerId", 2001, g_SettingsPath));
  s.lineWidths = static_cast<int32_t>(GetPrivateProfileIntA("DxfExport", "LineWidht", 0, g_SettingsPath));
  s.hideInvisible = static_cast<int32_t>(GetPrivateProfileIntA("DxfExport", "InvisibleLayer", 0, g_SettingsPath));
  s.hideBackground = static_cast<int32_t>(GetPrivateProfileIntA("DxfExport", "BackLayer", 0, g_SettingsPath));
  std::snprintf(DxfWriter.fileName, sizeof DxfWriter.fileName, "%.128s", s.file);
  std::snprintf(DxfWriter.folder, sizeof DxfWriter.folder, "%.260s", s.folder);
}

void WriteDxfExportSettings(void) {
  const DxfExportSettings& s = DxfExportSetting;
  char numbers[4][16];
  const int32_t values[4] = {s.versionId, s.lineWidths, s.hideInvisible, s.hideBackground};
  for (int i = 0; i < 4; ++i) std::snprintf(numbers[i], sizeof numbers[i], "%i", values[i]);
  const struct {
    const char* key;
    const char* value;
  } keys[] = {{"DxfPath", s.folder},         {"DxfFile", s.file},
              {"DxfVerId", numbers[0]},      {"LineWidht", numbers[1]},
              {"InvisibleLayer", numbers[2]}, {"BackLayer", numbers[3]}};
  for (const auto& k : keys) {
    SetLastError(0);
    if (WritePrivateProfileStringA("DxfExport", k.key, k.value, g_SettingsPath)) continue;
    // One box is enough: the next writes would fail on the same file.
    const DWORD error = GetLastError();
    DxfWriteFailureShow(g_SettingsPath, error != 0 ? error : ERROR_ACCESS_DENIED);
    return;
  }
}

INT_PTR CALLBACK DxfExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DxfExportSettings& s = DxfExportSetting;
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_HELP:
      HtmlHelpA(dialog, g_HelpPath, HH_HELP_CONTEXT, 334);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 1004:
          s.lineWidths = !s.lineWidths;
          SetCheck(dialog, 1004, s.lineWidths);
          return TRUE;
        case 2011:
          s.hideInvisible = !s.hideInvisible;
          SetCheck(dialog, 2011, s.hideInvisible);
          return TRUE;
        case 2012:
          s.hideBackground = !s.hideBackground;
          SetCheck(dialog, 2012, s.hideBackground);
          return TRUE;
        case 2004:
          std::snprintf(DxfWriter.fileName, sizeof DxfWriter.fileName, "%.128s", s.file);
          std::snprintf(DxfWriter.folder, sizeof DxfWriter.folder, "%.260s", s.folder);
          if (ChooseDxfFile(dialog)) {
            std::snprintf(s.file, sizeof s.file, "%s", DxfWriter.fileName);
            std::snprintf(s.folder, sizeof s.folder, "%s", DxfWriter.folder);
          }
          return TRUE;
        case IDOK:
          if (Export(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case 21005:
          HtmlHelpA(dialog, g_HelpPath, HH_HELP_CONTEXT, 334);
          return TRUE;
        case 21006:
          ShowAboutBox(dialog, g_Resources, 1, "V10.1.220410");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

void RunDxfExportDialog(void) {
  char rcPath[261];
  SetSystemRcName("\\TarvoWin32\\Qv_DxfExport", rcPath, sizeof rcPath);
  g_Resources = LoadLibraryA(rcPath);
  if (!g_Resources) {
    MessageBoxA(Host().MainWindowHandle, rcPath, "LoadLibrary ERROR", MB_OK | MB_ICONSTOP);
    return;
  }
  DxfWriter.texts = g_Resources;
  SetSystemHelpName("ReveRozara", g_HelpPath, sizeof g_HelpPath);
  ReadDxfExportSettings();
  PressedToolBar(128001);
  DialogBoxParamA(g_Resources, "DxfNevBeall", Host().MainWindowHandle, DxfExportDlgProc, 0);
  EnabledToolBarExact(128001);
  DxfWriter.texts = nullptr;
  FreeLibrary(g_Resources);
  g_Resources = nullptr;
}

int32_t AcceptAddonHostRecord(ApplDllVezMu* host, const char* entry) {
  if (host && host->RecordLength == APPL_DLL_VEZ_MU_LENGTH &&
      std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) == 0)
    return 1;
  BoxQuestion(142, entry, 16);
  if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
  return 0;
}
