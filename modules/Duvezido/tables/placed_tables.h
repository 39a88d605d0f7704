// What the tables the module places on the layout pages share (the device stamp, the
// device inscription table): each is a named group of its own graphic type carrying
// named data blocks; the groups found on the plan's pages held in memory, the work
// drawing made such a group and pasted into a page, every group of a type removed from
// the pages, the place check's finding told or asked about.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stores/placed_table_part.h"
#include "win32.h"

// A table found on a page of the plan.
struct PlacedTable {
  int32_t page = 0;
  double x = 0, y = 0, angle = 0;
  int32_t layer = 0;
  int32_t address = 0;
  int32_t part = 0, state = 0, first = 0, last = 0;
};


using PlacedTableBlocks = std::vector<std::pair<const char*, std::vector<uint8_t>>>;

// Calls `found` (page from 1, group address) for every group of the graphic type and
// name on each page held in memory, that page's drawing current; the page gets bit 0 of
// its selection flags when `found` takes the group.
void PlacedTablesWalk(int32_t graphicType, const char* name, bool (*found)(int32_t page, int32_t address));
// Calls `found` (group address) for every group of the graphic type and name on the
// current drawing, the group read (its data blocks readable) at the call.
void PlacedTableGroupsVisit(int32_t graphicType, const char* name, const std::function<void(int32_t address)>& found);
// Where the group read last (`DbElemReadAt`) lies: its place, angle and layer.
void PlacedTableWhere(int32_t address, PlacedTable& table);
// The work drawing made the named group with the blocks and pasted into the current
// page at the point, angle and layer (on screen with `draw`), as one undo step.
void PlacedTableWrite(const char* name, int32_t graphicType, const PlacedTableBlocks& blocks, int32_t layer, double x,
                      double y, double angle, int32_t draw);
// Every group of the type removed from the pages held in memory whose selection has bit
// 0 (the pages other than the current one saved).
void PlacedTablesRemoveFromLoaded(int32_t graphicType);
// Every group of the type removed from one page held in memory (its drawing current),
// the page stored when it is not the one open, its selection bit 0 cleared.
void PlacedTableRemoveOnPage(int32_t graphicType, int32_t pageIndex);
// The last group of the type on the current page removed (a placement taken back).
void PlacedTableRemoveLast(int32_t graphicType);
// The place check's finding (0: none) on the current page: asked whether to place the
// table elsewhere, true for yes.
bool PlacedTablePlaceAgain(int32_t problem);
// The finding of a table redrawn where it lies, told with its page and point when the
// page is not the current one.
void PlacedTableProblemShow(int32_t problem, int32_t page, double x, double y);
// What a kind of placed table tells the shared placing: its command and graphic type,
// its parts (a count above 1 only while divided) with the page each lies on (0 none) and
// the current one, how it is built (a part, with its prompt text set; the whole table
// for the page of a placed one) and written, and its end.
struct PlacedTableKind {
  int32_t command = 0, graphicType = 0;
  int32_t promptAgain = 0;  // the module's prompt to place the table elsewhere
  int32_t (*parts)() = nullptr;
  int32_t& (*partPage)(int32_t part) = nullptr;
  int32_t& (*currentPart)() = nullptr;
  void (*partBuild)(int32_t part) = nullptr;
  void (*build)(const PlacedTable& at) = nullptr;
  void (*write)(int32_t layer, double x, double y, double angle, int32_t draw) = nullptr;
  // Set when the command starts: the old tables go when the first point is given.
  bool& (*removeFirst)() = nullptr;
  // The scale the paste buffer's table was built at (0: none) and its rebuild at the
  // page's scale now.
  double (*builtScale)() = nullptr;
  void (*rebuild)() = nullptr;
  void (*end)() = nullptr;
  // The kind's own placing step and rubber band (null: the shared ones).
  int32_t (*step)() = nullptr;
  void (*rubber)(int32_t flags) = nullptr;
  // The prompts (other than a part's) are texts of the host record's resource instance,
  // not of the module's.
  bool hostPrompts = false;
  // The toolbar button the placing step shows pressed once the point is given (0: the
  // command's own).
  int32_t stepCommand = 0;
  // Once tables were written into other pages, the fonts of the page open are checked.
  bool fontsCheckedAfterPages = false;
};
// The rubber band of the kind's table: the paste buffer drawn at the cursor in the
// highlight colour at its own size, built again first when the page's scale changed.
void PlacedTableRubber(const PlacedTableKind& kind, int32_t flags);
// The placing step after the point: the old tables removed at the first point, the
// table written there and checked (asked to be placed again), the next part asked for.
int32_t PlacedTablePlaceStep(const PlacedTableKind& kind);
// The prompt that shows the text set for the message line (a part's).
constexpr int32_t kPlacedTablePartPrompt = 32000;
// The table of the paste buffer follows the cursor and is written at the point given;
// a divided one asks for one point a part not placed yet, in part order.
void PlacedTablePointInput(const PlacedTableKind& kind, int32_t prompt);
// Every placed table written again where it lies (the old ones removed first); then the
// parts that lie nowhere are asked for at points.
void PlacedTablesUpdate(const PlacedTableKind& kind, const std::vector<PlacedTable>& placed);
// The settings dialogs of the placed tables alike: run with the graphic base's line and
// text kept (their attribute dialogs work on them) and the view kept (the preview moves
// it); buttons 6 (place: saved, 1), 1 (saved, 0) and 2 (`restore`, 0) end them.
INT_PTR PlacedTableDialogRun(const char* name, DLGPROC procedure);
bool PlacedTableDialogEnds(HWND dialog, int32_t id, void (*save)(), void (*restore)());
// The radio pair place anew (4002) / update in place (4003, only with tables placed) and
// the place button's caption.
void PlacedTablePlaceButtonShow(HWND dialog, bool update, bool placed);
// The state text of the placed tables (electrical string) and its picture.
int32_t PlacedTableStatus(bool placed, bool dataSame, bool settingsSame);
void PlacedTableStatusShow(HWND dialog, int32_t status);
void PlacedTableStatusIconDraw(HWND dialog, int32_t status);
// A text of the electrical string table.
std::string ElectricalString(int32_t id);
