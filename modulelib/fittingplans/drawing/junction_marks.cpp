// The junction list of a place's device pass and the junction marks drawn from it.
#include "junction_marks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "../model/terminal_positions.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kDeviceJunctionSymbol = 13889;
constexpr int kStripJunctionSymbol = 13925;
constexpr uint8_t kJunctionSlot = 4;

std::vector<JunctionMarkEntry>& List() {
  static std::vector<JunctionMarkEntry> list;
  return list;
}

// A level number of a connection (0 and 1 the first level) as the slot of its terminal.
int32_t LevelSlot(int32_t level) { return level <= 1 ? 0 : std::min(level, 4) - 1; }

}  // namespace

int32_t BuildJunctionList() {
  std::vector<JunctionMarkEntry>& list = List();
  list.clear();
  const FittingGenerationState& g = FittingGeneration();
  const int32_t place = g.currentPlace;
  if (place < 1 || place > static_cast<int32_t>(Places().records.size())) return 0;
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 0) != -1) return 0;
  const PlaceRecord& record = Places().records[static_cast<size_t>(place - 1)];
  for (int32_t rail = 1; rail <= kPlaceRails && WorkerKeepRunning(); ++rail) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
    const ConnectionPointTable& table = ConnectionPoints();
    const int count = std::clamp<int>(table.count, 0, kConnectionPointsStored);
    for (int t = 0; t < count; ++t) {
      const ConnectionPointEntry& e = table.entries[t];
      if (!TerminalHeld(e)) continue;
      const int levels = e.subPoints <= 1 ? 1 : std::min<int>(e.subPoints, 4);
      for (int l = 0; l < levels; ++l) {
        bool junction = false;
        for (const ConnectionReferenceGroup& slot : e.sub[l].references) junction |= slot.head[0] == kJunctionSlot;
        if (junction) list.push_back({rail, t + 1 + record.railValue[rail - 1], l, false});
      }
    }
  }
  DataBaseUnitClose(kConnectionPointsUnit);
  return static_cast<int32_t>(list.size());
}

void ClearJunctionList() { List().clear(); }

int32_t JunctionListCount() { return static_cast<int32_t>(List().size()); }

const JunctionMarkEntry* JunctionListEntry(int32_t index) {
  std::vector<JunctionMarkEntry>& list = List();
  return index >= 0 && index < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void DrawJunctionMark(int32_t place, int32_t strip, int32_t number, int32_t level, int32_t apparatus, int32_t,
                      int32_t, double x, double y) {
  if (place != FittingGeneration().currentPlace) return;
  const int32_t slot = LevelSlot(level);
  for (JunctionMarkEntry& e : List()) {
    if (e.drawn || e.strip != strip || e.number != number || e.level != slot) continue;
    e.drawn = true;
    DrawMarkSymbol(apparatus >= 0 ? kDeviceJunctionSymbol : kStripJunctionSymbol, x, y);
    return;
  }
}

void DrawMarkSymbol(int32_t settingsOffset, double x, double y) {
  const SymbolAttrib symbol = FittingSettingSymbol(settingsOffset);
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(3);
  const double zero = 0, at[2] = {x, y};
  SetTranszform(0, &zero, &zero, &zero);
  SetSymbol(&symbol, at, &zero);
  record_write(REC_SYMBOL);
  if (ProgressOption(kOptionShowPages)) SymDraw(3);
  SetWriteLayer(layer);
}

}  // namespace fittingplans
