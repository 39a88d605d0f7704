// The explorer's process-wide state and its units' entry points to each other: the
// settings, the map view with the station pages, and the picking.
#pragma once

#include <cstdint>

#include "explorer.h"
#include "explorer_files.h"

namespace volmark {

// The process-wide explorer: settings, saved settings, station list.
ExplorerSettings& Explorer();
ExplorerSettings& ExplorerSaved();
ExplorerStationList& ExplorerStations();
// True in an installation whose host names no language: only there the explorer lives.
bool ExplorerAvailable();

// Settings and explorer files.
// Waits while the start thread is loading the settings and the group file: the window
// thread sees them not yet read or whole, never half.
void ExplorerSettingsLoadWait();
void ExplorerFileRead();
void ExplorerFileWrite();

// The map view and the station pages.
int32_t ExplorerStationLoad(int32_t index);
void ExplorerStationFree(int32_t index);
void ExplorerClose();
void ExplorerRedrawHook();
void ExplorerStationsDraw();
void ExplorerStationDraw(int32_t index);
void ExplorerWindowTitle(int32_t index);
// The map view's left and top edges.
void ExplorerMapViewCorner(double* left, double* top);
// Makes the station's page buffer and page record current, drawn at its origin and the
// map scale (restore with ExplorerStationLeave); false when the station has no page.
bool ExplorerStationEnter(int32_t index);
void ExplorerStationLeave();
// The page buffer of a loaded station, else null.
::RecordBufferDesc* ExplorerStationPage(int32_t index);
// Swaps the drawing's memories of two slots (moves of the setup list).
void ExplorerMemoriesMove(int32_t from, int32_t to);

// Picking.
int32_t ExplorerApplicationHook(int32_t operation, intptr_t a, intptr_t b, intptr_t c);
int32_t ExplorerPick(uint8_t* kind, int32_t* address);
int32_t ExplorerFieldAreaFind(double x, double y);
int32_t ExplorerDeviceFind(double x, double y);
void ExplorerFieldAreaFill();
void ExplorerDeviceHighlight(int32_t kind, int32_t address);

}  // namespace volmark
