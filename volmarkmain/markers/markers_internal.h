// The marked plans' state shared by the shell's marker units, and their entry points
// to each other.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "marked_plans.h"
#include "marker_state.h"
#include "win32.h"

namespace volmark {

// Bit 0 of byte k: kind k belongs to the field's stored marker state.
uint8_t* StoredKindFlags();
// The image loaded from the open field and its stored-kind flags, kept aside while
// another field's marker state is worked on.
struct MarkerStoredState {
  MarkerState image;
  uint8_t flags[MARKER_KINDS];
};
MarkerStoredState MarkerStoredStateGet();
void MarkerStoredStateSet(const MarkerStoredState& kept);

constexpr int32_t kMarkerNoPosition = -16384;

struct MarkerSettings {
  int32_t point[4][2];     // list editor, radius, text and page-walk dialogs
  int32_t graphics;        // the page walk draws every page
  int32_t deleteMarker;    // 1: only the selected kind
  int32_t deletePage;      // 1: only the current page
  int32_t deleteAuto;      // the automatic markers too
  double radius;
  char text[129];
  TextAttrib textAttrib;
  char templateName[260];
  char templatePath[260];
};
enum MarkerDialogPoint { kPointList = 0, kPointRadius = 1, kPointText = 2, kPointPageWalk = 3 };
MarkerSettings& Markers();


// The list row table shared by the page functions and the list dialogs: row r shows
// kind `kind[r]`.
struct MarkerRowTable {
  int32_t kind[MARKER_KINDS];
  int32_t count;
};
MarkerRowTable& MarkerRows();
// The rows of the used kinds in list-position order.
void MarkerRowsBuild(const MarkerState& record);
// The dialogs' working copy of the marker state.
MarkerState& MarkerWorkingCopy();

// What the running marker operation takes: every kind or only the selected one, and
// the automatic markers of kinds 0 and 1 too or never.
struct MarkerAcceptance {
  bool allKinds = false;
  bool automatic = false;
};
MarkerAcceptance& MarkerAccept();

MarkerCommandCallback& MarkerModuleCallback();
// The current page of the field state record; 0 without one.
int32_t MarkerCurrentPage();

// The flag word of the current drawing; with `store` also the page's word, its context
// line and the module callback.
int32_t PageMarkerFlagsScan(int32_t store);
// For the current record: may the running operation take it; its kind.
bool MarkerElementAccepted(uint8_t recordType, int32_t* kind);

// The placing commands. The drawing's attributes are taken over into the selected kind
// with every accepted point; after each written marker the page is refreshed and the
// command restarts.
double& MarkerRadius();
void MarkerMeasuredFlagClear();
void MarkerRectangleStart();
void MarkerPolygonStart();
void MarkerThreePointStart();
int32_t MarkerRadiusCommand();
void MarkerRadiusRectStart();
int32_t MarkerFirstPointStep();
int32_t MarkerFirstPointStep2();
// The shapes of the box of two points in the work-area polyline; the stadium gives its
// radius.
double MarkerStadiumShape(const double* first, const double* second, int32_t preview);
void MarkerRoundedRectShape(const double* first, const double* second, int32_t preview);
void MarkerTakeOverAttributes();
void MarkerCommandEnd();
void MarkerWriteArea();
// The graphic type of the selected kind's role: 0 outline, 1 background, 2 pattern, 3 text.
int32_t MarkerAreaType(int32_t role);
// After a marker was written: reordering, context line, module callback, undo marks
// forgotten, page tool and marker toolbar.
void MarkerPageRefresh();
void MarkerDialogPlace(HWND dialog, int32_t which);
void MarkerDialogMoved(HWND dialog, int32_t which);
void MarkerHelp(HWND dialog, int32_t topic);
// The marker dialogs' common messages: a move is remembered under `which` (none when it is
// negative), F1 and the Help button open `topic`. True when the message was handled; its
// result is in *result.
bool MarkerDialogFrameMessage(HWND dialog, UINT message, WPARAM wParam, int32_t which, int32_t topic,
                              INT_PTR* result);
void MarkerTextStart();

// Dispatch and deletion.
struct MarkerDeleteChoice {
  bool onlyKind, onlyPage, automatic;
};
MarkerDeleteChoice MarkerDeleteOptions(int32_t selectedKind);
// The delete question of the list editor's delete button; true when confirmed.
bool MarkerDeleteConfirm(HWND owner, const MarkerState& working);
// The settings command: the list editor and the deletion it asks for.
void MarkerSettingsCommand(HWND owner);

// The list editor and the selection dialog.
// Bit 0/1: automatic/drawn elements of the kind on the current page; 2/3 on other pages.
uint8_t* KindUsageFlags();
void MarkerRowsBuildEditor(int32_t placeholder);
void MarkerListAddNew(int32_t show);
bool MarkerOrderNeedsRepair();
void MarkerOrderRepair();
void KindUsageCollect();
INT_PTR CALLBACK MarkerSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MarkerSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The owner-drawn row of both marker lists.
void MarkerListRowDraw(const DRAWITEMSTRUCT* item, HWND list);

}  // namespace volmark
