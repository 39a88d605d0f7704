// The cable step of a place's fitting plan: one block per cable end on the place, laid
// out in page columns across the fitting pages, each with its header and a row per
// core telling where the core is connected on the place; the other fields' cables that
// end on the place follow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "stores/page_wire_record.h"

namespace fittingplans {

// The page metrics of the step (5 mm units but the origin).
struct CablePageMetrics {
  double leftX = 0;
  double topY = 250;
  int32_t rows = 52;
  int32_t columns = 62;     // the last starting column of a two-column block
  int32_t titleRows = 6;
};
CablePageMetrics& CableMetrics();
void CablePageMetricsSet();

// The layout state of one step.
struct CableLayoutState {
  int32_t row = -1;
  int32_t column = -1;
  int32_t columnCount = 2;
  int32_t lastHeight = 0;
  int32_t field = 0;        // the generated field and place, for a page switch while
  int32_t place = 0;        // another field's database is current
  int32_t blocks = 0;
};
CableLayoutState& CableLayout();
// The header rows of the cable about to be drawn (12, 16 or 19).
int32_t& CableHeaderRows();

void GenerateFittingCables();
void DrawPlaceCables(int32_t& row, int32_t& column, int32_t& columnCount);
// side 2: the block of the cable's first end, 1 of its second; first part 1 the full
// header, 0 a continuation.
void DrawFittingCables(int32_t& row, int32_t& column, int32_t& columnCount, int32_t cable, int32_t side,
                       int32_t firstPart);
void PlaceCableBlock(int32_t& row, int32_t& column, int32_t& columnCount, int32_t cable, int32_t firstPart);
void CableBlockSize(int32_t& rows, int32_t& columns, int32_t firstPart);
// The width in mm that the optional marking columns add to a core column.
double CableOptionalWidth();

// The core rows.
void DrawCoreRow(int32_t cable, int32_t side, int32_t core, double y, int32_t cableNumber, const char* cableName,
                 double numberX, double endX, double terminalX, const char* progressText);
int32_t CoreTerminalText(int32_t terminal, int32_t rail, std::string& stripText, std::string& terminalText);
void DrawCoreText(double x, double y, const char* text);
void DrawCoreConnectionMark(double x, double y, int32_t cable, int32_t core);
// The table of the cores of that field's cable file connected on the place.
void ReadPlaceCoreConnections(int32_t field);
void FitTextToWidth(std::string& text, TextAttrib attrib, double width);
// The field's page connection record of a core mark (cable from 0 in its cable file):
// where the core continues.
bool CoreContinuationFind(int32_t cableFile, int32_t cable, int32_t page, int32_t column, int32_t row,
                          modulekit::PageWireRecord& found);

// A field's page connection records (null after the reader's message when the file
// cannot be read); while a holder lives each file is read once.
class PageWireRecordsHeld {
 public:
  PageWireRecordsHeld();
  ~PageWireRecordsHeld();
  PageWireRecordsHeld(const PageWireRecordsHeld&) = delete;
  PageWireRecordsHeld& operator=(const PageWireRecordsHeld&) = delete;
};
const std::vector<modulekit::PageWireRecord>* PageWireRecordsOf(int32_t field, int32_t ownPage, int32_t ownColumn,
                                                      int32_t ownRow);

// The foreign cables: other fields' cables that end on the place.
void CollectForeignCablesForPlan(CableLayoutState* layout);
struct ForeignCable {
  uint8_t field;
  uint8_t cableFile;
  int16_t cable;    // from 1
};
// The set of one collection (511 entries at most, consumed ones (255, 255, -1)).
std::vector<ForeignCable>& ForeignCables();
// 1 when added, 0 when known, -1 when the set is full (message 443).
int32_t AddForeignCable(int32_t field, int32_t cableFile, int32_t cable);
void CheckForeignConnection(int32_t otherField, int32_t otherPage, int32_t otherColumn, int32_t otherRow,
                            int32_t ownPage, int32_t ownColumn, int32_t ownRow);
void DrawForeignCables(CableLayoutState* layout);
// The list road: the other fields' cables whose cores continue to a bus wire of the place,
// entered into the circuit wire list.
void CollectForeignCablesForList();
// The fitting data's road: every other field's cable that ends on the place, with that
// field's cable record read, handed to `take` (cable file, cable from 1, side asked for:
// 2 when the place holds the cable's first end).
void CollectForeignCables(const std::function<void(int32_t, int16_t, int32_t)>& take);
void ListForeignCables();
void ListForeignCoreConnection(int32_t cable, int32_t core, int32_t cableFile);


}  // namespace fittingplans
