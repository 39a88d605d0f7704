// The logical-node table of the cover page: the legend of every distinct device function
// that the device-function elements of the field carry (its code box, its logical-node
// class, its description), one element group of graphic type 630000 per field with its
// settings and rows in named items. Its settings in the user settings, the collection
// over the field's pages held in memory, the drawing, the placement and the removal of
// older tables, and the command 14641 with its dialog "IEC_61850_Table".
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "logicalnodes/logicalnodes_command_ids.h"
#include "win32.h"

namespace logicalnodes {

constexpr int32_t kLogicalNodeTableType = 630000;
constexpr int32_t kLogicalNodeTableCommand = IDM_LOGICALNODES_TABLE;
constexpr char kLogicalNodeTableName[] = "LnodeTable";
constexpr char kLogicalNodeTableSettingsItem[] = "LnodeTableAtribb";
constexpr char kLogicalNodeTableDataItem[] = "LnodeTableData";
constexpr int32_t kLogicalNodeTableHeaderBytes = 128;
constexpr int32_t kLogicalNodeTableMostEntries = 334;

#pragma pack(push, 1)
// The table's settings, stored whole in each table.
struct [[gnu::packed]] LnodeTableAtribb {
  LineAttrib frameLine;
  LineAttrib rowLine;
  TextAttrib headerAttrib;
  TextAttrib rowAttrib;
  double headSize;             // 5..30
  double rowSize;              // 10..30
  int32_t columnsAutomatic;    // 1 automatic, 0 fixed
  int32_t columnCount;         // 1..4, when fixed
  int32_t descriptionAutomatic;
  double descriptionWidth;     // 5..300, when fixed
  int32_t classColumn;         // the logical-node class column shown
  int32_t boxCentred;          // the function box centred in its column
  int32_t descriptionLines;    // 1..3
  char header[kLogicalNodeTableHeaderBytes];
  int32_t individual;          // 1: the table keeps its own settings
};
static_assert(sizeof(LnodeTableAtribb) == 308);
static_assert(offsetof(LnodeTableAtribb, rowLine) == 12);
static_assert(offsetof(LnodeTableAtribb, headerAttrib) == 24);
static_assert(offsetof(LnodeTableAtribb, rowAttrib) == 76);
static_assert(offsetof(LnodeTableAtribb, headSize) == 128);
static_assert(offsetof(LnodeTableAtribb, rowSize) == 136);
static_assert(offsetof(LnodeTableAtribb, columnsAutomatic) == 144);
static_assert(offsetof(LnodeTableAtribb, columnCount) == 148);
static_assert(offsetof(LnodeTableAtribb, descriptionAutomatic) == 152);
static_assert(offsetof(LnodeTableAtribb, descriptionWidth) == 156);
static_assert(offsetof(LnodeTableAtribb, classColumn) == 164);
static_assert(offsetof(LnodeTableAtribb, boxCentred) == 168);
static_assert(offsetof(LnodeTableAtribb, descriptionLines) == 172);
static_assert(offsetof(LnodeTableAtribb, header) == 176);
static_assert(offsetof(LnodeTableAtribb, individual) == 304);

// One row: the first 98 bytes of a device-function entry.
struct [[gnu::packed]] LogicalNodeTableEntry {
  char ANSICode[7];
  char ANSIText[13];
  char Text[73];
  char IEClNode[5];
};
static_assert(sizeof(LogicalNodeTableEntry) == 98);
static_assert(offsetof(LogicalNodeTableEntry, Text) == 20);
static_assert(offsetof(LogicalNodeTableEntry, IEClNode) == 93);
#pragma pack(pop)

// The "LnodeTableData" item: the count and the rows in collection order (at most 32736
// bytes).
struct LnodeTableData {
  int32_t count = 0;
  LogicalNodeTableEntry entries[kLogicalNodeTableMostEntries]{};
};
constexpr int32_t kLogicalNodeTableDataBytes =
    static_cast<int32_t>(sizeof(int32_t) + sizeof(LogicalNodeTableEntry) * kLogicalNodeTableMostEntries);
static_assert(kLogicalNodeTableDataBytes == 32736);

// The limits of the values the dialog edits.
struct LogicalNodeTableLimits {
  double minimum, maximum, step;
};
enum LogicalNodeTableValue : int32_t { kTableColumnCount, kTableDescriptionWidth, kTableHeadSize, kTableRowSize,
                                       kTableValueCount };
LogicalNodeTableLimits LogicalNodeTableLimitsOf(int32_t value);
double LogicalNodeTableValueGet(const LnodeTableAtribb& settings, int32_t value);
// The value as typed (a count rounded down), unclamped.
void LogicalNodeTableValueSet(LnodeTableAtribb& settings, int32_t value, double number);
// The value put within its limits: true when it had to be changed.
bool LogicalNodeTableValueClamp(LnodeTableAtribb& settings, int32_t value);
// A spin step up (1) or down (-1): false, and nothing changed, at the range's end.
bool LogicalNodeTableValueStep(LnodeTableAtribb& settings, int32_t value, int32_t direction);

// The module's settings: the built-in defaults, the values as read, the current, common
// and individual copies, the dialog's backup, and the placement style (1 place a new
// table by pointing, 0 replace the existing one where it stands).
struct LogicalNodeTableSettings {
  LnodeTableAtribb defaults{};
  LnodeTableAtribb asRead{};
  LnodeTableAtribb current{};
  LnodeTableAtribb common{};
  LnodeTableAtribb individual{};
  LnodeTableAtribb backup{};
  int32_t placeStyle = 0;
  int32_t placeStyleRead = 0;
  bool loaded = false;
};
LogicalNodeTableSettings& LogicalNodeTableState();
// Sections "lNodeTable" and "lNodeTable2" of the user settings file, read once while the
// module is loaded; the header default is plan text 269.
void LoadLogicalNodeTableSettings();
// The common settings (the current ones while individual settings are off) written where
// they differ from what was read.
void SaveLogicalNodeTableSettings();
// The built-in defaults: "Jelmagyarázat:" as the header.
LnodeTableAtribb LogicalNodeTableDefaults();

// What the collection over the field's pages found.
struct LogicalNodeTableFound {
  bool found = false;
  int32_t page = 0;            // 1-based page of the first table
  double point[2] = {};
  double angle = 0;
  int32_t layer = 0;
  LnodeTableAtribb stored{};
  LnodeTableData storedData;
  bool sameData = false;
  bool markedPages = false;
};
struct LogicalNodeTableRun {
  LnodeTableData data;         // the rows collected
  LogicalNodeTableFound table;
  double width = 0, height = 0;  // the table last built
};
LogicalNodeTableRun& LogicalNodeTableLastRun();

// Collects the rows over every page of the field (loaded into memory by the page walker,
// its progress in control 2049 of the dialog) and the found-table state; false when the
// walker failed.
bool CollectLogicalNodes(HWND dialog);
// The walker's callback for page `pageIndex` (0-based), the page's drawing current.
void CollectPageLogicalNodes(HWND dialog, void* userData, int32_t pageIndex);

// The table of the current settings and rows drawn into the paste buffer (graphic type
// 630000, the page's current layer); its frame in the run.
void BuildLogicalNodeTable();
// One row's cells at (x, y) (the row's middle line); each gives the width it took, and
// draws only with `draw` set.
double DrawFunctionBox(const LogicalNodeTableEntry& entry, double x, double y, bool draw);
double DrawLogicalNodeClass(const LnodeTableAtribb& settings, const LogicalNodeTableEntry& entry, double x,
                            double y, bool draw);
double DrawFunctionDescription(const LnodeTableAtribb& settings, const LogicalNodeTableEntry& entry, double x,
                               double y, bool draw);
// The paste buffer made one "LnodeTable" element with both items and pasted at (x, y),
// angle, on the layer; drawn on the screen when asked.
void PlaceLogicalNodeTable(int32_t layer, double x, double y, double angle, bool screen);
// The walker's callback that deletes the tables of one marked page.
void DeletePageLogicalNodeTables(int32_t pageIndex, int32_t mask);
// The tables of the current drawing drawn highlighted, or in their own colours again.
void LogicalNodeTablesHighlight(bool on);
// The step after the point of placing.
int32_t LogicalNodeTablePlaceStep();
// The command 14641: the dialog, then the placement.
void LogicalNodeTableCommand();
INT_PTR CALLBACK LogicalNodeTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The status icon and text of the dialog: one of texts 1537-1541.
int32_t LogicalNodeTableStatusText();
void ShowLogicalNodeTableStatus(HWND dialog, void* tips);
// The module's help file, which the module names at its start.
char* LogicalNodeTableHelpFile();
// The dialog's position and size, keys "Point.X" ... "Size.Y" of section "lNodeTable".
void LoadLogicalNodeTableWindowPos();
void SaveLogicalNodeTableWindowPos();

}  // namespace logicalnodes
