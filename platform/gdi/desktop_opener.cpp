// The desktop's opener behind ShellExecuteA "open" and the help pages.
#include "desktop_opener.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cp1250.h"
#include "display.h"
#include "platform_paths.h"
#include "processes.h"
#include "win32.h"

namespace platform::shell {
namespace {

// How long the opener may take to say that it failed. xdg-open hands the file to the
// desktop's program and ends at once; one still running after this is taken to have
// become that program (its generic fallback waits for the browser).
constexpr DWORD kOpenerAnswerMs = 3000;
// Windows' ERROR_NO_ASSOCIATION: no program is known for the file.
constexpr DWORD kErrorNoAssociation = 1155;

std::string OpenerName() {
  const char* named = std::getenv("TARVO_DESKTOP_OPENER");
  return named && *named ? named : "xdg-open";
}

std::string ProgramOnPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// xdg-open's exit codes: 1 a wrong command line, 2 no such file, 3 no program for the
// kind of file, 4 the program failed.
std::string OpenerFailure(DWORD code) {
  switch (code) {
    case 2: return std::string("a fájl nem létezik."_cp);
    case 3: return std::string("ezen a gépen nincs program, amely ezt a fajtát megnyitja."_cp);
    case 4: return std::string("a megnyitó program hibát jelzett."_cp);
    default: return std::string("a megnyitó program "_cp) + std::to_string(code) + std::string(" kóddal ért véget."_cp);
  }
}

// The box names a file by its place on this computer, where the designer will look for
// it; the system's drive path means nothing outside the system.
intptr_t Refuse(HWND owner, const std::string& target, const std::string& shown, const std::string& why,
                intptr_t code, DWORD error) {
  ShellLogAdd("open failed " + shown);
  HWND box = owner && owner != GetDesktopWindow() && IsWindow(owner) ? owner : GetActiveWindow();
  const std::string named = cp1250::FromUtf8(target.rfind('/', 0) == 0 ? PlatformShownPath(target) : target);
  const std::string text = std::string("A(z) \""_cp) + named + std::string("\" nem nyitható meg: "_cp) + why;
  MessageBoxA(box, text.c_str(), "Megnyitás"_cp, MB_OK | MB_ICONEXCLAMATION);
  SetLastError(error);
  return code;
}

}  // namespace

intptr_t DesktopOpen(HWND owner, const std::string& target, const std::string& shown) {
  if (!user::DisplayTakesInput()) {
    ShellLogAdd("open " + shown);
    return 42;
  }
  const std::string opener = OpenerName();
  const std::string program = ProgramOnPath(opener);
  if (program.empty())
    return Refuse(owner, target, shown,
                  std::string("nincs meg a megnyitó program ("_cp) + opener + std::string("; Debian-csomagja: xdg-utils)."_cp),
                  SE_ERR_NOASSOC, ERROR_FILE_NOT_FOUND);
  // Its complaints (xdg-open's, when no browser is installed, come by the dozen) go to
  // the system log: the designer is told in the box below.
  HANDLE process = StartProcess(program, {opener, target}, "", nullptr, StandardFiles::kSystemLog);
  if (!process)
    return Refuse(owner, target, shown, std::string("a megnyitó program ("_cp) + program + std::string(") nem indítható."_cp),
                  SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED);
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process, kOpenerAnswerMs) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  CloseHandle(process);
  if (code != 0 && code != STILL_ACTIVE)
    return Refuse(owner, target, shown, OpenerFailure(code), code == 2 ? SE_ERR_FNF : SE_ERR_NOASSOC,
                  code == 2 ? ERROR_FILE_NOT_FOUND : kErrorNoAssociation);
  ShellLogAdd("open " + shown);
  return 42;
}

}  // namespace platform::shell
