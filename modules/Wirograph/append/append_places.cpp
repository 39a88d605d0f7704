// The target place list of the page append.
#include "append/append_places.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "append/append_state.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {
constexpr int32_t kPlaceElementSegments = 16;
constexpr int32_t kPlaceLimit = 254;
// The place limit message is the summary's place lines (231-234) with their counts.
void PlaceLimitMessage(HWND owner, int32_t existing, int32_t added) {
  char texts[4][256] = {};
  for (int32_t i = 0; i < 4; ++i)
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(231 + i), texts[i], sizeof texts[i]) <= 0)
      std::snprintf(texts[i], sizeof texts[i], "[%i]", 231 + i);
  const std::string text = std::string(texts[0]) + " " + std::to_string(existing + added) + ".\n" + texts[2] + " " +
                           std::to_string(existing) + ". " + texts[1] + " " + std::to_string(added) + ".\n" +
                           texts[3];
  VolmarkBoxQuestion(owner ? owner : ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), 16, 0);
}
}  // namespace

TargetPlaceList& AppendTargetPlaces() {
  static TargetPlaceList list;
  return list;
}

int32_t BuildTargetPlaceList(HWND owner, int32_t preview) {
  PageAppendState& s = PageAppend();
  TargetPlaceList& list = AppendTargetPlaces();
  list = TargetPlaceList{};
  const PlaceStore& own = Places();
  list.records.assign(own.records.begin(), own.records.begin() + std::min<size_t>(own.records.size(), own.count));
  list.count = own.count;
  const int32_t target = FieldUnit().currentField;
  if (s.sourceField && !AppendSourceIsTarget()) {
    int32_t added = 0;
    for (int32_t i : s.places.list) {
      if (s.places.Target(i)) continue;
      int32_t highest = 0;
      for (int32_t k = 0; k < list.count; ++k) highest = std::max<int32_t>(highest, +list.records[k].order);
      int32_t slot = -1;
      for (int32_t k = 0; k < list.count; ++k)
        if (list.records[k].order < 1) {
          slot = k;
          break;
        }
      int32_t order = highest + 1;
      if (slot < 0) {
        if (list.count > kPlaceLimit) {
          if (preview) PlaceLimitMessage(owner, own.count, added);
          break;
        }
        list.records.push_back(PlaceRecord{});
        slot = list.count++;
        order = list.count;
      }
      PlaceRecord& place = list.records[slot];
      place = s.sourcePlaces[i];
      place.order = order;
      // The mark and the source place it comes from lie in the place's work area.
      place.block[0] = kAppendPlaceNew;
      const int32_t source = i + 1;
      std::memcpy(place.block + 1, &source, sizeof source);
      if (place.field == s.sourceField || place.field == 0) place.field = static_cast<uint8_t>(target);
      ++added;
      if (preview) continue;
      int32_t element = 0;
      if (DataBaseFirstEmpty(FieldUnit().unit, 1, 1, &element) != 0 || element < 1 ||
          DataBaseSetSegmens(FieldUnit().unit, 1, element, kPlaceElementSegments) != 0) {
        WorkerKeepRunningSet(0);
        return 1;
      }
      place.valueA = element;
      s.places.match[i] = slot + 1;
    }
  }
  for (int32_t& o : list.order) o = -1;
  for (int32_t k = 0; k < list.count; ++k) {
    const int32_t order = list.records[k].order;
    if (order >= 1 && order <= kPlaceMaximum) {
      list.order[order] = k;
      ++list.orderCount;
    }
  }
  return 0;
}

namespace {

constexpr uint32_t kBorderBit = 0x2;
// Place (bits 2-9) and rail (bits 10-15) of the first cell word.
constexpr uint32_t kAddressBits = 0xFFFCu;

uint32_t CellAddress(int32_t column, int32_t row) {
  const int32_t* word = logical::LogicalWordRef(1, column, row);
  return word ? static_cast<uint32_t>(*word) & kAddressBits : 0u;
}

}  // namespace

void PlaceBordersRebuild(int32_t closeEdges) {
  if (!logical::LogicalPageReady()) return;
  const uint32_t page = CellAddress(0, 0);
  bool changed = false;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      int32_t* word = logical::LogicalWordRef(1, column, row);
      if (!word) continue;
      const uint32_t address = static_cast<uint32_t>(*word) & kAddressBits;
      bool border = false;
      if (address != page) {
        const bool edge = row == 0 || row == logical::kLogicalRows - 1 || column == 0 || column == logical::kLogicalColumns - 1;
        border = closeEdges == 1 && edge;
        for (int32_t dy = -1; dy <= 1 && !border; ++dy)
          for (int32_t dx = -1; dx <= 1 && !border; ++dx) {
            const int32_t x = column + dx, y = row + dy;
            if ((dx || dy) && logical::LogicalCellInside(x, y) && CellAddress(x, y) != address) border = true;
          }
      }
      const uint32_t before = static_cast<uint32_t>(*word);
      const uint32_t after = border ? before | kBorderBit : before & ~kBorderBit;
      if (after != before) {
        *word = static_cast<int32_t>(after);
        changed = true;
      }
    }
  if (changed) logical::LogicalPageMarkChanged();
}
