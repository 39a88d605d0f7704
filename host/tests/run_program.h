// Test support: runs a program (to its end, or leaves it running), its standard error
// going to a file. TarvoWin's log lines go there too (TARVO_AUTOMATION_LOG=-) unless
// the test's own environment says where they go.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// What the program says on its console; under the address sanitizer, whose allocator
// refuses the heap settings, less the first line that says so.
inline std::string ConsoleWithoutSanitizerNote(std::string text) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string refused = "TarvoWin: the allocator keeps its own settings: large lists are mapped at every use\n";
  if (text.rfind(refused, 0) == 0) text.erase(0, refused.size());
#endif
  return text;
}

struct ProgramOutcome {
  int exitCode = -1;    // -1 when it did not end normally
  std::string log;      // what it wrote to standard error
};

// How often `what` stands in the log (a dialog's template name: how often it opened).
inline size_t LogCount(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// The boxes a run showed (its "[message box] caption: text" lines) that hold none of the
// texts a test expects, one a line; empty when the run showed only what it should. A
// job's test calls it, so that a box nobody meant (a database error, a refusal shown
// twice) fails the job.
inline std::string UnexpectedBoxes(const std::string& log, std::initializer_list<const char*> expected = {}) {
  std::string unexpected;
  const std::string mark = "[message box]";
  for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    bool meant = false;
    for (const char* text : expected) meant = meant || line.find(text) != std::string::npos;
    if (!meant) unexpected += line + "\n";
  }
  return unexpected;
}

// Starts the program and leaves it running; args[0] is the program's path;
// workingFolder, when not empty, its current folder; `environment` holds "NAME=value"
// entries that the program gets on top of the test's own (in their place when the test
// has them).
inline pid_t StartProgram(std::vector<std::string> args, const std::string& logPath,
                          const std::string& workingFolder = std::string(),
                          std::vector<std::string> environment = {}) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment is made before the fork: the child only execs.
  std::string logHere = "TARVO_AUTOMATION_LOG=-";
  std::vector<char*> envp;
  auto given = [&](const char* entry) {
    const char* equals = strchr(entry, '=');
    const size_t name = equals ? static_cast<size_t>(equals - entry) + 1 : strlen(entry);
    for (const std::string& e : environment)
      if (e.compare(0, name, entry, name) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!given(*e)) envp.push_back(*e);
  for (std::string& e : environment) envp.push_back(e.data());
  if (!getenv("TARVO_AUTOMATION_LOG")) envp.push_back(logHere.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) dup2(log, STDERR_FILENO);
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// A program left running, killed and reaped at the end of the scope when it has not
// ended by then.
struct ProgramReaper {
  pid_t pid;
  ~ProgramReaper() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Runs the program to its end.
inline ProgramOutcome RunProgram(std::vector<std::string> args, const std::string& logPath,
                                 const std::string& workingFolder = std::string(),
                                 std::vector<std::string> environment = {}) {
  const pid_t pid = StartProgram(std::move(args), logPath, workingFolder, std::move(environment));
  ProgramOutcome outcome;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    outcome.exitCode = WEXITSTATUS(status);
  std::ifstream in(logPath, std::ios::binary);
  outcome.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return outcome;
}

// The exit code, or -1 when the program did not end in time (it is then killed).
inline int WaitFor(pid_t pid, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Whether `done` came true within `seconds`, asked every 100 ms.
inline bool Waited(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// A session ended from outside at a point the script marks: waits (at most two minutes)
// until the running program has written `mark`, gives it a moment to settle, sends the
// signal and waits for its end. The exit code; -2 when the mark never came (the program
// is then left to its reaper), -1 as WaitFor.
inline int SignalOnceWritten(pid_t pid, const std::filesystem::path& mark, int signal) {
  for (int i = 0; i < 2400 && !std::filesystem::exists(mark); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!std::filesystem::exists(mark)) return -2;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (kill(pid, signal) != 0) return -2;
  return WaitFor(pid, 60000);
}
