// The IEC 61850 single-line settings in "IEC-Planwise.Ini", the eight IEC single-line
// layers of the drawing and the IEC single-line word, and the layer each kind of
// single-line element is written on; what the element commands, the device placement
// and the IEC 61850 single-line dialog share.
#pragma once

#include <cstdint>
#include <cstdio>

#include "plans/log_job_options.h"

struct IecSingleLineSettings : modulelib::LogJobOptions {
  IecSingleLineSettings() {
    graphics = 0;
    windowClose = 0;
    std::snprintf(errorFile, sizeof errorFile, "%s", "IEC-Check");
  }
  int32_t mainX = -1, mainY = -1;   // main-window client coordinates, -1 none yet
  int32_t genX = -1, genY = -1;
  int32_t tab = 0;
};
IecSingleLineSettings& IecSingleLine();
// 1 reads, 0 writes the settings file (a value only when it differs from the file's).
void IecSingleLineSettingsExchange(int read);

constexpr int kIecSingleLineLayers = 8;
// The indices of the eight IEC single-line layers, -1 for a missing one.
void IecLayerIndicesResolve(int32_t* indices);
// The layer table of the drawing being edited, null without one.
struct LayerTable;
LayerTable* IecDrawingLayers();
// The name into the first empty slot of the layer table, that layer shown and the
// drawing settings changed: the index, or -1 with the table full.
int32_t LayerNameAdd(const char* name);
void IecLayersCreateMissing();
// The IEC single-line word of the settings record (switches on the IEC layer and
// colour rules of bus bars, connecting lines and field texts).
int32_t IecSingleLineWordGet();
void IecSingleLineWordSet(int32_t value);

// The kinds of single-line elements that have a layer of their own at the IEC project
// level.
enum class SingleLineElementKind {
  kFieldBoundary = 0,
  kBusBar = 1,
  kFieldName = 2,
  kDevice = 3,
  kConnectingLine = 4,
  kBusBarJunction = 5,
  kLineJunction = 6
};
// Whether the IEC layer rules hold now: at the project level with the IEC 61850 option,
// and for bus bars, connecting lines and field names with the IEC single-line word too.
bool IecElementRules(SingleLineElementKind kind);
// The layer (1-255) an element of the kind is written on: in a utility data mode the
// voltage-level layer of the kind in the field (0-based), under the IEC rules the IEC
// single-line layer of its kind, else (or when the drawing has no layer of that name)
// the current write layer.
int32_t SingleLineElementWriteLayer(SingleLineElementKind kind, uint32_t field = 0);
