// Writes the installation's central catalogue (Keszulek.Msf, Kabelek.Msf, Sorkapoc.Msf)
// into a folder of the Linux file system.
//
// Usage: central_catalogue_gen <output folder>
// To renew the shipped files: central_catalogue_gen root/TarvoWin32/Central
#include <cstdio>
#include <filesystem>
#include <string>

#include "central_catalogue.h"
#include "platform_paths.h"
#include "segbase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: central_catalogue_gen <output folder>\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  // The files are written anew.
  for (const char* base : kCentralCatalogues) std::filesystem::remove(std::filesystem::path(out) / (std::string(base) + ".Msf"));
  char windows[4096];
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) == 0) return 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  const int result = CentralCatalogueWrite(2, (std::string(windows) + "\\").c_str());
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "central_catalogue_gen: the central catalogue was not written\n");
  return result;
}
