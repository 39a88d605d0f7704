// The redraw of the visible layers of the current buffer: background layers first (in
// the back-light colour on the screen view), then the shown layers over them, broken
// off at once when the user clicks or types.
#include "../database/database.h"
#include "highlight.h"
#include "record_api.h"
#include "record_render.h"
#include "render_internal.h"
#include "render_state.h"

namespace drawrender {
namespace {

using drawbase::State;

constexpr int32_t kBackgroundLayers = 250;
constexpr int32_t kShownLayers = 251;
constexpr int32_t kLayerBackground = 2;

bool AnyBackgroundLayer() {
  for (int32_t layer = 1; layer <= 255; ++layer)
    if (drawdb::LayerState(layer) == kLayerBackground) return true;
  return false;
}

// Draws the records that pass the walk filter; false when the user broke it off.
bool DrawPass(int32_t filter, bool placed) {
  for (uint8_t type = next_record(filter, 1); type != REC_TERMINATOR; type = next_record(filter, 1)) {
    if (type != REC_GROUP_START && type != REC_GROUP_END) {
      record_data_read(type);
      if (placed) RecordPlaceView(type, 1, 0);
      else record_wiew(type);
    }
    if (Interrupted()) return false;
  }
  return true;
}

void LayerRedraw(int32_t mask, bool placed) {
  set_draw_maszk(mask);
  if (AnyBackgroundLayer()) {
    rewind_record();
    if (State().BackgroundRedraw) SetBackLight();
    if (Interrupted() || !DrawPass(kBackgroundLayers, placed)) {
      SetDrawLight();
      return;
    }
  }
  SetDrawLight();
  rewind_record();
  if (Interrupted()) return;
  DrawPass(kShownLayers, placed);
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void aktual_layer_redraw(int32_t mask) { LayerRedraw(mask, false); }

TARVO_EXPORT void Draw_Redraw_Widht_Transformation(void) { LayerRedraw(1, true); }
