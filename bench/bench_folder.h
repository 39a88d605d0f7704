// A private Linux folder for a benchmark's files, removed with them when the program ends.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The folder "/tmp/<prefix>-XXXXXX/", made at the first call.
inline const std::string& BenchFolder(const char* prefix) {
  static char made[64];  // outlives every static string
  static const std::string folder = [prefix] {
    std::snprintf(made, sizeof made, "/tmp/%s-XXXXXX", prefix);
    if (!mkdtemp(made)) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return std::string(made) + "/";
  }();
  return folder;
}
