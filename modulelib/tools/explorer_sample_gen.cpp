// Writes the station explorer's sample files (the map, the group file and the sample
// project's single-line page) under an installation root of the Linux file system.
//
// Usage: explorer_sample_gen <installation root>
// To renew the shipped files: explorer_sample_gen root
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "explorer_sample.h"
#include "platform_paths.h"
#include "title_blocks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: explorer_sample_gen <installation root>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = fs::absolute(argv[1]);
  fs::create_directories(out / "TarvoWin32/Explorer");
  fs::create_directories(out / "TarvoWin32/Data/Mintaprojekt.All");
  // Drawcore32 keeps its work files on a drive of its own.
  std::string pattern = (fs::temp_directory_path() / "explorer-sample-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  PlatformSetDriveRoot(pattern.c_str());
  char windows[4096];
  int result = 1;
  if (PlatformWindowsPath(out.string().c_str(), windows, sizeof windows) != 0 && TitleBlockBaseStart() == 0)
    result = ExplorerSampleWrite((std::string(windows) + "\\").c_str());
  PlatformSetDriveRoot(nullptr);
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
  if (result != 0) std::fprintf(stderr, "explorer_sample_gen: the explorer sample was not written\n");
  return result;
}
