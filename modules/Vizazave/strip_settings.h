// The terminal strip settings of the current place ("VizazaveBeallitSorkapBox", button
// 1511 of the fitting dialogs and of the multi-place list): per strip the terminals in a
// page row, the kept-empty and reserve counts, the bridge tracks and kinds and the "P"
// mark, for one strip or all of them. OK writes the place's settings record when a value
// changed.
#pragma once

#include <cstddef>
#include <string>

#include "pointfiles/field_settings.h"
#include "stores/places.h"
#include "win32.h"

void EditStripSettingsDialog(HWND owner);
INT_PTR CALLBACK FittingTerminalSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void StripListFill(HWND dialog);
void StripSettingsShow(HWND dialog);
// The connection state area: the moved connections and the kept connection states of the
// strips, the place's moves-kept and kept-cleared switches; the questions and the
// deletions of the moves and of the kept states.
void StripStateSummary(HWND dialog);
void ClearStateButtonsShow(HWND dialog);
void ClearMovedConnections(HWND dialog);
void ClearKeptConnections(HWND dialog);
// The strips a deletion of every strip's states asks about: the name of each flagged
// strip (62 flags), the first after "-", the others after ", -", until the text passes
// `most` characters; then ", ..." ends it.
std::string StripDeletionNames(const modulekit::PlaceRecord& place, const bool* flagged, size_t most);
// Whether the strip's connection-wire table in memory (read over the strip's
// connection-point table) no longer matches the strip's bridge settings: a track, a kind
// or a text zone order moved by hand.
bool StripMovesDiffer(const modulelib::FieldSettingsRecord& settings, int strip);
// The reserve terminal type of the shown strip chosen from the field's terminal types
// ("SorkapocsValasztBox").
void ChooseReserveTerminalType(HWND dialog);
INT_PTR CALLBACK GetTerminalListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
