// "SaveMod.Ini" of the user settings folder: the packer rows and file filter pieces of
// the archives, which the project manager and the stamp editor read alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace modulekit {

std::string SaveModIniPath();
// The values of "Modul0", "Modul1", ... of `section` (at most 71 characters each), until
// one is missing, empty or begins with "*", and at most `most` of them.
std::vector<std::string> SaveModRows(const char* section, size_t most);

}  // namespace modulekit
