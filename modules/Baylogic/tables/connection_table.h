// The communication connection table: the legend of the communication wires drawn on
// the plan's pages, one element group of graphic type 630020 per project with its
// settings and rows in named items; its settings in the module's user settings, its
// drawing, its search and removal on the pages held in memory, and the dialog and
// command that place or rebuild it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "win32.h"
#include "communication_wires.h"

constexpr int32_t kConnectionTableType = 630020;
constexpr char kConnectionTableName[] = "KommunikTable";
constexpr char kConnectionTableSettingsItem[] = "KommunikTableAtribb";
constexpr char kConnectionTableRowsItem[] = "KommunikTableData";
// The "KommunikTable" item: the version of the table's layout.
constexpr char kConnectionTableVersion[] = "V10.0";
constexpr int32_t kConnectionTableCommand = 14649;
constexpr int32_t kConnectionTableHeaderChars = 128;

#pragma pack(push, 1)
struct [[gnu::packed]] ConnectionTableSettings {
  LineAttrib frameLine;
  LineAttrib rowLine;
  TextAttrib headerText;
  TextAttrib rowText;
  double headerHeight;      // 2..30
  double rowHeight;         // 2..30
  int32_t autoNameColumn;   // 1: as wide as the longest name
  double lineColumnWidth;   // mm, 10..99
  double nameColumnWidth;   // mm, 10..99
  char header[kConnectionTableHeaderChars];
  int32_t ownSettings;      // 1: the table's own settings are edited
};
static_assert(sizeof(ConnectionTableSettings) == 296);
static_assert(offsetof(ConnectionTableSettings, rowLine) == 12);
static_assert(offsetof(ConnectionTableSettings, headerText) == 24);
static_assert(offsetof(ConnectionTableSettings, rowText) == 76);
static_assert(offsetof(ConnectionTableSettings, headerHeight) == 128);
static_assert(offsetof(ConnectionTableSettings, rowHeight) == 136);
static_assert(offsetof(ConnectionTableSettings, autoNameColumn) == 144);
static_assert(offsetof(ConnectionTableSettings, lineColumnWidth) == 148);
static_assert(offsetof(ConnectionTableSettings, nameColumnWidth) == 156);
static_assert(offsetof(ConnectionTableSettings, header) == 164);
static_assert(offsetof(ConnectionTableSettings, ownSettings) == 292);

// One row: the wire's name and line attributes.
struct [[gnu::packed]] ConnectionTableRow {
  char name[kCommunicationWireNameSize];
  LineAttrib line;
};
static_assert(sizeof(ConnectionTableRow) == 76);
#pragma pack(pop)

// The rows of a table: the "KommunikTableData" item is the count (int32) and the rows.
struct ConnectionTableRows {
  int32_t count = 0;
  ConnectionTableRow row[kCommunicationWireSlots]{};
};
bool operator==(const ConnectionTableRows& a, const ConnectionTableRows& b);

// The limits of the sizes and their spin step.
constexpr double kTableHeightMin = 2.0, kTableHeightMax = 30.0;
constexpr double kTableWidthMin = 10.0, kTableWidthMax = 99.0;
constexpr double kTableStep = 0.5;

// The built-in settings; the header is the module's planning text 271.
ConnectionTableSettings ConnectionTableDefaults();

// The general settings (the template of new tables) and the placing mode, read from the
// user settings once per module run; written where they differ from what was read.
struct ConnectionTableGeneral {
  ConnectionTableSettings settings{};
  int32_t placeStyle = 0;   // 1 place by pointing, 0 rebuild in place
};
ConnectionTableGeneral& ConnectionTableSettingsRead();
void ConnectionTableSettingsWrite();
// Forgets what was read, so that the next read takes the settings file again.
void ConnectionTableSettingsForget();

// The table of the settings and rows built in the paste buffer as one element group, its
// reference point at its bottom left corner; the drawing is current again afterwards.
void ConnectionTableBuild(const ConnectionTableSettings& settings, const ConnectionTableRows& rows);
// The rows of the listed wires marked, in list order.
ConnectionTableRows ConnectionTableRowsOf(const CommunicationWireRecord& list, const uint8_t* marks);

// The table found on a page.
struct ConnectionTableFound {
  int32_t page = 0;          // 0: none
  int32_t layer = 0;
  double position[2] = {};
  bool hasSettings = false;
  ConnectionTableSettings settings{};
  ConnectionTableRows rows;
};
// The first table group of the current drawing read into `found` (its page left as it
// is): true when there was one. Its items' missing or short blocks leave the settings
// unread and the rows empty.
bool ConnectionTableScanPage(ConnectionTableFound& found);
// The table groups of the current drawing deleted: how many.
int32_t ConnectionTableRemoveFromPage();
// The tables of the current drawing drawn highlighted, or in their own colours again.
void ConnectionTableHighlight(bool on);
// The wires drawn on the current drawing marked.
void ConnectionTableMarkWires(uint8_t* marks);

// Every page held in memory searched: the first table found and the wires drawn marked.
struct ConnectionTableSearch {
  ConnectionTableFound table;
  uint8_t marks[kCommunicationWireSlots] = {};
};
void ConnectionTableSearchLoaded(ConnectionTableSearch& search);
// Every page held in memory loses its table; a page other than the current one that did
// is saved. How many tables went.
int32_t ConnectionTableRemoveFromLoaded();

// The six copies the dialog works on and the steps on them that the dialog's buttons
// take; the dialog procedure only shows them.
struct ConnectionTableEdit {
  ConnectionTableSettings current{};
  ConnectionTableSettings general{};
  ConnectionTableSettings own{};
  ConnectionTableSettings read{};
  ConnectionTableSettings defaults{};
  ConnectionTableSettings start{};
  bool tableExists = false;
};
// The copies as the dialog opens on the general settings.
void ConnectionTableEditOpen(ConnectionTableEdit& edit, const ConnectionTableSettings& general);
// A table found: its own-settings flag decides whether its settings become current.
void ConnectionTableEditTableFound(ConnectionTableEdit& edit, const ConnectionTableSettings& table);
// 4004 (true) and 4005 (false): which settings are edited.
void ConnectionTableEditOwn(ConnectionTableEdit& edit, bool own);
// Cancel: the general settings as the dialog opened.
void ConnectionTableEditCancel(ConnectionTableEdit& edit);
// OK and the placing button: the edited settings kept where they belong.
void ConnectionTableEditEnd(ConnectionTableEdit& edit);

// The sizes the dialog edits.
enum ConnectionTableValue : int32_t { kHeaderHeight, kRowHeight, kLineColumn, kNameColumn, kTableValueCount };
double ConnectionTableValueGet(const ConnectionTableSettings& settings, int32_t value);
void ConnectionTableValueSet(ConnectionTableSettings& settings, int32_t value, double number);
// A spin step (direction 1 or -1): false, and the value unchanged, when refused.
bool ConnectionTableValueStep(ConnectionTableSettings& settings, int32_t value, int32_t direction);
bool ConnectionTableStepAllowed(const ConnectionTableSettings& settings, int32_t value, int32_t direction);
// The value put within its limits as its field loses the focus: true when it was changed.
bool ConnectionTableValueCorrect(ConnectionTableSettings& settings, int32_t value);

// The command 14649 and its dialog "IEC_61850_Wire_Table".
void ConnectionTableCommand();
INT_PTR CALLBACK ConnectionTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The table of the paste buffer written into the current drawing at the point, drawn
// when asked.
void ConnectionTablePlaceAt(double x, double y, bool screen);
// The step after the point of placing: the new table at the point.
int32_t ConnectionTablePlaceStep();
// The table of the dialog's last run rebuilt where it lies (placing mode 0).
void ConnectionTableRebuild();
// The dialog's result of its last run and what it found, for the steps after it.
struct ConnectionTableRun {
  ConnectionTableEdit edit;
  ConnectionTableSearch search;
  ConnectionTableRows rows;
  int32_t placeStyle = 1;
};
ConnectionTableRun& ConnectionTableLastRun();
