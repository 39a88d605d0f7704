// Test support for printing to CUPS: a CUPS scheduler of the test's own (its own folder
// and socket, reached through CUPS_SERVER as every CUPS program reaches the system's),
// whose queues print through a backend that copies each job into the test's folder
// and the job's title beside it.
// A test skips when the box cannot run one (MissingForCups says why).
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// The child's exit status, or -1 when it did not end within the limit: a hung CUPS
// program is killed so that the test fails instead of stalling the whole suite.
inline int CupsWaitLimited(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Runs a CUPS program with its output thrown away; its exit status.
inline int CupsRunQuiet(std::vector<std::string> args) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid > 0 ? CupsWaitLimited(pid, std::chrono::seconds(30)) : -1;
}

// Why this box cannot run a private scheduler, or empty when it can.
inline std::string MissingForCups() {
  if (geteuid() != 0) return "a private CUPS scheduler needs root";
  for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsreject"})
    if (access(tool, X_OK) != 0) return std::string(tool) + " is missing (the cups package, scripts/packages.txt)";
  if (getpwnam("lp") == nullptr) return "the scheduler runs its filters as the user lp, which this box lacks";
  return {};
}

class PrivateCups {
 public:
  PrivateCups() : dir_(std::filesystem::temp_directory_path() / ("tarvo-cups-" + std::to_string(getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(dir_);
    for (const char* d : {"etc/ppd", "spool", "cache", "state", "tmp", "out", "bin/backend"}) fs::create_directories(dir_ / d);
    fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
    for (const char* d : {"filter", "cgi-bin", "daemon", "monitor", "notifier", "driver"})
      if (fs::exists(fs::path("/usr/lib/cups") / d)) fs::create_directory_symlink(fs::path("/usr/lib/cups") / d, dir_ / "bin" / d);
    const fs::path backend = dir_ / "bin/backend/tarvotest";
    std::ofstream(backend) << "#!/bin/sh\n"
                              "[ $# -eq 0 ] && { echo 'direct tarvotest \"Unknown\" \"Tarvo test\"'; exit 0; }\n"
                              "out=${DEVICE_URI#tarvotest:}\n"
                              "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                              "echo \"$3\" > \"$out.title\"\n"
                              "mv \"$out.part\" \"$out\"\n";
    // Without rights for others the scheduler runs the backend as root.
    fs::permissions(backend, fs::perms::owner_all);
    // A socket's path holds at most 107 bytes, and TMPDIR may be deep: the socket gets
    // a short folder of its own.
    char sock_dir[] = "/tmp/tcups-XXXXXX";
    if (mkdtemp(sock_dir) != nullptr) sock_dir_ = sock_dir;
    socket_ = ((sock_dir_.empty() ? dir_ : sock_dir_) / "cups.sock").string();
    std::ofstream(dir_ / "cupsd.conf") << "Listen " << socket_ << "\nLogLevel warn\nWebInterface No\nBrowsing Off\n"
                                       << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << (dir_ / "etc").string() << "\nRequestRoot " << (dir_ / "spool").string() << "\nCacheDir "
        << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string() << "\nTempDir "
        << (dir_ / "tmp").string() << "\nErrorLog " << (dir_ / "error_log").string() << "\nAccessLog "
        << (dir_ / "access_log").string() << "\nPageLog " << (dir_ / "page_log").string() << "\nServerBin "
        << (dir_ / "bin").string() << "\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root\n";
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
      execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !fs::exists(socket_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    ok_ = fs::exists(socket_);
  }
  ~PrivateCups() {
    unsetenv("CUPS_SERVER");
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      CupsWaitLimited(pid_, std::chrono::seconds(10));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    if (!sock_dir_.empty()) std::filesystem::remove_all(sock_dir_, ignored);
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool ok() const { return ok_; }
  // A queue whose jobs land in out/<name>.pdf, their titles in out/<name>.pdf.title.
  bool AddQueue(const std::string& name) {
    return CupsRunQuiet({"lpadmin", "-p", name, "-E", "-v", "tarvotest:" + Output(name).string()}) == 0;
  }
  // The queue is gone, as its administrator removes it.
  bool RemoveQueue(const std::string& name) { return CupsRunQuiet({"lpadmin", "-x", name}) == 0; }
  // The queue refuses jobs from now on, with the reason its administrator gives (none: "").
  bool Reject(const std::string& name, const std::string& reason) {
    if (reason.empty()) return CupsRunQuiet({"cupsreject", name}) == 0;
    return CupsRunQuiet({"cupsreject", "-r", reason, name}) == 0;
  }
  std::filesystem::path Output(const std::string& name) const { return dir_ / "out" / (name + ".pdf"); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path sock_dir_;
  std::string socket_;
  pid_t pid_ = -1;
  bool ok_ = false;
};

// Starts a private scheduler under `name`, or skips the test where the box cannot run
// one or it did not start.
#define PRIVATE_CUPS_OR_SKIP(name)                                                      \
  if (const std::string missing = MissingForCups(); !missing.empty()) GTEST_SKIP() << missing; \
  PrivateCups name;                                                                     \
  if (!name.ok()) GTEST_SKIP() << "the private scheduler did not start on this box (see its error_log)"
