// Writes the installation's data folder catalogues (Keszulek.Msf, Kabelek.Msf and
// Sorkapoc.Msf as the central catalogue; Anyagok.Msf with the cable glands; Duvezido.Msf and Szekreny.Msf
// with the shipped layout and cabinet symbols) into a folder of the Linux file system.
//
// Usage: catalogue_template_gen <output folder>
// To renew the shipped files: catalogue_template_gen root/TarvoWin32/Data
#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogue_templates.h"
#include "central_catalogue.h"
#include "layout_symbols.h"
#include "platform_paths.h"
#include "segbase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: catalogue_template_gen <output folder>\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  int count = 0;
  const CatalogueTemplate* templates = CatalogueTemplates(&count);
  // The files are written anew.
  for (int i = 0; i < count; ++i) std::filesystem::remove(std::filesystem::path(out) / (std::string(templates[i].base) + ".Msf"));
  char windows[4096];
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) == 0) return 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  const std::string folder = std::string(windows) + "\\";
  int result = DataFolderCataloguesWrite(2, folder.c_str());
  // The data folder's layout and cabinet symbol databases ship with their symbols.
  if (result == 0) result = LayoutSymbolsWrite(2, folder.c_str());
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "catalogue_template_gen: the catalogue templates were not written\n");
  return result;
}
