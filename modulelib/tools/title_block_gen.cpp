// Writes the installation's title block files into a folder of the Linux file system.
//
// Usage: title_block_gen <output folder>
// To renew the shipped files: title_block_gen root/TarvoWin32/Data
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform_paths.h"
#include "title_blocks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: title_block_gen <output folder>\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  // Drawcore32 keeps its work files on a drive of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "title-blocks-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  PlatformSetDriveRoot(pattern.c_str());
  char windows[4096];
  int result = 1;
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) != 0 && TitleBlockBaseStart() == 0)
    result = TitleBlocksWrite((std::string(windows) + "\\").c_str());
  PlatformSetDriveRoot(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  if (result != 0) std::fprintf(stderr, "title_block_gen: the title blocks were not written\n");
  return result;
}
