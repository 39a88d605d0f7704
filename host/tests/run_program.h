// Test support: runs a program (to its end, or leaves it running), its standard error
// going to a file. TarvoWin's log lines go there too (TARVO_AUTOMATION_LOG=-) unless
// the test's own environment says where they go.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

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

// Starts the program and leaves it running; args[0] is the program's path;
// workingFolder, when not empty, its current folder.
inline pid_t StartProgram(std::vector<std::string> args, const std::string& logPath,
                          const std::string& workingFolder = std::string()) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment is made before the fork: the child only execs.
  std::string logHere = "TARVO_AUTOMATION_LOG=-";
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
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
                                 const std::string& workingFolder = std::string()) {
  const pid_t pid = StartProgram(std::move(args), logPath, workingFolder);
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
