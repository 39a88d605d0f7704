// Starting programs: Windows command lines split as Windows splits them, programs
// found by their Windows path, started from an argument vector with no shell between.
#pragma once

#include <string>
#include <vector>

#include "win32_base.h"

namespace platform::shell {

// Splits a command line by the Windows rules (quotes, backslashes before quotes); the
// first word is the program, whose backslashes are always literal.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The Linux path of a program named by a Windows path (".exe" is tried when the name
// has no extension); empty when there is no such executable.
std::string FindProgram(const std::string& windowsPath);

// How a started program's standard files are set up: inherited from ours, as a console
// program shares its parent's console, or on the null device, as a window program has no
// console (it must never hold a pipe of our caller open after we end), or with its
// output and error lines going to the system log under the program's name, as a desktop
// helper's messages (the opener's, the browser's) belong to no console of ours.
enum class StandardFiles { kInherited, kNullDevice, kSystemLog };

// Starts the program with the arguments (the first one included) in a folder (Linux
// path, empty for ours). Returns the process handle (null with the error set).
HANDLE StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder, DWORD* processId,
                    StandardFiles standardFiles = StandardFiles::kInherited);

// Appends a line (CP1250, converted to UTF-8) to the shell log.
void ShellLogAdd(const std::string& line);

}  // namespace platform::shell
