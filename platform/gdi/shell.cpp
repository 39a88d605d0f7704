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
#include <set>

#include "automation_log.h"
#include "cp1250.h"
#include "win32_user.h"
#include "platform_paths.h"
#include "desktop_opener.h"
#include "display.h"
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
  platform::user::AutomationEchoLine("shell", line);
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

TARVO_EXPORT HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                     LPCSTR lpDirectory, INT) {
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  const std::string operation = lpOperation && *lpOperation ? lpOperation : "open";
  const std::string file = lpFile;
  const std::string parameters = lpParameters && *lpParameters ? std::string(" ") + lpParameters : "";
  if (file.find("://") != std::string::npos || file.rfind("mailto:", 0) == 0) {
    if (operation != "open") {
      ShellLogAdd(operation + " " + file + parameters);
      return Result(SE_ERR_NOASSOC);
    }
    return Result(DesktopOpen(hwnd, cp1250::ToUtf8(file), file));
  }
  const std::string windowsPath = Joined(lpDirectory, lpFile);
  const std::string path = PlatformMapPathStr(windowsPath.c_str());
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return Result(SE_ERR_FNF);
  // Our own programs start; documents and folders go to the desktop.
  if (S_ISREG(st.st_mode) && operation == "open" && IsElfProgram(path)) {
    std::vector<std::string> words = SplitCommandLine("\"" + windowsPath + "\"" + parameters);
    const std::string folder = lpDirectory && *lpDirectory ? PlatformMapPathStr(lpDirectory) : "";
    HANDLE process = StartProcess(path, words, folder, nullptr);
    if (!process) return Result(SE_ERR_ACCESSDENIED);
    CloseHandle(process);
    ShellLogAdd("run " + windowsPath + parameters);
    return Result(42);
  }
  // "explore" of a folder is the same as opening it on a Linux desktop; printing and
  // editing verbs have no desktop-wide meaning, so they are refused, not pretended.
  if (operation == "open" || (operation == "explore" && S_ISDIR(st.st_mode)))
    return Result(DesktopOpen(hwnd, path, windowsPath));
  ShellLogAdd(operation + " " + windowsPath + parameters);
  return Result(SE_ERR_NOASSOC);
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

// The help of a book "X.chm" (or "X.hlp") is the folder "X" beside it, with a page
// "<topic>.html" for each topic and "index.html" for its contents; the pages are shown
// in the desktop's browser. The windows path of the page, or empty for a request that
// names no book.
std::string HelpPage(LPCSTR book, bool context, uintptr_t topic) {
  std::string page = book ? book : "";
  const size_t dot = page.find_last_of('.');
  const size_t slash = page.find_last_of("\\/");
  if (page.empty() || dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  page.resize(dot);
  page += context ? "\\" + std::to_string(topic) + ".html" : "\\index.html";
  return page;
}

// A page that is not there is told once a run, so that a designer who presses F1
// again is not asked to close the same box at every press.
void MissingHelpSay(HWND caller, const std::string& page) {
  static std::mutex lock;
  static std::set<std::string>* told = new std::set<std::string>;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!told->insert(page).second) return;
  }
  std::string text("A súgó nem jeleníthető meg: a kért oldal nincs meg a telepítésben."_cp);
  // Named where the designer would look for it on this computer, not by the drive path.
  const std::string place = page.empty() ? "" : PlatformMapPathStr(page.c_str());
  if (!place.empty())
    text.append("\n\n").append("A kért súgóoldal: "_cp).append(cp1250::FromUtf8(PlatformShownPath(place)));
  HWND owner = caller && caller != GetDesktopWindow() && IsWindow(caller) ? caller : GetActiveWindow();
  MessageBoxA(owner, text.c_str(), "Súgó"_cp, MB_OK | MB_ICONINFORMATION);
}

bool PageThere(const std::string& page, std::string& path) {
  path = page.empty() ? "" : PlatformMapPathStr(page.c_str());
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void HelpShow(HWND caller, LPCSTR book, bool context, uintptr_t topic) {
  std::string page = HelpPage(book, context, topic), path;
  // A topic whose page the book does not have opens the book's contents, where the
  // designer finds the module's commands and what to do first.
  if (!PageThere(page, path) && context) {
    const std::string contents = HelpPage(book, false, 0);
    if (PageThere(contents, path)) page = contents;
  }
  if (!PageThere(page, path)) {
    MissingHelpSay(caller, page);
    return;
  }
  // Headless, the request's line in the shell log is all there is to show.
  if (platform::user::DisplayTakesInput()) DesktopOpen(caller, path, page);
}

}  // namespace

TARVO_EXPORT HWND HtmlHelpA(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  std::string line = "help ";
  line.append(pszFile ? pszFile : "").append(1, ' ').append(std::to_string(uCommand));
  if (uCommand == HH_HELP_CONTEXT) line.append(1, ' ').append(std::to_string(dwData));
  ShellLogAdd(line);
  if (uCommand != HH_CLOSE_ALL) HelpShow(hwndCaller, pszFile, uCommand == HH_HELP_CONTEXT, dwData);
  return nullptr;  // the page is in the browser, no help window of ours
}

TARVO_EXPORT BOOL WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
  std::string line = "winhelp ";
  line.append(lpszHelp ? lpszHelp : "").append(1, ' ').append(std::to_string(uCommand));
  if (uCommand == HELP_CONTEXT) line.append(1, ' ').append(std::to_string(dwData));
  ShellLogAdd(line);
  if (uCommand != HELP_QUIT) HelpShow(hWndMain, lpszHelp, uCommand == HELP_CONTEXT, dwData);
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
