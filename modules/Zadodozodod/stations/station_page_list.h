// The station page list "ExternalListingBox": every plan page of the open project in one
// window, a tree of field groups, fields, plan kinds, mounting places and technical plans
// beside the list of the pages chosen in it. Choosing a page ends the project manager
// and starts the module that edits that kind of page, on the page.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win32.h"

// Plan kind codes of a page.
enum StationPageKind : uint8_t {
  kStationPlanRegister = 0,   // 1-4 the circuit diagram kinds 1-4
  kStationLayout = 5,
  kStationFitting = 6,
  kStationSingleLine = 7,
  kStationTechnical = 8,
  kStationCablePlan = 9,
  kStationMaterialList = 10,
};

struct StationPage {
  uint16_t field = 0;        // index 0-254; 254 the common part
  uint8_t group = 0;         // the field group slot, 65 no group, 0 no groups
  uint8_t kind = 0;
  uint8_t place = 0;         // the place number for layout and fitting pages, the plan number for technical plans
  int16_t page = 0;          // 1-based within its plan
  int16_t count = 0;
  uint8_t deviation = 0;     // the page has deviation entries
  int32_t stateBits = 0;     // its change-state bits
  std::string title;
  std::string placeName;
  std::string placeDescription;
  // The title block of its plan and the plan's latest revision.
  std::string drawingNumber, drawingCode, drawingDate;
  std::string revisionMark, revisionDate, revisionText;
};

struct StationPageState {
  std::vector<StationPage> pages;
  int collected = 0;         // the whole station since the dialog opened
  int deviations = 0;        // pages with deviation entries
  int target = -1;           // the page chosen
  uint8_t fieldDeviation[255] = {};
  // The fields with data in walk order with their group slot, and which of them have had
  // their pages collected: the others are collected when their node is chosen.
  std::vector<std::pair<uint16_t, uint8_t>> fields;
  uint8_t fieldCollected[255] = {};
  // The communication page named by the common part's technical plan database.
  int32_t communicationPlan = -1, communicationPage = -1;
};
StationPageState& StationPages();

// The collections below write into `into`, the list's own records unless a worker that
// runs beside the open list collects into records of its own, handed over to the list on
// the window thread: the list paints from its records while the worker runs.
//
// Takes the pages of one field (index 0-254) of the project in place of those it had;
// non-zero when one of them has deviation entries. The field's data file is opened and
// left closed.
int FieldPagesCollect(int fieldIndex, int group, StationPageState& into = StationPages());
// One field's step of the station's collection: the status line names the field, whose
// pages are collected when the collection is full or the field is the current one.
int FieldPagesCollectShow(int fieldIndex, StationPageState& into = StationPages());
// Every field with data, group by group; unless full, only the current field's pages,
// the other fields waiting to be chosen.
void StationPagesCollect(int full = 1, StationPageState& into = StationPages());
// Whether the page is the communication page (common part, technical plan and page of
// the plan database's tag).
bool StationCommunicationPage(const StationPage& page);
// The rows of a tree choice: field index (-1 every field), kind code (-1 every kind,
// 12 the circuit kinds, 13 layout and fitting), place or plan number (0 any).
std::vector<int> StationPageRows(int fieldIndex, int kind, int place);
// Makes the page current in its field's state and gives the command that starts its
// module; 0 when the page cannot be opened.
int StationPageJump(const StationPage& page);

// The background of a page row (not selected): pale red with deviation entries while
// the differences are shown, else by the change-state bits (1 or 4, 2 or 8, others),
// else the window colour.
COLORREF StationPageRowBackground(const StationPage& page, bool differencesShown);

// The name of a plan kind code, and a field's (index 0-254) prefix and identifier.
std::string StationPageKindName(int kind);
std::string StationFieldDesignation(int fieldIndex);

// The one-field collection of a field node not collected yet, on the worker thread; 0
// when it started.
int FieldPlanListThreadStart(HTREEITEM item);

// While a worker collects the station for the deviation list: the open list's status
// line gives way to its busy animation (on), and comes back (off). Called on the worker;
// the list's window thread does it.
void StationListBusyShow(bool on);

// The main dialog's button: the module command to post once the manager has closed, 0
// when no page was chosen.
int ExternalListingCommand(HWND owner);
INT_PTR CALLBACK FieldPlanListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
