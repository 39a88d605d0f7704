// Test support: the sample project's utility variants as the sample generator writes
// them (`--pelo`, `--belix`), on an installation of its own (its start writes the
// drive's settings).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"

// Writes the variant's project into generated/Mintaprojekt.All; a failed run fails the
// test (check with ASSERT_NO_FATAL_FAILURE).
inline void UtilitySampleGenerate(const Installation& generator, const char* variant,
                                  const std::filesystem::path& generated) {
  std::filesystem::create_directories(generated);
  const ProgramOutcome made = RunProgram({SAMPLE_PROJECT_GEN, variant, generated.string()},
                                         (generator.work() / "sample_gen.log").string(), std::string(),
                                         {"TARVO_DRIVE_ROOT=" + generator.root().string()});
  ASSERT_EQ(made.exitCode, 0) << made.log;
}

// The utility's centre folder that the main ini file names under `key` ("DUNO-Center",
// "QXV-Center"): the variant's stamped catalogues from `all` (its Mintaprojekt.All), with
// the graphic symbol table and the title blocks of the pages from `titleBlocks` (a
// sample's Mintaprojekt.All).
inline void UtilityCentreSet(const Installation& install, const std::filesystem::path& all,
                             const std::filesystem::path& titleBlocks, const char* folder, const char* key) {
  namespace fs = std::filesystem;
  const fs::path centre = install.root() / "TarvoWin32" / folder;
  fs::create_directories(centre);
  for (const char* catalogue : {"Keszulek.Msf", "Monoline.Msf"})
    fs::copy_file(all / catalogue, centre / catalogue, fs::copy_options::overwrite_existing);
  for (const auto& entry : fs::directory_iterator(titleBlocks))
    if (entry.path().extension() == ".Emb" || entry.path().filename() == "GrfSymbol.Dat")
      fs::copy_file(entry.path(), centre / entry.path().filename(), fs::copy_options::overwrite_existing);
  const fs::path ini = install.root() / "TarvoWin32/Q_win.ini";
  std::string text = FileBytes(ini);
  const size_t system = text.find("[system]\r\n");
  ASSERT_NE(system, std::string::npos);
  text.insert(system + 10, std::string(key) + "=C:\\TarvoWin32\\" + folder + "\\\r\n");
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
}
