// Writes the installation's sample project into a folder of the Linux file system.
//
// Usage: sample_project_gen <output folder>
// To renew the shipped sample: sample_project_gen root/TarvoWin32/Data
// (the folder must not hold Mintaprojekt.All yet).
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_project_gen <output folder>\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  char windows[4096];
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) == 0) return 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  const int result = SampleProjectWrite((std::string(windows) + "\\").c_str(), "C:\\");
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "sample_project_gen: the sample project was not written\n");
  return result;
}
