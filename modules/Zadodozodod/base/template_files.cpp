// The template files of a new project.
#include "base/zadodozodod_template_files.h"

#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "paths.h"
#include "stores/field_database.h"

using namespace modulekit;

namespace {

constexpr DWORD kBlock = 32000;
constexpr int kMessageNoMemory = 75;
constexpr int kMessageNoSource = 76;
constexpr int kMessageNoTarget = 77;
constexpr int kMessageWriteError = 78;
constexpr int kStopIcon = 16;
constexpr int kOkCancel = 1;

// 0 go on (OK), 1 stop (Cancel).
int Ask(int message, const std::string& path) {
  return ManagerMessage(message, path.c_str(), kStopIcon, kOkCancel) == IDCANCEL ? 1 : 0;
}

}  // namespace

int FileCopyWithQuestion(HWND, const char* source, const char* target, int ask) {
  std::vector<char> buffer;
  try {
    buffer.resize(kBlock);
  } catch (...) {
    return Ask(kMessageNoMemory, target);
  }
  HANDLE in = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return ask ? Ask(kMessageNoSource, source) : 0;
  const std::string beside = std::string(target) + ".new";
  HANDLE out = CreateFileA(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    CloseHandle(in);
    return ask ? Ask(kMessageNoTarget, target) : 0;
  }
  bool whole = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, buffer.data(), kBlock, &got, nullptr)) {
      whole = false;
      break;
    }
    if (got == 0) break;
    DWORD written = 0;
    if (!WriteFile(out, buffer.data(), got, &written, nullptr) || written != got) {
      whole = false;
      break;
    }
  }
  CloseHandle(in);
  CloseHandle(out);
  if (whole) ManagerStepMade("file written beside");
  // The target appears only whole: a short copy is removed again.
  if (!whole || !MoveFileExA(beside.c_str(), target, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(beside.c_str());
    return ask ? Ask(kMessageWriteError, target) : 0;
  }
  return 0;
}

void SymbolTableTemplateEnsure(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return;
  }
  char source[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\QvSymbl.dat", source, sizeof source);
  FileCopyWithQuestion(nullptr, source, path, 0);
}

datasources::DataHandleSettings DataHandleSettingsRead() {
  datasources::DataHandleSettings settings;
  const ApplDllVezMu* host = ModuleHost();
  const char* ini = host ? host->MainIniPath : "";
  settings.project = static_cast<int>(GetPrivateProfileIntA("DataHandle", "Project", 1, ini));
  settings.work = static_cast<int>(GetPrivateProfileIntA("DataHandle", "Work", 1, ini));
  settings.center = static_cast<int>(GetPrivateProfileIntA("DataHandle", "Center", 1, ini));
  settings.isCenter = static_cast<int>(GetPrivateProfileIntA("DataHandle", "IsCenter", 1, ini));
  settings.isWork = static_cast<int>(GetPrivateProfileIntA("DataHandle", "IsWork", 1, ini));
  if (settings.isWork == 0) settings.isCenter = 1;
  if (FieldProject().versionCode != kCurrentVersionCode) settings.project = 0;
  return settings;
}

std::string TemplateFolder(bool central) {
  const uint8_t* paths = ModuleEll() ? ModuleEll()->SystemPaths : nullptr;
  if (!paths) return "";
  const int at = central ? 18 : 82;
  std::string folder(reinterpret_cast<const char*>(paths + at), strnlen(reinterpret_cast<const char*>(paths + at), 64));
  if (!folder.empty() && folder[0] == '\\') {
    char onDrive[MAX_PATH] = {};
    InsertDriveName(folder.c_str(), onDrive, sizeof onDrive);
    folder = onDrive;
  }
  return folder;
}
