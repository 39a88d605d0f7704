// The assignment of the cables to the channel ways: the place pairs and paths read back
// from the channel reports of a plan, the rules that tie a cable row to a pair, the
// operations of the ways and compartments dialogs on the loaded cable list, the route
// generation marks, and the cable ways dialog itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "list_control.h"
#include "win32.h"

namespace cablelists::cableways {

#pragma pack(push, 1)
// One pair of mounting places as the places report lists it.
struct [[gnu::packed]] PairEndsRow {
  uint8_t zero[6];
  char fieldA[18];
  char placeA[35];
  char descriptionA[33];
  uint8_t codeA;
  int32_t placeIndexA;
  char fieldB[18];
  char placeB[35];
  char descriptionB[33];
  uint8_t codeB;
  int32_t placeIndexB;
  uint8_t cables;  // counted after loading
};
static_assert(sizeof(PairEndsRow) == 189);
static_assert(offsetof(PairEndsRow, fieldA) == 6);
static_assert(offsetof(PairEndsRow, placeIndexA) == 93);
static_assert(offsetof(PairEndsRow, fieldB) == 97);
static_assert(offsetof(PairEndsRow, placeIndexB) == 184);
static_assert(offsetof(PairEndsRow, cables) == 188);

// One straight channel piece of the network (the parts report's entry).
struct [[gnu::packed]] ChanelSegment {
  int16_t Owner;  // read back from the report: the page number
  uint8_t Kind;   // 0x10: the piece starts at a place
  uint8_t BreakIndex;
  int32_t PlaceIndex;
  uint8_t spare;
  double Start[3];
  double End[3];
  double VerticalOffset;
};
static_assert(sizeof(ChanelSegment) == 65);
static_assert(offsetof(ChanelSegment, PlaceIndex) == 4);
static_assert(offsetof(ChanelSegment, Start) == 9);
#pragma pack(pop)

// One route of a pair: its length in metres, its direction changes in degrees and the
// segments it passes, in travel order.
struct ChanelPath {
  double Length = 0;
  double DirectionChange = 0;
  std::vector<int32_t> SegmentRows;
};

// The routes of one place pair; `current` is the selected path.
struct PlacePair {
  int16_t PlaceA = 0, PlaceB = 0;
  std::vector<ChanelPath> paths;
  int32_t current = 0;
};

// Copy of the rows' assignments taken when the list was loaded.
struct AssignmentSnapshot {
  bool paths = false, compartments = false, marks = false;
  std::vector<uint8_t> pathIndex, compartment;
  std::vector<uint8_t> routeMarks;  // five bytes a row: marks, link key bytes, link number
};

// The working data of one ways dialog (module-wide, one instance).
struct CableWaysData {
  std::vector<PairEndsRow> pairEnds;
  std::vector<PlacePair> pairs;  // pairs[i] belongs to pairEnds[i]
  int32_t currentPair = 0;
  std::vector<ChanelSegment> segments;
  int32_t currentCable = -1;
  AssignmentSnapshot snapshot;
  int32_t pickedCable = -1;  // the row last made current in the pick dialog
};
CableWaysData& CableWays();
// Frees the tables, the snapshot and clears the current indices.
void CableWaysClear();

// What the dialogs remember: the compartment code chosen in the selector (one byte) and
// the positions of the ways, compartments and pick dialogs relative to the main window's
// client area (two int32 each, x and y). They are cells of the opening module's settings
// record, saved with it, which the module binds at its start; until then, and after it
// unbinds them, the library's own cells (0; 76, 82) hold them.
struct CableWaysSettings {
  uint8_t* compartment;
  uint8_t* ways;  // shared with the place table dialog
  uint8_t* compartments;
  uint8_t* pick;
};
CableWaysSettings& CableWaysSettingsGet();
// Null cells: the library's own.
void CableWaysSettingsBind(uint8_t* compartment, uint8_t* ways, uint8_t* compartments, uint8_t* pick);
uint8_t& CompartmentSetting();
void PositionCellGet(const uint8_t* cell, int32_t* x, int32_t* y);
void PositionCellSet(uint8_t* cell, int32_t x, int32_t y);

// The compartment codes in their menu order, and a code's text ("" for one that names
// no compartment; `forPopup` gives code 0 the by-identifier text).
constexpr uint8_t kCompartmentCodes[7] = {0, 1, 2, 66, 4, 68, 32};
void CompartmentText(uint8_t code, bool forPopup, char* out, size_t size);

// The last route a cable can be given: a list row and a field cable record keep the route
// number in one byte, while a pair may hold up to 2047 routes.
constexpr int32_t kLastCableRoute = 255;

// Item data of the placeholder row of an empty list.
constexpr LPARAM kPlaceholderItem = 32000;

// The key of a cable (number and key bytes 24, 25) and the key a following row links.
uint32_t CableKey(const CableListRecord& row);
uint32_t LinkKey(const CableListRecord& row);
void LinkKeySet(CableListRecord& row, uint32_t key);
// The current field's database is open for writing (the host's edit word).
bool FieldWritable();

// Rules.
bool CablesAreTwins(int32_t a, int32_t b);
bool CableRunsOnCurrentPair(int32_t row);
bool CableFollows(int32_t row, int32_t source);  // bit 2 and the link key of `source`
int32_t CablePairPathCount();                     // paths of the current pair, 0 without pairs
const ChanelPath* CurrentPath();                  // the current pair's selected path or null

// Operations on the loaded cable list; `list` is the dialog's cable list control (null:
// no rows listed, nothing redrawn).
void CountCablesPerPlacePair();
void SnapshotAssignments();
bool AssignmentsChanged(bool waysMode);
void EnableSaveWhenChanged(HWND dialog, bool waysMode);
int32_t ReleaseRouteFollowers(int32_t row, HWND list);
void RedrawCableRow(HWND list, int32_t row);
// The cable indices of the control's selected rows (placeholder and stray rows left out).
std::vector<int32_t> SelectedCables(HWND list);
std::vector<int32_t> ListedCables(HWND list);
void AssignSelectedCablesToPath(HWND dialog);
void AssignAllCablesToPath(HWND dialog);
void SetCompartmentOfSelected(HWND dialog, bool waysMode, uint8_t code);
void SetCompartmentOfAll(HWND dialog, bool waysMode, uint8_t code);

// Route generation marks (the dialog's cable list control 1651 is their list).
void MarkCablesForRouteGeneration(HWND dialog, bool current, bool mark);
void MarkSelectedCables(HWND dialog);
void UnmarkSelectedCables(HWND dialog);
void ToggleRouteMarkOfCurrent(HWND dialog);
void CableToOtherPathGenerate(HWND dialog, bool current, bool follow);
// The route mark buttons of the assignment dialogs: mark, unmark, follow and undo the
// following, each for the selected cables (32217, 32317, 32219, 32319) or the current
// one (32218, 32318, 32220, 32320). False when `id` is none of them.
bool RouteMarkCommand(HWND dialog, int32_t id);
INT_PTR CALLBACK PickRouteSourceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void RouteSourcePicked(HWND list, intptr_t item);

// The channel reports of the current plan: read into the tables, and the parts report
// rewritten from the assignments. The readers' file names are given by the caller in
// the "Path" forms (tests), or built for the current plan.
std::string PlanFilePath(const char* name, const char* extension);
void ReadChannelPartsReport();
void ReadChannelPlacesReport();
void RewriteChannelPartsReport();
void ReadChannelPartsReportPath(const char* path);
void ReadChannelPlacesReportPath(const char* path, const char* unitText);
void RewriteChannelPartsReportPath(const char* path, const char* copyPath);

// The assignment texts, the command states, the cable row painter.
struct AssignmentTexts {
  char byIdentifier[33], first[26], second[26], third[26], last[28], lastForbidden[26];
  char assignSelected[61], assignAll[60], placeSelected[58], placeAll[57];
  char pathItem[50], bySetting[31], pathHeader[93];
};
AssignmentTexts& Texts();
void LoadAssignmentTexts();

struct AssignmentStates {
  int32_t SelectedOffPath, AllOffPath, SelectedOffSetting, AllOffSetting;
  int32_t SelectedDifferFromCode[7], AllDifferFromCode[7];
  int32_t AnySelectedUnmarked, AnySelectedMarked, AnySelectedFollows, SelectedCount;
  int32_t CurrentMarked, CurrentFollows;
};
AssignmentStates& States();
void UpdateAssignmentCommands(HWND dialog, bool waysMode);
// The layout of an assignment dialog's cable list: the fourteen columns `DrawCableRow`
// paints, with their factory widths, kept in `section` of "UserList.ini". Each dialog
// keeps a record of its own, so that its widths and their defaults stay its own.
ListControlDesc CableRowLayoutMake(const char* section, int32_t controlId);
// mode 0 ways and compartments, 1 route-source pick, 2 route generation.
void DrawCableRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* layout, int32_t mode);
// The route-mark pictures of column 14 ("Select", "SorLec"); null: none drawn.
void CableRowPicturesSet(HBITMAP select, HBITMAP follow);
void ChannelWayPopupMenu(HWND dialog);
// The popup's items as built (text, command, flags), for the right click and its test.
struct PopupItem {
  char text[160];
  int32_t command;
  UINT flags;
};
std::vector<PopupItem> ChannelWayPopupItems();

// The compartment selector of the dialogs; its buttons show four of the calling dialog's
// twelve pictures.
void ShowCompartmentSetting(HWND dialog, bool waysMode, const HBITMAP* pictures);
// 1 when `id` is a selector control and the setting was handled.
bool CompartmentSelectorCommand(HWND dialog, int32_t id);

// The assignment dialogs' help topics, and their remembered places (position cells of
// main window client points): the dialog placed at its cell, clamped to the screen, and
// its corner kept there. Only a move after the dialog was placed is kept: the places its
// frame is given while it is made, and its own placing, are not.
void AssignmentHelpShow(HWND owner, int32_t topic);
void AssignmentDialogPlace(HWND dialog, const uint8_t* cell);
void AssignmentDialogKeep(HWND dialog, bool placed, uint8_t* cell);

// The pieces of the channel network as records of the current record buffer, drawn at
// once while `screen` is set: the piece's line ({0, 7, 0}, highlighted {0, 2, 6}) with
// ticks across both ends, its number (`segment` + 1) on a leader to the left, and the
// designation of its place on a leader to the right. Lengths are paper millimetres.
void DrawSegmentWithTicks(const ChanelSegment& s, int32_t highlighted, bool screen);
void DrawSegmentNumber(const ChanelSegment& s, int32_t segment, bool screen);
void DrawSegmentPlaceLabel(const ChanelSegment& s, int32_t highlighted, const char* fieldText, const char* placeText,
                           bool screen);

// The cable compartments dialog (command 13864): the compartments and route marks of
// every cable of the plan's list.
void CableCompartmentsBox(HWND mainWindow);
INT_PTR CALLBACK CableCompartmentsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CompartmentCableSelected(HWND dialog, intptr_t item);
void CompartmentRowClick(HWND dialog, POINT cursor);
// The column (1..14) of a cable row under a click, 0 outside the rows.
int32_t CableRowColumnAt(HWND list, const ListControlDesc& layout, POINT cursor);
// The plan's cable list into the assignment dialog's list (the data folder's list that
// the cable list state names when the plan's is empty), with the snapshot of its marks;
// and the list saved under that name and as the plan's list file, the routes then
// written into the cable files by the given writer. A list file that could not be
// written is told in a box owned by `dialog`, which names it; false then, and the
// routes are not written.
void AssignmentListLoad(HWND list, ListControlDesc* layout);
bool AssignmentListSave(HWND dialog, void (*routesWriteBack)());

// The cable ways dialog (command 13863).
void CableWaysBox(HWND mainWindow);
INT_PTR CALLBACK CableWaysDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The path data of the listed cables in the fields' cable files: route, compartment,
// length flags, path length and second value (record bytes 162-180) and the route marks
// (784-788). A row carries them unless it is other material or its length flag bit 0 is
// clear.
bool CableRouteRowWritable(const CableListRecord& row);
// Field `field` made the current one and its cable file `partner` loaded: 1 loaded, 0
// missing or unreadable (nothing is made).
int32_t CableRouteFileOpen(int32_t field, int32_t partner);
// The row's path data into cable `cableIndex` (an end's index, from 1) of the loaded file:
// 1 written.
int32_t CableRouteRecordWrite(const CableListRecord& row, int32_t cableIndex);
// The ways dialog's write: every cable file that an end of a row names is loaded once and
// the path data of every end in it written; the list stays as it is, the current field
// and the cable store are given back.
void CableWaysRoutesWriteBack();

}  // namespace cablelists::cableways
