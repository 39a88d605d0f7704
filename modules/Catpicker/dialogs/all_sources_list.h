// The list dialog over all sources, one for every family that has one (device types,
// materials, terminals): each source of the combo opened once and its rows read, the rows of the
// sources the chosen code stands for listed through the family's filters (on the
// window thread or by a worker), the row picks that make a row's source the open one,
// the first-selection radios, and the run that hands the chosen catalogue back to the
// caller. What differs by family (its rows, columns, filters and chosen row) is given
// in a `ListFamily`. Also what the families' own parts of the list share: the fixed
// fields they fill, the case rule of their text filters, their Qualified.Ini switches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/picker_dialogs.h"
#include "frame/list_ctrl.h"
#include "dialogs/list_sources.h"
#include "win32.h"

namespace catpicker {

// Where the lists keep their column widths.
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
// The list control of every list dialog, and the sources it may hold: source i is the
// source combo's item i + 1.
constexpr int kListControl = 1651;
constexpr int32_t kListSources = 51;

// What the list keeps of a source it opened.
struct ListSlot {
  bool loaded = false;
  bool markedSource = false;  // the source of the caller's item
  bool lastSource = false;    // the source of the last selection
  ListSource source;
};

// Where a run starts: the code of the caller's source, and the code and manufacturer
// database of the last selection's.
struct ListStart {
  int32_t startCode = kCodeNone;
  int32_t lastCode = kCodeNone;
  char lastManufacturer[QUALIFIED_NAME_SIZE + 1] = "";
  int32_t startTab = 0;  // the page the dialog opens on, when it has tabs
};

struct ListFamily;

// The tabs of a list dialog whose lists live on pages of its tab control: the control,
// the first of the tab titles, the families of the pages (the first is the dialog's own).
struct ListTabs {
  int control;
  int32_t titles;
  int count;
  const ListFamily* const* pages;
};

// One family's parts of the list. `source` and `row` are the indexes the list gives a
// family's sources and their rows; a null hook (the default) is no part.
struct ListFamily {
  const CommonDialog* common;  // its family source, its tooltips
  const char* dialogName;
  ListControlDesc* columns;
  const int32_t* widths;       // the column widths a reset gives
  int loadCommand;             // what the dialog posts itself after it first showed
  bool worker;                 // a worker loads the rows while the dialog waits

  // The run: the family's state and filters and where the run starts; whether a row
  // was taken as the family wants it; the reopening switch of the catalogue handed
  // back; the chosen source's state kept in its state file; the filters saved and the
  // rows forgotten.
  void (*runBegin)(HWND owner, ListStart* start) = nullptr;
  bool (*taken)() = nullptr;
  int32_t (*reopen)() = nullptr;
  void (*resultKeep)(int32_t source, const std::string& stateFile) = nullptr;
  void (*runEnd)(HWND owner) = nullptr;

  // The rows: a newly opened source's state file and rows read; a source entered before
  // its rows are listed (`first`: it was just read; `marked`: its state is the one the
  // rows are compared with), true when one of its rows may be the selection; how many
  // rows a source has, whether one passes the filters, how many cells it fills, the
  // text of a cell after the source's, whether it has life-cycle bits and whether it is
  // the family's current selection; a chosen row taken into the family's state and the
  // dialog's fields.
  void (*sourceRead)(int32_t source, const ListSlot& slot, const std::string& stateFile) = nullptr;
  bool (*sourceEnter)(int32_t source, bool first, bool marked) = nullptr;
  size_t (*rowCount)(int32_t source) = nullptr;
  bool (*rowPasses)(int32_t source, size_t row) = nullptr;
  int (*rowCells)(int32_t source, size_t row) = nullptr;
  std::string (*rowText)(int32_t source, size_t row, int cell) = nullptr;
  bool (*rowLifeCycle)(int32_t source, size_t row) = nullptr;
  bool (*rowIsSelection)(int32_t source, size_t row) = nullptr;
  void (*rowTake)(HWND dialog, int32_t source, size_t row) = nullptr;
  // A row of its own drawing (null: the usual colours, every cell left-aligned).
  void (*rowDraw)(const DRAWITEMSTRUCT* item, int32_t source, size_t row) = nullptr;

  // The dialog: its own controls set up; its controls switched off before a load and on
  // after it; the first-selection radios' part in the sources' states; the other
  // owner-drawn items, notices and commands (true when they were its); a double click
  // on a chosen row; the column widths reset; the dialog going.
  void (*init)(HWND dialog) = nullptr;
  void (*loadBegin)(HWND dialog) = nullptr;
  void (*loadEnd)(HWND dialog) = nullptr;
  void (*presetLast)(HWND dialog) = nullptr;
  void (*presetMarked)(HWND dialog) = nullptr;
  bool (*drawItem)(HWND dialog, const DRAWITEMSTRUCT* item) = nullptr;
  bool (*notify)(HWND dialog, LPARAM lParam) = nullptr;
  bool (*command)(HWND dialog, int id, int code) = nullptr;
  void (*doubleClick)(HWND dialog, const NMITEMACTIVATE* notice) = nullptr;
  void (*columnsReset)() = nullptr;
  void (*destroy)() = nullptr;

  // Where the family's list and its own controls live: a page of the dialog's tabs
  // (null: the dialog itself) and its list control there; on the dialog's own family,
  // the tabs.
  const char* pageName = nullptr;
  int listControl = kListControl;
  const ListTabs* tabs = nullptr;
  // The first of the fields kept under the columns, one per column in order (0: none):
  // they follow the columns when the list scrolls or a column is resized.
  int firstField = 0;
  // The settings file of the list's column widths, under the installation root.
  const char* layoutIni = kUserListIni;
  // Another source chosen in the combo, before the rows are loaded again (null: none).
  void (*sourceChanged)() = nullptr;
};

// The run of a family's list dialog: 1 when a row was taken; its catalogue then stays
// open for the caller.
INT_PTR AllSourcesListRun(HWND owner, const ListFamily& family);
// The rows again, through the filters as they are now.
void ListRowsLoad(HWND dialog);
// True while the rows are loaded.
bool ListLoading();
// The chosen row and its source (-1 none).
int32_t ListChosenSource();
int32_t ListChosenRow();
// The window of the current family's controls: its page, else the dialog; the tab of
// that page (0 without tabs).
HWND ListPage(HWND dialog);
int32_t ListTab();
// A source the list opened.
const ListSlot& ListSlotAt(int32_t source);

// The busy animation over `control` while a worker loads the rows: made at the first
// load of a dialog, played again at the next; `busy` holds it for the dialog.
void ListBusyShow(HWND dialog, int control, HWND* busy);

// A text into a fixed field: the rest zeroed, cut to leave the terminating zero.
void ListTextSet(char* to, size_t size, const char* text);
// The settings box "ListasKivalasztasABCSet_Box" of a kind's list: the case rule of the
// text filters and the life-cycle question, stored in the kind state on "Rendben". True
// when the case rule changed (the only change that asks for the rows again).
bool ListCaseSettingsShow(HWND dialog, int32_t kind);
// True when the text filters of the kind tell capitals apart.
bool ListCaseExact(int32_t kind);
// True when the text of a fixed field holds the pattern; an empty field holds nothing.
bool ListFieldContains(const char* field, size_t size, const char* pattern, bool caseExact);
// The code of the source the caller's last selection came from.
int32_t ListLastSourceCode();
// Where a run starts by its caller: the caller's source; the last selection's source
// (with its manufacturer database) when the caller's item marks none in it.
void ListStartFromRun(ListStart* start);
// A filter switch kept in Qualified.Ini.
void ListFlagSave(HWND owner, int32_t kind, const char* key, bool stored, bool now);

}  // namespace catpicker
