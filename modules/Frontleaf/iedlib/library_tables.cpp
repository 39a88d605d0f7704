// The library tables' emptying and the pruning of their member references.
#include "iedlib/library_tables.h"

#include <cstring>

#include "packed_field.h"

using namespace modulelib;

namespace {

// A member leads somewhere when its attribute, the attribute's data and the data's
// logical node are all rows of the tables.
bool MemberComplete(const IedLibraryTables& tables, int32_t member) {
  const DataAttributeRow* attribute = RowById(tables.attributes, member);
  if (!attribute) return false;
  const DataRow* data = RowById(tables.data, attribute->dataId);
  return data && RowById(tables.nodes, data->logicalNodeId);
}

void MembersPrune(const IedLibraryTables& tables, int32_t* members) {
  for (int slot = 0; slot < kLibraryMembers; ++slot) {
    // The slots lie in a packed row.
    const int32_t member = PackedLoad(members + slot);
    if (member != 0 && !MemberComplete(tables, member)) PackedStore<int32_t>(members + slot, 0);
  }
}

}  // namespace

void IedLibraryTablesClear(IedLibraryTables& tables) {
  IedLibraryTablesEmpty(tables);
  std::memset(tables.name, 0, sizeof tables.name);
}

void IedLibraryReferencesPrune() {
  IedLibraryTables& tables = IedLibrary();
  for (LibraryGooseControlBlockRecord& block : tables.controlBlocks) MembersPrune(tables, block.members);
  for (LibraryDataSetRecord& set : tables.dataSets) MembersPrune(tables, set.members);
}
