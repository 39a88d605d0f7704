// The cable step of the field copy's merge: every cable of the copied field's cable
// files that names a type and construction of the project's own cable catalogue
// ("Kabelek") is given the target catalogue's numbers of the same names; a type or a
// construction the target lacks is made from the source catalogue's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CableCatalogueRow {
  int16_t type = 0;
  char typeName[25] = "";
  int16_t construction = 0;
  char constructionName[25] = "";
};

struct CableCatalogueTable {
  std::vector<CableCatalogueRow> rows;  // at most 8192
};

// The rows of the catalogue open in the unit: one per construction of each type, or one
// without construction for a type that has none.
void CableCatalogueTableBuild(int unit, CableCatalogueTable& table);
// The cable record just read takes the target's numbers of its names (units of the
// merge open); 1 when its numbers changed.
int MergeCableCatalogueReference(CableCatalogueTable& table);
// The whole step on the target field open; the cable files are those of `fieldFolder`.
void MergeCableDatabase(const std::string& fieldFolder);
