// Test support: a folder served on 127.0.0.1 by python3 (platform/testing/serve_files.py),
// plain or with TLS, for as long as the object lives; every request line goes to its log.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

inline std::string FileServerRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file's SHA-256 as sha256sum prints it, so that a served file and the one its client
// wrote are compared by a tool of their own; a note naming the file when there is none.
inline std::string FileSha256(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return "(no file " + file.string() + ")";
  std::string digest;
  if (FILE* pipe = popen(("sha256sum '" + file.string() + "'").c_str(), "r")) {
    char line[256] = "";
    if (std::fgets(line, sizeof line, pipe)) digest = line;
    pclose(pipe);
  }
  return digest.substr(0, digest.find(' '));
}

class FileServer {
 public:
  // `script` is serve_files.py; with `certificate` and `key` (PEM files) it speaks TLS.
  FileServer(const std::string& script, const std::filesystem::path& folder, const std::filesystem::path& work,
             const std::string& name, const std::string& certificate = "", const std::string& key = "")
      : log_(work / (name + ".log")) {
    const std::filesystem::path portFile = work / (name + ".port");
    std::vector<std::string> args = {"python3", script, folder.string(), portFile.string(), log_.string()};
    if (!certificate.empty()) {
      args.push_back(certificate);
      args.push_back(key);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    for (int i = 0; i < 400 && pid_ && !std::filesystem::exists(portFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    port_ = std::atoi(FileServerRead(portFile).c_str());
  }
  ~FileServer() { Stop(); }
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }
  int port() const { return port_; }
  std::string Log() const { return FileServerRead(log_); }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  std::filesystem::path log_;
};
