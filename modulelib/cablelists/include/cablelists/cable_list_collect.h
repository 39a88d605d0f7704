// The cable list made anew from the project: the per-field collection from the fields'
// cable files, the cables of other fields reached through page connections, the merge
// of the two copies of a cable between two listed fields; the driver that runs it for
// the chosen fields; the summary vector of the cables to buy with the cable catalogue
// and the check of the rows against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cablelists/page_wire_reader.h"
#include "qualified_db.h"

namespace cablelists {

// What the collection keeps while it runs.
struct CableListCollectState {
  uint8_t fieldMarks[255] = {};     // field n at n - 1: collected
  int32_t followPageConnections = 0;
  int32_t cableFileField = 0;       // the field whose cable files are read
  int32_t partnerField = 0;         // the number of the cable file being read
};
CableListCollectState& CableListCollecting();

// The per-field step of the walk: 1 stops the job (field not opened, cancelled).
int FieldCableListCollect(int fieldIndex);
// All cable files of the current field: 1 when cancelled.
int FieldCableFilesCollect();
// One row for the cable record just read (kind 1 own field, 2 through a connection).
void CableListAddCable(int index, int kind);
void PageConnectionsScan();
void PageConnectionCounterpartFind(const modulekit::PageWireRecord& record);
void FieldConnectionCablesAdd();
void FieldConnectionFileCablesAdd(int field, int file);
// Merges the copies of inter-field cables and marks disagreeing ones: 1 when cancelled.
int CableListMergeDuplicates();
int CableListDuplicateLog(int id, int row, int otherRow);

// The collection driver of a generation.
void CableListCollect();

#pragma pack(push, 1)
struct [[gnu::packed]] SummaryVectorEntry {
  double length;
  int32_t entry;
  ManufacturerReference reference;
};
#pragma pack(pop)
static_assert(sizeof(SummaryVectorEntry) == 45);
static_assert(offsetof(SummaryVectorEntry, entry) == 8);
static_assert(offsetof(SummaryVectorEntry, reference) == 12);
std::vector<SummaryVectorEntry>& SummaryVector();

constexpr int32_t kCableCatalogueUnit = 8;
// 0 open; 1 a buffer or the database could not be had.
int CableCatalogueOpen();
void CableCatalogueClose();
bool CableCatalogueIsOpen();
// The rows to buy into the summary vector, then the catalogue check: 1 when stopped.
int CableSummaryCollect();
void CableQuantitySummaryRun(int argument);
void CableEndsSummaryRun(int argument);
void CableListCatalogueCheck(int32_t entry, const char* type, const char* construction,
                             ManufacturerReference reference);

}  // namespace cablelists
