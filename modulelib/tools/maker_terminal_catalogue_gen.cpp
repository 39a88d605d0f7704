// Writes the installation's maker terminal catalogue (Weidmuller-Sorkapoc.Msf) into a
// folder of the Linux file system.
//
// Usage: maker_terminal_catalogue_gen <output folder>
// To renew the shipped file: maker_terminal_catalogue_gen root/TarvoWin32/Data
#include <cstdio>
#include <filesystem>
#include <string>

#include "maker_terminal_catalogue.h"
#include "platform_paths.h"
#include "segbase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: maker_terminal_catalogue_gen <output folder>\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  // The file is written anew.
  std::filesystem::remove(std::filesystem::path(out) / kMakerTerminalFile);
  char windows[4096];
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) == 0) return 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  const int result = MakerTerminalCatalogueWrite(2, (std::string(windows) + "\\").c_str());
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "maker_terminal_catalogue_gen: the maker terminal catalogue was not written\n");
  return result;
}
