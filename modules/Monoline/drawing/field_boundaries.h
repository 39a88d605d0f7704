// The field (bay) boundaries of the single-line diagram: the field is chosen in the
// field dialog, its boundary drawn as a rectangle through two corners (command 13612)
// or as a polyline (13613), and its name ("=" and the field's designation) placed as a
// text; then the next field.
// Held keys at the start choose how the command goes on: Space draws rectangles only,
// for the same field each time and without the dialog after the first; Shift or Ctrl
// places the field's name only.
#pragma once

#include <cstddef>
#include <cstdint>
#include "singleline/single_line_command_ids.h"

constexpr int32_t kFieldBoundaryCommand = IDM_SINGLELINE_FIELD_FRAME,
                  kFieldBoundaryPolylineCommand = IDM_SINGLELINE_FIELD_LINE;
// Where the settings record keeps the boundary's line attributes (12 bytes) and the
// field name's text attributes (52 bytes).
constexpr size_t kFieldBoundarySet = 6494;
constexpr size_t kFieldNameSet = 6506;

// How the command goes on, from the keys held at its start.
enum class FieldBoundaryKeys { kNone = 0, kRectanglesOnly = 1, kNameOnly = 2 };
FieldBoundaryKeys FieldBoundaryKeysOf(bool space, bool shift, bool control);

void FieldBoundaryCommand(int32_t command, int32_t first);
int32_t FieldBoundaryRectangleStep();
int32_t FieldNameTextStep();
