// Test support: the lines of the shell log (documents opened, help shown) as a test
// reads them back.
#pragma once

#include <cstring>
#include <string>

#include "win32_gdi_shell.h"

// The last line of the shell log that begins with `prefix` ("help "), or "" when none.
inline std::string LastShellLogLine(const char* prefix) {
  std::string found;
  const size_t length = std::strlen(prefix);
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = "";
    ShellLogGet(i, line, sizeof line);
    if (std::strncmp(line, prefix, length) == 0) found = line;
  }
  return found;
}
