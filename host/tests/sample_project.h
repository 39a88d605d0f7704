// Test support: the installation's sample project as the electrical shell finds it when
// the user worked on it in the last run: a copy in the projects folder, named in the
// system paths, with field 1 the field the user stood in.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

inline void SampleProjectChosen(const std::filesystem::path& system) {
  namespace fs = std::filesystem;
  fs::copy(system / "Data/Mintaprojekt.All", system / "Projects/Mintaprojekt.All", fs::copy_options::recursive);
  std::string paths(881, '\0');
  paths[0] = char(255);
  std::memcpy(&paths[1], "Mintaprojekt", 12);
  std::memcpy(&paths[848], "Mintaprojekt", 12);
  std::ofstream(system / "Volmark/System.Sta", std::ios::binary | std::ios::trunc) << paths;
  std::string settings(15423, '\0');
  std::memcpy(&settings[1], "V10.0", 5);
  settings[13] = 1;
  std::ofstream(system / "Projects/Mintaprojekt.All/Mintaprojekt.Sta", std::ios::binary | std::ios::trunc) << settings;
}
