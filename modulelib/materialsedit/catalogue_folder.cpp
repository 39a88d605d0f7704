#include "materialsedit/catalogue_folder.h"

#include "stores/catalogues.h"

namespace materialsedit {

std::string ListCatalogueFolder() { return CatalogueFolderOnDrive(); }

}  // namespace materialsedit
