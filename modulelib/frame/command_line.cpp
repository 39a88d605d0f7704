// Command line words for the programs the system starts.
#include "frame/command_line.h"

namespace modulekit {

std::string CommandLineArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  size_t slashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
    slashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * slashes, '\\');
  quoted.push_back('"');
  return quoted;
}

}  // namespace modulekit
