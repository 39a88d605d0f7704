// Test support: the programs that a test installation started and that outlive the
// test (the resident web updater, which every start of the system starts) are ended
// with the installation, so that no test leaves processes behind.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline void EndProgramsStartedFrom(const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return;
  std::error_code error;
  const std::string prefix = fs::weakly_canonical(folder, error).string() + "/";
  if (error) return;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
    if (pid == getpid()) continue;
    std::error_code unreadable;
    const std::string program = fs::read_symlink(entry.path() / "exe", unreadable).string();
    if (!unreadable && program.compare(0, prefix.size(), prefix) == 0) kill(pid, SIGKILL);
  }
}
