// Archive and restore.
#include "projects/archive.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/command_line.h"
#include "frame/ell.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/path_component.h"
#include "frame/save_mod_ini.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "moduleframe/module_frame.h"
#include "projects/project_create.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_state.h"
#include "win32_gdi_shell.h"
#include "win32_user_commdlg.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Each mode has its own topic in the module's help.
int ArchiveHelpTopic(int mode) {
  switch (mode) {
    case kArchiveProject: return 103;
    case kArchiveRestoreProject: return 104;
    case kArchiveRestoreNewName: return 105;
    case kArchiveField: return 111;
    case kArchiveRestoreField: return 112;
    default: return 0;
  }
}

constexpr int kPathsArchiveKind = 323;
constexpr int kPackerRows = 8;
constexpr size_t kFilterLength = 300;
constexpr size_t kCommandLineLength = 255;
constexpr int kPackerCombo = 2016;
constexpr int kNameEdit = 2002;
constexpr int kScopeNone = 12001;
constexpr int kScopeField = 12002;
constexpr int kScopeProject = 12003;
constexpr int kMessageNoFieldData = 54;
constexpr int kMessageNotStarted = 95;
constexpr int kMessageNoFileChosen = 90;
constexpr int kMessageNotAField = 93;
constexpr int kMessageCommandTooLong = 94;
constexpr int kMessageNoPacker = 121;
constexpr int kMessageRowWithoutCommand = 108;
constexpr int kMessageArchiveNameFixed = 115;
constexpr int kMessageNotAProjectName = 96;
constexpr int kStopIcon = 16;

// The file dialog's title of each mode.
struct ModeTitle {
  int mode;
  int string;
  const char* fallback;
};
const ModeTitle kModeTitles[] = {
    {kArchiveProject, 116, "A projekt archiválása"_cp},
    {kArchiveRestoreProject, 117, "A projekt visszaállítása"_cp},
    {kArchiveRestoreNewName, 118, "A projekt visszaállítása új néven"_cp},
    {kArchiveField, 119, "A mező archiválása"_cp},
    {kArchiveRestoreField, 120, "A mező visszaállítása"_cp},
};

// What a packer's exit code says went wrong, in the project manager's words.
struct PackerOutcome {
  DWORD code;
  int message;
};
const PackerOutcome kPackerOutcomes[] = {
    {kPackerProgramsMissing, 109},
    {kPackerArchiveMissing, 110},
    {kPackerEntriesOutside, 111},
    {kPackerProjectExists, 112},
};
constexpr int kMessagePackerFailed = 113;

struct ArchiveRun {
  int mode = 0;
  std::vector<std::string> packers;
  bool go = false;
  char newName[33] = "";
  std::string folder;
  std::string file;
  std::string archiveBase;  // the archive modes: the name the archive is written under,
  std::string archiveName;  // without and with the ending the file dialog proposes
};
ArchiveRun g_run;
int g_scope = kScopeField;

uint8_t* Paths() {
  Ell* ell = ModuleEll();
  return ell ? ell->SystemPaths : nullptr;
}

int ArchiveKind() {
  const uint8_t* paths = Paths();
  return paths ? paths[kPathsArchiveKind] : 0;
}

void ArchiveKindSet(int kind) {
  if (uint8_t* paths = Paths()) {
    paths[kPathsArchiveKind] = static_cast<uint8_t>(kind);
    paths[0] = 1;
  }
}

bool RestoreMode(int mode) { return mode == kArchiveRestoreNewName || mode == kArchiveRestoreProject; }
bool ArchiveMode(int mode) { return mode == kArchiveProject || mode == kArchiveField; }
bool ScopeMode(int mode) { return mode >= kArchiveRestoreNewName && mode <= kArchiveRestoreProject; }

std::string FieldFolderOf(int field) {
  const int kept = FieldUnit().currentField;
  FieldUnit().currentField = field;
  char name[kFieldPathSize];
  FieldFolderNameMake(name, 0, 0);
  FieldUnit().currentField = kept;
  return name;
}

std::string WithoutTrailingBackslash(std::string path) {
  if (path.size() > 2 && path.back() == '\\') path.pop_back();
  return path;
}

// The field of an archive's name after its '#': "MEZO" with the number ('_' a blank),
// or "Project" for the common part; 0 when it names none.
int FieldOfArchiveName(const std::string& name) {
  const size_t hash = name.find('#');
  if (hash == std::string::npos) return 0;
  std::string rest = name.substr(hash + 1);
  rest = rest.substr(0, rest.find('.'));
  if (rest == "Project") return kCommonPart;
  if (rest.compare(0, 4, "MEZO") != 0 || rest.size() < 5) return 0;
  std::string digits = rest.substr(4);
  for (char& c : digits)
    if (c == '_') c = ' ';
  char* end = nullptr;
  const long field = std::strtol(digits.c_str(), &end, 10);
  if (!end || *end != 0 || field < 1 || field > kCommonPart) return 0;
  return static_cast<int>(field);
}

std::string ModeTitleText(int mode) {
  for (const ModeTitle& title : kModeTitles)
    if (title.mode == mode) {
      char text[128];
      ManagerString(title.string, text, sizeof text, title.fallback);
      return text;
    }
  return std::string();
}

// The index (from 1) of the filter list's entry with the pattern, or 0.
DWORD FilterIndexOf(const std::string& filter, const std::string& pattern) {
  DWORD index = 1;
  for (const char* p = filter.c_str(); *p; ++index) {
    const char* entryPattern = p + std::strlen(p) + 1;
    if (!*entryPattern) break;
    if (lstrcmpiA(entryPattern, pattern.c_str()) == 0) return index;
    p = entryPattern + std::strlen(entryPattern) + 1;
  }
  return 0;
}

void PackerOutcomeTell(DWORD code, const std::string& archive) {
  if (code == 0) return;
  for (const PackerOutcome& outcome : kPackerOutcomes)
    if (outcome.code == code) {
      ManagerMessage(outcome.message, archive.c_str(), kStopIcon, 0);
      return;
    }
  ManagerMessage(kMessagePackerFailed, std::to_string(code).c_str(), kStopIcon, 0);
}

}  // namespace

std::string PackerRowPattern(const std::string& row, int kind) {
  const std::string shown = row.substr(0, row.find('>'));
  const size_t open = shown.find("(*.");
  const size_t close = open == std::string::npos ? std::string::npos : shown.find(')', open);
  if (close != std::string::npos) return shown.substr(open + 1, close - open - 1);
  static const char* const kPatterns[3] = {"*.arj", "*.zip", "*.rar"};
  return kPatterns[kind >= 0 && kind <= 2 ? kind : 0];
}

std::string SaveModFilterRead() {
  std::string filter;
  for (const std::string& piece : SaveModRows("Filter", 1000)) filter += piece;
  if (filter.size() > kFilterLength - 2) filter.resize(kFilterLength - 2);
  for (char& c : filter)
    if (c == '@') c = 0;
  filter.push_back(0);
  return filter;
}

SaveModSection SaveModSectionRead(const char* section) {
  SaveModSection read;
  char folder[MAX_PATH] = "";
  GetPrivateProfileStringA(section, "ProjectSave", "", folder, sizeof folder, SaveModIniPath().c_str());
  read.folder = folder;
  read.packers = SaveModRows(section, kPackerRows);
  return read;
}

std::string PackerCommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = CommandLineArgument(program);
  for (const std::string& argument : arguments) line += " " + CommandLineArgument(argument);
  return line.size() > kCommandLineLength ? std::string() : line;
}

UINT_PTR CALLBACK ArchiveOpenFileHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, kPackerCombo);
      for (const std::string& row : g_run.packers) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      if (!g_run.packers.empty() && ArchiveKind() >= static_cast<int>(g_run.packers.size()))
        ArchiveKindSet(static_cast<int>(g_run.packers.size()) - 1);
      SendMessageA(combo, CB_SETCURSEL, ArchiveKind(), 0);
      SetDlgItemTextA(dialog, kNameEdit, g_run.newName);
      if (g_run.mode == kArchiveRestoreNewName) SendDlgItemMessageA(dialog, kNameEdit, EM_LIMITTEXT, 32, 0);
      if (ScopeMode(g_run.mode)) {
        if (RestoreMode(g_run.mode) && g_scope == kScopeField) g_scope = kScopeProject;
        if (g_run.mode == kArchiveProject && !FieldIsOpen()) {
          if (g_scope == kScopeField) g_scope = kScopeNone;
          EnableWindow(GetDlgItem(dialog, kScopeField), FALSE);
        }
        CheckRadioButton(dialog, kScopeNone, kScopeProject, g_scope);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->code != CDN_FILEOK) return FALSE;
      HWND fileDialog = GetParent(dialog);
      char folder[MAX_PATH] = "";
      char file[MAX_PATH] = "";
      SendMessageA(fileDialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
      SendMessageA(fileDialog, CDM_GETSPEC, sizeof file, reinterpret_cast<LPARAM>(file));
      g_run.folder = folder;
      g_run.file = file;
      // The archive's name is made of the project's (and the field's): only its folder
      // and its ending are the designer's choice.
      if (ArchiveMode(g_run.mode) && lstrcmpiA(g_run.file.substr(0, g_run.file.find('.')).c_str(),
                                                g_run.archiveBase.c_str()) != 0) {
        ManagerMessage(kMessageArchiveNameFixed, g_run.archiveName.c_str(), kStopIcon, 0);
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
        return TRUE;
      }
      if (g_run.mode == kArchiveRestoreNewName) {
        char name[65] = "";
        GetDlgItemTextA(dialog, kNameEdit, name, sizeof name);
        const int check = ProjectNameCheck(name, dialog);
        if (check != 0) {
          // OK: another name in the same dialog; Cancel: nothing is restored.
          SetWindowLongPtrA(dialog, DWLP_MSGRESULT, check == IDOK ? 1 : 0);
          return check == IDOK ? TRUE : FALSE;
        }
        std::snprintf(g_run.newName, sizeof g_run.newName, "%s", name);
      }
      g_run.go = true;
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kPackerCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kPackerCombo, CB_GETCURSEL, 0, 0);
        if (row < 0) MessageBeep(0);
        else ArchiveKindSet(static_cast<int>(row));
        return TRUE;
      }
      if (ScopeMode(g_run.mode) && id >= kScopeNone && id <= kScopeProject) {
        g_scope = id;
        CheckRadioButton(dialog, kScopeNone, kScopeProject, id);
        return TRUE;
      }
      break;
    }
    case WM_HELP: ModuleHelpTopicShow(dialog, ArchiveHelpTopic(g_run.mode)); return TRUE;
    default: break;
  }
  return FALSE;
}

void ArchiveDlg(HWND dialog, int mode, const char* section) {
  const std::string project = CurrentProjectName();
  if (!ProjectIsOpen() && mode != kArchiveRestoreNewName && mode != kArchiveRestoreProject) {
    MessageBeep(0);
    return;
  }
  if (mode == kArchiveField && !FieldIsOpen()) {
    ManagerMessage(kMessageNoFieldData, project.c_str(), kStopIcon, 0);
    return;
  }
  const bool fieldMode = mode == kArchiveField || mode == kArchiveRestoreField;
  g_run = ArchiveRun{};
  g_run.mode = mode;
  std::snprintf(g_run.newName, sizeof g_run.newName, "%s", project.c_str());
  const int field = CurrentField();
  const std::string fieldFolder = field >= 1 && field <= kCommonPart ? FieldFolderOf(field) : std::string();
  std::string scope = fieldMode ? fieldFolder : "PROJECT";
  const std::string filter = SaveModFilterRead();
  const SaveModSection settings = SaveModSectionRead(section);
  g_run.packers = settings.packers;
  // Without a packer nothing could be archived or restored: the designer is told
  // before choosing a file.
  if (g_run.packers.empty()) {
    ManagerMessage(kMessageNoPacker, section, kStopIcon, 0);
    return;
  }
  auto rowOf = [&](int kind) -> const std::string& {
    return g_run.packers[static_cast<size_t>(kind) < g_run.packers.size() ? kind : g_run.packers.size() - 1];
  };
  const std::string pattern = PackerRowPattern(rowOf(ArchiveKind()), ArchiveKind());
  const std::string ending = pattern.size() > 1 && pattern[0] == '*' ? pattern.substr(1) : std::string();
  if (ArchiveMode(mode)) {
    g_run.archiveBase = fieldMode ? project + "#" + fieldFolder : project;
    g_run.archiveName = g_run.archiveBase + ending;
  }
  char file[MAX_PATH] = "";
  std::snprintf(file, sizeof file, "%s", ArchiveMode(mode) ? g_run.archiveName.c_str() : pattern.c_str());
  const std::string title = ModeTitleText(mode);
  const DWORD filterIndex = FilterIndexOf(filter, pattern);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.hInstance = ModuleResourceInstance();
  ofn.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
  ofn.nFilterIndex = filterIndex ? filterIndex : static_cast<DWORD>(ArchiveKind() + 5);
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrInitialDir = settings.folder.empty() ? nullptr : settings.folder.c_str();
  ofn.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
              (ArchiveMode(mode) ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  ofn.lpfnHook = ArchiveOpenFileHook;
  ofn.lpTemplateName = MAKEINTRESOURCEA(mode);
  // The archive modes write a file, the restore modes read one.
  if (ArchiveMode(mode)) GetSaveFileNameA(&ofn);
  else GetOpenFileNameA(&ofn);
  if (!g_run.go) return;

  const std::string& row = rowOf(ArchiveKind());
  const size_t arrow = row.find('>');
  if (arrow == std::string::npos) {
    ManagerMessage(kMessageRowWithoutCommand, row.c_str(), kStopIcon, 0);
    return;
  }
  const std::string root = ModuleInstallRoot();
  const std::string program = WithoutTrailingBackslash(root) + (row[arrow + 1] == '\\' ? "" : "\\") + row.substr(arrow + 1);

  const bool restoring = RestoreMode(mode) || mode == kArchiveRestoreField;
  std::string base = project;
  if (restoring) {
    base = g_run.file.substr(0, g_run.file.find_first_of(".#"));
    if (base.empty() || base[0] == '*') {
      ManagerMessage(kMessageNoFileChosen, project.c_str(), kStopIcon, 0);
      return;
    }
    // The packer restores into the projects folder under this name: one folder there.
    if (mode == kArchiveRestoreProject && !PathComponentIsSafe(base)) {
      ManagerMessage(kMessageNotAProjectName, g_run.file.c_str(), kStopIcon, 0);
      return;
    }
  }
  if (mode == kArchiveRestoreField) {
    const int restored = FieldOfArchiveName(g_run.file);
    if (restored == 0) {
      ManagerMessage(kMessageNotAField, project.c_str(), kStopIcon, 0);
      return;
    }
    scope = FieldFolderOf(restored);
  } else if (ScopeMode(mode)) {
    if (g_scope == kScopeNone) scope = "NONE";
    else if (g_scope == kScopeField && mode == kArchiveProject && FieldIsOpen()) scope = fieldFolder;
  }
  std::string projectName = project;
  if (mode == kArchiveRestoreProject) projectName = base;
  if (mode == kArchiveRestoreNewName) projectName = g_run.newName;
  const std::string projects = FieldProject().projectFolder;
  const bool hasDrive = projects.size() >= 2 && projects[1] == ':';
  char drive[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof drive, drive);
  const std::string driveText = hasDrive ? projects.substr(0, 2) : std::string(drive, 2);
  std::string projectsWithoutDrive = WithoutTrailingBackslash(hasDrive ? projects.substr(2) : projects);
  if (projectsWithoutDrive.size() > 64) projectsWithoutDrive.resize(64);
  const std::vector<std::string> arguments = {
      mode == kArchiveRestoreNewName ? "REN" : "YES", base, scope, projectName,
      WithoutTrailingBackslash(g_run.folder), projectsWithoutDrive, driveText, root};
  const std::string line = PackerCommandLine(program, arguments);
  if (line.empty()) {
    ManagerMessage(kMessageCommandTooLong, program.c_str(), kStopIcon, 0);
    return;
  }

  // What the packer overwrites is let go first.
  if ((mode == kArchiveRestoreProject || mode == kArchiveRestoreNewName) && projectName == project && ProjectIsOpen()) {
    ProjectClose(dialog, 0);
    CurrentProjectNameSet(".");
    ProjectFromSystemPaths();
    CurrentFieldSet(0);
    FieldTitlesDefault(ProjectFieldTitles());
    ProjectPanelShow(dialog, 1, 1);
  } else if (mode == kArchiveRestoreField && scope == fieldFolder) {
    FieldClose(dialog, 0);
    CurrentFieldSet(0);
    ProjectPanelShow(dialog, 1, 1);
  }
  WritePrivateProfileStringA(section, "ProjectSave", g_run.folder.c_str(), SaveModIniPath().c_str());

  std::string mutableLine = line;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ManagerMessage(kMessageNotStarted, "CreateProcess", kStopIcon, 0);
    return;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.hProcess, &exitCode)) exitCode = 0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const std::string archive = WithoutTrailingBackslash(g_run.folder) + "\\" + g_run.file;
  PackerOutcomeTell(exitCode, archive);
  // A restored project is in the list at once, unless that would close another one.
  if (exitCode == 0 && RestoreMode(mode) && !ProjectIsOpen()) ProjectListRefresh(dialog);
}
