// The row operations of the four redirection boxes over the manual targets of the
// block's places, bus wires, terminal types and wire types: the selected row, a
// picked target, the undo of one row and of all. The automatic targets only show.
#pragma once

#include <cstdint>

namespace circuit {

enum class RedirectKind { Places, BusWires, TerminalTypes, WireTypes };

// False (and a beep) when the row is not one of the block's entries.
bool RedirectRowSelect(RedirectKind kind, int32_t row);
// The picked field entry (1-based) as the selected row's manual target; the entry the
// row would land on by itself clears it instead. False (and a beep) without a row or
// a choice.
bool RedirectChoiceTake(RedirectKind kind, int32_t choice);
// False (and a beep) when the selected row has no manual target.
bool RedirectUndo(RedirectKind kind);
void RedirectUndoAll(RedirectKind kind);
// Whether the selected row, or any row, has a manual target (the undo entries).
bool RedirectRowHasTarget(RedirectKind kind);
bool RedirectAnyTarget(RedirectKind kind);

inline bool PlaceRowSelect(int32_t row) { return RedirectRowSelect(RedirectKind::Places, row); }
inline bool PlaceRedirectUndo() { return RedirectUndo(RedirectKind::Places); }
inline void PlaceRedirectUndoAll() { RedirectUndoAll(RedirectKind::Places); }
inline bool BusWireRowSelect(int32_t row) { return RedirectRowSelect(RedirectKind::BusWires, row); }
inline bool BusWireRedirectUndo() { return RedirectUndo(RedirectKind::BusWires); }
inline void BusWireRedirectUndoAll() { RedirectUndoAll(RedirectKind::BusWires); }
inline bool TerminalRowSelect(int32_t row) { return RedirectRowSelect(RedirectKind::TerminalTypes, row); }
inline bool TerminalRedirectUndo() { return RedirectUndo(RedirectKind::TerminalTypes); }
inline void TerminalRedirectUndoAll() { RedirectUndoAll(RedirectKind::TerminalTypes); }
inline bool WireRowSelect(int32_t row) { return RedirectRowSelect(RedirectKind::WireTypes, row); }
inline bool WireRedirectUndo() { return RedirectUndo(RedirectKind::WireTypes); }
inline void WireRedirectUndoAll() { RedirectUndoAll(RedirectKind::WireTypes); }

}  // namespace circuit
