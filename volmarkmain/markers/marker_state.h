// What the other features of the shell ask of the markers: the live marker state, the
// marker settings and what the marker menu entries depend on.
#pragma once

#include <cstdint>

#include "marked_plans.h"

namespace volmark {

// The live record that `Ell` points to.
MarkerState& LiveMarkerState();

// "Marker.ini": read once per run, written where a value changed.
void MarkerSettingsLoad();
void MarkerSettingsSave();

// What the marker menu entries depend on: the selected kind and the current page's
// marker flag word.
struct MarkerMenuState {
  int32_t selectedKind;
  uint32_t pageMarkerBits;
};
MarkerMenuState MarkerMenuStateRead();

// The page tool shows the marks of the pages: it installs the redraw that a marker
// command calls when the marks changed. Nothing until then.
void MarkersChangedHookSet(void (*changed)());
void MarkersChanged();

}  // namespace volmark
