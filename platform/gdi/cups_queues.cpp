// CUPS queues through the lpstat and lp programs: they read the user's and the
// system's CUPS settings (CUPS_SERVER, ~/.cups/client.conf) as every desktop program
// does. Both run from an argument vector, never through a shell, and are given a time
// to answer, so that a scheduler that does not answer never holds the system up.
#include "cups_queues.h"

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace platform::gdi {
namespace {

constexpr int kListSeconds = 5;
constexpr int kSubmitSeconds = 30;

struct Outcome {
  bool ran = false;
  int code = -1;
  std::string out, err;
};

std::string FileText(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Runs a program found on PATH; its output and errors go through temporary files,
// read once it has ended or been stopped at the time limit.
Outcome Run(std::vector<std::string> args, int seconds) {
  Outcome o;
  const std::string folder = std::filesystem::temp_directory_path().string();
  std::string outName = folder + "/tarvo-cups-out-XXXXXX", errName = folder + "/tarvo-cups-err-XXXXXX";
  const int out = mkstemp(outName.data()), err = mkstemp(errName.data());
  if (out < 0 || err < 0) {
    if (out >= 0) close(out), unlink(outName.c_str());
    if (err >= 0) close(err), unlink(errName.c_str());
    return o;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out);
  close(err);
  if (started) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      o.err = "no answer in " + std::to_string(seconds) + " s";
    } else if (done == pid && WIFEXITED(status)) {
      o.ran = true;
      o.code = WEXITSTATUS(status);
    }
  }
  o.out = FileText(outName);
  o.err = FileText(errName) + o.err;
  unlink(outName.c_str());
  unlink(errName.c_str());
  return o;
}

}  // namespace

std::vector<std::string> CupsQueues() {
  std::vector<std::string> queues;
  const Outcome o = Run({"lpstat", "-e"}, kListSeconds);
  if (!o.ran || o.code != 0) return queues;
  size_t at = 0;
  while (at < o.out.size()) {
    size_t end = o.out.find('\n', at);
    if (end == std::string::npos) end = o.out.size();
    std::string name = o.out.substr(at, end - at);
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    // A queue name is printable ASCII without blanks, '/' or '#' (and under 128 bytes).
    bool plain = !name.empty() && name.size() < 128;
    for (unsigned char c : name) plain = plain && c > 32 && c < 127 && c != '/' && c != '#';
    if (plain) queues.push_back(name);
    at = end + 1;
  }
  return queues;
}

std::string CupsPrint(const std::string& queue, const std::string& pdfPath, const std::string& title) {
  std::vector<std::string> args{"lp", "-d", queue, "-t", title.empty() ? "TarvoCAD" : title, "--", pdfPath};
  const Outcome o = Run(args, kSubmitSeconds);
  if (o.ran && o.code == 0) return "";
  std::string why = o.err;
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
  if (why.empty()) why = o.ran ? "lp " + std::to_string(o.code) + " kóddal ért véget" : "az lp program nem indítható";
  return why;
}

}  // namespace platform::gdi
