// The edit state of the single-line element dialogs (entry, modify and list): one
// module-wide record that the openers fill before their dialog and read after it, and
// the routines that the dialogs share over it: the device tests, the example with its
// label, the placement texts, the type button, the offset trackbars, the template
// controls and the template buttons.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "singleline/label_templates.h"
#include "win32.h"

struct BaseState;
namespace modulelib {
struct PreviewViewKept;
}  // namespace modulelib

namespace singleline {

// The device number of a device not yet stored.
constexpr int32_t kNewSingleLineElement = -1000;
// Label offsets lie within this many mm of the symbol, either way.
constexpr double kLabelOffsetLimit = 15.0;

// Controls the element dialogs share.
constexpr int kElementExample = 1616;
constexpr int kElementExampleFrame = 10304;
constexpr int kTemplateNone = 4004, kTemplateLinked = 4005, kTemplateStore = 4006, kTemplateApply = 4007;
constexpr int kTemplateLetter = 2100;
constexpr int kLabelOffsetXEdit = 12041, kLabelOffsetYEdit = 12016;
constexpr int kLabelOffsetXUp = 12042, kLabelOffsetXDown = 12043, kLabelOffsetYUp = 12017, kLabelOffsetYDown = 12018;
constexpr int kPositionChooser = 2050, kPositionFirst = 2051, kPositionLast = 2059;
constexpr int kPlacementPageText = 22053, kPlacementPointText = 22054, kShowOnPageButton = 10414;
constexpr int kTypelessButton = 10205;
constexpr int kAngleResetButton = 23001;
constexpr int kExampleRotateBox = 1501;

struct SingleLineElementEdit {
  int32_t device = kNewSingleLineElement;
  int32_t symbol = 0;           // 1-2048 own database, above: the qualified one
  int32_t drawnSymbol = 0;
  int16_t page = 0;
  double x = 0, y = 0, angle = 0;
  double workingAngle = 0;      // the modify dialog's
  double offsetX = 0, offsetY = 0;
  TextAttrib text{};
  int32_t lineSet = 0;
  LineAttrib line{0, 0, 4};
  uint8_t mirror = 0;           // bit 0 mirror in X, bit 1 mirror in Y
  uint8_t templateLink = 0;     // 0 none, k template k
  int16_t place = 0, subPlace = 0;
  int32_t exampleReady = 0;
  int32_t exampleRotate = 0;
  int32_t textChanged = 0;
  int32_t templateApplied = 0;
  // The trackbars that CreateLabelOffsetTrackbars made for the open dialog.
  HWND trackX = nullptr, trackY = nullptr;
  // The drawing's length unit as the offset edits show it (`ElementUnitText`).
  char unitText[16] = "mm";
};
SingleLineElementEdit& SingleLineElement();

// The rotation of the turned view (0 when the view is not turned) and an angle brought
// into 0..360 by whole turns.
double ElementViewRotation();
double ElementAngleIn360(double angle);

// What the module that binds the elements gives them: the page texts of the placement
// lines (defaults until the electrical strings 204, 205 and 101 are loaded at the
// module start) and its HTML help file.
struct SingleLineElementModule {
  char coverPage[20];
  char singleLinePage[24];
  char pageWord[8];
  char helpFile[260];
  // A module that keeps label templates of its own takes the label back from the shared
  // controls after each change of it and shows its templates' state (null: the
  // library's templates, `SyncLabelTemplateSelection`).
  void (*labelChanged)(HWND dialog);
  // What a module draws beside the label in the example (its phases, say), in the
  // example's coordinates before they are turned by `angle` (null: nothing).
  void (*exampleExtras)(double angle);
};
// A text of the example at (x, y) of the example's coordinates, turned with the example:
// for the extras a module draws beside the label.
void SymbolExampleTextDraw(double angle, double x, double y, const TextAttrib& attrib, const char* text);
SingleLineElementModule& SingleLineTexts();
// The help topic of the dialog in the module's help file (2082, F1).
void SingleLineElementHelp(HWND dialog, int32_t topic);
void SingleLineElementTextsLoad();

// The element's label as a template compares it.
LabelSettings CurrentLabelSettings();

// The stored set and the template controls of an open element dialog brought in line
// with the element's label: 4007, 4006, 2100, 4004/4005 and the template link.
void SyncLabelTemplateSelection(HWND dialog);
// Radio 4004 (no link) or 4005 (linked to the template equal to the label).
void LabelTemplateLinkCommand(HWND dialog, int control);
// Set while the template dialog of a template button is open.
bool& SingleLineTemplateDialogOpen();
// The icons of 4006 and 4007 from the module's resources.
void LabelTemplateButtonIconsSet(HWND dialog);
// The drawing's length unit, taken into the edit state (it keeps the last one while no
// drawing gives one).
const char* ElementUnitText();

// The trackbars at the offsets: X + 15 and 15 - Y, clamped to 0..30.
void TextOffsetTrackbarsSet();
// The offsets written into 12041 and 12016 ("%.2f" and the unit) and their step
// buttons enabled while they are within the limit.
void LabelOffsetsShow(HWND dialog);

// The example of control 1616: the paste buffer's symbol around the origin with the
// axes, the label's guide lines and the label (`SymbolExampleDraw`).
void PaintSymbolExample(HWND dialog, int control);
void SymbolExampleDraw();
// The label text that the example draws: the device prefix and designation; set by the
// opener.
void SymbolExampleLabelSet(const char* text);
// The example's label from the device being edited: its prefix and designation.
void DeviceExampleLabelSet();

// Where the element lies (22053, 22054) and the show-on-page button (10414).
void ElementPlacementTextShow(HWND dialog, double angle);
// Button 10205: "Típus nélkül", with " >>>" for a device without a type; enabled when
// asked, nothing of the device is placed and it has no compound placements.
void DeviceTypeButtonShow(HWND dialog, int enable);

// A view's rectangle made the drawing target of a preview: the window, view and
// transform switch kept for the restore, the rectangle filled, the user window set as
// it is (with a scale) or fitted keeping its proportions.
bool PreviewViewSetup(HDC dc, COLORREF colour, const RECT& rect, double x1, double y1, double x2, double y2,
                      modulelib::PreviewViewKept* saved, double scale);

}  // namespace singleline
