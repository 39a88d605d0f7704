// Test helpers for the file-level codec tests: files on a temporary drive and the
// messages the codec showed.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_drive.h"
#include "win32_automation.h"

using Bytes = std::vector<uint8_t>;

inline void PutFile(const TempDrive& drive, const std::string& relative, const Bytes& bytes) {
  std::ofstream out(drive.Linux(relative), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool HasFile(const TempDrive& drive, const std::string& relative) {
  return std::ifstream(drive.Linux(relative)).good();
}

inline Bytes GetFile(const TempDrive& drive, const std::string& relative) {
  std::ifstream in(drive.Linux(relative), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Texts of the message boxes shown since the last reset, in UTF-8, with their captions
// checked.
inline std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (int i = 0; i < AutomationLogCount(); ++i) {
    AutomationEvent event{};
    if (!AutomationLogGet(i, &event) || event.kind != AUTOMATION_MESSAGE_BOX) continue;
    texts.push_back(std::string(event.caption) == "ERROR" ? event.text : "(caption) " + std::string(event.caption));
  }
  return texts;
}

// A picture-like source: rows of runs and a few noisy bytes, with every value 0x40.
inline Bytes SampleSource(size_t size) {
  Bytes bytes(size);
  uint32_t noise = 12345;
  for (size_t i = 0; i < size; ++i) {
    noise = noise * 1103515245u + 12345u;
    bytes[i] = (i % 97 < 60) ? 0xFF : (i % 13 == 0) ? 0x40 : static_cast<uint8_t>(noise >> 24);
  }
  return bytes;
}

// While it lives, no file may grow past limit bytes: writes beyond fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    previous_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_;
};
