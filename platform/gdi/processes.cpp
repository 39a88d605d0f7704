// Processes: CreateProcessA and WinExec start Linux processes with posix_spawn from an
// argument vector; process handles are waitable kernel objects that a watcher thread
// signals when the child ends.
#include "processes.h"
#include "platform_processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <thread>

#include "platform_paths.h"
#include "waitable.h"
#include "win32_gdi_shell.h"
#include "win32_system.h"

extern char** environ;

namespace platform::shell {
namespace {

class Process : public platform::Waitable {
 public:
  explicit Process(pid_t p) : pid(p) {}
  bool SignaledLocked(DWORD, uint64_t) const override { return exited; }

  const pid_t pid;
  bool exited = false;   // guarded by Waits().lock
  DWORD exitCode = 0;
  bool terminated = false;
  DWORD terminateCode = 0;
};

bool IsExecutable(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  skipBlanks();
  if (i >= line.size()) return words;
  // The program name: quotes delimit, nothing is escaped.
  std::string program;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && (line[i] == ' ' || line[i] == '\t')) break;
    program.push_back(line[i]);
  }
  words.push_back(program);
  for (;;) {
    skipBlanks();
    if (i >= line.size()) break;
    std::string word;
    quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      size_t slashes = 0;
      while (i < line.size() && line[i] == '\\') ++slashes, ++i;
      if (i < line.size() && line[i] == '"') {
        // 2n backslashes and a quote: n backslashes, the quote toggles; 2n+1: a literal quote.
        word.append(slashes / 2, '\\');
        if (slashes % 2) {
          word.push_back('"');
        } else {
          quoted = !quoted;
        }
        ++i;
        continue;
      }
      word.append(slashes, '\\');
      if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) word.push_back(line[i++]);
    }
    words.push_back(word);
  }
  return words;
}

std::string FindProgram(const std::string& windowsPath) {
  const std::string path = PlatformMapPathStr(windowsPath.c_str());
  if (IsExecutable(path)) return path;
  const size_t slash = windowsPath.find_last_of("\\/:");
  const std::string name = slash == std::string::npos ? windowsPath : windowsPath.substr(slash + 1);
  if (name.find('.') == std::string::npos) {
    const std::string withExe = PlatformMapPathStr((windowsPath + ".exe").c_str());
    if (IsExecutable(withExe)) return withExe;
  }
  return "";
}

// The environment of a started program: this one's, with the drive it uses now. A
// program started from a system on a drive of its own sees the same C: drive, as on
// Windows, and counts as one of that installation's programs.
std::vector<std::string> ChildEnvironment() {
  constexpr char kDrive[] = "TARVO_DRIVE_ROOT=";
  std::vector<std::string> variables;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, kDrive, sizeof kDrive - 1) != 0) variables.emplace_back(*e);
  const char* drive = PlatformDriveRoot();
  char resolved[PATH_MAX];
  if (drive && *drive) variables.push_back(kDrive + std::string(realpath(drive, resolved) ? resolved : drive));
  return variables;
}

HANDLE StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, DWORD* processId, StandardFiles standardFiles) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> variables = ChildEnvironment();
  std::vector<char*> envp;
  for (const std::string& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  int logPipe[2] = {-1, -1};
  if (standardFiles == StandardFiles::kNullDevice) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else if (standardFiles == StandardFiles::kSystemLog) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (pipe2(logPipe, O_CLOEXEC) == 0) {
      posix_spawn_file_actions_adddup2(&actions, logPipe[1], 1);
      posix_spawn_file_actions_adddup2(&actions, logPipe[1], 2);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
  }
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (logPipe[1] >= 0) close(logPipe[1]);
  if (logPipe[0] >= 0) {
    if (error != 0) {
      close(logPipe[0]);
    } else {
      // Read until the program and whatever it started close the pipe: each line goes
      // to the system log under the program's name.
      const std::string name = program.substr(program.find_last_of('/') + 1);
      std::thread([fd = logPipe[0], name] {
        std::string pending;
        char chunk[512];
        for (;;) {
          const ssize_t got = read(fd, chunk, sizeof chunk);
          if (got < 0 && errno == EINTR) continue;
          if (got <= 0) break;
          pending.append(chunk, size_t(got));
          for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (end > 0) syslog(LOG_USER | LOG_NOTICE, "%s: %.*s", name.c_str(), int(end), pending.c_str());
        }
        if (!pending.empty()) syslog(LOG_USER | LOG_NOTICE, "%s: %s", name.c_str(), pending.c_str());
        close(fd);
      }).detach();
    }
  }
  if (error != 0) {
    SetLastError(error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto process = std::make_shared<Process>(pid);
  std::thread([process] {
    int status = 0;
    while (waitpid(process->pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> guard(platform::Waits().lock);
    process->exited = true;
    if (process->terminated)
      process->exitCode = process->terminateCode;
    else
      process->exitCode = WIFEXITED(status) ? DWORD(WEXITSTATUS(status)) : DWORD(128 + WTERMSIG(status));
    platform::Waits().changed.notify_all();
  }).detach();
  if (processId) *processId = DWORD(pid);
  return platform::HandleInsert(process);
}

}  // namespace platform::shell

using namespace platform::shell;

TARVO_EXPORT BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES,
                                 LPSECURITY_ATTRIBUTES, BOOL, DWORD dwCreationFlags, LPVOID, LPCSTR lpCurrentDirectory,
                                 LPSTARTUPINFOA, LPPROCESS_INFORMATION lpProcessInformation) {
  if (dwCreationFlags & CREATE_SUSPENDED) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::vector<std::string> words = SplitCommandLine(lpCommandLine ? lpCommandLine : "");
  const std::string programName = lpApplicationName ? lpApplicationName : (words.empty() ? "" : words[0]);
  if (words.empty()) words.push_back(programName);
  const std::string program = FindProgram(programName);
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::string folder;
  if (lpCurrentDirectory) {
    folder = PlatformMapPathStr(lpCurrentDirectory);
    if (folder.empty()) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
  }
  DWORD pid = 0;
  HANDLE process = StartProcess(program, words, folder, &pid);
  if (!process) return FALSE;
  if (lpProcessInformation) {
    lpProcessInformation->hProcess = process;
    // The thread handle waits on the same process: it has one thread as far as we know.
    lpProcessInformation->hThread = platform::HandleInsert(platform::HandleLookup(process));
    lpProcessInformation->dwProcessId = pid;
    lpProcessInformation->dwThreadId = pid;
  } else {
    CloseHandle(process);
  }
  return TRUE;
}

TARVO_EXPORT UINT WinExec(LPCSTR lpCmdLine, UINT) {
  if (!lpCmdLine) return 0;
  const std::vector<std::string> words = SplitCommandLine(lpCmdLine);
  if (words.empty()) return ERROR_FILE_NOT_FOUND;
  const std::string program = FindProgram(words[0]);
  if (program.empty()) return ERROR_FILE_NOT_FOUND;
  // WinExec starts window programs, which have no console: a resident one (the web
  // updater) must not keep our caller's output pipe open after we end.
  HANDLE process = StartProcess(program, words, "", nullptr, StandardFiles::kNullDevice);
  if (!process) return ERROR_FILE_NOT_FOUND;
  CloseHandle(process);
  return 33;  // above 31: started
}

namespace {
const pid_t g_Starter = getppid();
}  // namespace

TARVO_EXPORT BOOL PlatformStarterRunning(void) { return getppid() == g_Starter ? TRUE : FALSE; }

TARVO_EXPORT BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  auto process = platform::HandleLookupAs<Process>(hProcess);
  if (!process || !lpExitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(platform::Waits().lock);
  *lpExitCode = process->exited ? process->exitCode : STILL_ACTIVE;
  return TRUE;
}

TARVO_EXPORT BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  auto process = platform::HandleLookupAs<Process>(hProcess);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> guard(platform::Waits().lock);
    if (process->exited) return FALSE;
    process->terminated = true;
    process->terminateCode = uExitCode;
  }
  return kill(process->pid, SIGKILL) == 0;
}
