#include "catalogue_folder.h"

#include <cstring>

#include "paths.h"
#include "stores/catalogues.h"
#include "win32_base.h"

std::string ListCatalogueFolder() {
  const char* folder = Catalogues().dataDirectory;
  if (std::strchr(folder, ':')) return folder;
  char full[MAX_PATH] = "";
  InsertDriveName(folder, full, sizeof full);
  return full;
}
