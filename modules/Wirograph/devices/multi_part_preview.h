// The multi-part placing's picture and its placing: the selected parts of the device
// being entered composed into one paste that follows the cursor (each part's geometry
// for the direction, its label preset, the frame around the row and the mechanic line
// along it), and the parts placed on the page one after the other from the picked cell.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"
#include "win32.h"

// What the last preview found and the placing reuses: the group's extent around the
// point (page orientation), the frame rectangle (corner, width, height) and the length of
// the mechanic line.
struct MultiPartPreviewState {
  double extent[4] = {};
  double frame[4] = {};
  double lineLength = 0.0;
};
MultiPartPreviewState& MultiPartPreview();

// The part's record takes the loaded symbol's geometry for `direction` (frame, text
// places, connection points) and the placing dialog's designation, page reference and
// type block choices.
void StorePartSymbolGeometry(int32_t part, int32_t direction);
void StorePartSymbolGeometryWork(modulekit::ApparatusSymbolRecord& record, int32_t direction);
// Label preset k (0 first, 1 inner, 2 last) of the multi-part settings applied to a part
// placed in `direction`; the first and last parts' label positions are mirrored for it.
void PartLabelPresetApply(modulekit::ApparatusSymbolRecord& record, int32_t preset, int32_t direction);
// The preset of the i-th of n parts placed in `direction`.
int32_t PartLabelPresetOf(int32_t i, int32_t n, int32_t direction);

// The record the preview draws for the i-th of n parts of the row in `direction`: the
// part at the origin, with the placing dialog's current label, designation and page
// reference choices, and, placed together, the label preset of its place in the row.
modulekit::ApparatusSymbolRecord MultiPartPreviewRecord(int32_t slot, int32_t i, int32_t n, int32_t direction);
// The preview built again for the current rotation from a working copy of the parts.
void MultiPartPreviewRebuild();
// The selected parts composed into the paste buffer for direction `direction` (0..3);
// with `recentre` the group's extent becomes the drawing's extent (at least -15..15).
void BuildMultiPartPreview(int32_t direction, int32_t recentre);
// One part drawn into the paste buffer with its texts and, while the device has no page
// reference yet, the page reference placeholder.
void DrawPartPreview(modulekit::ApparatusSymbolRecord record, int32_t part);
// The preview in direction 0, re-centred; with `extent` the preview window's view made to
// show the whole group; the window repainted.
void RefreshMultiPartPreview(HWND window, int32_t extent);
void StorePreviewExtent();
void PreviewWindowRedraw();
// Places the selected parts in `direction` from the cell (the first at its point), with
// the frame and the mechanic line when the settings ask for them, and writes the
// device's symbol segment. The device is stored before.
void PlaceMultiDeviceParts(int32_t direction, int32_t column, int32_t row);
