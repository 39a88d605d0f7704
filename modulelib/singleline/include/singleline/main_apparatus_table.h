// The main apparatus table of a cover page: one table per device group letter A-Z
// listing the field's devices of that group. Its data (the apparatus list read from the
// field database, the 26 group records, the 448-byte table state stored in the user
// settings and inside every placed table), and the drawing, wrapping and placement of
// the tables on the field's pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32.h"
#include "singleline/single_line_command_ids.h"

namespace singleline {

constexpr int kMainAparatGroups = 26;
constexpr int kMainAparatEntriesMost = 4089;
constexpr int kMainAparatHeadLineBytes = 72;
constexpr int32_t kMainAparatCommand = IDM_SINGLELINE_MAIN_APPARATUS_TABLE;
constexpr int32_t kMainAparatStatusControl = 1670;
constexpr int32_t kMainAparatPreviewControl = 1673;
constexpr uint8_t kMainAparatUnreadable = 255;

inline constexpr char kMainAparatTableName[] = "MainAparatTable";
inline constexpr char kMainAparatTableStateName[] = "MainAparatTableState";
inline constexpr char kMainAparatStateVersion[] = "V7.20";

#pragma pack(push, 1)
// The settings of one table; its bytes are the characteristic item of every placed
// table, so the layout is fixed.
struct [[gnu::packed]] MainAparatTableState {
  char version[6];
  int16_t apparatusCount;
  int32_t ownSettings;
  int32_t autoColumnCount;
  int32_t columnCount;
  int32_t autoColumnWidth;
  double headerHeight;
  double dataHeight;
  double placeWidth;
  double signWidth;
  double nameWidth;
  double typeWidth;
  double textWidth;
  double attrWidth;
  double dataWidth;
  int32_t placeIs;
  int32_t placeSeparator;
  int32_t fieldNameIs;      // 0 always, 1 only for another field, 2 never
  int32_t fieldNameMod;     // the field on a line of its own above the place
  int32_t signIs;
  int32_t signSeparator;
  int32_t nameIs;
  int32_t nameSeparator;
  int32_t typeIs;
  int32_t typeSeparator;
  int32_t textIs;
  int32_t textSeparator;
  int32_t attrIs;
  int32_t attrSeparator;
  int32_t dataIs;
  int32_t dataSeparator;
  int32_t dataOneColumn;
  TextAttrib headerText;
  TextAttrib dataText;
  TextAttrib attrText;
  LineAttrib frameLine;
  LineAttrib separatorLine;
  char headLine[104];
};
static_assert(sizeof(MainAparatTableState) == 448);
static_assert(offsetof(MainAparatTableState, apparatusCount) == 6);
static_assert(offsetof(MainAparatTableState, ownSettings) == 8);
static_assert(offsetof(MainAparatTableState, autoColumnCount) == 12);
static_assert(offsetof(MainAparatTableState, columnCount) == 16);
static_assert(offsetof(MainAparatTableState, autoColumnWidth) == 20);
static_assert(offsetof(MainAparatTableState, headerHeight) == 24);
static_assert(offsetof(MainAparatTableState, dataHeight) == 32);
static_assert(offsetof(MainAparatTableState, placeWidth) == 40);
static_assert(offsetof(MainAparatTableState, attrWidth) == 80);
static_assert(offsetof(MainAparatTableState, dataWidth) == 88);
static_assert(offsetof(MainAparatTableState, placeIs) == 96);
static_assert(offsetof(MainAparatTableState, fieldNameIs) == 104);
static_assert(offsetof(MainAparatTableState, signIs) == 112);
static_assert(offsetof(MainAparatTableState, textSeparator) == 140);
static_assert(offsetof(MainAparatTableState, dataOneColumn) == 160);
static_assert(offsetof(MainAparatTableState, headerText) == 164);
static_assert(offsetof(MainAparatTableState, dataText) == 216);
static_assert(offsetof(MainAparatTableState, attrText) == 268);
static_assert(offsetof(MainAparatTableState, frameLine) == 320);
static_assert(offsetof(MainAparatTableState, separatorLine) == 332);
static_assert(offsetof(MainAparatTableState, headLine) == 344);

// One listed apparatus.
struct [[gnu::packed]] MainAparatEntry {
  int16_t apparatus;
  int16_t signCode;
  uint8_t field;
  uint8_t place;
  uint8_t rail;
  uint8_t group;            // 0 none, 1..26 'A'..'Z', 255 the record could not be read
  uint8_t groupRead;
  int16_t catalogueItem;
  char fieldText[18];
  char placeText[18];
  char deviceText[18];
  char catalogueName[37];
  char typeText[37];
  char text[31];
  char textRead[31];
  char attrName[3][21];
  char attrValue[3][21];
};
static_assert(sizeof(MainAparatEntry) == 327);
static_assert(offsetof(MainAparatEntry, catalogueItem) == 9);
static_assert(offsetof(MainAparatEntry, fieldText) == 11);
static_assert(offsetof(MainAparatEntry, catalogueName) == 65);
static_assert(offsetof(MainAparatEntry, text) == 139);
static_assert(offsetof(MainAparatEntry, attrName) == 201);
static_assert(offsetof(MainAparatEntry, attrValue) == 264);

struct [[gnu::packed]] MainAparatGroup {
  int32_t ownSettings;
  int32_t stateInitialised;
  int16_t apparatusCount;
  int16_t page;             // 0 not placed
  int32_t recordPosition;   // of the group start record, 0 after a new placement
  uint8_t layer;
  double reference[2];      // the upper-left corner where the table was put down
  double opposite[2];
  MainAparatTableState state;
};
static_assert(sizeof(MainAparatGroup) == 497);
static_assert(offsetof(MainAparatGroup, page) == 10);
static_assert(offsetof(MainAparatGroup, layer) == 16);
static_assert(offsetof(MainAparatGroup, reference) == 17);
static_assert(offsetof(MainAparatGroup, state) == 49);
#pragma pack(pop)

// What the module keeps of the tables while it is loaded.
struct MainAparatData {
  HGLOBAL listHandle = nullptr;
  MainAparatEntry* list = nullptr;
  int32_t count = 0;
  HGLOBAL groupsHandle = nullptr;
  MainAparatGroup* groups = nullptr;
  char headLines[kMainAparatGroups][kMainAparatHeadLineBytes] = {};
  MainAparatTableState templ{};
  MainAparatTableState templRead{};   // the template as last read or written
  MainAparatTableState work{};
  int32_t workOwner = -1;             // the group whose state is in `work`, -1 the template
  int32_t currentGroup = 0;
  int32_t rememberedGroup = 0;        // made current by the next settings read
  bool settingsRead = false;
  // "AparatTableMod" and their copies as read.
  double valueDelta = 0.5, valueDeltaRead = 0.5;
  int32_t pointX = 76, pointXRead = 76, pointY = 82, pointYRead = 82;
  int32_t placeMod = 0, placeModRead = 0;
  int32_t isListNoText = 0, isListNoTextRead = 0;
  int32_t isListColor = 1, isListColorRead = 1;
  int32_t noTextColor = 11984127, noTextColorRead = 11984127;
  // Kept while the module is loaded, never written.
  int32_t listFilter = 0;
  int32_t filterGroup = 0;
  // The last table drawn: width (positive) and height (negative, downwards).
  double tableWidth = 0, tableHeight = 0;
  int32_t removedTable = 0;
  int32_t otherPage = 0;
};
MainAparatData& MainAparat();

// The state of a table before any setting is read.
void MainAparatBuiltInState(MainAparatTableState& s);
// A state item read from a drawing counts only whole and of this version.
bool MainAparatStateValid(const uint8_t* data, int32_t length);

void MainAparatSettingsRead();
void MainAparatSettingsWrite();
// The dialog and list keys ("AparatTableMod"), which the main command writes after its
// dialog whatever the result.
void MainAparatModSettingsWrite();
void MainAparatStateSelect(int32_t group);

int MainAparatGroupsAlloc();
void MainAparatGroupsFree();
void MainAparatListFree();
void MainAparatGroupCount();
int MainAparatListBuild(HWND status);
void MainAparatPageTablesRead(HWND status);
void MainAparatTablesScan(HWND status);

void MainAparatTableBuild();
void MainAparatTableWrap(double width, double height, int32_t group);
void MainAparatTablePaste(double x, double y, int32_t screen, int32_t layer);
void MainAparatTableRemove(int32_t group, int32_t erase);
void MainAparatTableUpdate();
void MainAparatTableRun();
void MainAparatPlaceStart();
int32_t MainAparatPlaceStep();
void MainAparatTableEnd();
void MainAparatPreview(HWND dialog, int32_t control, int32_t full);
// The preview's world window on the last table drawn.
void MainAparatPreviewFrame();

// Whether the action (0..6) may run with the groups as they are now.
bool MainAparatActionAllowed(int32_t action);

// The command of the cover page and single-line modules (13611): the main dialog, then
// the chosen action.
void MainAparatTableCommand();
INT_PTR CALLBACK MainAparatDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The row of a group in the group boxes: letter, count, where placed, head line.
std::string MainAparatGroupRow(int group);
// The word after a page number in the group rows ("lap.." when the plan texts have none).
std::string MainAparatPageWord();
// The head line box "GroupNameBox" of the current group, anchored at `button`: 1 on OK.
INT_PTR GroupNameEdit(HWND parent, HWND button);

// The apparatus list dialog of page A ("MainAparatListBox") over a copy of the list:
// on OK the changed letters and texts are in the records, on Cancel the list is as
// before. The dialog's result (0 when the copy could not be made).
int32_t MainAparatListDialog(HWND parent);
// The letters and texts that differ from what was read written into their apparatus
// records (a record that cannot be read is passed over).
void MainAparatListApply();
// Whether an entry is listed: not without a text while "IsListNoText" is set; with a
// letter only in the filter group (when one is set); then by the filter mode (1: the
// sign code group `signGroup`, 2: the place `place`).
bool MainAparatListFilter(const MainAparatEntry& e, int32_t signGroup, int32_t place);
// The texts of a row's columns 1-8 and the state image of its column 0 (4 the assign
// group's letter, 3 no letter, 1 another letter).
std::string MainAparatListRowText(const MainAparatEntry& e, int32_t column);
int32_t MainAparatRowState(const MainAparatEntry& e, int32_t assignGroup);
void MainAparatListRowDraw(const DRAWITEMSTRUCT* item);

}  // namespace singleline
