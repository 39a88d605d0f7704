// Test support: the module's error log written to a file of the test's drive, so that a
// test reads back the messages and detail lines a reader or writer reported.
#pragma once

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "plans/error_log.h"
#include "temp_drive.h"

class ErrorLogCapture {
 public:
  explicit ErrorLogCapture(const TempDrive& drive) : drive_(drive) {
    modulelib::ErrorLog() = modulelib::ErrorLogState{};
    modulelib::ErrorLogContextReset();
    settings_ = std::make_unique<modulekit::ProjectSettingsRecord>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->moduleSwitches[3] = 1;   // write logs
    settings_->moduleSwitches[5] = 1;   // a fresh log per run
    modulelib::ErrorLogContext& c = modulelib::ErrorLogContextGet();
    c.settings = settings_.get();
    c.moduleString = [](HINSTANCE, int32_t id, char* buffer, int32_t size) {
      std::snprintf(buffer, static_cast<size_t>(size), "message %i", id);
    };
    c.messageBox = [](HWND, const char*) {};
    for (auto& o : modulelib::ErrorLog().options) o = {1, 1};
    modulelib::ErrorLog().options[modulelib::kErrorSumm].value = 0;
    modulelib::WriteErrorLogHeader(nullptr, modulelib::kLogKindFullPathBare, "C:\\io_test.log", "io");
  }
  ~ErrorLogCapture() {
    modulelib::ErrorLogClose();
    modulelib::ErrorLogContextReset();
  }

  // The lines below, one a line, as UTF-8.
  std::string Text() const {
    std::string text;
    for (const std::string& line : Lines()) text += line + "\n";
    return cp1250::ToUtf8(text);
  }

  // The lines written after the header: the messages as "[id]" and the detail lines
  // without their leading blanks, each without the viewer's tail.
  std::vector<std::string> Lines() const {
    std::ifstream in(drive_.Linux("io_test.log"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    size_t start = 0;
    bool body = false;
    while (start < bytes.size()) {
      size_t at = bytes.find("\r\n", start);
      if (at == std::string::npos) at = bytes.size();
      std::string line = bytes.substr(start, at - start);
      start = at + 2;
      const size_t tail = line.find(" \x10");
      if (tail != std::string::npos) line.erase(tail);
      const size_t id = line.find(":[");
      if (id != std::string::npos && line.find("]: ", id) != std::string::npos) {
        body = true;
        std::string number = line.substr(id + 2, line.find(']', id) - id - 2);
        number.erase(0, number.find_first_not_of(' '));
        lines.push_back("[" + number + "]");
      } else if (body && !line.empty()) {
        lines.push_back(line.substr(line.find_first_not_of(' ') == std::string::npos
                                        ? line.size() : 15));
      }
    }
    return lines;
  }

 private:
  const TempDrive& drive_;
  std::unique_ptr<modulekit::ProjectSettingsRecord> settings_;
};
