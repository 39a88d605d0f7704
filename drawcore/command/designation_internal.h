// What the units of the selection (window, cursor, grips, menu commands, grip edits)
// share inside the command layer: its state words and the small steps that several of
// them take.
#pragma once

#include <cstdint>

#include "command_upper_hooks.h"
#include "grafik_record.h"

namespace drawcmd {

constexpr int32_t kTextBlockGraphicType = 512;
constexpr int32_t kDimensionBlockGraphicType = 516;
constexpr int32_t kHoverTimer = 8000;
constexpr int32_t kCommandEndedPrompt = 114;
// InteractionBits: bit 1 a previous point exists, bit 2 a selection command runs,
// bit 4 the rubber band is drawn relative to the current point.
constexpr int32_t kPreviousPointSetBit = 0x2;
constexpr int32_t kSelectionRunsBit = 0x4;
constexpr int32_t kRelativeRubberBit = 0x10;
constexpr int32_t kCommandMenuSelectionBit = 0x100;

struct DesignationState {
  int32_t SelectionChanged = 0;
  int32_t RedrawSuppress = 0;
  int32_t RefreshInProgress = 0;
  // The text search mark.
  int32_t SearchMarkOn = 0;
  int32_t SearchMarkAddress = 0;
  double SearchMarkCorners[8] = {};
};
DesignationState& Designation();

// Whatever paints the window over the cursor marks it as not shown.
struct FloatingCursorState {
  int32_t Shown = 0;
  int32_t ScreenPos[2] = {};
  int32_t LastState = 0;
  double UserPos[2] = {};
};
FloatingCursorState& FloatingCursor();
int32_t& FloatingCursorShown();

// The point-input snap mode as the selection passes it to the coordinate conversion.
int32_t SelectionSnapMode();
// The selection emptied and the application told (operation 32001 with 0).
void SelectionResetNotify();
// The end of a selection command: the selection lists emptied, toolbars, redraw and
// the cursor at its stored position.
void EndSelection();
// The element at oldAddress leaves the selection and the record at newAddress (read
// into the work area here) enters it with its grips.
void ReplaceSelected(uint8_t oldKind, int32_t oldAddress, uint8_t newKind, int32_t newAddress);
// The address where the next record of the drawing goes.
int32_t DrawingEndAddress();

// The dialogs of the layers above asked for through the upper hooks, with what the
// command keeps of the request until the dialog's answer (command_answers.h) comes.
void ElementDialogAsk(ElementDialogOrigin origin, uint8_t kind, int32_t address);
void TextBlockAsk(TextBlockRequest request, int32_t address, const double* reference3);
// What the commands do with the answers: the element dialog of a selection command or
// of a grip, the end of a double click on the selection, a block made from the
// selection, the text block rebuilt in place and the text block edited from the text
// edit command.
void ElementDialogAfterCommand(uint8_t kind, int32_t address, int32_t end, bool changed, bool selectionEnds);
void GripDialogAfter(uint8_t kind, int32_t address, int32_t end, bool changed, bool selectionEnds);
void DoubleClickEnd();
void NewBlockSelected(int32_t end, const double* reference);
void TextBlockRebuildAfter(bool built);
void TextBlockEditAfter(bool rebuilt);
// The point of an ellipse parameter on the work-area ellipse.
double EllipseParameterPoint(double t, double* out);
// 1 when the polyline's first and last points agree within 0.01.
bool PolylineClosed(const double (*points)[2], int32_t count);
// The records written from an address on taken back in the current undo step.
void RecordsFromDelete(int32_t from);
// Clears the flag of the text-search mark.
void SearchMarkClear();
// The current attribute of an element kind copied into the work-area element, and the
// work-area element's attribute taken as the current one.
void CurrentAttributeToElement(uint8_t kind);
void ElementAttributeToCurrent(uint8_t kind);
// The style of the next dimension block built from the data last read.
void DimensionBlockStyleReplace(const DimensionStyle& style);
// A command of the selection menu on the selected dimension block, for the
// dimensioning module.
void DimensionCommand(int32_t command);
// Warning and default beeps of the selection.
void WarningBeep();
void DefaultBeep();

}  // namespace drawcmd
