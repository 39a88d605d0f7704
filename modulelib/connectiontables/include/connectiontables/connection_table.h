// The connection tables: the legend of the wires of a field drawn on its pages (the
// cover page's operation-connection table of its function wires, the station bus's
// communication connection table of its communication wires), one element group per
// field with its settings and rows in named items; its settings in the module's user
// settings, its drawing, its search and removal on the pages held in memory, and the
// dialog and command that place or rebuild it. Both tables have one layout; what tells
// them apart is the kind the module sets at its start (each module compiles in its own
// copy of this library).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32.h"

namespace connectiontables {

constexpr int32_t kConnectionTableSlots = 128;
constexpr int32_t kConnectionTableNameSize = 64;
// The table's version item: the version of the table's layout.
constexpr char kConnectionTableVersion[] = "V10.0";
constexpr int32_t kConnectionTableHeaderChars = 128;
// The graphic types of the drawn wires of the slots: 16000 + slot.
constexpr int32_t kConnectionTableWireType = 16000;

struct ConnectionTableRows;

// What one module's table is: its element and items, its settings sections, its header
// text, its command's button, its help and header history, and the module's services the
// table needs (the rows of the marked slots, the placement test of a page).
struct ConnectionTableKind {
  int32_t graphicType = 630020;
  const char* typeName = "KommunikTable";
  const char* settingsItem = "KommunikTableAtribb";
  const char* rowsItem = "KommunikTableData";
  const char* section = "WireIECTable";
  const char* section2 = "WireIECTable2";
  int32_t headerTextId = 271;
  const char* headerDefault = "";
  int32_t command = 14649;
  const char* historySection = "HeaderNameIEC";
  const char* historyFile = "IEC-Planwise.Ini";
  int32_t helpTopic = 222;
  // The module's help file.
  std::string (*helpFile)() = nullptr;
  // The rows of the slots marked as drawn.
  ConnectionTableRows (*rowsOf)(const uint8_t* marks) = nullptr;
  // The problem text of the placement test on a page, 0 when there is none.
  int32_t (*placementCheck)(int32_t graphicType, int32_t page) = nullptr;
};
// The module's kind, set at its start.
void ConnectionTableKindSet(const ConnectionTableKind& kind);
const ConnectionTableKind& ConnectionTableKindOf();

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
  char name[kConnectionTableNameSize];
  LineAttrib line;
};
static_assert(sizeof(ConnectionTableRow) == 76);
#pragma pack(pop)

// The rows of a table: the "KommunikTableData" item is the count (int32) and the rows.
struct ConnectionTableRows {
  int32_t count = 0;
  ConnectionTableRow row[kConnectionTableSlots]{};
};
bool operator==(const ConnectionTableRows& a, const ConnectionTableRows& b);

// The limits of the sizes and their spin step.
constexpr double kTableHeightMin = 2.0, kTableHeightMax = 30.0;
constexpr double kTableWidthMin = 10.0, kTableWidthMax = 99.0;
constexpr double kTableStep = 0.5;

// The built-in settings; the header is the module's planning text of its kind.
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
// A row appended (at most kConnectionTableSlots).
void ConnectionTableRowAppend(ConnectionTableRows& rows, const char* name, size_t nameSize, const LineAttrib& line);

// The table found on a page.
struct ConnectionTableFound {
  int32_t page = 0;          // 0: none
  int32_t layer = 0;
  double position[2] = {};
  double angle = 0;          // the table's turn on its page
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
// The wires drawn on the current drawing marked (graphic types 16000 + slot).
void ConnectionTableMarkWires(uint8_t* marks);

// Every page held in memory searched: the first table found and the wires drawn marked.
struct ConnectionTableSearch {
  ConnectionTableFound table;
  uint8_t marks[kConnectionTableSlots] = {};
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
enum ConnectionTableValue : int32_t { kHeaderHeight, kRowHeight, kLineColumn, kNameColumn, kConnectionTableValueCount };
double ConnectionTableValueGet(const ConnectionTableSettings& settings, int32_t value);
void ConnectionTableValueSet(ConnectionTableSettings& settings, int32_t value, double number);
// A spin step (direction 1 or -1): false, and the value unchanged, when refused.
bool ConnectionTableValueStep(ConnectionTableSettings& settings, int32_t value, int32_t direction);
bool ConnectionTableStepAllowed(const ConnectionTableSettings& settings, int32_t value, int32_t direction);
// The value put within its limits as its field loses the focus: true when it was changed.
bool ConnectionTableValueCorrect(ConnectionTableSettings& settings, int32_t value);

// The kind's command and its dialog "IEC_61850_Wire_Table".
void ConnectionTableCommand();
INT_PTR CALLBACK ConnectionTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The table of the paste buffer written into the current drawing at the point, turned by
// `angle`, drawn when asked.
void ConnectionTablePlaceAt(double x, double y, bool screen, double angle = 0.0);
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

}  // namespace connectiontables
