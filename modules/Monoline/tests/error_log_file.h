// The module's error log written into a fresh file while the body runs, and read back:
// every option on, the summary off.
#pragma once

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "plans/error_log.h"
#include "stores/project_settings.h"

// `file` is where the log of that name lands on the test drive.
inline std::string ErrorLogWritten(const char* name, const char* title, const std::string& file,
                                   const std::function<void()>& body) {
  modulekit::ProjectSettingsRecord settings{};
  settings.moduleSwitches[3] = 1;   // write logs
  settings.moduleSwitches[5] = 1;   // a fresh one
  modulelib::ErrorLogContextGet().settings = &settings;
  for (auto& o : modulelib::ErrorLog().options) o = {1, 1};
  modulelib::ErrorLog().options[modulelib::kErrorSumm].value = 0;
  EXPECT_EQ(modulelib::WriteErrorLogHeader(nullptr, -1, name, title), 0);
  body();
  modulelib::ErrorLogClose();
  modulelib::ErrorLogContextReset();
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
