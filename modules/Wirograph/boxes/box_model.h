// Box devices on the page's logical raster: the box being edited (its apparatus, box
// part, rectangle and the per-terminal marks of a placement), the terminal points found
// and set on its border, the terminals of a box without device read back from the
// raster, the cells of a placed box written, and the terminal marks drawn.
// A box's drawing is stored with its device (BoxGraphicsStore) on page layers that are
// shown and with the project's text attributes; a stored box record that does not fit
// the page is refused with message 37800.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"

// A box's records are the module library's terminal block: box record k (1..248) is
// `placement[k - 1]`, terminal i its `point[i]`.
using BoxRecord = modulekit::TerminalPlacementRecord;
using BoxTerminalRecord = modulekit::TerminalPointRecord;
using BoxDataBlock = modulekit::ApparatusTerminalBlock;
static_assert(offsetof(BoxRecord, kept2) == 2);
static_assert(offsetof(BoxRecord, kept4) == 4);
static_assert(offsetof(BoxRecord, designationBits) == 5);
static_assert(offsetof(BoxRecord, width) == 6);
static_assert(offsetof(BoxRecord, height) == 8);
static_assert(offsetof(BoxRecord, pageNumberBits) == 12);
static_assert(offsetof(BoxRecord, labelBits) == 13);
static_assert(offsetof(BoxRecord, column) == 30);
static_assert(offsetof(BoxRecord, row) == 32);
static_assert(offsetof(BoxRecord, secondLabelBits) == 122);
static_assert(offsetof(BoxTerminalRecord, x) == 2);
static_assert(offsetof(BoxTerminalRecord, y) == 4);
static_assert(offsetof(BoxTerminalRecord, number) == 6);
static_assert(offsetof(BoxDataBlock, placement) == 6);

// Inside the 88-byte name block of a box record (offset 34): the name text, the text
// direction, the name position and the name flags.
constexpr size_t kBoxNameText = 0, kBoxNameDirection = 81, kBoxNamePosition = 85, kBoxNameFlags = 87;

constexpr int16_t kBoxLeftEdge = -1;
constexpr int16_t kBoxRightEdge = 32000;
constexpr int16_t kBoxTerminalMarked = -2;
constexpr int32_t kBoxNewDevice = -1000;
constexpr int32_t kBoxMinimumHeight = 15;
constexpr int32_t kBoxParts = modulekit::kApparatusSymbols;
constexpr int32_t kBoxTerminals = modulekit::kApparatusTerminals;

// Cell bits of a box.
constexpr uint32_t kBoxCellOccupied = 1u;
constexpr uint32_t kBoxCellFlagged = 2u;
constexpr uint32_t kBoxCellConnection = 0x10000u;
constexpr uint32_t kBoxCellOrigin = 0x20000u;
constexpr uint32_t kBoxContentInterior = 0x400000u;
constexpr uint32_t kBoxContentBorder = 0xC00000u;

// Messages of the box commands.
constexpr int32_t kBoxNoTerminalHere = 121, kBoxNotOnEdge = 377, kBoxNextToTerminal = 378;
constexpr int32_t kBoxRecordDamaged = 37800;

// The box a command is editing; one command at a time.
struct BoxWorkState {
  int32_t apparatus = 0;      // 0 a box without device, kBoxNewDevice a new device
  int32_t boxNumber = 0;      // 1-based; 0 in the raster of a box without device
  int32_t boxIndex = 0;
  int32_t originColumn = 0, originRow = 0;
  double originX = 0, originY = 0;
  double topRightX = 0, topRightY = 0;
  int32_t rows = 3;
  int32_t width = 10;
  int32_t place = 0, rail = 0;  // of the origin cell
  int32_t current = 0;          // the terminal being placed
  int32_t caller = 0;           // 0 placement, 1 connection points, 2 raster edit
  int32_t dialogState = -1;     // 2 no device, 3 the chosen device
  int32_t cancelWord = 0;
  bool placementRunning = false;
  bool pending = false;         // a wire to the rubber position is possible
  double lastOffsetX = 0, lastOffsetY = 0;
  bool marked[kBoxTerminals] = {};
  bool connected[kBoxTerminals] = {};
  double farX[kBoxTerminals] = {}, farY[kBoxTerminals] = {};
};
BoxWorkState& BoxWork();

// The module's switches of the box commands, read at its start from the user settings
// ("IsAnimate" of "AnimateCursor", "IsBoxConnect" of "BoxConnectMod") and edited in its
// settings box: the point input's cursors follow the placement, and a box terminal
// placed where a wire is pending connects it.
struct BoxSwitches {
  int32_t animateCursor = 0;
  int32_t boxConnect = 0;
};
BoxSwitches& BoxModuleSwitches();

// The terminal number a record carries on the working box: 1 for a box without device.
int32_t BoxWorkTerminalBox();
// The terminal count of the current apparatus, clamped to the block.
int32_t BoxTerminalCount();

// The rectangle of the working box in cells: left, bottom (origin row), right, top.
struct BoxCells {
  int32_t left = 0, bottom = 0, right = 0, top = 0;
};
BoxCells BoxWorkCells();
// The working box's origin and top-right points, rows and width from its origin cell.
void BoxWorkGeometrySet(int32_t originColumn, int32_t originRow, int32_t width, int32_t rows);

// Box record `boxNumber` of the current apparatus into the working box (its height
// raised to 15). False after message 37800 when the record is no placed box that fits
// the page (a damaged record): nothing of the box is then used.
bool BoxWorkFromRecord(int32_t apparatus, int32_t boxNumber);

// The terminal of box `box` at the picked cell of the box whose origin cell is given,
// or -1 after message 121.
int32_t BoxTerminalFind(int32_t column, int32_t row, int32_t originColumn, int32_t originRow, int32_t box);
// Places terminal `index` on the working box at the picked point: 0 set, 1 refused
// (messages 377 and 378 when `report` is set).
int32_t BoxTerminalPositionSet(double x, double y, int32_t report, int32_t index);
// The working records of a box without device from the marks of the page.
void BoxTerminalsFromRaster(int32_t apparatus, int32_t box, int32_t left, int32_t bottom, int32_t right, int32_t top);
// 2 a connection point of a box, 1 another cell of a box, 0 no box cell.
int32_t RasterBoxTerminalTest(int32_t column, int32_t row);
// The box whose rectangle holds the cell: its origin cell, apparatus and box number,
// and its extent. False when the cell belongs to no box.
bool BoxOriginAt(int32_t column, int32_t row, int32_t* originColumn, int32_t* originRow, int32_t* apparatus,
                 int32_t* box, BoxCells* extent);
// 1 when a wire runs on through a cell of the rectangle.
int32_t RasterAreaHasJoint(int32_t left, int32_t bottom, int32_t right, int32_t top);
// The cells of a placed box: every cell of the rectangle carries the apparatus and box
// number, the origin its bit, and the terminals of the working records with box number
// `terminalBox` their connection marks; the old marks of the rectangle go.
void RasterBoxWrite(int32_t apparatus, int32_t box, int32_t terminalBox, int32_t left, int32_t bottom, int32_t right,
                    int32_t top);

// The cell of terminal i on the working box; false when it is on no edge inside the page.
bool BoxTerminalCell(const BoxTerminalRecord& t, int32_t* column, int32_t* row);

// The box's drawing (box record `index` of the current apparatus) stored with the
// device; the page's layers it is drawn on (marks 5, labels 6, texts 7) are shown first
// where the page has not taken them for something else, so that a redraw shows it all.
void BoxGraphicsStore(int32_t apparatus, int32_t index);
void BoxGraphicsLayersShow();

// Drawing of the marks (target 1 screen, 3 screen and virtual display).
void BoxTerminalMarkDraw(double originX, double originY, int32_t index, int32_t target);
void BoxTerminalLabelPlace(double originX, double originY, int32_t index, int32_t mode);
void BoxTerminalMarksShow();
void BoxTerminalMarksErase();
void BoxOutlineDraw(double x0, double y0, double x1, double y1, int32_t target);
void RasterCrossDraw(int32_t column, int32_t row);

// The label of a terminal: its group name joined with its name, or its name (8 characters).
void BoxTerminalLabel(int32_t index, char out[16]);
// The page the module shows.
int32_t BoxCurrentPage();
// Every leftover placement mark (-2) back to 0.
void BoxTerminalMarksReset();
