// The terminal strip pages of a mounting place: the strip's geometry on the page, its
// rows (one per terminal, one per level of a multi-level terminal) with their column
// positions, the page window that cuts the strip into pages, the cable rows of the text
// zones, the bridges, and the passes that draw one page. The state is the generation
// worker's alone; the terminal editor reads the same geometry.
#pragma once

#include <cstdint>
#include <string>

#include "fittingplans/block_cable_cell.h"
#include "fittingplans/fitting_plans.h"
#include "connectionplace/terminal_strip_list.h"
#include "pointfiles/point_records.h"

namespace fittingplans {

constexpr int32_t kStripRows = 5111;
constexpr int32_t kStripPanelDevices = 2048;
constexpr int32_t kStripCableRows = 8;

// The page window of the strip: which rows the current page shows and where it lies.
struct StripPageWindow {
  int32_t firstRow = 0, endRow = 0;           // rows [first, end) of the page
  int32_t start = 0, end = 0, offset = 0;     // page start and end x, the offset of the drawing
  int32_t stripEnd = 0;
  int32_t more = -1;                          // 2 a page is due, -1 done
  int32_t cutShort = 255;                     // 2 the page ended at a row: a cable zone was full
  // A panel device wider than a page is split over pages.
  // The split device stays active on its last page (continuing cleared) and leaves the
  // state at the page after it.
  int32_t splitActive = 0, splitContinuing = 0, splitFirstPage = 0, splitDevice = -1, splitWidth = 0;
};

// The cable rows of the four text zones of a page: a row is a cable block cell (its
// number -1 when free); rows beyond H/2 are not used.
struct StripCableRowTable {
  BlockCableCell row[4][kStripCableRows];
};

// Where an open bridge goes on to the next page.
struct StripBridgeCarry {
  int32_t open = 0;                           // 2 runs on into the next page
  double y = 0;
};

struct StripState {
  // Geometry of the place's pages.
  int32_t H = 16;                             // text zone rows (14 under GOST)
  double x0 = 0, y0 = 5;
  int32_t columns = 60;                       // terminal columns of a page
  bool gost = false;
  // Row heights of the page: the four text zone rows, the body's base, the columns' left.
  double y[4] = {};
  double y4 = 0, x5 = 0;
  // The current strip.
  int32_t place = 0, strip = 0, index = 0;
  int32_t terminals = 0, offset = 0, reserve = 0, keptEmpty = 0, columnLimit = 60;
  int32_t reserveType = 0, pMarks = 0;
  bool stripNamed = false;
  char name[18] = {};
  // The rows: terminal index and level, the sentinel after the last.
  int16_t rowTerminal[kStripRows + 1] = {};
  int16_t rowLevel[kStripRows + 1] = {};
  int32_t rowCount = 0;
  int32_t x[kStripRows + 1] = {};
  // The panel devices of the place's placed-apparatus table on this strip.
  int32_t panelWidth[kStripPanelDevices] = {};
  int32_t panelX[kStripPanelDevices] = {};
  bool positionMessaged = false;
  StripPageWindow window;
  // Per row of the page: which connection position took each text zone (-1 none).
  int16_t exchange[kStripRows + 1][4] = {};
  StripBridgeCarry plug, code[2];
  // The title written on the page, for its automatic page title.
  char title[40] = {};
  // The strip's content list (its accessories between the terminals) while the strip
  // pages are drawn with accessories; null otherwise.
  connectionplace::TerminalStripRowList* content = nullptr;
};
StripState& Strip();

// Connection-point entry fields of the terminal strips.
const uint8_t* StripLevelBytes(int32_t terminal, int32_t level);
int16_t StripLevelWord(int32_t terminal, int32_t level, int32_t at);
int32_t StripBusWire(int32_t terminal, int32_t level);
// An empty terminal (in-use mark 255) whose level has no bus wire: no text, no number.
bool StripRowSilent(int32_t row);
int32_t StripLevelCount(int32_t terminal);
// The slot of text position `position` of a terminal level by its connection-wire order.
int32_t StripSlotOfPosition(int32_t terminal, int32_t level, int32_t position);
modulelib::ConnectionReferenceGroup& StripSlot(int32_t terminal, int32_t level, int32_t slot);
// The column centre of a row of the page.
double StripColumnCentre(int32_t row);
// The terminal's text for the log: "Sorkapocs...: -X1:12." with its level marks.
std::string StripTerminalLogText(int32_t terminal, int32_t level);
// The number a terminal shows: numbering offset + index + 1.
int32_t StripTerminalNumber(int32_t terminal);

// Geometry (from the GOST option and the page frame) and the row heights of a page.
void StripGeometrySet();
void StripRowHeightsSet();
// The base of text zone z.
double StripZoneBase(int32_t zone);

void PlaceTerminalColumns();
void NextTerminalStripPage();
void LayoutTerminalStrip();

// The title of an unnamed strip on a panel: the plan text with the strip's letter in its
// eighth place; the page title and the wire lists' origin name the strip alike.
std::string StripPanelTitle(int32_t strip);

void DrawTerminalStripPage();
void DrawTerminalSeparators();
void DrawTerminalNumbers();
void DrawTerminalMarks();
void DrawTerminalBusWireTexts();
void DrawTerminalSymbols();
// The separators, end plates and part ends of the content list beside the terminals of
// rows [first, end) of the page, each drawn once.
void DrawStripAccessories(int32_t first, int32_t end);
// 1 when one of the three accessory styles of the settings is above 0.
bool StripAccessoriesDrawn();
// A text written at 90 degrees in one or two lines within `width`.
void WriteFittedTerminalText(double x, double y, const char* text, double width, int32_t maximum,
                             int32_t graphicType, int32_t attribOffset);

// Bridges.
constexpr double kStripTracks[5] = {0, 30, 65, 5, 60};
double StripTrackY(int32_t track);
void StripBridgeCarryReset();
void DrawCodeBridges();
void DrawGroupBridges();
void DrawBridgeDot(int32_t lineOffset, double x, double y, double r);
void DrawBridgeDotFill(int32_t brushOffset, double x, double y, double r);
void DrawJumperPlug(int32_t side, int32_t flags, double x, int32_t terminal);
void JumperPlugRecords(int32_t side, int32_t flags, int32_t terminal);
void NeighbourConnectionText(int32_t side, int32_t flags, double x, int32_t row, int32_t editor);
void DrawNeighbourConnectionText(double x, int32_t place, int32_t number, int32_t strip, int32_t row, int32_t zone,
                                 int32_t wireType, int32_t textFlag, const char* textName);

// Cable rows.
void DrawStripCableBoxes(StripCableRowTable& rows);
void ReserveStripCableRows(StripCableRowTable& rows);
void ReadTerminalCableEnds(StripCableRowTable& rows, int32_t zone, int32_t row, int32_t place, int32_t rail);
void SortCableRows(StripCableRowTable& rows);
void DrawCableRowHeads(StripCableRowTable& rows);
void DrawStripCableCores(StripCableRowTable& rows);
void DrawCableCore(int32_t row, int32_t zone, int32_t position, int32_t core, double x, double halfWidth);
// What a cable row is found by: the cable (number, data field, cable field) and, for a
// row it takes, the cable end's place and rail and the core's letter index.
struct CableRowKey {
  int32_t number, dataField, cableField, place, rail, letter;
};
// The row of the key's cable among the rows of a side's two zones (upper: zone 1 then 0,
// lower: zone 3 then 2, rows 0 .. H/2 - 1 each): the first row of the cable (passed over
// once with `skipFirst`, for the second side of a point on the same cable), or with
// `reserve` a free row taken for it; false when there is none.
bool CableRowFind(StripCableRowTable& rows, bool upper, const CableRowKey& key, bool skipFirst, bool reserve,
                  int32_t& zone, int32_t& row);
// The page's window holds the device standing at x: x in [page start, page end), and
// before the row where a page cut short by a full cable zone ends.
bool StripPageHoldsDevice(int32_t x);

// Generation.
void ReportTerminalStripChanges();
void GenerateTerminalStrip();
void CheckStripBridges();
int32_t ClearStripDestinationTable(int32_t unit, int32_t place, int32_t strip);
void AddNeighbourBridgeConnection(int32_t side, int32_t flags, int32_t terminal);

}  // namespace fittingplans
