#include "materialsedit/catalogue_folder.h"

#include "stores/catalogues.h"

std::string ListCatalogueFolder() { return CatalogueFolderOnDrive(); }
