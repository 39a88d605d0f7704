// The drawn list steps of a list run: each shows its progress text, computes its grid
// from the list settings, starts its list group's list, walks its symbol database with
// its cell writer and ends the list (last page saved, surplus pages deleted).
#pragma once

void FrameListStep();
void CircuitSymbolListRun();
void SingleLineSymbolListStep();
void LayoutSymbolListStep();
void CabinetListStep();
// The circuit symbols counted for the run's progress total.
void CircuitSymbolListCount();
