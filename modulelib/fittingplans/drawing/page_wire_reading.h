// The page connection reader of the fitting plans: a connection point of the field's
// pages that continues in another field is resolved against that field's page
// connection file ("PageWire.Inf"), the two files are checked to agree and the other
// end's designation texts are written at the point.
#pragma once

#include "../model/core_connections.h"

#include <cstdint>

#include "stores/page_wire_record.h"

namespace fittingplans {

// The texts of the other end as they were written (for the callers' lists).
struct FittingPageWireResult {
  int32_t resolved = 0;      // 1 when the partner record was found and used
  int32_t placeholder = 0;   // 1 when the placeholder texts stand in
  char field[24] = "";
  char place[24] = "";
  char device[24] = "";
  char terminal[24] = "";
  int16_t partnerKind = 0;
};
FittingPageWireResult& FittingPageWireLast();

// Opens the other field's page connection file: the handle (INVALID_HANDLE_VALUE after
// the error-list message 421, 422 or 424) and its record size.
void* FittingPageWireOpen(int32_t otherField, int32_t ownPage, int32_t ownColumn, int32_t ownRow, int32_t* recordSize);
// The next record of the file upgraded to the current layout; false at its end.
bool FittingPageWireNext(void* file, int32_t recordSize, modulekit::PageWireRecord& record);

// Set when the other field's terminal holds the kept cable core.
int32_t& FittingTerminalFound();

// Sets the terminal-found flag when the other field's terminal (point index 1-1022 of
// the rail of the place with that element) lists the kept cable core.
void CheckForeignTerminalCore(int32_t otherField, int32_t pointIndex, int32_t rail, int32_t placeElement);

// The page-wire item: the other end of one connection as the reader found it, for the
// fitting data of a place. Begin clears it and switches filling on (it stays on); the
// reader fills it (field name, designation with point, the partner record's numbers);
// Apply copies a filled item into a point's, core's or level's item and clears it.
struct ConnectionItem;
void PageWireItemBegin();
void PageWireItemField(int32_t field);
void PageWireItemText(const char* designation, const char* point);
void PageWireItemTake(const modulekit::PageWireRecord& record);
void PageWireItemApply(ConnectionItem& item);
// While one lives, the reader only fills the page-wire item: the fitting data of a place
// reads its page wires before any page is drawn, so the potential list gets no entry for them.
class PageWireItemOnly {
 public:
  PageWireItemOnly();
  ~PageWireItemOnly();
  PageWireItemOnly(const PageWireItemOnly&) = delete;
  PageWireItemOnly& operator=(const PageWireItemOnly&) = delete;
};

void ReadFittingPageWire(int32_t draw, int32_t layout, int32_t stripRow, int32_t stripTerminal, int32_t cableIndex,
                         int32_t core, int32_t otherField, int32_t otherPage, int32_t otherColumn, int32_t otherRow,
                         double x, double y, double length, int32_t ownPage, int32_t ownColumn, int32_t ownRow,
                         double signY);

}  // namespace fittingplans
