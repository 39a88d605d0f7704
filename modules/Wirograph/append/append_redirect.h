// Resolution of the source's mounting places, circuit wires, terminal types and wire
// types in the target field: the automatic matching, the lists of used objects and the
// user's redirections, which win over the match.
#pragma once

#include <cstdint>

enum class AppendKind { Place, BusWire, TerminalType, WireType };

struct AppendResolution;
// The resolution tables of a kind.
AppendResolution& AppendResolutionOf(AppendKind kind);

// "clear" empties the used flags and redirections of every kind, "match" fills the
// match tables anew (they stay empty when the source is the target field).
void AppendMatchAll(bool clear, bool match);
void AppendPlacesMatch(bool clear, bool match);
void AppendBusWiresMatch(bool clear, bool match);
void AppendTerminalTypesMatch(bool clear, bool match);
void AppendWireTypesMatch(bool clear, bool match);

// The used objects of every kind in display order.
void AppendUsedListsBuild();

// The user's choice of target `target` (0-based) for source object `index`: 0 set,
// 1 refused (a beep): no such object or target.
int32_t AppendRedirectSet(AppendKind kind, int32_t index, int32_t target);
// 0 cleared, 1 the object had no redirection.
int32_t AppendRedirectUndo(AppendKind kind, int32_t index);
void AppendRedirectUndoAll(AppendKind kind);

// The place identifier of a place name: the text behind its '+'.
const char* PlaceIdentifier(const char* name);
