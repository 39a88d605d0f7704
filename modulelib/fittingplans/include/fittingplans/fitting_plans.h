// The fitting plans' generation that the fitting, analysis and chart modules compile in:
// the generation state of the loaded module, the per-field total generation and the loop
// over the selected places, the per-place sequence of generation steps, the device pass
// with its block placement and frames, the symbol frames of a device, the page
// connection reader and the junction chaining of a place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "logical/potential.h"
#include "stores/analysis_sys_state.h"
#include "win32.h"

namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit
struct ListControlDesc;
class Potencial;

namespace fittingplans {


// What a generation run does (the generation choice).
constexpr int32_t kFitGenerateAll = 100;
constexpr int32_t kFitGenerateDevices = 101;
constexpr int32_t kFitGenerateStripReport = 102;
constexpr int32_t kFitGenerateCables = 103;
constexpr int32_t kFitGenerateCircuitWires = 104;
constexpr int32_t kFitGenerateConnectionList = 105;
// The sixth single job: no page step of its own; its run lists it alone.
constexpr int32_t kFitGenerateJob106 = 106;
constexpr int32_t kFitGenerateWireListDbase = 110;
constexpr int32_t kFitGenerateChainingList = 120;

// The page kind of the fitting plans.
constexpr uint8_t kFittingPageKind = 8;
// The word of the field state record that keeps the fitting plans' page.
constexpr int kFittingPageWord = 3;

modulekit::DiradarSysSta& FittingSysSta();

// The field whose folder the cable files are read from: the pages of that field hold the
// cores' marks and definition cells.
int32_t FittingCableFolderField();

// The default texts of the fitting plans (buffers of the sizes the texts are kept in):
// the Hungarian defaults until the module's start loads them from the string tables.
struct FittingTexts {
  char cable[8], shown[14], panel[10], smallPanel[15], unnamed[19], noType[13], none[11], noTypeSet[13], rail[6],
      planned[13], terminal[13], device[12], panelLabel[10], connectionError[19], quantity[9], bottom[11], middle[11],
      top[11], bottomMiddle[14], topMiddle[14], open[11], closed[11], panelTitle[11], newPage[14], beginning[11],
      end[11], stripTitle[18], terminalPosition[17], field[8], core[7], normal[9], reversed[14];
};
FittingTexts& FittingDefaultTexts();
// Loads them from the electrical and plan string tables and the module's own.
void FittingDefaultTextsLoad();

// The state the generation entries set and the steps read; one per loaded module.
struct FittingGenerationState {
  const modulekit::PlaceRecord* places = nullptr;    // the field's places, record index from 0
  int32_t placeCount = 0;
  // The field name table (field f at 6 + 17 (f - 1)): the module's own, or the plan
  // analysis's during one field's total generation.
  const uint8_t* fieldNames = nullptr;
  const void* projectFields = nullptr;
  const uint8_t* planData = nullptr;
  int32_t orderCount = 0;
  int32_t order[255] = {};                // record indexes in order-number order
  int32_t currentPlace = 0;               // 1-based, 0 none
  int32_t currentFieldIndex = 0;
  int32_t currentElement = 0;
  int32_t choice = kFitGenerateAll;
  int32_t progressTotal = 0;
  int32_t progressDone = 0;
  int32_t busy = 0;
  int32_t pageChanged = 0;
  int32_t placeSwitched = 0;
  int32_t displayFlag = 1;                // the page-generation state: 1 interactive, 0 while places are generated
  int32_t chainingCurrent = 0;            // the junction chaining data are current
  int32_t connectionReread = 0;           // the place's connection table is to be read again
  HWND progressDialog = nullptr;          // receives the progress texts
  HWND progressBar = nullptr;
  HWND ownerDialog = nullptr;
  int32_t startPlace = 0;                 // the place to return to after a multi-place run
};
FittingGenerationState& FittingGeneration();

// The pre-redraw hook that the per-field total generation installs: the log viewer's
// marks of the current page.
void LogMarksRedrawHook(HDC dc);

// 1 when the place takes part in multi-place and total generation.
bool FittingPlaceTakesPart(const modulekit::PlaceRecord& place);

// The per-field total generation: keeps the field's tables, reads its bus wires,
// terminal types and wire types, reports unselected places and generates every place
// that takes part.
// Field f's designation from the run's field name table (empty without one).
std::string FittingFieldName(int32_t field);
void FittingFieldGeneration(const modulekit::PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                            const void* projectFields, const uint8_t* planData);
// The places the generation walks (the field's table, record index from 0), in
// order-number order.
void FittingPlacesUse(const modulekit::PlaceRecord* places, int32_t placeCount);
// Message 909 or 910 with the places concerned, or nothing (0); the message given.
int32_t UnselectedPlaceCheck();
void SelectFittingPlace(int32_t placeNumber, int32_t load);
// The marked places one after another; each place's line goes to the place item of
// `progressDialog` (none: not shown).
void GenerateSelectedPlaces(HWND progressDialog);
// The designation line of a place: field prefix, field, place designation, "  -  ", title.
void FittingPlaceLine(int32_t recordIndex, char* out, size_t size);

// The per-place sequence of generation steps (register page 1: the current page is
// stored first).
void GenerateFittingPlace(int32_t registerPage);
// The step options the choice "all" reads (settings record and list settings).
struct FittingStepOptions {
  bool devices = false;
  bool stripReport = false;
  bool cables = false;
  bool circuitWires = false;
  bool connectionList = false;
  bool chainingList = false;
  bool wireListDbase = false;
};
FittingStepOptions FittingStepOptionsRead();

// The generation job list in the run's log: the current place's heading and one line per
// job the run does, written into the open log file; the electrical texts of the jobs that
// `choice` with the settings `options` does, in the order they are written.
void WriteGenerationJobList();
std::vector<int32_t> GenerationJobTexts(int32_t choice, const FittingStepOptions& options);

// The plan-nature entries of one field for the plan analysis: the collect builds,
// compares and reports the fitting data of the field's chosen places and on a complete
// run writes the address of the current place list into the pointer cell `listOut`; the
// made generates the pages of the places that take part with their change marks; the
// clear empties both compare lists.
void PlanNatureFieldsFittingCollect(const modulekit::PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                    const void* projectFields, const uint8_t* planData, void* listOut);
void PlanNatureFieldsFittingMade(const modulekit::PlaceRecord* places, int32_t placeCount, const uint8_t* fieldNames,
                                 const void* projectFields, const uint8_t* planData);
void FittingPlaceClearCompareData();

// The attributes of the symbol texts from the database state record of the data folder.
void FittingDatabaseStateLoad();

// The interactive roads: the generation of the current place with a choice and the
// multi-place generation, each under its modal progress dialog ("Generalas",
// "MultiGeneralas") with its worker.
void StartFittingGeneration(int32_t choice, HWND owner);
DWORD WINAPI FittingGenerationWorker(LPVOID);
void MultiGenerationStart(HWND owner);
DWORD WINAPI MultiGenerationWorker(LPVOID);
// True when the choice runs the dBASE wire list alone (no page is touched).
bool FittingShortRoad(const FittingStepOptions& options, int32_t choice);
// The end sound of a run: error or done, when the module's sound option is on.
void FittingEndSound();

// Stops at the next test of a running generation.
bool FittingKeepRunning();

// The choice of the places of a multi-place generation ("MultiSzerhelyBox"): the marks
// go back into the places (written when changed, also on Cancel) and OK starts the
// generation over the marked places. The module that shows it gives the openers of its
// terminal and device fitting settings dialogs (buttons 1108 and 1622).
struct MultiPlaceSettingsOpeners {
  void (*terminalSettings)(HWND owner) = nullptr;
  void (*deviceSettings)(HWND owner) = nullptr;
};
MultiPlaceSettingsOpeners& MultiPlaceSettingsOpenersSet();
void MultiPlaceGenerationDlg(HWND owner);
INT_PTR CALLBACK MultiPlaceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Row `index` (place record index) read: its place made current with its pages and plan data.
void MultiPlaceRowLoad(int32_t index);
// Marks (1), unmarks (0) or inverts (-1) the active places of the highlighted rows, or of
// every row with `all`.
void MultiPlaceMarkRows(HWND dialog, int32_t all, int32_t mark, int32_t force);

// The junction point dialog of the current place ("AtkotespontBox") and its chain sort
// dialog ("AtkotesRendezBox").
void JunctionPointBox(HWND owner);
// The chaining-list settings dialog ("AtkotesGeneralasBeallitBox"); the caller loads the
// settings before and saves them after.
INT_PTR JunctionGenerationSettingsBox(HWND owner);
// The chaining-list settings of "User.ini": read once per module life, saved key by key
// where the value differs from the read one; and their switch of the "all" generation
// ("LancListGen").
void LoadChainingListSettings();
void SaveChainingListSettings();
int32_t& ChainingListGenerateSwitch();
// The wire lists' settings of "User.ini" (section "PotencialList"): the first load of a
// module run reads everything, later loads return at once; the save writes what differs
// from what was read; and their switch of the dBASE wire list in the "all" generation
// ("PotListGen").
void LoadWireListSettings();
void SaveWireListSettings();
int32_t& WireListDbaseSwitch();
// The block its settings dialog edits in place: the live block and the defaults.
struct WireListSettings {
  double valueDelta = 0.5;
  int32_t potListGen = 1;
  int32_t pageScape = 1;
  int32_t pageStep = 1;
  int32_t coulomn = 5;
  int32_t sajatKeszulek = 0;
  int32_t sajatSorkapocs = 0;
  int32_t egyediDbase = 0;
  int32_t alfaName = 1;
  int32_t alfaField = 1;
  char dBaseName[256] = "WireList.Dbf";
  char dBasePath[256] = "\\V82\\TarvoWin32\\Tmp\\";
  int32_t dbaseType = 0;
  int32_t onePage = 1;
  int32_t isNumbering = 1;
  double headerDist = 5, dataDist = 5;
  double numberSize = 10, numberSizeX = 1.5;
  double signSize = 35, signSizeX = 1.5;
  double pointSize = 15, pointSizeX = 1.5;
  double foreignSize = 40, foreignSizeX = 1.5;
  int32_t isWireSign = 1;
  double wireSignSize = 10, wireSignSizeX = 5;
  double separatorSize = 5;
  int32_t isCostCode = 1;
  double costSize = 25, costSizeX = 1.5;
  TextAttrib headerText{}, planText{}, foreignText{}, numberText{}, costCodeText{};
  LineAttrib frameLine{0, 0, 4}, signLine{0, 2, 2}, separatorLine{0, 7, 1};
};
WireListSettings& CurrentWireListSettings();
WireListSettings WireListSettingsDefaults();
// The most terminals of a strip in one page row: 60 on a page without a frame, else what
// the frame leaves across the page.
int32_t FittingStripColumnMaximum();
// The kept connection states of a place's strips on level 3 of the connection-wire unit.
// A strip's state: whether one is stored, and whether restoring it (also while the
// place's states are cleared) would put a connection back into its kept slot; the
// strip's connection-point table must be in memory.
struct KeptStripState {
  bool exists = false;
  bool loaded = false;
};
KeptStripState StripKeptState(int32_t unit, int32_t place, int32_t strip);
// The place's kept-cleared flag: its kept states are not applied by the generation.
int32_t KeptStateCleared(int32_t unit, int32_t place);
// -1 when the flag could not be written.
int32_t SetKeptStateClearedFlag(int32_t unit, int32_t place, int32_t cleared);
// Writes an empty kept state over the strip's; 1 when written.
int32_t KeptStripStateClear(int32_t unit, int32_t place, int32_t strip);
// Deletes every kept state of the place; 1 when deleted, 0 when the place has no kept
// element (nothing to delete), -1 when a write failed (the states after it stay).
int32_t KeptStatesDelete(int32_t unit, int32_t place);
// The dBASE wire list's full path for the current place, as the settings make it.
void WireListDbaseFileName(char* buffer, size_t size);
void ChainSortBox(HWND owner);

// The field's wire types: the editor ("AramWireListBox": written at OK when changed, read
// again at Cancel) and the chooser ("SetAramWireBox": 1 OK, 0 Cancel, -1 for command
// 32109; a list of one type is chosen without the dialog), with their row drawing.
void WireTypeListEdit(HWND owner);
int32_t WireTypeChoose(HWND owner);
INT_PTR CALLBACK WireTypeListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK WireTypeChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void WireTypeListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record);
void WireTypeListClick(HWND dialog);
void WireTypeEditorFill(HWND dialog, int32_t full);

// The potential of a cable core as its display text in `text` (at least 260 bytes;
// "Not Found", "No Eq!" or "Eq=%i" when there is none): 1 when found. With field, cable
// file and cable all 0 or above the cable is read and the core counts from 1; with any
// of them negative the cable record in memory is used and the core counts from 0. With
// `report` the faults go to the run's error list at the core's definition point.
int32_t GetCableCorePotencial(int32_t field, int32_t file, int32_t cable, int32_t core, char* text, int32_t report);
// A core mark: two lines of `length` at y and y + 5 and a filled arrow head at
// (x, y + 2.5), on layer 3.
void CoreMarkDraw(double x, double length, double y);
// The label of a core in row `rowSteps` of text row `rowIndex` of the current strip page
// (the row's y less 5 per step), every record of graphic type typeGroup x 1000 + 1010:
// the core's potential upright in the text row's band with a core mark in the row, or,
// without a potential, the core number in the row between two lines of 2 x `length`.
void CoreLabelDraw(int32_t rowSteps, int32_t rowIndex, int32_t typeGroup, double x, double length, int32_t field,
                   int32_t file, int32_t cable, int32_t core);
// The potential text of a core standing at (x + 0.5, textY) with its mark below: 0 drawn,
// 1 when the core has no potential (nothing drawn). Faults go to the error list.
int32_t CorePotencialLabelDraw(double x, double markY, double textY, int32_t field, int32_t file, int32_t cable,
                               int32_t core);
// A potential's display text: its name with its prefix (the PREFIX text, or the name of
// its field) before or after it as its prefix code says.
std::string PotencialText(const logical::Potencial& potential);

// The mark of wire type `code` of the field's list at (x, y): a symbol or a text; with
// `plain` the text stands upright and centred.
void DrawWireTypeMark(int32_t code, double x, double y, int32_t plain);
// One flag per wire type index below 128 used by the place's connections, valid once a
// generation of the place has collected them.
struct UsedWireTypes {
  int32_t valid = 0;
  uint8_t flag[128] = {};
};
UsedWireTypes& UsedWireTypeFlags();
// The strip's kept slot order put back into the connection-point table in memory (the
// place's element, segment strip); with `store` the order as it now stands is written
// back (not while the place's kept state is cleared), with `force` a cleared state is
// applied too. 1 when a connection was put back into its kept slot.
int32_t SyncKeptTerminalConnections(int32_t unit, int32_t place, int32_t strip, int32_t store, int32_t force);
// The first cable number of a field (its numbering base), 1 without one.
int32_t FittingCableNumberBase(int32_t field);

// The plug-in bridges of a strip page (jumper plugs and, for the terminal editor
// (`editor`), the texts of neighbour connections with them) over the rows of the page
// window; an open bridge runs on to the next page.
void DrawPlugBridges(int32_t editor);
// The neighbour connections of the bridged terminals put into free slots of the strip's
// connection-point table in memory, after the connection-wire table was merged into it.
void AddNeighbourBridgeConnections();
// The page window over the strip's entries [first, end) of the current place's strip
// `strip` on the page shown, one row and column per entry, entry first's column with its
// left edge at `left`: for the terminal editor's redraw of one run. With `continued` the
// run began on an earlier page and a plug-in bridge open before `first` runs on into the
// window.
void PlugBridgeRedrawWindow(int32_t strip, int32_t first, int32_t end, double left, int32_t continued);
// The terminal editor's strip as the generation sees it: the wires of the chain connection
// list of `place` (the current place; unit 12, opened and closed here) written into the
// free slots of the strip's connection-point table in memory. 0 also when the field has
// no junction list; 1 when the list is there but does not open.
int32_t ApplyPlaceJunctionWires(int32_t place, int32_t strip);
// Empties the strip layout's row list (terminal and level of every row, the row count).
void ClearStripRows();

}  // namespace fittingplans
