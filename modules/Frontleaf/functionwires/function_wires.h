// The cover page's function wires: the list dialog of the field's kinds with its
// new/modify and sort boxes (command 14627), the selection dialog, the layer the wires
// and page connects are drawn on, and the commands that draw (14628), re-assign (14629)
// and delete (14630) drawn wires.
#pragma once

#include <cstdint>
#include <vector>

#include "menu/frontleaf_command_ids.h"
#include "win32.h"

struct ListControlDesc;

// A list control of the function wire dialogs (the list, the sort and the selection
// dialog): its list state and the display index it shows (row -> slot, -1 beyond the
// list, `rows` rows).
struct FunctionWireListView {
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
  int32_t* index = nullptr;
  int32_t rows = 0;
};
// The list control refilled from its display index: one item per row, the current slot
// (brought below the slot count) selected, focused and kept in view.
void FunctionWireListFill(const FunctionWireListView& view);
// One owner-drawn row: the kind's name shortened to fit, a sample of its line, and the
// marks of its use on the current page and on the field's other pages.
void FunctionWireRowDraw(const FunctionWireListView& view, const DRAWITEMSTRUCT* item);

constexpr int32_t kFunctionWireListCommand = IDM_FRONTLEAF_FUNCTION_WIRE_LIST,
                  kFunctionWireDrawCommand = IDM_FRONTLEAF_FUNCTION_WIRE_DRAW,
                  kFunctionWireReassignCommand = IDM_FRONTLEAF_FUNCTION_WIRE_REASSIGN,
                  kFunctionWireDeleteCommand = IDM_FRONTLEAF_FUNCTION_WIRE_DELETE;

// The list dialog "IEC_61850_Wire_List_Box" over the field's list: 1 accepted (the list
// saved and drawn wires restyled), 0 cancelled (the list as it was).
int32_t FunctionWireListDlg(HWND owner, int32_t rescan);
// Command 14627: the display index rebuilt, then the list dialog with the current page
// scanned.
void FunctionWireListCommand();
// The selection dialog "IEC_61850_Wire_Select_Box": mode 0 the kind to draw, 1 the new
// kind of a picked wire. 1 when a kind was chosen (it is the current slot); 0 after
// Cancel (FunctionWireSelectCancelled() is then true) or the end button.
int32_t FunctionWireSelectDlg(HWND owner, int32_t mode);
bool FunctionWireSelectCancelled();

// The layer of function wires and page connects.
int32_t& FunctionWireLayer();
// 0 remembers the wire layer's name for the current page kind, 1 takes the layer back.
void FunctionWireLayerChoose(int32_t take);
// The slot of the drawn wire the identified record is, or -1.
int32_t FunctionWirePick();

void FunctionWireDrawStart(int32_t fromCommand);
int32_t FunctionWireDrawStep();
std::vector<double>& FunctionWireDrawPoints();
// The drawn wire at the address given another kind through the selection dialog (mode 1),
// on the wire layer: 1 changed, -1 cancelled, 0 ended (the end button, or the wire went
// with a restyling of the list dialog).
int32_t FunctionWireKindChange(int32_t address, int32_t slot);
// The drawn wire at the address deleted, as one undo step.
void FunctionWireDeleteAt(int32_t address);
void FunctionWireReassignStart();
int32_t FunctionWireReassignStep();
void FunctionWireDeleteStart();
int32_t FunctionWireDeleteStep();
// The point of a pick step read into `point` (two doubles at least), the command ended
// with the idle prompt: true when a point was given, the command's button then shown
// pressed.
bool FunctionWirePickPoint(int32_t command, double* point);
// A layer of the page that is shown, so that what is drawn on it can be written there.
bool LayerInUse(int32_t layer);
// The point commands of the dispatcher by id (14628-14630, 14639, 14640).
void FunctionWireCommandStart(int32_t command);
