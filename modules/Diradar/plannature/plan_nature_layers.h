// The layer of the plan-nature marks: the box "PlanNature_Layer_Set_Box" in which the
// designer names the layer of a method's marks and how it is found, and the choice of
// the mark layer from that name and rule before a field's or place's marks are drawn.
#pragma once

#include <cstdint>

#include "plan_nature.h"
#include "win32.h"

// Kind 0 the circuit diagrams, 1 the disposition drawings. The method's layer part is
// edited on a copy and carried back on OK only; the box's result (1 OK, 0 Cancel).
INT_PTR ShowPlanNatureLayerBox(HWND owner, PlanNaturePlan& method, int32_t kind);
INT_PTR CALLBACK PlanNatureLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The named layers in use of the current page (of the disposition drawings for kind 1)
// into the combo box, the one named `name` (exactly) selected.
void FillMarkLayerCombo(HWND dialog, int item, const char* name, int32_t kind);

// The layer every mark record is written to, as the last choice left it.
int32_t& MarkLayer();
// The mark layer from the rule (0 the page's current layer, 1 the named layer or the
// first used one above `start`, 2 the named layer, made when missing) and the name; a
// layer made is stored with the title block when `save` is set.
void SelectMarkLayer(int32_t layerSet, const char* name, int32_t start, int32_t save);
// The block of the record that its mode selects: "BreakDown" for mode 1, else
// "Construction".
PlanNatureMethod& ActivePlanNatureBlock(PlanNatureRecord& record);
