// Where the project's catalogues lie, for every module that opens one of them by path.
#pragma once

#include <string>

namespace materialsedit {

// The catalogue folder of the project on the installation's drive (the drive put before a
// folder that names none).
std::string ListCatalogueFolder();

}  // namespace materialsedit
