// The current field's terminal types record read for the strip settings dialog.
#include "strip_type_table.h"

#include <cstring>

#include "settings/terminal_select.h"
#include "stores/field_records.h"

int32_t StripFieldTypesRead(StripFieldType* types, int32_t* order) {
  const TerminalTypesRecord& record = FieldRecords().terminalTypes;
  for (int32_t t = 0; t < kTerminalTypes; ++t) {
    StripFieldType& type = types[t];
    type = StripFieldType{};
    type.used = TerminalEntryInUse(record, t) ? 1 : 0;
    type.kind = record.secondNumber[t];
    type.typeElement = record.catalogueId1[t];
    type.itemElement = record.catalogueId2[t];
    std::memcpy(type.itemText, record.article[t], sizeof record.article[t]);
    std::memcpy(type.database, record.manufacturer[t], sizeof type.database);
  }
  TerminalTypeOrderBuild();
  int32_t count = 0;
  for (int32_t entry : TerminalSelect().order)
    if (entry >= 0) order[count++] = entry;
  return count;
}
