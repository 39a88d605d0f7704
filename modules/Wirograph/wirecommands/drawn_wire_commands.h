// The commands of drawn wires (10550 the wire type list, 10551 a wire of a chosen type,
// 10552 a logical wire converted or a drawn wire given another type, 10553 the type of
// the drawn wires in a rectangle), the wire layer they are written on, and the services
// that keep drawn wires in step when what they connect is moved or removed.
#pragma once

#include <cstdint>
#include "ui/wirograph_command_ids.h"

constexpr int32_t kDrawnWireCommand = IDM_WIROGRAPH_DRAWN_WIRE;
constexpr int32_t kWireConvertCommand = IDM_WIROGRAPH_WIRE_CONVERT;
constexpr int32_t kDrawnWireAreaCommand = IDM_WIROGRAPH_DRAWN_WIRE_AREA;
constexpr int32_t kNoWireToConvert = 22119;

// The wire layer: resolved against the drawing's layer table, with or without the
// stored name; read once per module load from the user's and the project's settings.
void WireLayerResolve(int32_t fromName);
void LoadWireLayerSettings();
void SaveWireLayerSettings();
// The project's settings file of the wire layer (empty before a project is open).
void WireLayerProjectFile(char* out, int size);

void WireTypeListCommand();
void DrawnWireStart();
void DrawnWireRestart();
int32_t DrawnWireStep(void);
// The preview of the typed wire so far, also the host's redraw hook while it runs.
void DrawnWirePreview(int32_t withTerminals);

void WireConvertStart(int32_t askType);
int32_t WireConvertStep(void);
// The picked drawn wire (in the work area) of another type and layer: 0 go on, 1 end.
int32_t DrawnWireChangeOne();

void DrawnWireAreaStart();
void DrawnWireAreaRubber(int32_t flags);
int32_t DrawnWireAreaStep(void);
// The drawn wires wholly inside the rectangle: drawn, their common layer (254 when they
// differ) and type (-2 when they differ); with apply each is written again with the
// wire layer and the current type. The number of wires.
int32_t DrawnWiresInRect(double* rectangle, int32_t* layer, int32_t* type, int32_t apply);

// The number side of a logical terminal at the end of a converted wire.
void TerminalSideMark(int32_t column, int32_t row);

// Services on the drawn wires of the current page, each with undo.
int32_t DrawnWireEndsAtCount(int32_t column, int32_t row);
void DrawnWiresRelayInArea(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow);
void DrawnWireRelayAt(int32_t column, int32_t row);
void DrawnWiresRelayBetween(double x1, double y1, double x2, double y2);
void DrawnWireDeleteBetween(int32_t column1, int32_t row1, int32_t column2, int32_t row2);
void DrawnWireEndsMove(int32_t firstColumn, int32_t lastColumn, int32_t topRow, int32_t bottomRow, double dx,
                       double dy);
void DrawnWireJoin(int32_t column1, int32_t column2, int32_t row1, int32_t row2, int32_t direction);
void DrawnWiresMergeAt(int32_t column, int32_t row);
