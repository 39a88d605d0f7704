// Test support: the outputs of the documentation lists opened by independent tools
// (the python dbf package for dBase files), and a file's bytes.
#pragma once

#include <cstdio>
#include <string>

#include "file_contents.h"

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

#ifdef READ_DBF
// The fields (name:length) on the first line, then one line per record, values '|'-joined;
// the texts read in the code page named (python's name, code page 1250 by default).
inline std::string ReadDbf(const std::string& path, const std::string& codePage = "cp1250") {
  return RunCommand("/usr/bin/python3 " READ_DBF " '" + path + "' " + codePage + " 2>&1");
}
#endif
