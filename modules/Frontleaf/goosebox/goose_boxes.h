// The GOOSE boxes of the cover page: the GOOSE creation box with its two tab pages, the
// maintenance box (the publishing side: the device tree, the attribute, data set and
// message lists and the tree's commands) and the input box (the subscribing side: the
// device tree and the two input lists), the GOOSE message data the pages build for the
// preview and the placing, and the place command that opens the creation box.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "frame/list_routines.h"
#include "list_control.h"
#include "win32.h"

// Module state the three hosting boxes share with their pages.
struct GooseBoxState {
  HWND hostingBox = nullptr;     // the box whose OK button the pages enable
  uint8_t inputPage = 0;         // 1 while the input box is the page: only inputs are placed
  uint8_t placeFlag = 0;         // 1: OK places the message after a point pick
  uint8_t inputsOnly = 0;        // the pick box picks inputs only
  int32_t listBoxFlags = 0;      // the GOOSE list box's flags word (its status line)
  int32_t loadingStarted = 0;    // set when the box starts the loading worker
  uint8_t paintState = 0;        // 1 moved, 2 sized, 4 painted, 8 first draw done
  int32_t currentTab = 0;
  HWND currentPage = nullptr;
  HWND pageWindows[2] = {};      // the maintenance box and the input box while they exist
  HBITMAP icons = nullptr;       // the "Select" strip of the GOOSE lists while the box is open
  RECT rectangle{};              // the box's last rectangle, for its saved position
};
GooseBoxState& GooseBoxes();

// The tab pages.
INT_PTR CALLBACK MaintenanceBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK InputBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page of a tab of the hosting box's tab control (0 maintenance, 1 inputs, 2 the
// list box's third page in browse mode); null for any other page.
HWND GooseBoxPageCreate(HWND tabControl, int32_t page);

// The GOOSE message data from the switched-on message rows and the pending inputs, and
// from the switched-on inputs of the input lists; both end with the hosting box's OK
// button, the preview and the status line.
void GooseMessageDataBuild(HWND dialog);
void GooseInputDataBuild();

// The input lists of the input box ("GooseInputList" 1651, "GooseLdInputList" 1652).
ListControlDesc& GooseInputListRecord();
ListControlDesc& GooseLdInputListRecord();
void InputListFill(HWND list, ListControlDesc* record, int32_t selection);
// The input rows changed: the input box's shown list is filled again.
void GooseInputListsRefill(HWND page);
bool InputListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, bool deviceColumns);

// What tells the boxes that host the pages apart: the creation box (two tabs, its place
// kept, the devices loaded once), the GOOSE list box (three tabs, loaded afresh at each
// opening, `loaded` running on the tables before the pages show, OK as Cancel) and the
// logic editor's pick box (its own pages, one tab with the inputs-only switch, OK takes
// the pick, its own help, its place not kept).
struct GooseHostBoxStyle {
  bool list;
  int32_t tabCount;
  int32_t helpTopic;     // the box's topic when it has no help of its own
  int32_t* currentTab;   // kept between openings
  void (*loaded)(HWND box);
  modulekit::TabPageCreate pageCreate;     // null: GooseBoxPageCreate
  bool (*take)(HWND box);       // the pick box's OK: false when the pick was taken
  void (*help)(HWND box);       // null: the help topic above
};
INT_PTR GooseHostBoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const GooseHostBoxStyle& style);

// The GOOSE list box of command 14648 (1 OK, 0 otherwise), its procedure, its third
// page and that page's job, which brings the stored positions in line with the drawing.
int32_t GooseListBox(HWND owner);
INT_PTR CALLBACK GooseListBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GooseListPageCProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
DWORD WINAPI IecGraphicsUpdateThread(LPVOID);

// The GOOSE creation box: 1 OK, 0 otherwise.
int32_t GooseCreationBoxRun(HWND owner);
INT_PTR CALLBACK GooseCreationBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void GooseCreationStatusShow(HWND box);
// The step after the creation command's point input.
int32_t GooseMessagePlaceStep();
// Command 14645: the preview at the cursor and the point input of the creation command.
int32_t GooseMessagePlaceCommand();

// The logic editor's GOOSE pick: the box "IEC_61850_Goose_Boolean_Box" over `element`,
// its page factory (the maintenance and input boxes, or the input box alone with the
// inputs-only switch) and its OK, which copies the chosen signal's "Goose" and
// "Connect" items into the element (true when nothing valid is chosen; the element is
// then unchanged). After a confirmed pick the element takes the chosen device and the
// field of the signal's drawn place; true when the box was cancelled.
bool GooseBooleanPick(HWND owner, bool inputsOnly, BooleanElementRecord& element);
INT_PTR CALLBACK GooseBooleanBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GooseBooleanPageCreate(HWND tabControl, int32_t page);
bool GooseBooleanSelectionTake(HWND dialog);

// The pages' reactions to the configuration's events, installed by the module's start.
void GooseBoxEventsSet();
