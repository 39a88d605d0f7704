// Where a GOOSE message is drawn, in the project database: the position of every
// published attribute (its assignment to the control block) and of every input, with
// the plan type "CURRENT-COVER", kept in step with the loaded device tables. Each
// failure is shown per entry; OK goes on with the next one, Cancel ends the element.
#pragma once

#include <cstdint>

#include "iec/goose_records.h"
#include "iec/entity.h"
#include "win32.h"

constexpr char kGoosePlanType[] = "CURRENT-COVER";

// The insertion point of the message being placed, which the positions are relative to.
struct GooseInsertionPoint {
  double x = 0, y = 0;
};
GooseInsertionPoint& GooseInsertion();

// After the publisher was placed at the insertion point.
void PublisherPositionsSave(HWND owner);
// Inserts the Input rows of the entries of one input that have none yet.
void InputObjectsSave(HWND owner, modulelib::GooseInputRecord& record, modulelib::GooseInputData* data, int32_t controlBlockId);
// The positions of the Input rows of one input placed at (xOff, yOff) from the insertion
// point.
void InputPositionsUpdate(HWND owner, const modulelib::GooseInputRecord& record, const modulelib::GooseInputData* data, double xOff,
                          double yOff);

// The position columns of an entity, and the stored position of a loaded row, set to 0:
// the object is placed nowhere.
void GooseEntityPositionZero(modulelib::OCEntity& entity);
template <class Row>
void GooseRowPositionZero(Row& row) {
  row.posField = 0;
  row.posPage = 0;
  row.posX = 0;
  row.posY = 0;
}
