// Makes a field of the sample project as large as a real plant's: as many circuit pages
// as asked, made of the field's own.
//
// Usage: many_pages_gen <Mintaprojekt.All folder> <field> <circuit pages>
//
// The pages are drawn with a drawing base of the tool's own, which writes a main ini file
// and work files of its own into the drive's TarvoWin32 folder: the installation there
// gets its main ini file back and loses those work files when the tool ends.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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
  char system[4096] = {};
  if (PlatformMapPath("C:\\TarvoWin32", system, sizeof system) == 0) return 1;
  const std::filesystem::path ini = std::filesystem::path(system) / "Q_win.ini";
  const std::filesystem::path work = std::filesystem::path(system) / "Tmp";
  std::ifstream kept(ini, std::ios::binary);
  const bool hadIni = kept.good();
  const std::string iniText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  kept.close();
  std::set<std::filesystem::path> workFiles;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(work, ignored)) workFiles.insert(entry.path());

  int result = 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") == 0) {
    result = SampleFieldPagesMultiply(std::string(windows) + "\\", std::atoi(argv[2]), std::atoi(argv[3]));
    DataBaseStop();
  }

  if (hadIni) std::ofstream(ini, std::ios::binary | std::ios::trunc) << iniText;
  else std::filesystem::remove(ini, ignored);
  for (const auto& entry : std::filesystem::directory_iterator(work, ignored))
    if (!workFiles.count(entry.path())) std::filesystem::remove_all(entry.path(), ignored);
  if (result != 0) std::fprintf(stderr, "many_pages_gen: the field's pages were not written\n");
  return result;
}
