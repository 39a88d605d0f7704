// The logical elements of a circuit page in the graphic base's selection: the editor
// of a single selected element, the commands that act on the selected ones, the grip
// question, and the floating menu the electrical shell shows for the selection.
// The selection commands run from command rows by the ids below, which the frame's command
// table names too; the module's start gives the electrical shell the floating menu.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/wirograph_command_ids.h"
#include "moduleframe/module_commands.h"
#include "win32.h"

// The ids of the selection commands: the graphic base's own commands on the selection,
// then the entries of the selection's floating menu (the menu's range is the first
// field name entry to the potentials' delete).
struct SelectionCommandId {
  enum : int32_t {
    kDelete = 1101,
    kNameMarks = 1105,
    kConnectorJump = 1107,
    kBaseCommand = 8006,
    kDeleteKey = 8008,
    kFieldNamesTurn = IDM_WIROGRAPH_SELECTION_FIELD_NAMES_TURN,
    kFieldNamesDelete = IDM_WIROGRAPH_SELECTION_FIELD_NAMES_DELETE,
    kConnectorModify = IDM_WIROGRAPH_SELECTION_CONNECTOR_MODIFY,
    kConnectorTargetJump = IDM_WIROGRAPH_SELECTION_CONNECTOR_TARGET_JUMP,
    kCoreMarkModify = IDM_WIROGRAPH_SELECTION_CORE_MARK_MODIFY,
    kCoreMarksDelete = IDM_WIROGRAPH_SELECTION_CORE_MARKS_DELETE,
    kTerminalModify = IDM_WIROGRAPH_SELECTION_TERMINAL_MODIFY,
    kSymbolModify = IDM_WIROGRAPH_SELECTION_SYMBOL_MODIFY,
    kDeviceModify = IDM_WIROGRAPH_SELECTION_DEVICE_MODIFY,
    kWireRunModify = IDM_WIROGRAPH_SELECTION_WIRE_RUN_MODIFY,
    kWireRunNameModify = IDM_WIROGRAPH_SELECTION_WIRE_RUN_NAME_MODIFY,
    kWireRunNamesDelete = IDM_WIROGRAPH_SELECTION_WIRE_RUN_NAMES_DELETE,
    kWireRunNamesPlace = IDM_WIROGRAPH_SELECTION_WIRE_RUN_NAMES_PLACE,
    kSymbolDelete = IDM_WIROGRAPH_SELECTION_SYMBOL_DELETE,
    kPotentialModify = IDM_WIROGRAPH_SELECTION_POTENTIAL_MODIFY,
    kPotentialsDelete = IDM_WIROGRAPH_SELECTION_POTENTIALS_DELETE,
    kMenuFirst = kFieldNamesTurn,
    kMenuLast = kPotentialsDelete,
  };
};

constexpr int32_t kSelectionKindCounters = 22;

// 1 handled, -1 the module finished (the base clears the selection and redraws), 0 the
// base edits the element itself.
int32_t EditSelectedCircuitElement(int32_t kind, int32_t address);
// The selection command `command` on the selection as it stands: 1 when it acted, 0 for
// an id that is not one.
int32_t ExecuteSelectionCommand(int32_t command, int32_t value);
int32_t HasSelectedCircuitElements();
// Restarts the selection walk, zeroes the counters and counts the selected elements by
// kind; the number of logical elements counted.
int32_t CountSelectedElementKinds(int32_t* counters);
// 0 when the rest of the selection walk holds an element of the kind (its address
// returned), else 1 (with a warning beep when asked).
int32_t FindSelectedElementOfKind(int32_t kind, int32_t* address, int32_t beep);
void AddFloatingMenuSeparator(HMENU menu, int32_t* pending, int32_t insert);
int32_t BuildSelectionContextMenu(HMENU menu);

// The counter index of a selection kind, -1 for a kind that is not counted.
int32_t SelectionKindIndex(int32_t kind, bool potentialOption);

// One step of the selection's floating menu.
struct SelectionMenuStep {
  enum Kind { Entry, Borrowed, Separator, BaseMenu, BaseMenuLocked, Closing } kind;
  int32_t id = 0;       // the floating menu entry
  int32_t command = 0;  // the module command whose text a borrowed entry takes
};
// The steps for the counters of the selection, `connectorTarget` whether its single page
// connector leads to a field 1-255 and a page above 0.
std::vector<SelectionMenuStep> SelectionMenuPlan(const int32_t* counters, bool potentialOption, bool connectorTarget,
                                                 bool drawingSelected, bool differenceLocked);

// The application hook's requests 6, 7, 8 and 32001; 1 when the request was one of these.
int32_t SelectionRequest(int32_t request, intptr_t kindPointer, intptr_t addressPointer, intptr_t value,
                         bool locked, int32_t* result);
