// Command 14647 and the deletion of a drawn GOOSE element: a whole publisher, input or
// bus wire, one entry of a publisher or an input (the element drawn again without it),
// or one line of a bus wire; the connection lines and junction dots drawn to what goes,
// and the cover page positions of the objects behind it in the project database.
#pragma once

#include <cstdint>

#include "menu/frontleaf_command_ids.h"
#include "win32.h"

constexpr int32_t kGooseDeleteCommand = IDM_FRONTLEAF_GOOSE_DELETE;

int32_t GooseDeleteCommand();
int32_t GooseDeleteCommandStep();
// Deletes what lies under the point of `kind` (as the element callback reports it) that
// was just identified: 0 ends the command (Cancel, or without `highlight` always), 1
// goes on. Box type 3 (Yes/No/Cancel) or 4 (Yes/No) for the question.
int32_t GooseElementDelete(HWND owner, int32_t kind, int32_t boxType, int32_t highlight);
// Where the deletion looks: the point last entered on the cover page.
void GooseDeletePointSet(double x, double y);

// The first loose GOOSE line with an end within 1.0 of (x, y), then the junction dot at
// its other end.
void GooseConnectionLineDelete(double x, double y);
// The first GOOSE junction dot whose centre lies within 1.0 of (x, y).
void GooseJunctionDotDelete(double x, double y);
// The junction dots on the bus-wire line the element callback kept; with `all` every
// one and every GOOSE line that ends on it, else only the first dot.
void GooseBusWireConnectionsDelete(int32_t all);
// 1 when (x, y) lies within 0.1 of a segment of the kept bus-wire line.
int32_t BusWirePointOnLine(double x, double y);

// The stored position of publisher entry `entry` / input entry `entry` cleared in the
// database and in the loaded rows; true when the user ended the deletion after an error.
bool PublisherEntryPositionClear(HWND owner, int32_t entry);
bool InputEntryPositionClear(HWND owner, int32_t entry);
