// Makes a field of the sample project as large as a real plant's: as many circuit pages
// as asked, made of the field's own.
//
// Usage: many_pages_gen <Mintaprojekt.All folder> <field> <circuit pages>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform_paths.h"
#include "sample_pages.h"
#include "segbase.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: many_pages_gen <Mintaprojekt.All folder> <field> <circuit pages>\n");
    return 2;
  }
  const std::string all = std::filesystem::absolute(argv[1]).string();
  char windows[4096];
  if (!std::filesystem::is_directory(all) || PlatformWindowsPath(all.c_str(), windows, sizeof windows) == 0) {
    std::fprintf(stderr, "many_pages_gen: %s is not a project folder\n", argv[1]);
    return 1;
  }
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  const int result = SampleFieldPagesMultiply(std::string(windows) + "\\", std::atoi(argv[2]), std::atoi(argv[3]));
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "many_pages_gen: the field's pages were not written\n");
  return result;
}
