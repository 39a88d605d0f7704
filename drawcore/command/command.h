// What the command layer offers the layers above it inside the base beyond its
// exports. The exported face of each unit is in include/, beside this.
#pragma once

#include <cstdint>
#include <atomic>
#include <string>
#include <string_view>

#include "command_sequencer.h"
#include "coordinate_dialog.h"
#include "drawing_commands.h"
#include "grid_dialogs.h"
#include "mirror.h"
#include "point_dialogs.h"
#include "point_input.h"
#include "point_keys.h"
#include "point_mouse.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "selection_lists.h"
#include "snap_existing.h"
#include "window_commands.h"
#include "../render/redraw_probe.h"


namespace drawcmd {
// The sequencer's record, for the base's own set-ups that fill the slots directly and
// for point input, which reads the current step's slots.
CommandProcess& Process();
// The slots of the current step, or null while no step is current.
bool CurrentStepValid();
// Ends whatever command is in progress, as Escape does and beyond: nothing of it may
// act on a drawing that replaced or cleared the one it began in.
void CommandInProgressEnd();
}  // namespace drawcmd

namespace drawcmd {

// Automatic capture's search of the drawing at a click: moves the point onto the
// nearest point that the capture switches name; false when nothing was near.
bool CaptureSnapSearch(double* point);

}  // namespace drawcmd

namespace drawcmd {

// A typed angle in degrees brought into 0..360; what is not a finite number reads as 0.
double AngleIntoFullTurn(double degrees);

}  // namespace drawcmd

namespace drawcmd {

// The size of the stored text, the last text entered in the text dialog.
constexpr int32_t kStoredTextSize = 4096;
// The stored text that the text placement writes at every click.
char* StoredText();

// The regular polygon of the polygon dialog (command 513) with its number of sides.
void RegularPolygonFromDialog(int32_t sides);

// The answers of "BoxLineEnd" for a polyline of count points: 1102 close and go on,
// 1104 close, finish and start anew, 1105 finish and start anew, 1107 discard and start
// anew, 1 go on, 0 cancel.
int32_t PolylineEndBox(int32_t count);

}  // namespace drawcmd

namespace drawcmd {

OrtoInputState& OrtoInput();

// The mode-8 step of finishing a point: segment search, dialog, ComputedPoint. False
// keeps the input running.
bool OrtoPointInput();
// The point of mode 8 for the offsets along and across the segment.
void OrtoPointOf(double along, double across, double* out);

// The cursor relative to the dialog's top-left corner; 0, 0 when it is outside.
void DialogCursorOffset(HWND dialog, POINT* out);

// What the dialogs of point input share: their help topics, the refresh of the work
// area under them, the repeating spin buttons, and the placement at the last position
// or beside the cursor, with the cursor put back where it was inside the dialog
// (fallbackControl 0: the dialog's centre).
void PointDialogHelp(int32_t topic);
void WorkAreaRefresh();
bool PointDialogSpinMessage(HWND dialog, UINT message, LPARAM lParam, const int32_t* up, int32_t upCount,
                            const int32_t* down, int32_t downCount);
void PointDialogPlace(HWND dialog, bool atLast, POINT last, int32_t gap, POINT cursorOffset,
                      int32_t fallbackControl);

// Value-list combo boxes: an edit with "%5.3f <unit>" and right-aligned list items.
// The grid variant keeps values at least 0.001 and stores its list per drawing unit in
// "GridDlg-<unit>" (keys "GridSize-%i"); the general variant stores under the caller's
// section (keys "Data%i").
bool ValueListSelected(HWND dialog, int32_t comboId, double* value);
double ValueListEdit(HWND dialog, int32_t comboId);
void ValueListShow(HWND dialog, int32_t comboId, double value);
void ValueListAdd(HWND dialog, int32_t comboId, bool grid);
void ValueListRemove(HWND dialog, int32_t comboId, bool grid);
void ValueListLoad(HWND dialog, int32_t comboId, const char* section, bool grid);
void ValueListCopy(HWND dialog, int32_t fromId, int32_t toId, double toValue);
void ValueListSave(HWND dialog, int32_t comboId, const char* section, bool grid);
// A list item's text: "%08.3f <unit>" with the leading zeros before the units digit
// turned into blanks.
void ValueListItemText(double value, char* out, int32_t size);

}  // namespace drawcmd

namespace drawcmd {

// Question 22 about unsaved changes of the drawing (Yes saves it and refreshes the
// recent list): false when the command is to end, also when the save failed.
bool UnsavedChangesSettled();
// The drawing still has a default name ("TarvoWin.Raj" of a new drawing, or the name a
// DXF import gives): saving it must ask for a name.
bool DrawingHasDefaultName();
// A session that ends with no one left to answer (its display went away): a changed
// drawing is written beside its file under "<name>_helyreállítás.Raj", its own file is
// left as the user last saved it, and the main ini keeps the path ("Drawing" of the
// group "Recovery") for the next start, whose report (message 190) names it once.
void DrawingRecoverySave();
void DrawingRecoveryReport();

// Sets the axis through two points; false (axis unchanged) when they coincide.
bool MirrorAxisFromPoints(double firstX, double firstY, double secondX, double secondY);

}  // namespace drawcmd

namespace drawcmd {

// The quick key of a point mode 0..10 in the user state (0 = none).
int32_t& QuickKeyOfMode(int32_t mode);
// Opens the quick-key dialog for the mode of label labelId (32183-32193) beside it.
void QuickKeyEdit(HWND dialog, int32_t labelId);
INT_PTR CALLBACK QuickKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Writes the eleven key letters into the labels; "-" for a mode without a key.
void QuickKeyLabels(HWND dialog);

// The last-points button of a point dialog: string 149 with the number of the point
// its next press takes.
void NthPointButton(HWND dialog, int32_t id, int32_t number);
// A dialog field read as a number; what is not a number reads as 0.
double FieldValue(HWND dialog, int32_t id);

// The point the two fields of the typed-point dialog give: polar values are a distance
// and an angle in degrees; the point is taken from the user system when it is on, else
// relative to the newest point when the relative display is on.
void TypedFieldsToPoint(double first, double second, double* out);

}  // namespace drawcmd

namespace drawcmd {
PointInputState& PointInput();
}  // namespace drawcmd

namespace drawcmd {

TypedDistanceState& TypedDistance();

}  // namespace drawcmd

namespace drawcmd {



// The poll state, the view tools and the work area, which the redraw probe below
// reads and the mouse and view commands drive.
using drawrender::CopyWorkArea;
using drawrender::InWorkRect;
using drawrender::MainWindowWorkAreaPaint;
using drawrender::Poll;
using drawrender::PollState;
using drawrender::ScrollCount;
using drawrender::ViewTools;
using drawrender::ViewToolState;
using drawrender::VirtualToMainWindow;
using drawrender::WheelOption;
using drawrender::WorkAreaIsMain;
using drawrender::WorkAreaWindow;

bool FloatingOption();
// The user point of the floating selection cursor, as its last move converted the mouse
// position (with the selection's snap mode).
void FloatingCursorUserPoint(double* x, double* y);
// The arrow with both options on, else "WindowCursor".
HCURSOR NormalCursor();
// The user point under a work-area pixel, turned into the user system when the view
// shows it.
void ZoomCentreAt(int32_t x, int32_t y, double* out);
// Copies the work area of the virtual display into the saved picture the pan shifts.
void VirtualToSavedPicture();

}  // namespace drawcmd

namespace drawcmd {

// The reference line of the block command: its point and unit direction.
struct RubberReferenceLine {
  double point[2] = {};
  double direction[2] = {1, 0};
};
RubberReferenceLine& ReferenceLine();

// The angle of a point seen from the work-area ellipse's centre, in the ortho frame
// when it is turned; false when the point lies on the centre.
bool EllipseAngleAt(double x, double y, double* out);

// The measuring letter of the measuring commands (0, or 'A' to 'D' while one runs).
uint8_t& MeasuringLetter();

}  // namespace drawcmd

namespace drawcmd {

RubberToolState& RubberTool();
// label + "=" + the value with two decimals + the drawing's unit, as the rubber tool
// window shows lengths.
std::string RubberFigureText(const char* label, double value);
// A rubber band's figure in the main window drawn in the highlight colour over the
// picture restored from the virtual display; in other windows drawn inverted.
void RubberVirtualRegime(int32_t flags, void (*figure)());

}  // namespace drawcmd

namespace drawcmd {

// The kind under which the selection holds a record, 0 when it is not selected.
int32_t DesignationKindOf(int32_t address);

// The stop word of the text services' workers: set, it ends the list sorts and the
// dictionary lookup early.
std::atomic<int32_t>& TextServicesStopFlag();

// Sorts the index array by the zero-terminated key texts (key i at keys + i * width)
// in natural order: digit runs by value, letters by the Hungarian alphabet before all
// other characters, one letter in either case equal. A stable sort; direction 1
// ascending, -1 descending; PBM_SETPOS progress (0..1000) posted to the bar. 0 sorted, -1 refused or stopped, -2 fewer than 2 entries.
int32_t NaturalSortIndex(const char* keys, int32_t* index, int32_t count, int32_t width,
                         int32_t direction, HWND progress);
// The same over texts of their own lengths (at most 4,096 characters compared).
int32_t NaturalSortIndexTexts(const std::string_view* texts, int32_t* index, int32_t count,
                              int32_t direction, HWND progress);
// The same with key i at keys + i * stride, at most width bytes of it.
int32_t NaturalSortIndexStrided(const char* keys, size_t stride, int32_t* index, int32_t count,
                                int32_t width, int32_t direction, HWND progress);

}  // namespace drawcmd

namespace drawcmd {
// A newly loaded drawing may warn once more that it no longer fits into memory.
void DrawingMemoryWarningRearm();
}  // namespace drawcmd

// The labels (32007, 32008) of the origin the dialog edits.
void OriginLabels(HWND dialog);
// Draws the preview into control 32143 of the dialog; any other control is left alone.
void UcsPreview(HWND dialog, int32_t controlId);

extern "C" {
// 0 handled, 1 the window procedure gives the message to DefWindowProcA.
int32_t PointInputMouse(UINT message, WPARAM wParam, LPARAM lParam);
void WorkAreaDragMove(int32_t x, int32_t y, WPARAM keys);
void ViewChangeRedraw(int32_t zoomRedraw, int32_t dragAxis);
void RubberShownReset(void);
int32_t PointInputModBoxOpen(HWND owner);
void GridStepScale(int32_t doubleIt);
}

void WheelZoom(WheelAccu* accu, int32_t dragAxis);

// Orthogonal input takes a point at the first mouse move while this is set.
extern int32_t OrtoAuto;

// The mode last chosen as the new default (point-mode dialog, snap and grid paths,
// quick keys with Shift).
extern int32_t DefaultPointMod;

namespace drawcmd {

// An intersection partner: kind 2 segment (its two ends) or 3 circle (two opposite
// corners of its bounding square).
struct IntersectionPartner {
  uint8_t kind;
  double geom[4];
};
// The slot the last snap filled, and the number of snaps that filled one so far.
const IntersectionPartner& LastIntersectionPartner();
uint32_t IntersectionFillCount();

// The direction result of the orthogonal snap (mode 8).
struct SnapDirection {
  double unit[2];
  double end[2];
  double length;
};
const SnapDirection& LastSnapDirection();

}  // namespace drawcmd

namespace drawcmd {
// The paste buffer placed at (x, y) turned by angle with the given placement loop, on
// the screen and, while it is on, into the virtual display; false when the drawing
// refused a record (the rest is not placed).
bool PlacePasteAt(double x, double y, double angle, int32_t mode,
                  int32_t (*place)(int32_t mask, int32_t mode, int32_t write));
}  // namespace drawcmd

namespace drawcmd {
// The view of a dialog preview: the window becomes the client area less 2 pixels on
// every side, the view the extent (x min, y min, x max, y max) fitted into it.
void FitViewToPreview(const RECT& client, const double* extent);
// A dialog control made the drawing target of a preview: its client rectangle, the
// main window and work area of the host record set to it, its device context the
// screen target. The caller keeps and restores the host's window and work area.
HDC PreviewTargetOpen(HWND control, RECT* client);
// The scale of one axis of a placement dialog: stepped by 0.5 (a lowering step only
// from 0.501 up), or set so that the frame takes a target size (stepped by the step, or
// typed); false when the change is refused and the factor stays.
bool PlacementScaleStep(double* factor, double step);
bool PlacementSizeStep(double* factor, double frame, double step);
bool PlacementSizeSet(double* factor, double frame, double size);
// The content of the paste buffer shown at the point while the symbol position dialog
// edits the placing angle (degrees; the dialog shows it negated); false when the user
// cancelled.
bool PlacementAngleAsk(double x, double y, double* angle);
// An angle in degrees brought into 0..360; one that is not finite becomes 0.
double PlacementAngleNormalised(double angle);
// The text of a placement dialog's angle combo (32026) for its notification: the
// chosen entry or what is typed (*typed); false for any other notification.
bool PlacementAngleComboText(HWND dialog, int code, char* text, int size, bool* typed);
}  // namespace drawcmd
