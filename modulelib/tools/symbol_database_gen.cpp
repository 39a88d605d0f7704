// Writes the installation's circuit and single-line symbol databases (Rezevovo.Msf,
// Monoline.Msf) and its qualified standard databases (Tarvo-Standard-Rezevovo.Msf,
// Tarvo-Standard-Monoline.Msf, Tarvo-Standard-Optical.Msf) into a folder of the Linux
// file system.
//
// Usage: symbol_database_gen <output folder>
// To renew the shipped files: symbol_database_gen root/TarvoWin32/Data
#include <cstdio>
#include <filesystem>
#include <string>

#include "circuit_symbols.h"
#include "platform_paths.h"
#include "qualified_databases.h"
#include "segbase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: symbol_database_gen <output folder>\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  // The files are written anew.
  for (const char* name : {"Rezevovo.Msf", "Monoline.Msf", "Tarvo-Standard-Rezevovo.Msf", "Tarvo-Standard-Monoline.Msf",
                           "Tarvo-Standard-Optical.Msf"})
    std::filesystem::remove(std::filesystem::path(out) / name);
  char windows[4096];
  if (PlatformWindowsPath(out.c_str(), windows, sizeof windows) == 0) return 1;
  if (DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return 1;
  const std::string folder = std::string(windows) + "\\";
  const int result = CircuitSymbolDatabaseWrite(4, folder.c_str()) != 0 ||
                     SingleLineSymbolDatabaseWrite(5, folder.c_str()) != 0 ||
                     QualifiedCircuitSymbolDatabaseWrite(4, folder.c_str()) != 0 ||
                     QualifiedSingleLineSymbolDatabaseWrite(5, folder.c_str()) != 0 ||
                     QualifiedOpticalDatabaseWrite(4, folder.c_str()) != 0;
  DataBaseStop();
  if (result != 0) std::fprintf(stderr, "symbol_database_gen: the symbol databases were not written\n");
  return result;
}
