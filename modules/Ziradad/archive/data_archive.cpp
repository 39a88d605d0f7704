// The data archive of the stamp dialog.
#include "archive/data_archive.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "datasources/data_sources.h"
#include "frame/ell.h"
#include "frame/command_line.h"
#include "frame/module_root.h"
#include "frame/save_mod_ini.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "volmarkmain.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

constexpr size_t kFilterLength = 300, kCommandLength = 255, kNameLength = 20;
constexpr int kCommandRows = 8;
constexpr int32_t kProjectSourceMessage = 211, kTooLongMessage = 212, kNotStartedMessage = 11, kStopIcon = 16;
constexpr int kCommandCombo = 1690;
constexpr int32_t kPathsArchiveKind = 323;

struct ArchiveRun {
  ArchiveCommands commands;
  bool accepted = false;
  std::string folder;
  int32_t helpTopic = 201;
};
ArchiveRun g_run;
// What the designer last typed stays for the rest of the module's run.
std::string g_name = "VolmarkData";

std::string WithoutLastBackslash(std::string folder) {
  if (folder.size() >= 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

int ChosenCommand() {
  const int stored = ZiradadModule().source.archiveCommand;
  const int count = static_cast<int>(g_run.commands.commands.size());
  return count == 0 ? -1 : stored < count ? stored : count - 1;
}

int32_t PackerKind() {
  const Ell* ell = ModuleEll();
  return ell && ell->SystemPaths ? ell->SystemPaths[kPathsArchiveKind] : 0;
}

}  // namespace

std::string ArchiveFilterRead() {
  std::string filter;
  for (const std::string& piece : SaveModRows("Filter", 1000)) {
    if (filter.size() + piece.size() > kFilterLength - 2) break;
    filter += piece;
  }
  for (char& c : filter)
    if (c == '@') c = 0;
  // The list ends with a double zero: the last piece's "@" gives the first.
  filter.push_back(0);
  if (filter.size() < 2 || filter[filter.size() - 2] != 0) filter.push_back(0);
  return filter;
}

ArchiveCommands ArchiveCommandsRead(const char* section) {
  ArchiveCommands read;
  char folder[256] = "";
  GetPrivateProfileStringA(section, "DataSave", "", folder, sizeof folder, SaveModIniPath().c_str());
  read.folder = folder;
  read.commands = SaveModRows(section, kCommandRows);
  return read;
}

std::string ArchiveName(const std::string& typed) {
  std::string name = typed.substr(0, typed.find('.'));
  if (name.size() > kNameLength) name.resize(kNameLength);
  return name;
}

std::string ArchiveCommandLine(const ArchiveLine& parts) {
  const size_t arrow = parts.command.find('>');
  const std::string command = arrow == std::string::npos ? std::string() : parts.command.substr(arrow + 1);
  const size_t blank = command.find(' ');
  // The program's path is relative to the root, with or without its leading "\".
  const std::string relative = command.substr(0, blank);
  std::string root = WithoutLastBackslash(parts.root);
  if (!relative.empty() && relative[0] != '\\' && !root.empty() && root.back() != '\\') root += '\\';
  const std::string program = root + relative;
  const std::string switches = blank == std::string::npos ? std::string() : command.substr(blank);
  std::string stamp = parts.stampFolder;
  const bool drive = stamp.size() >= 2 && stamp[1] == ':';
  if (drive) stamp = stamp.substr(2);
  if (stamp.size() > 63) stamp.resize(63);
  const char letter = drive ? parts.stampFolder[0] : parts.currentDrive;
  std::string line = CommandLineArgument(program) + switches;
  for (const std::string& argument : {WithoutLastBackslash(parts.folder), stamp, std::string(1, letter) + ":",
                                      ArchiveName(parts.name)})
    line += " " + CommandLineArgument(argument);
  return line.size() > kCommandLength ? std::string() : line;
}

UINT_PTR CALLBACK ArchiveDlgHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, kCommandCombo);
      for (const std::string& row : g_run.commands.commands)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      ZiradadModuleState& m = ZiradadModule();
      const int count = static_cast<int>(g_run.commands.commands.size());
      if (count > 0 && m.source.archiveCommand >= count) {
        m.source.archiveCommand = static_cast<uint8_t>(count - 1);
        ZiradadStateChanged();
      }
      SendMessageA(combo, CB_SETCURSEL, m.source.archiveCommand, 0);
      SetDlgItemTextA(GetParent(dialog), 1152, g_name.c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kCommandCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kCommandCombo, CB_GETCURSEL, 0, 0);
        ZiradadModuleState& m = ZiradadModule();
        if (row < 0 || row >= static_cast<LRESULT>(g_run.commands.commands.size())) MessageBeep(MB_OK);
        else if (row != m.source.archiveCommand) {
          m.source.archiveCommand = static_cast<uint8_t>(row);
          ZiradadStateChanged();
        }
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      // The designer's OK: the name and the folder are taken as they stand, whether or
      // not such a file exists yet (a save makes it).
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->code != CDN_FILEOK) return FALSE;
      HWND fileDialog = GetParent(dialog);
      char file[MAX_PATH] = "", folder[MAX_PATH] = "";
      SendMessageA(fileDialog, CDM_GETSPEC, sizeof file, reinterpret_cast<LPARAM>(file));
      SendMessageA(fileDialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
      g_name = ArchiveName(file);
      g_run.folder = folder;
      g_run.accepted = true;
      return FALSE;
    }
    case WM_HELP: {
      char help[260] = "";
      SetSystemHelpName("Database", help, sizeof help);
      HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(g_run.helpTopic));
      return TRUE;
    }
    default: return FALSE;
  }
}

void ArchiveDataDlg(HWND owner, int templateId, const char* section) {
  if (ZiradadSource() == datasources::kDataSourceProject) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kProjectSourceMessage, "", kStopIcon, 0);
    return;
  }
  g_run = ArchiveRun{};
  const std::string filter = ArchiveFilterRead();
  g_run.commands = ArchiveCommandsRead(section);
  static const char* const kPatterns[3] = {"Volmark*.arj", "Volmark*.zip", "Volmark*.rar"};
  const int32_t kind = PackerKind();
  char file[256] = "*.*";
  if (kind >= 0 && kind <= 2) std::snprintf(file, sizeof file, "%s", kPatterns[kind]);
  char title[256] = "Minta.Arj";
  g_run.helpTopic = templateId == kArchiveSaveTemplate ? 201 : 202;
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = ModuleResourceInstance();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(kind + 2);
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = g_run.commands.folder.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST;
  ofn.lpfnHook = ArchiveDlgHookProc;
  ofn.lpTemplateName = MAKEINTRESOURCEA(templateId);
  char drive[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof drive, drive);
  GetOpenFileNameA(&ofn);
  SetCurrentDirectoryA(drive);
  if (!g_run.accepted) return;

  ArchiveLine parts;
  parts.root = ModuleInstallRoot();
  const int chosen = ChosenCommand();
  if (chosen >= 0) parts.command = g_run.commands.commands[static_cast<size_t>(chosen)];
  parts.folder = g_run.folder;
  parts.stampFolder = datasources::DataSources().stampFolder;
  parts.currentDrive = drive[0] && drive[1] == ':' ? drive[0] : 'C';
  parts.name = g_name;
  WritePrivateProfileStringA(section, "DataSave", g_run.folder.c_str(), SaveModIniPath().c_str());
  const std::string line = ArchiveCommandLine(parts);
  if (line.empty()) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kTooLongMessage, "", kStopIcon, 0);
    return;
  }
  std::string mutableLine = line;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // The packer's window is shown; where it stands is the desktop's choice.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotStartedMessage, "CreateProcess", kStopIcon, 0);
    return;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
