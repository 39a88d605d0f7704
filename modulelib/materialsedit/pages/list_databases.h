// The collections of a section listed one catalogue database at a time: the manufacturer
// databases the records name in natural order, then the project's own catalogue; per
// database the items merged, their material numbers checked, their cost data read, their
// connected elements added to the materials, each written by the output engine; in the
// order they were collected or, with the catalogue order option, in the catalogue's own.
#pragma once

#include <cstdint>
#include <string>

#include "materialsedit/catalogue_folder.h"
#include "qualified_db.h"

namespace materialsedit {

// The database kinds and how the run reaches their catalogues.
enum class ListedKind { kMaterial, kDevice, kTerminal, kCabinet, kCable };
struct ListedKindInfo {
  const char* word;              // "Egyéb anyag", ... (UTF-8)
  int32_t qualifiedKind;
  const char* projectFile;
  int32_t projectUnit;
  int32_t fileKind;
  const char* identification;
  int32_t itemKind;              // for the writers
};
const ListedKindInfo& ListedKindOf(ListedKind kind);

// Each 0 to go on, 1 to end the run (the user stopped it, or a fault).
int MaterialDatabasesList();
int DeviceDatabasesList();
int TerminalDatabasesList();
int CabinetDatabasesList();
int CableDatabasesList();

// The listers of one database.
int MaterialItemsList(int unit, ManufacturerReference reference);
int MaterialItemsListSorted(int unit, ManufacturerReference reference);
int DeviceItemsList(int unit, ManufacturerReference reference);
int DeviceItemsListSorted(int unit, ManufacturerReference reference);
int CabinetItemsList(int unit, ManufacturerReference reference);
int CabinetItemsListSorted(int unit, ManufacturerReference reference);
int TerminalItemsList(int unit, ManufacturerReference reference, int tree);
int CableItemsList(int unit, ManufacturerReference reference);
// One terminal of the catalogue whose records the collection holds: its number checked,
// its summed quantity written.
void TerminalItemWrite(int unit, const char* progress, int32_t group, int32_t element, ManufacturerReference reference);

// Whether a collection holds a record of the element from the database; the terminal
// test marks the unlisted records it finds.
int MaterialMatch(int32_t element, ManufacturerReference reference);
int DeviceMatch(int32_t element, ManufacturerReference reference);
int CabinetMatch(int32_t element, ManufacturerReference reference);
int CableMatch(int32_t element, ManufacturerReference reference);
int TerminalMatch(int32_t element, ManufacturerReference reference);

// The cable list rows of the element whose type or construction differ from the
// catalogue's are reported.
void CableDataMismatchCheck(int32_t element, const char* typeName, const char* constructionName,
                            ManufacturerReference reference);
void CableDataMismatchReport(int32_t row, const char* typeName, const char* constructionName,
                             ManufacturerReference reference);

// The item about to be written: its kind, database, group and element.
struct CurrentListItem {
  int32_t kind = 0;
  int32_t unit = 0;
  int32_t group = 0;
  int32_t element = 0;
  char materialNumber[16] = "";
};
CurrentListItem& CurrentItem();
void CurrentItemSet(int32_t kind, int32_t unit, int32_t group, int32_t element);

}  // namespace materialsedit
