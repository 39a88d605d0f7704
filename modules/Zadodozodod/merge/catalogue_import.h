// The import of a device type or a data entry that the target project's device
// catalogue lacks: the type's path of three groups made or found by name, the type made
// under a name unique in its group, its lists, records and drawings copied and the
// symbols they name mapped. The target table remembers the source numbers imported, so
// a type or data entry used by several devices is imported once per merge.
#pragma once

#include "merge/device_catalogue_table.h"
#include "stores/catalogue_records.h"

CatalogueTypeTable& MergeTargetTypes();
CatalogueTypeTable& MergeSourceTypes();
// The circuit symbol list of the type last imported, its numbers mapped.
modulekit::DeviceTypeSymbolList& MergeImportedSymbols();

// 1 when the target type exists afterwards (its number in `targetType`), else 0 with
// `targetType` -1; `name` (37 bytes) is the type's name in the target.
int ImportCatalogueType(int sourceType, int sourceData, int& targetType, int& targetData, int& symbolChanged,
                        char* name);
// 1 when the data entry exists under the type of row `row` afterwards.
int ImportCatalogueData(int sourceData, int& targetData, int row);
