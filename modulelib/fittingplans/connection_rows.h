// The connection rows of a place's fitting generation: one row per wire end of a device
// or terminal, naming its source and its target, collected for the connection list pages
// and the dBASE wire list. One current row is filled field by field and appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stores/page_wire_record.h"

#pragma pack(push, 1)
struct [[gnu::packed]] ConnectionRow {
  char fromSign[18];
  char fromPoint[10];
  char toField[18];
  char toPlace[18];
  char toSign[18];
  char toPoint[10];
  uint8_t wireType;
  uint8_t stateCode;
  uint8_t spare[2];
};
#pragma pack(pop)
static_assert(sizeof(ConnectionRow) == 96);
static_assert(offsetof(ConnectionRow, toField) == 28);
static_assert(offsetof(ConnectionRow, toSign) == 64);
static_assert(offsetof(ConnectionRow, wireType) == 92);

struct ConnectionRowList {
  bool active = false;
  bool devicePass = true;          // device rows follow (false: strip rows)
  bool devicePassDone = false, stripPassDone = false;
  bool foreignCableRoad = false;   // the plan's foreign cables are being drawn
  // A row back to its own device or strip is dropped (the wire list settings'
  // "SajatKeszulek" and "SajatSorkapocs").
  bool dropOwnDevice = false, dropOwnStrip = false;
  ConnectionRow current{};
  std::vector<ConnectionRow> rows;
  // The partner records of resolved foreign points, with their fields.
  std::vector<PageWireRecord> partners;
  std::vector<int32_t> partnerFields;
};
ConnectionRowList& ConnectionRows();

// Empties the list and, with the flag, marks it active (after electrical text 244 in the
// progress line).
void ConnectionRowsBegin(bool collect);
void ConnectionRowsDiscard();
bool ConnectionRowsActive();

// The device pass's rows follow: the wire-type usage is cleared.
void BeginConnectionCollection();
// The same for the strip pass.
void BeginStripConnectionCollection();
// Clears the current row; from sign = device prefix and device name, from point =
// terminal-strip prefix and label. Nothing while no list is active.
void SetConnectionOrigin(const char* deviceName, const char* label);
void ClearConnectionTarget();
// To field = field prefix and the field's name.
void ConnectionFieldNote(int32_t field);
// The place and rail texts of a resolved foreign point, while the list is collected.
void ConnectionPlaceNote(const char* placeText, const char* railText);
void ConnectionPartnerStore(const PageWireRecord& partner, int32_t field);
// Appends the current row with its target (with the flag, the device prefix before the
// sign and the terminal-strip prefix before the point); a row that leads back to its own
// source in the same place is dropped. Null while the list is inactive or the row dropped.
const ConnectionRow* ConnectionRowAdd(int32_t prefixed, const char* toSign, const char* toPoint, int32_t wireType,
                                      int32_t stateCode);
