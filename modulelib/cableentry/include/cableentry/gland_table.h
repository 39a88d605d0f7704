// The gland summary table and the plate cut-out plan of a mounting place: the table's
// settings, its rows built from the place's cable entries, the table and the plan drawn
// into the paste buffer, and the named groups ("StuffingBox", "PlateCutoutBox") they are
// placed on layout pages as, with the data they were drawn from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "win32.h"
#include "plate_cutout.h"
#include "stores/placed_table_part.h"  // the placed group's "StuffingBoxPart"

namespace cableentry {

constexpr int32_t kGlandTableColumns = 12;
constexpr int32_t kGlandTableRowsMost = 256;
constexpr int32_t kGlandTableGraphicType = 700020;
constexpr int32_t kGlandPartCombo = 12006;
constexpr int32_t kPlateCutoutGraphicType = 700030;

#pragma pack(push, 1)
struct [[gnu::packed]] GlandTableColumn {
  int32_t shown;
  double width;   // 5-120
};

// Stored in the settings ("StuffingBox") and with every placed table ("StuffingBoxAtribb").
struct [[gnu::packed]] GlandTableSettings {
  LineAttrib headLine;
  LineAttrib dataLine;
  TextAttrib headText;
  TextAttrib dataText;
  double headHeight;       // 2-30
  double rowHeight;        // 2-30
  int32_t blocksAuto;      // the side-by-side blocks follow from the free height
  int32_t blockCount;      // 1-3
  int32_t widthsAuto;      // widths follow the longest text
  int32_t split;           // placed part by part
  int32_t ownSettings;
  int32_t perGlandKind;    // one row per gland kind with a quantity
  int32_t headLineOn;
  char headLineText[72];
  int32_t statuses[5];     // new, existing, used, to be dismantled, to be replaced
  GlandTableColumn columns[kGlandTableColumns];
};

struct [[gnu::packed]] GlandTableRow {
  int32_t cableNumber;
  int32_t originField;
  int16_t farField;
  char designation[17];
  char typeName[25];
  char structure[25];
  char farPlace[34];
  double cutoutDiameter;
  char groupName[41];
  char materialName[41];
  char materialNumber[15];
  int32_t quantity;
  uint8_t status;
  uint8_t zero221[32];
};

struct [[gnu::packed]] GlandTableRows {
  char version[6];         // "V10.0"
  uint16_t count;
  GlandTableRow rows[kGlandTableRowsMost + 1];
};

#pragma pack(pop)
static_assert(sizeof(GlandTableSettings) == 408);
static_assert(offsetof(GlandTableSettings, headText) == 24);
static_assert(offsetof(GlandTableSettings, dataText) == 76);
static_assert(offsetof(GlandTableSettings, headHeight) == 128);
static_assert(offsetof(GlandTableSettings, blocksAuto) == 144);
static_assert(offsetof(GlandTableSettings, split) == 156);
static_assert(offsetof(GlandTableSettings, perGlandKind) == 164);
static_assert(offsetof(GlandTableSettings, headLineText) == 172);
static_assert(offsetof(GlandTableSettings, statuses) == 244);
static_assert(offsetof(GlandTableSettings, columns) == 264);
static_assert(sizeof(GlandTableRow) == 253);
static_assert(offsetof(GlandTableRow, designation) == 10);
static_assert(offsetof(GlandTableRow, farPlace) == 77);
static_assert(offsetof(GlandTableRow, cutoutDiameter) == 111);
static_assert(offsetof(GlandTableRow, groupName) == 119);
static_assert(offsetof(GlandTableRow, materialNumber) == 201);
static_assert(offsetof(GlandTableRow, quantity) == 216);
static_assert(offsetof(GlandTableRow, status) == 220);
static_assert(sizeof(GlandTableRows) == 65029);

// One part of a table divided over pages: the page of the placed part with its index (0
// none), whether that part shows these rows (0 not placed, 1 the same, 2 other), its rows
// and the height it was divided for.
struct GlandTablePartEntry {
  int32_t page = 0, state = 0, first = 0, last = 0;
  double height = 0;
};
static_assert(sizeof(GlandTablePartEntry) == 24);

// A part of the table found placed on a page: where its group stands (the insertion
// point, the third value and the layer) and which rows it shows.
struct PlacedGlandTablePart {
  int32_t page = 0, index = 0, first = 0, last = -1;
  double x = 0, y = 0, third = 0;
  int32_t layer = 0, address = 0;
};

// The table's and the plan's state while the cable entry dialog and its placement run.
struct GlandTableState {
  GlandTableSettings current{};
  GlandTableSettings templateSettings{};
  GlandTableSettings placed{};
  // What switching own settings back on restores: the placed table's settings as the
  // place's data were read, later the own settings the page switched off.
  GlandTableSettings ownCopy{};
  // The settings as the settings file holds them: a key is written only when it differs.
  GlandTableSettings stored{};
  GlandTableRows* rows = nullptr;         // the current rows
  GlandTableRows* placedRows = nullptr;   // the rows of the table standing in the drawings
  bool tablePlaced = false;
  bool rowsEqual = false;
  int32_t tablePage = 0;
  double tableX = 0, tableY = 0, tableThird = 0;
  int32_t tableLayer = 0;
  // What the table was last built for: its rows, the height it was given and the page
  // scale (-1 from the dialog's start until the table is built), from which a changed
  // page scale builds it again; the width the page gives it (set by the placing command)
  // and the size it was drawn at (drawing units, the height downwards).
  double tableScale = -1;
  int32_t tableFirst = 0, tableLast = -1;
  double tableAvailable = 0;
  double availableWidth = 410;
  double tableWidth = 0, tableHeight = 0;
  // The database state record of the installation's data folder: the module's one
  // copy, read as the layout opens its place (`DatabaseStateLoad`).
  std::vector<uint8_t> databaseState;
  PlateCutoutAttrib plate{};
  PlateCutoutAttrib plateTemplate{};
  PlateCutoutAttrib placedPlate{};
  // The same for the plate settings of the placed plan.
  PlateCutoutAttrib ownPlate{};
  PlateCutoutList holes{};
  PlateCutoutList placedHoles{};
  bool planPlaced = false;
  int32_t planPage = 0;
  double planX = 0, planY = 0, planThird = 0;
  int32_t planLayer = 0, planAddress = 0;
  // The page current when the placed groups were read: its groups are highlighted.
  int32_t loadPage = 0;
  // Set when the dialog reads the placed groups: the first point given removes them.
  bool deletePending = false;
  // The page each part of a divided table was put on by the running command (0 none).
  std::vector<int32_t> partPages;
  // The page scale the plan in the paste buffer was drawn at (0 before the first).
  double planScale = 0;
  int32_t placeByPointing = 1;            // "Pozition": 1 by pointing, 0 in place
  bool settingsRead = false;
  bool plateRead = false;
  // The table divided over pages: its parts, the one shown and placed next, whether every
  // placed part shows its rows; the parts found placed; the height the first page offers
  // and what every later page offers on top of it.
  std::vector<GlandTablePartEntry> parts;
  uint8_t currentPart = 0;
  bool partsCurrent = true;
  std::vector<PlacedGlandTablePart> placedParts;
  double firstHeight = 242, nextHeight = 24;
};
GlandTableState& GlandTable();

void GlandTableSettingsDefault(GlandTableSettings& s);
// The template of the settings ("StuffingBox"), once per module, into the current
// settings and the template; the template written back key by key.
void GlandTableTemplateRead();
void GlandTableSettingsWrite();
// Whether column `column` (0-11) is drawn, and whether its box may be changed: the
// cut-out diameter is always drawn, a row per gland kind leaves the cable's own columns
// out and always counts its quantity.
bool GlandTableColumnShown(const GlandTableSettings& s, int column);
bool GlandTableColumnFree(const GlandTableSettings& s, int column);
// The text of cell `column` of table row `row`, cleared first and cut to `size`.
void GlandTableCellText(char* buffer, int column, int row, size_t size);
// The status text of a cable or gland status (0-4).
const char* CableEntryStatusText(int32_t status);
// A cable's number as the lists show it: its field's cable number base and its index.
int32_t CableNumberOf(int32_t field, int32_t index);

// Whether entry `index` of the place's cable entries is listed: not when it wants no gland
// or its status is switched off in the current settings.
bool GlandStatusShown(int32_t index);
// One row from entry `index` with its count; the cable's own fields with `detailed`.
// Nothing when the table is full.
void GlandTableRowAdd(int32_t index, int32_t count, bool detailed);
// The table's rows from the place's cable entries by the current settings.
void GlandTableRowsBuild();
// The table holding rows first to last when the page offers `available` millimetres of
// height: without `draw` its height in paper millimetres; with `draw` it is drawn into
// the emptied paste buffer (its frame set), its top left at the origin, and 0 returned.
// An empty table is rows 0 to -1. Every call keeps its rows, height and the page scale.
double BuildCableGlandTable(int32_t first, int32_t last, double available, int32_t draw);
// Whether the table begins on the first page (a part stands there, or nothing stands and
// the first page is current), and the height its first part is given: the first page's,
// and a later page's extra height when it does not begin on the first page.
bool GlandTableStartsOnFirstPage();
double GlandTableFirstAvailable();
// The current rows compared with the rows of the table standing (same count and bytes).
void GlandTableRowsCompare();
// The state text of the table or the plan standing against the current one: 1538 none
// stands, 1537 settings and data equal, 1539 data differ, 1540 settings differ, 1541 both.
int32_t PlacedStateTextId(bool placed, bool settingsEqual, bool dataEqual);
int32_t GlandTableStateTextId();
int32_t PlateCutoutStateTextId();
// The table's rows divided into parts a page each, each compared with the part of the
// same index placed; the part selector (12006) of `dialog` filled when there is one.
void GlandTablePagesBuild(HWND dialog);
// The holes of the plan from the entries with a gland, by falling cut-out diameter.
void PlateCutoutHolesBuild();
// The installation's data folder ("TarvoWin32\Data\" under the installation root, with
// its backslash), which holds the database state record "Segbase.Ini".
std::string DatabaseStateFolder();
// The database state record read from that folder into the module's copy.
void DatabaseStateLoad();
// The plate template from the database-state record (read first when the module has
// not read it yet).
void PlateTemplateInit();

// The table / the plan in the paste buffer turned into its group with its data and
// written into the current drawing at the point (on the screen too with `screen`).
void GlandTableGroupWrite(int32_t layer, double x, double y, double third, int32_t screen);
void PlateCutoutGroupWrite(int32_t layer, double x, double y, double third, int32_t screen);
// The groups standing on one page of the field (its drawing current; page = index + 1)
// read back: their settings, rows and holes, and where they stand; the page's selection
// flags get bit 1 for a table, bit 2 for a plan.
void PlacedGroupsRead(int32_t pageIndex);
// The groups of the table (mask bit 1) and of the plan (bit 2) deleted from one page
// (its drawing current); a page other than the open one is stored.
void PlacedGroupsDelete(int32_t pageIndex, int32_t mask);
// The same on every page of the field held in memory.
void PlacedGroupsDeleteOnPages(int32_t mask);
// Interactive placement of the table and the plan, or their regeneration in place;
// 1 when an interactive command was started.
int32_t GlandTablePlaceCommand();
int32_t PlateCutoutPlaceCommand();
int32_t GlandTablePlaceStep();
int32_t PlateCutoutPlaceStep();
// The groups standing on the field's pages read back at the dialog's refresh (the pages
// held in memory until the placement data are released), the place button's text set by
// what stands; the settings of a placed group with its own settings taken.
void PlacedObjectsLoad(HWND dialog);
// The rubber bands of the placement: the group in the paste buffer at the moving point,
// the plan at the page's scale.
void GlandTableRubber(int32_t flags);
void PlateCutoutRubber(int32_t flags);
// The table and the plan written again where they stand; 1 when an interactive
// placement was started.
int32_t GlandTableRedrawOnPages();
void PlateCutoutRedrawOnPage();
// The place's cabinet record (the placed-apparatus table's layout block and cabinet
// entry): the view that carries the plan (-1 none), the plan's placement stored in it,
// a copy kept when the dialog opens (a changed record is written when the placement
// data are released at the end), the plate's size and margins taken where the cabinet
// type fixes them.
int32_t CabinetPlanView();
void CabinetViewPlacementSet(int32_t page, double x, double y, double third);
void CabinetRecordKeep();
void PlateSizesFromCabinet();
// The placement data freed (the current and placed rows); at the end the pages held in
// memory are given back and the cabinet record changed by the plan's placement is stored.
void CableEntryStateRelease(int32_t end);
// The row buffers taken for the dialog and its placement: 1 when they could not be had.
int32_t GlandTableRowsAlloc();

}  // namespace cableentry
