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
  bool timedOut = false;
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

// The environment with the messages of the CUPS programs in their untranslated form, for
// output that is read rather than shown; texts that the queues hold stay UTF-8.
std::vector<std::string> UntranslatedEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG=", 0) != 0 && entry.rfind("LANGUAGE=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs a program found on PATH (in the given environment, else in ours); its output and
// errors go through temporary files, read once it has ended or been stopped at the time
// limit.
Outcome Run(std::vector<std::string> args, int seconds, std::vector<std::string> env = {}) {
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
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const bool started =
      posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data()) == 0;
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
      o.timedOut = true;
    } else if (done == pid && WIFEXITED(status)) {
      o.ran = true;
      o.code = WEXITSTATUS(status);
    }
  }
  o.out = FileText(outName);
  o.err = FileText(errName);
  unlink(outName.c_str());
  unlink(errName.c_str());
  return o;
}

// Without the blanks around it and the full stop at its end.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n.");
  if (first == std::string::npos || last == std::string::npos || last < first) return "";
  return text.substr(first, last + 1 - first);
}

// Why the queue refuses jobs, as the scheduler tells it: "lpstat -a" gives "<queue> not
// accepting requests since ..." and, on the next line, the reason its administrator gave
// (cupsreject -r), or the scheduler's own "Rejecting Jobs" when none was given. Empty
// when the queue takes jobs; `known` is false when the scheduler does not know the queue.
std::string RefusalReason(const std::string& queue, bool& refusing, bool& known) {
  refusing = false;
  const Outcome o = Run({"lpstat", "-a", queue}, kListSeconds, UntranslatedEnvironment());
  known = o.ran && o.code == 0;
  if (!known) return "";
  const size_t line = o.out.find('\n');
  refusing = o.out.substr(0, line).find(" not accepting") != std::string::npos;
  if (!refusing || line == std::string::npos) return "";
  const size_t end = o.out.find('\n', line + 1);
  const std::string reason = Trimmed(o.out.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1));
  return reason == "Rejecting Jobs" ? "" : reason;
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
  if (o.timedOut) return "a CUPS nyomtatási rendszer " + std::to_string(kSubmitSeconds) + " másodperc alatt sem vette át";
  if (!o.ran) return "az lp program nem indítható";
  // lp's own sentence is in the user's language only where CUPS has a translation: the
  // scheduler is asked about the queue, and the designer is told in Hungarian.
  bool refusing = false, known = true;
  const std::string reason = RefusalReason(queue, refusing, known);
  if (refusing) return "a nyomtató most nem fogad nyomtatási feladatot" + (reason.empty() ? "" : " (oka: " + reason + ")");
  if (!known) return "a CUPS nyomtatási rendszer nem ismer ilyen nyomtatót";
  const std::string words = Trimmed(o.err);
  return words.empty() ? "az lp program " + std::to_string(o.code) + " kóddal ért véget"
                       : "az lp program hibát jelzett (" + words + ")";
}

}  // namespace platform::gdi
