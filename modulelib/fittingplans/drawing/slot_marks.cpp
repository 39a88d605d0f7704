// The slots of a place's strip terminals that lead to a device of the same place,
// collected once before the strips are drawn, and the mark drawn once for each of them
// at its terminal.
#include "slot_marks.h"

#include <algorithm>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "../model/kept_connections.h"
#include "frame/worker.h"
#include "fittingplans/junction_lists.h"
#include "junction_marks.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "stores/catalogues.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

// The device junction symbol marks a slot taken through the first pair of positions,
// the strip junction symbol the others.
constexpr int kFirstPairSymbol = 13889;
constexpr int kOtherSymbol = 13925;
constexpr int8_t kDeviceSlot = 2;

std::vector<PlaceSlotMarkPoint>& Points() {
  static std::vector<PlaceSlotMarkPoint> points;
  return points;
}

}  // namespace

const std::vector<PlaceSlotMarkPoint>& PlaceSlotMarks() { return Points(); }

void PlaceSlotMarksClear() { Points().clear(); }

void PlaceSlotMarksCollect() {
  std::vector<PlaceSlotMarkPoint>& points = Points();
  const int32_t place = FittingGeneration().currentPlace;
  FieldStateRecord& state = CurrentFieldState();
  const uint8_t keptRail = state.placeMark;
  const int error = OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0);
  if (error > 0) {
    ErrorListAddMessage(error, -1, -1, -1);
    return;
  }
  const bool wires = OpenConnectionWireFile(kConnectionWiresUnit) <= 0;
  if (wires) {
    LoadFieldSettingsRecord(place);
    for (int32_t rail = 1; rail <= kPlaceRails && WorkerKeepRunning(); ++rail) {
      state.placeMark = static_cast<uint8_t>(rail);
      const int32_t count = ReadStripConnectionTables(place, rail, 1, true);
      if (count == 0) continue;
      const ConnectionPointTable& table = ConnectionPoints();
      for (int32_t t = 0; t < count && WorkerKeepRunning(); ++t) {
        const ConnectionPointEntry& e = table.entries[t];
        if (static_cast<uint8_t>(e.inUse) == 255) continue;
        for (int32_t l = 0; l < 4; ++l) {
          if (e.sub[l].values9[0] <= 0) continue;
          for (int32_t j = 0; j < 4; ++j) {
            const uint8_t order = t < kConnectionWiresMaximum ? ConnectionWires().entries[t].slot[l].order[j] : j;
            const ConnectionReferenceGroup& g = e.sub[l].references[order <= 3 ? order : j];
            if (static_cast<int8_t>(g.head[0]) != kDeviceSlot || g.head[1] != place) continue;
            points.push_back({place, rail, t + 1, l, g.values[1], g.values[0], g.values[2],
                              static_cast<uint8_t>(j <= 1 ? 1 : 0), 0});
          }
        }
      }
    }
  }
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  if (wires) DataBaseUnitCloseQuiet(kConnectionWiresUnit);
  state.placeMark = keptRail;
}

void PlaceSlotMarkDraw(int32_t place, int32_t rail, int32_t position, int32_t level, int32_t value, int32_t page,
                       int32_t detail, double x, double y) {
  for (PlaceSlotMarkPoint& p : Points()) {
    if (p.drawn || p.place != place || p.rail != rail || p.position != position || p.level != level ||
        p.value != value || p.page != page || p.detail != detail)
      continue;
    p.drawn = 1;
    DrawMarkSymbol(p.firstPair ? kFirstPairSymbol : kOtherSymbol, x, y);
    return;
  }
}

}  // namespace fittingplans
