// Point input on the page's logical raster: the point snapped onto the raster, the
// base system's point input set up for the raster (and put back when the command
// ends), and the texts of the status area while it runs: the grid reference of the
// cursor, its coordinates and what the cell under it holds.
#pragma once

#include <cstdint>
#include <string>

#include "command_sequencer.h"
#include "tarvo_export.h"
#include "win32.h"

struct ApplDllVezMu;

namespace raster {


// Puts the point on its raster cell, truncating towards zero.
void SnapToLogicalRaster(double* x, double* y);
// Sets the point input up for the raster (grid 5 x 5, snapping, no user origin, no
// polar entry), installs the echo and the end callback, and appends the point step
// with the rubber band, the prompt and the step flags.
void StartRasterPointInput(RubberBandProc rubber, int32_t promptId, HINSTANCE instance, int32_t stepFlags,
                           int32_t arrowsOnly);
// A pick command on the raster: its point step (no rubber band, the prompt and step
// flags), its step function, its button pressed, and the command run.
void RasterPickStart(int32_t button, int32_t promptId, int32_t stepFlags, CommandStepProc step);
// The cell picked in a pick step, its button pressed again; false when the status ends
// the command (the toolbar enabled).
bool RasterPickedCell(int32_t button, int32_t* column, int32_t* row, double* x = nullptr, double* y = nullptr);

// A two-corner area command on the raster: the first corner's point step, the second's
// with the rubber band, the step function, the command's button pressed, and the
// command run.
void RasterAreaStart(int32_t button, RubberBandProc rubber, int32_t firstPrompt, int32_t secondPrompt,
                     CommandStepProc step);
// The cells of the area the two corners took (x1 <= x2, y1 <= y2) in the area step;
// false, with the toolbar enabled, when the status ends the command.
bool RasterAreaTaken(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2);

// The base system's last entered point.
void LastEnteredPointSet(double x, double y);
// Puts the mouse cursor on a drawing point of the work area.
void MouseCursorToPoint(double x, double y);

// The grid reference of a point: 16 characters ("   3   ,   B   "), 22 with the zone.
void RasterGridReferenceText(double x, double y, char* out);
// What the cell nearest to the point holds, as the status area shows it.
void BuildPositionEchoText(double x, double y, char* out, size_t size);
// While the project's links are loaded and on: the cover-page link at the point of the
// current page appended (" Link ---> ", the target's field, page and point), and its
// target kept as the jump target. Nothing without a link there.
void AppendLinkEchoText(double x, double y, std::string& text);

// The host's electrical raster mode (its raster flag set and bit 0 of its option word),
// in which the module keeps its position echo installed for as long as it runs.
bool ElectricalRasterMode(const ApplDllVezMu& host);

// The status area's echo: kinds 1 and 2 fill the reference and the coordinates, any
// other the cell description (120 characters).
extern "C" TARVO_EXPORT void AramutPozicioEcho(int32_t kind, double x, double y, char* text1, char* text2,
                                               char* text3);
// The end of a raster point input: the saved settings come back.
extern "C" TARVO_EXPORT void AramutRePoint(void);

}  // namespace raster
