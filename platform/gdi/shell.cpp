// ShellExecuteA, drives, sound and help, and the shell log of what a headless run did
// not show or play.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

#include "cp1250.h"
#include "win32_user.h"
#include "platform_paths.h"
#include "processes.h"
#include "win32_gdi_shell.h"

namespace platform::shell {
namespace {

struct ShellLog {
  std::mutex lock;
  std::vector<std::string> lines;
};

ShellLog& Log() {
  static ShellLog* log = new ShellLog;
  return *log;
}

bool IsElfProgram(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::memcmp(magic, "\x7F" "ELF", 4) == 0;
}

std::string Joined(LPCSTR folder, LPCSTR file) {
  const std::string f = file ? file : "";
  const bool absolute = f.size() >= 2 && (f[1] == ':' || f[0] == '\\' || f[0] == '/');
  if (absolute || !folder || !*folder) return f;
  std::string joined = folder;
  if (joined.back() != '\\' && joined.back() != '/') joined += '\\';
  return joined + f;
}

HINSTANCE Result(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace

void ShellLogAdd(const std::string& line) {
  const std::string utf8 = cp1250::ToUtf8(line);
  std::lock_guard<std::mutex> guard(Log().lock);
  Log().lines.push_back(utf8);
}

}  // namespace platform::shell

using namespace platform::shell;

TARVO_EXPORT int ShellLogCount(void) {
  std::lock_guard<std::mutex> guard(Log().lock);
  return int(Log().lines.size());
}

TARVO_EXPORT int ShellLogGet(int index, char* buffer, int size) {
  std::lock_guard<std::mutex> guard(Log().lock);
  if (index < 0 || size_t(index) >= Log().lines.size()) return -1;
  const std::string& line = Log().lines[size_t(index)];
  if (buffer && size > 0) {
    const size_t n = std::min(line.size(), size_t(size - 1));
    std::memcpy(buffer, line.data(), n);
    buffer[n] = 0;
  }
  return int(line.size());
}

TARVO_EXPORT void ShellLogClear(void) {
  std::lock_guard<std::mutex> guard(Log().lock);
  Log().lines.clear();
}

TARVO_EXPORT HINSTANCE ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                     LPCSTR lpDirectory, INT) {
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  const std::string operation = lpOperation && *lpOperation ? lpOperation : "open";
  const std::string file = lpFile;
  const std::string parameters = lpParameters && *lpParameters ? std::string(" ") + lpParameters : "";
  // Addresses go to a browser we do not have.
  if (file.find("://") != std::string::npos || file.rfind("mailto:", 0) == 0) {
    ShellLogAdd(operation + " " + file + parameters);
    return Result(42);
  }
  const std::string windowsPath = Joined(lpDirectory, lpFile);
  const std::string path = PlatformMapPathStr(windowsPath.c_str());
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return Result(SE_ERR_FNF);
  // Our own programs start; documents and folders are only logged.
  if (S_ISREG(st.st_mode) && operation == "open" && IsElfProgram(path)) {
    std::vector<std::string> words = SplitCommandLine("\"" + windowsPath + "\"" + parameters);
    const std::string folder = lpDirectory && *lpDirectory ? PlatformMapPathStr(lpDirectory) : "";
    HANDLE process = StartProcess(path, words, folder, nullptr);
    if (!process) return Result(SE_ERR_ACCESSDENIED);
    CloseHandle(process);
    ShellLogAdd("run " + windowsPath + parameters);
    return Result(42);
  }
  ShellLogAdd(operation + " " + windowsPath + parameters);
  return Result(42);
}

TARVO_EXPORT BOOL PlaySoundA(LPCSTR pszSound, HMODULE, DWORD fdwSound) {
  if (fdwSound & SND_PURGE || !pszSound) {
    ShellLogAdd("sound stop");
    return TRUE;
  }
  if (fdwSound & SND_MEMORY) {
    ShellLogAdd("sound (memory)");
    return TRUE;
  }
  std::string line = "sound ";
  if (IS_INTRESOURCE(pszSound)) line.append(1, '#').append(std::to_string(uintptr_t(pszSound)));
  else line += pszSound;
  ShellLogAdd(line);
  return TRUE;
}

namespace {

// There is no help viewer here: the first request to show help in a run tells the
// user so, the later ones are only logged, so that a user who presses F1 is not left
// wondering and is not asked to close the same box at every press.
void NoHelpViewerSay(HWND caller, LPCSTR file) {
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  std::string text("A súgó nem jeleníthető meg: ezen a gépen nincs súgómegjelenítő program."_cp);
  if (file && *file) text.append("\n\n").append("A kért súgófájl: "_cp).append(file);
  HWND owner = caller && caller != GetDesktopWindow() && IsWindow(caller) ? caller : GetActiveWindow();
  MessageBoxA(owner, text.c_str(), "Súgó"_cp, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

TARVO_EXPORT HWND HtmlHelpA(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  std::string line = "help ";
  line.append(pszFile ? pszFile : "").append(1, ' ').append(std::to_string(uCommand));
  if (uCommand == HH_HELP_CONTEXT) line.append(1, ' ').append(std::to_string(dwData));
  ShellLogAdd(line);
  if (uCommand != HH_CLOSE_ALL) NoHelpViewerSay(hwndCaller, pszFile);
  return nullptr;  // no help window is shown
}

TARVO_EXPORT BOOL WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
  std::string line = "winhelp ";
  line.append(lpszHelp ? lpszHelp : "").append(1, ' ').append(std::to_string(uCommand));
  if (uCommand == HELP_CONTEXT) line.append(1, ' ').append(std::to_string(dwData));
  ShellLogAdd(line);
  if (uCommand != HELP_QUIT) NoHelpViewerSay(hWndMain, lpszHelp);
  return TRUE;
}

namespace {

// The drive letter a root or path names, or 0 when it names none.
char DriveLetter(LPCSTR root) {
  if (!root) return 'C';
  const unsigned char c = static_cast<unsigned char>(root[0]);
  if (!std::isalpha(c) || root[1] != ':') return 0;
  return char(std::toupper(c));
}

}  // namespace

TARVO_EXPORT UINT GetDriveTypeA(LPCSTR lpRootPathName) {
  if (!DriveLetter(lpRootPathName)) return DRIVE_NO_ROOT_DIR;
  return DRIVE_FIXED;
}

TARVO_EXPORT BOOL GetDiskFreeSpaceExA(LPCSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                                      PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes) {
  const std::string path = PlatformMapPathStr(lpDirectoryName ? lpDirectoryName : "C:\\");
  struct statvfs fs;
  if (path.empty() || statvfs(path.c_str(), &fs) != 0) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ULONGLONG unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
  if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = ULONGLONG(fs.f_bavail) * unit;
  if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = ULONGLONG(fs.f_blocks) * unit;
  if (lpTotalNumberOfFreeBytes) lpTotalNumberOfFreeBytes->QuadPart = ULONGLONG(fs.f_bfree) * unit;
  return TRUE;
}
