#include "materialsedit/catalogue_folder.h"

#include "stores/catalogues.h"

using namespace modulekit;

namespace materialsedit {

std::string ListCatalogueFolder() { return CatalogueFolderOnDrive(); }

}  // namespace materialsedit
