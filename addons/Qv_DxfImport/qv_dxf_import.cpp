// Qv_DxfImport: the graphic base's application module that imports DXF files into a
// new or the current drawing through its dialog "ApplDialogBox", keeping its options
// in DxfImport.Ini and the file choice in DxfExport-Import.ini.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_utils.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "drawing_file.h"
#include "drawing_name.h"
#include "drawing_settings.h"
#include "dxf_import.h"
#include "output_engine.h"
#include "message_box.h"
#include "shell_startup.h"
#include "spin_buttons.h"
#include "tarvo_export.h"
#include "toolbar_state.h"
#include "win32.h"

namespace {

// Shown in the About box alone, behind the module's name from string resource 1.
constexpr const char* kVersion = "V10.1.220920";

// Lives as long as the module is loaded, outside the state that ApplMain resets. The folder is
// kept either relative to the installation root, with a leading backslash, or whole with its drive
// letter; WholePath accepts both forms. The start values are what InitDialog found, and
// WriteTransform compares against them.
struct DialogState {
  char sharedIni[MAX_PATH];
  char importIni[MAX_PATH];
  char helpPath[MAX_PATH];
  char folder[261];
  char file[128];
  int32_t fillingMissOut = 0;
  double startX = 0, startY = 0, startRateX = 1, startRateY = 1;
  char unit[4] = "mm";
} g_Dialog;

void SetCheck(HWND dialog, int id, int32_t on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The unit is a label and the value is not converted: 12.5 shows as "12.50 mm" or "12.50 cm".
// ReadTransform takes the value back from this text, so it sees no more than the two decimals
// printed here.
void ShowOffset(HWND dialog, int id, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", value, g_Dialog.unit);
  SetDlgItemTextA(dialog, id, text);
}

void ShowRate(HWND dialog, int id, double value, bool changed) {
  char text[64];
  std::snprintf(text, sizeof text, changed ? "%.3f " : "%.3f", value);
  SetDlgItemTextA(dialog, id, text);
}

// A text that does not give a finite number leaves the caller's present value in force.
double ReadNumber(HWND dialog, int id, double fallback) {
  char text[64];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const double v = qv_atof(text);
  return std::isfinite(v) ? v : fallback;
}

// Brings the four options up to date with the edit fields. A rate of 0 is refused and the old one
// kept, because the rates are factors and 0 would flatten an axis; negative rates pass.
void ReadTransform(HWND dialog) {
  DxfImportOptions& o = Dxf().opt;
  o.userX = ReadNumber(dialog, 10301, o.userX);
  o.userY = ReadNumber(dialog, 10305, o.userY);
  const double rx = ReadNumber(dialog, 10309, o.userRateX), ry = ReadNumber(dialog, 10313, o.userRateY);
  if (rx != 0) o.userRateX = rx;
  if (ry != 0) o.userRateY = ry;
}

void ShowTransform(HWND dialog) {
  const DxfImportOptions& o = Dxf().opt;
  ShowOffset(dialog, 10301, o.userX);
  ShowOffset(dialog, 10305, o.userY);
  ShowRate(dialog, 10309, o.userRateX, false);
  ShowRate(dialog, 10313, o.userRateY, false);
}

// Import calls this again after a run, because tablesBuilt may have changed. Until tables have
// been built, "read tables" (10206) is shown whatever the option says, and 10207, which reuses
// them, stays disabled.
void ShowFlags(HWND dialog) {
  const DxfImportState& g = Dxf();
  const DxfImportOptions& o = g.opt;
  CheckRadioButton(dialog, 10202, 10203, o.newDrawing ? 10202 : 10203);
  CheckRadioButton(dialog, 10204, 10205, o.blockAsElement ? 10204 : 10205);
  CheckRadioButton(dialog, 10206, 10207, o.readTables || !g.tablesBuilt ? 10206 : 10207);
  EnableWindow(GetDlgItem(dialog, 10207), g.tablesBuilt);
  SetCheck(dialog, 10208, o.setOrigin);
  SetCheck(dialog, 10212, o.skipEmptyLayers);
  SetCheck(dialog, 10317, g_Dialog.fillingMissOut);
}

void InitDialog(HWND dialog) {
  DxfImportState& g = Dxf();
  ReadDxfImportOptions();
  // This option is kept in the shared ini, read by ApplMain, so it is copied in separately from
  // the others.
  g.opt.fillingMissOut = g_Dialog.fillingMissOut;
  // Must follow the reading of the options and precede the first ReadTransform: WriteTransform
  // later saves just those values that differ from this snapshot.
  g_Dialog.startX = g.opt.userX, g_Dialog.startY = g.opt.userY;
  g_Dialog.startRateX = g.opt.userRateX, g_Dialog.startRateY = g.opt.userRateY;
  const DrawingSettings& d = *g.host->DrawingSettingsRecord;
  if (g.host->SystemOptionBits & 1) {
    // A drawing held by an application: the import goes into it and keeps its limits.
    g.opt.newDrawing = 0, g.opt.setOrigin = 0;
    EnableWindow(GetDlgItem(dialog, 10202), FALSE);
    EnableWindow(GetDlgItem(dialog, 10203), FALSE);
    EnableWindow(GetDlgItem(dialog, 10208), FALSE);
  }
  SetDlgItemTextA(dialog, 10200, g_Dialog.file);
  SetDlgItemTextA(dialog, 2002, g_Dialog.folder);
  HWND unit = GetDlgItem(dialog, 10209);
  int selected = 0;
  const char* units[] = {"mm", "cm", "m "};
  for (int i = 0; i < 3; ++i) {
    // The array index doubles as the combo box position, here and for the scales below, so neither
    // box may sort its entries.
    SendMessageA(unit, CB_ADDSTRING, 0, LPARAM(units[i]));
    // Two characters are compared, hence the blank in "m ", which tells it from "mm". A unit that
    // matches no entry leaves "mm" selected.
    if (std::strncmp(d.UnitText, units[i], 2) == 0 && (i != 2 || d.UnitText[0] == 'm')) selected = i;
  }
  SendMessageA(unit, CB_SETCURSEL, WPARAM(selected), 0);
  std::snprintf(g_Dialog.unit, sizeof g_Dialog.unit, "%s", units[selected]);
  HWND scale = GetDlgItem(dialog, 10210);
  // The third entry of the scale list is selected when no factor matches the drawing's.
  int scaleAt = 2;
  const auto& list = DxfScaleList();
  for (size_t i = 0; i < list.size(); ++i) {
    SendMessageA(scale, CB_ADDSTRING, 0, LPARAM(list[i].text));
    // The factors are doubles, so they are matched within a tolerance instead of for equality. If
    // several entries match, the last one wins.
    if (std::fabs(list[i].factor - d.ScaleFactor) < 1e-9) scaleAt = int(i);
  }
  SendMessageA(scale, CB_SETCURSEL, WPARAM(scaleAt), 0);
  ShowTransform(dialog);
  ShowFlags(dialog);
  DialogBoxKozepre(g.host->MainWindowHandle, dialog);
}

// The first test keeps path[1] from being read when the text is empty.
bool HasDrive(const char* path) { return path[0] && path[1] == ':'; }

// A folder or file of the dialog as a whole path: the installation's own are kept
// relative to its root, others (another drive) whole, as the file picker gave them.
void WholePath(const char* path, char* out, int32_t size) {
  if (!HasDrive(path)) {
    InsertDriveName(path, out, size);
  } else if (std::strlen(path) < size_t(size)) {
    // The strict comparison above leaves room for the terminating zero, which the + 1 copies.
    std::memcpy(out, path, std::strlen(path) + 1);
  } else {
    // A path that does not fit becomes empty: a shortened one could name another file or folder.
    out[0] = 0;
  }
}

// The folder the file picker gave, kept relative to the installation root when it lies
// below it, so that the root is never put in front of it twice.
void KeepFolder(const char* chosen, size_t length) {
  const char* root = Dxf().host->InstallationRoot;
  const size_t n = std::strlen(root);
  std::string folder(chosen, length);
  // With the root "C:\" (n = 3) the folder "C:\Dxf\" becomes "\" + "Dxf\"; with the root "C:" (n =
  // 2) the rest already begins with the backslash, and the result is "\Dxf\" again. An empty root
  // is excluded first, since it would match every folder and root[n - 1] would lie before the
  // string.
  if (n > 0 && folder.size() >= n && cp1250::EqualNoCase(std::string_view(folder).substr(0, n), root))
    folder = std::string(root[n - 1] == '\\' ? "\\" : "").append(folder, n);
  std::snprintf(g_Dialog.folder, sizeof g_Dialog.folder, "%.260s", folder.c_str());
}

// A stored folder that is gone (a drive or folder removed since) gives way to the
// installation's folder: every later import would fail in it.
void DropMissingFolder() {
  char whole[MAX_PATH];
  WholePath(g_Dialog.folder, whole, sizeof whole);
  const DWORD attributes = GetFileAttributesA(whole);
  // The directory bit is needed as well: a plain file of that name also exists. A folder too long
  // for WholePath arrives here as an empty path, fails the query and is replaced too.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  std::snprintf(g_Dialog.folder, sizeof g_Dialog.folder, "\\TarvoWin32\\");
}

void ChooseFile(HWND dialog) {
  // Holds the whole chosen path, not just the name. If the path does not fit, the picker returns
  // FALSE and the earlier choice stays.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s", g_Dialog.file);
  char title[128] = "DXF";
  LoadStringA(Dxf().resources, 133, title, sizeof title);
  char folder[261];
  WholePath(g_Dialog.folder, folder, sizeof folder);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  // Pairs of label and pattern, closed by an empty string: the literal's own terminator supplies
  // the second zero.
  ofn.lpstrFilter = "*.DXF\0*.DXF\0*.*\0*.*\0";
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = "DXF";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) return;
  const char* slash = std::strrchr(buffer, '\\');
  if (slash) {
    std::snprintf(g_Dialog.file, sizeof g_Dialog.file, "%.127s", slash + 1);
    // The + 1 keeps the trailing backslash, because Import joins folder and file with nothing
    // between them. In "C:\A\b.dxf" the last backslash is at index 4, so five characters, "C:\A\",
    // are kept.
    KeepFolder(buffer, size_t(slash - buffer + 1));
  } else {
    std::snprintf(g_Dialog.file, sizeof g_Dialog.file, "%.127s", buffer);
  }
  SetDlgItemTextA(dialog, 10200, g_Dialog.file);
  SetDlgItemTextA(dialog, 2002, g_Dialog.folder);
}

void LogPath(char* out, size_t size) {
  char name[MAX_PATH];
  GetPrivateProfileStringA("DxfImput", "NaploFile", "0", name, sizeof name, g_Dialog.importIni);
  char relative[MAX_PATH + 16];
  // Gives the name exactly one leading backslash when it has one or none: "Dxf.log" and "\Dxf.log"
  // both become "\Dxf.log".
  std::snprintf(relative, sizeof relative, "\\%s", name[0] == '\\' ? name + 1 : name);
  InsertDriveName(relative, out, int32_t(size));
}

void OpenLog(HWND) {
  char editor[MAX_PATH] = "";
  GetPrivateProfileStringA("Editor", "Editor", "", editor, sizeof editor, Dxf().host->MainIniPath);
  // With no editor set in the base's ini the log is simply not shown.
  if (!editor[0]) return;
  char name[MAX_PATH];
  GetPrivateProfileStringA("DxfImput", "NaploFile", "0", name, sizeof name, g_Dialog.importIni);
  std::string command = std::string(editor) + " " + Dxf().host->InstallationRoot + name;
  WinExec(command.c_str(), SW_SHOWNORMAL);
}

void Import(HWND dialog) {
  DxfImportState& g = Dxf();
  ApplDllVezMu& h = *g.host;
  // Asked before the choice of target is read, so an import into the current drawing asks too. Yes
  // saves first and a failed save stops the import; No goes on without saving; Cancel leaves
  // everything as it was.
  if (h.DrawingSettingsRecord->Modified || (h.DrawingPositionRecord && h.DrawingPositionRecord->changed)) {
    MessageBeep(0);
    char text[256] = "", caption[128] = "";
    LoadStringA(g.resources, 10102, text, sizeof text);
    LoadStringA(g.resources, 10101, caption, sizeof caption);
    const int answer = BaseMessageBox(dialog, text, caption, MB_YESNOCANCEL | MB_ICONSTOP);
    if (answer == IDCANCEL) return;
    if (answer == IDYES && SaveDrawingNamed() != 0) return;
  }
  // Enter can trigger the import while an edit field still has the focus, with no EN_KILLFOCUS
  // sent, so the fields are read once more.
  ReadTransform(dialog);
  GetDlgItemTextA(dialog, 10200, g_Dialog.file, sizeof g_Dialog.file);
  g.opt.newDrawing = IsDlgButtonChecked(dialog, 10202) == BST_CHECKED;
  g.opt.blockAsElement = IsDlgButtonChecked(dialog, 10204) == BST_CHECKED;
  // Tables are read unless reuse is chosen, and ShowFlags enables that button only once tables
  // exist.
  g.opt.readTables = IsDlgButtonChecked(dialog, 10207) != BST_CHECKED;
  g.opt.setOrigin = IsDlgButtonChecked(dialog, 10208) == BST_CHECKED;
  g.opt.skipEmptyLayers = IsDlgButtonChecked(dialog, 10212) == BST_CHECKED;
  g.opt.fillingMissOut = g_Dialog.fillingMissOut = IsDlgButtonChecked(dialog, 10317) == BST_CHECKED;
  // Repeats the rule of InitDialog, so that it holds whatever the disabled buttons show.
  if (h.SystemOptionBits & 1) g.opt.newDrawing = g.opt.setOrigin = 0;
  GetDlgItemTextA(dialog, 10209, g.opt.unitText, sizeof g.opt.unitText);
  char scale[16] = "";
  GetDlgItemTextA(dialog, 10210, scale, sizeof scale);
  std::snprintf(g.opt.scaleText, sizeof g.opt.scaleText, "%.8s", scale);
  char relative[400], path[MAX_PATH], log[MAX_PATH];
  // The folder has at most 260 characters and the file 127, so with the zero the longest result
  // takes 388 of the 400 bytes.
  std::snprintf(relative, sizeof relative, "%s%s", g_Dialog.folder, g_Dialog.file);
  WholePath(relative, path, sizeof path);
  LogPath(log, sizeof log);
  g.owner = dialog;
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // A modeless box: NextChar handles its messages between file blocks, which is how a press of
  // Cancel gets through during the import. If it cannot be created, the import runs without
  // progress display or Cancel.
  HWND cancel = CreateDialogParamA(g.resources, "CancelBox", dialog, DxfCancelBoxProc, 0);
  g.cancelBox = cancel;
  const int32_t result = DxfImportFile(path, log);
  if (cancel) DestroyWindow(cancel);
  // The reader takes a non-null handle as a live window and sends it messages, so it must not
  // outlast the box.
  g.cancelBox = nullptr;
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  (void)result;
  SetWindowTextFileName();
  // Posted, not sent: the main window takes it from the message queue rather than inside this
  // call.
  PostMessageA(h.MainWindowHandle, WM_COMMAND, 29007, 0);
  WriteDxfImportFlags();
  ShowFlags(dialog);
  OpenLog(dialog);
}

void WriteTransform() {
  const DxfImportOptions& o = Dxf().opt;
  const struct {
    const char* key;
    double now, start;
  } values[] = {{"UserXPoint", o.userX, g_Dialog.startX},
                {"UserYPoint", o.userY, g_Dialog.startY},
                {"UserXRate", o.userRateX, g_Dialog.startRateX},
                {"UserYRate", o.userRateY, g_Dialog.startRateY}};
  for (const auto& v : values) {
    // Unchanged values are skipped, so their ini entries stay as they are. An offset moved from 0
    // to 0.5 is written as "0.50000".
    if (v.now == v.start) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", v.now);
    WritePrivateProfileStringA("DxfImputUser", v.key, text, g_Dialog.importIni);
  }
}

void Step(HWND dialog, int id) {
  DxfImportOptions& o = Dxf().opt;
  // Typed values are taken over first, so the step starts from what the field shows.
  ReadTransform(dialog);
  switch (id) {
    case 10302: o.userX += 0.5; break;
    case 10303: o.userX -= 0.5; break;
    case 10306: o.userY += 0.5; break;
    case 10307: o.userY -= 0.5; break;
    case 10310: o.userRateX += 0.5; break;
    // A step that would land exactly on 0 is left out: 1 goes to 0.5, and 0.5 stays. A rate of 0.3
    // does pass to -0.2.
    case 10311: if (o.userRateX - 0.5 != 0) o.userRateX -= 0.5; break;
    case 10314: o.userRateY += 0.5; break;
    case 10315: if (o.userRateY - 0.5 != 0) o.userRateY -= 0.5; break;
    case 10304: o.userX = o.userY = 0; break;
    case 10312: o.userRateX = o.userRateY = 1; break;
    default: break;
  }
  ShowTransform(dialog);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char one[128] = "", own[128] = "", base[64] = "", line[300];
      LoadStringA(Dxf().resources, 1, one, sizeof one);
      std::snprintf(line, sizeof line, "%s %s", one, kVersion);
      SetDlgItemTextA(dialog, 3204, line);
      SetDlgItemTextA(dialog, 1903, line);
      SetDlgItemTextA(dialog, 3202, one);
      GetDlgItemTextA(dialog, 1902, own, sizeof own);
      GetBaseSystemVersion(base, sizeof base);
      std::snprintf(line, sizeof line, "%s %s", own, base);
      SetDlgItemTextA(dialog, 1902, line);
      return TRUE;
    }
    case WM_CLOSE:
    case WM_COMMAND:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK ImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The buffer is made before anything else in the dialog; without it the dialog closes at
      // once. Both closing commands below free it again.
      if (DxfBlockBufferCreate() != 0) {
        DxfErrorBox(10138, "");
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      InitDialog(dialog);
      return TRUE;
    case WM_HELP:
      HtmlHelpA(dialog, g_Dialog.helpPath, HH_HELP_CONTEXT, 335);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = int(wParam);
      const bool plus = id == 10302 || id == 10306 || id == 10310 || id == 10314;
      CheckIncrementButton(item, plus ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, 32000);
      // Runs however the dialog is closed, so offsets and rates are saved after Cancel as well.
      WriteTransform();
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      switch (id) {
        case 10201: ChooseFile(dialog); return TRUE;
        case 10301: case 10305:
          if (code == EN_KILLFOCUS) {
            ReadTransform(dialog);
            // Shows the value in the standard form again, so a typed 12 becomes "12.00 mm".
            ShowOffset(dialog, id, id == 10301 ? Dxf().opt.userX : Dxf().opt.userY);
          }
          return TRUE;
        case 10309: case 10313:
          if (code == EN_KILLFOCUS) ReadTransform(dialog);
          return TRUE;
        case 10209:
          if (code == CBN_SELCHANGE) {
            // The new unit has to be stored before the offsets are redrawn, as ShowOffset prints
            // it. The numbers stay the same.
            GetDlgItemTextA(dialog, 10209, g_Dialog.unit, sizeof g_Dialog.unit);
            ReadTransform(dialog);
            ShowOffset(dialog, 10301, Dxf().opt.userX);
            ShowOffset(dialog, 10305, Dxf().opt.userY);
          }
          return TRUE;
        case 10302: case 10303: case 10306: case 10307: case 10310: case 10311: case 10314: case 10315:
        case 10304: case 10312:
          Step(dialog, id);
          return TRUE;
        case IDOK: Import(dialog); return TRUE;
        case IDCANCEL:
          // This exit drops the tables of the last import too; command 21004 frees the block
          // buffer but leaves them.
          FreeDxfTables();
          DxfBlockBufferFree();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case 2004: OpenLog(dialog); return TRUE;
        case 21004:
          DxfBlockBufferFree();
          EndDialog(dialog, IDOK);
          return TRUE;
        case 21005: HtmlHelpA(dialog, g_Dialog.helpPath, HH_HELP_CONTEXT, 335); return TRUE;
        case 21006: DialogBoxParamA(Dxf().resources, "AboutBox", dialog, AboutProc, 0); return TRUE;
        default: return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace

// Besides the standard messages it takes two private ones from the reader: 1124 carries the
// percentage read, 1125 the phase, 0 when ReadDxfSections starts and 1 when a pass reaches the
// entities.
INT_PTR CALLBACK DxfCancelBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case 1124: {
      char text[32];
      std::snprintf(text, sizeof text, "-    %i %%    -", int(wParam));
      SetDlgItemTextA(dialog, 10251, text);
      return TRUE;
    }
    case 1125: {
      char text[128] = "";
      LoadStringA(Dxf().resources, 10139, text, sizeof text);
      char line[160];
      std::snprintf(line, sizeof line, "%s%i", text, int(wParam));
      SetDlgItemTextA(dialog, 10250, line);
      return TRUE;
    }
    case WM_COMMAND:
      // Just raises the flag. The reading loops test it between pairs and unwind, and Import
      // destroys the box afterwards.
      if (LOWORD(wParam) == IDCANCEL) Dxf().cancelled = true;
      return TRUE;
    default:
      return FALSE;
  }
}

// 1 after the dialog closed (the base then unloads the module); 0 for a record of
// another length word or version, after the system's message.
TARVO_EXPORT int32_t ApplMain(ApplDllVezMu* host) {
  if (!AcceptAddonHostRecord(host, "ApplMain")) return 0;
  char rcPath[261];
  SetSystemRcName("\\TarvoWin32\\Qv_DxfImport", rcPath, sizeof rcPath);
  HINSTANCE resources = LoadLibraryA(rcPath);
  if (!resources) {
    BaseMessageBox(host->MainWindowHandle, rcPath, "LoadLibrary ERROR", MB_OK | MB_ICONSTOP);
    // The host record was accepted, so this is 1 as well; 0 is kept for a refused record.
    return 1;
  }
  SetSystemHelpName("ReveRozara", g_Dialog.helpPath, sizeof g_Dialog.helpPath);
  DxfSharedIniPath(g_Dialog.sharedIni, sizeof g_Dialog.sharedIni);
  DxfImportIniPath(g_Dialog.importIni, sizeof g_Dialog.importIni);
  GetPrivateProfileStringA("DxfImport", "DxfPath", "\\TarvoWin32\\", g_Dialog.folder, sizeof g_Dialog.folder,
                           g_Dialog.sharedIni);
  GetPrivateProfileStringA("DxfImport", "DxfFile", "TarvoWin.Dxf", g_Dialog.file, sizeof g_Dialog.file,
                           g_Dialog.sharedIni);
  g_Dialog.fillingMissOut = int32_t(GetPrivateProfileIntA("DxfImport", "FillingMissOut", 0, g_Dialog.sharedIni));
  // Clears what an earlier run left behind. It must come before host and resources are set, as it
  // would wipe them.
  Dxf() = DxfImportState{};
  Dxf().host = host;
  DropMissingFolder();
  Dxf().resources = resources;
  DxfImportBegin(host, resources);
  PressedToolBar(128001);
  DialogBoxParamA(resources, "ApplDialogBox", host->MainWindowHandle, ImportDlgProc, 0);
  EnabledToolBarExact(128001);
  DxfImportEnd();
  // Comes after the dialog and DxfImportEnd, since the dialog templates and message strings are
  // loaded from this library.
  FreeLibrary(resources);
  // Written after Cancel too, so a newly picked file, or the folder that replaced a missing one,
  // is remembered. The filling option changes in Import alone: a box ticked without importing is
  // not saved.
  WritePrivateProfileStringA("DxfImport", "DxfPath", g_Dialog.folder, g_Dialog.sharedIni);
  WritePrivateProfileStringA("DxfImport", "DxfFile", g_Dialog.file, g_Dialog.sharedIni);
  char number[16];
  std::snprintf(number, sizeof number, "%i", int(g_Dialog.fillingMissOut));
  WritePrivateProfileStringA("DxfImport", "FillingMissOut", number, g_Dialog.sharedIni);
  return 1;
}
