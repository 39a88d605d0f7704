// Shared set-up of the Segbase fuzz targets: a started manager whose reports go to a
// callback (no boxes), and a unit file built from the fuzzer's bytes behind a valid
// signature, so that the input reaches the header, slot, record and segment reads.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "segbase.h"
#include "win32.h"
#include "win32_automation.h"

namespace segbase_fuzz {

inline constexpr char kSignature[59] = "TarvoCAD Segbase Unit File V1.00";

inline void IgnoreReport(int, const char*) {}

// The manager starts once per process from the installation root of the build (its
// message library lies there); the unit files go to a private Linux folder (Z:).
inline const std::string& Folder() {
  static char made[] = "/tmp/segbase-fuzz-XXXXXX";  // outlives every static string
  static const std::string folder = [] {
    if (!mkdtemp(made) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return "Z:" + std::string(made) + "/";
  }();
  DataBaseSetErrorMapping(IgnoreReport);
  AutomationLogClear();  // the beeps of the reports pile up there otherwise
  return folder;
}

// Writes signature + data as the file `name` and returns its Windows path.
inline std::string WriteImage(const char* name, const uint8_t* data, size_t size) {
  const std::string path = Folder() + name;
  const std::string linuxPath = path.substr(2);
  FILE* out = std::fopen(linuxPath.c_str(), "wb");
  if (!out) abort();
  std::fwrite(kSignature, 1, sizeof kSignature, out);
  if (size) std::fwrite(data, 1, size, out);
  std::fclose(out);
  return path;
}

inline void Remove(const std::string& path) { unlink(path.substr(2).c_str()); }

}  // namespace segbase_fuzz
