// The GOOSE elements drawn on the cover page (publishers, inputs, bus wires) as the
// survey of the plan pages collects them, and their reconciliation with the positions
// kept in the project database: state bits on the device tables' point and input rows
// and two summary bits for the GOOSE dialogs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

#pragma pack(push, 1)

namespace modulelib {

struct [[gnu::packed]] GooseElementHeader {
  int32_t field;
  int32_t page;           // page index + 1
  double x, y;            // the group's reference point
  uint8_t following[8];   // the value after the reference point in the group header
};
struct [[gnu::packed]] GoosePublisherElement {
  GooseElementHeader head;
  uint8_t publisher[926];       // "Goose-Publisher"
  uint8_t data[13996];          // "Goose-Publisher-Data": 12-byte head, rows of 437
};
struct [[gnu::packed]] GooseInputElement {
  GooseElementHeader head;
  uint8_t input[586];           // "Goose-Input"
  uint8_t data[14124];          // "Goose-Input-Data": 12-byte head, rows of 441
};
struct [[gnu::packed]] GooseBusWireElement {
  int32_t startField, startPage;
  double startX, startY;
  int32_t endField, endPage;
  double endX, endY;
  int32_t startCell, endCell;
  uint8_t busWire[985];         // "Goose-BusWire"
};
#pragma pack(pop)
static_assert(sizeof(GooseElementHeader) == 32);
static_assert(sizeof(GoosePublisherElement) == 32 + 926 + 13996);
static_assert(sizeof(GooseInputElement) == 32 + 586 + 14124);
static_assert(sizeof(GooseBusWireElement) == 48 + 8 + 985);

struct GooseElementTables {
  std::vector<GoosePublisherElement> publishers;
  std::vector<GooseInputElement> inputs;
  std::vector<GooseBusWireElement> busWires;
};
GooseElementTables& GooseElements();

// Summary bits of the GOOSE configuration: a difference, missing drawing or duplicate
// was found; a drawn row has no object in the database.
constexpr int32_t kGooseSummaryDifference = 0x80, kGooseSummaryUndrawnObject = 0x100;
int32_t& GooseSummaryBits();

// The page callback of the survey (run by the page walk of the loading worker): copies
// the GOOSE groups of the current drawing (page index from 0) into the element tables.
// The result means nothing.
int GooseElementsSurveyPage(HWND owner, void* userData, int32_t pageIndex);
// The cell code of a point of a page: (page x 100 + row) x 100 + column.
int32_t PageCellCode(int32_t page, double x, double y);
// The line of a bus-wire group being walked, from the record after its data block: 1
// with the two points of its first line (start x, y, end x, y), 0 when that line has
// another count of points or the group ends first, -1 when the drawing ends inside the
// group.
int GooseBusWireLineRead(double* points4);

// The drawing check of the GOOSE configuration: when set, the loading worker surveys
// the drawn elements and reconciles them with the loaded rows.
uint8_t& GooseDrawingCheckSwitch();

// Compares the drawn elements with the loaded rows of the current field and marks both
// (bits only ever set). A stop request ends it with the marks made so far.
void GooseElementsReconcile(HWND owner);

// Fields of the stored blocks, read unaligned.
int32_t GooseBlockInt(const uint8_t* block, size_t offset);
double GooseBlockDouble(const uint8_t* block, size_t offset);

}  // namespace modulelib
