// The evaluation run of the single-line pages of the current field: every page loaded
// into a memory block of its own and evaluated, the devices that no page shows
// reported, and the node list completed (names, voltage levels, numbers, the terminals
// of the single-line elements linked to their nodes and put in node order). With the
// Draw setting the run writes its markers and node labels onto layer 3 of the pages.
//
// The element collection of the SSD export calls `EvaluateSingleLinePages` with the
// element list filled and the node list empty, and afterwards frees the run's page
// memories with `SsdPageMemoriesRelease`; the model building reads the lists it leaves.
#pragma once

#include <cstdint>

namespace stationbus {

// 1 when every single-line page was evaluated and the node list completed; 0 when a
// memory block cannot be had, the single-line symbol database does not open or the
// user stopped the run (the keep-running word of `Ell` became 0). The drawing, its
// title block, the page kind and the current page are put back in every case.
int32_t EvaluateSingleLinePages();
// Where a device's single-line symbol lies: the module's own symbol database (unit 5)
// or, for a symbol placed from the qualified palette (numbers above 2048), the
// qualified single-line database, which the run opens beside it; `element` is the
// symbol's element in that database.
struct SingleLineSymbolAt {
  int32_t unit;
  int32_t element;
};
SingleLineSymbolAt SingleLineSymbolLocate(int32_t symbol);
// Names, levels, numbers, terminal links, terminal order and, with the Draw setting,
// the node labels; after the last page.
void FinishSingleLineEvaluation();
// Sorts the node list (page, rounded x, rounded y downward) and numbers the nodes from
// 0 per busbar (busbar nodes) and per field (wire and junction nodes).
void NumberNodes();
// The node reference of every terminal of the single-line elements: 1 + the index of
// the first node of the element's page within FLT_DELTA, 0 none.
void AssignTerminalNodes();
// The terminals of every element ordered by the numbers of their nodes.
void SortTerminalsByNode();
// One evaluation marker into the current page on layer 3: a point symbol of the kind's
// colour and the text "a-b." beside it.
void DrawEvaluationMarker(double x, double y, int32_t kind, int32_t first, int32_t second);
// The marker and the label "level/name/B0" ("L0") of every node written into the page
// it lies on, each page saved back.
void DrawConnectivityNodeLabels();

// The page memories that the run keeps for its labels: the title block blocks with
// their draw memories and the block of every page slot, each only when it is held.
void SsdPageMemoriesRelease();
// The device logged with `SingleLineLogDevice` where its symbol is placed (page, X, Y,
// angle of its record). Numbers of 0 or less and unreadable records log nothing.
void SsdDeviceLog(int32_t device, int32_t messageId);

}  // namespace stationbus
