// The terminal strip editor's working copies of a place's strips, the current rail and
// the hand-back of the changed strips.
#include "terminalcatalogue/strip_editor.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <vector>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "strip_content_texts.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminal_catalogue_state.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kRailText = 1633, kRailWord = 1368;

// The accessory keys and kinds of a strip's rows, as the stored form needs them.
struct RowKeys {
  std::vector<int16_t> keys;
  std::unique_ptr<bool[]> terminal;
  std::vector<uint8_t> makers;
  std::vector<ManufacturerReference> catalogues;
  StripRowKeys view;
  explicit RowKeys(const connectionplace::TerminalStripRowList& list) {
    const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
    terminal = std::make_unique<bool[]>(static_cast<size_t>(count) + 1);
    for (int32_t r = 0; r < count; ++r) {
      const connectionplace::TerminalStripRow& row = list.rows[r];
      keys.push_back(row.key);
      terminal[r] = row.kind == connectionplace::kRowTerminal;
      makers.push_back(row.makerNumber);
      catalogues.push_back(row.maker);
    }
    view = StripRowKeys{keys.data(), terminal.get(), count, makers.data(), catalogues.data()};
  }
};

size_t ListBytes(const connectionplace::TerminalStripRowList& list) {
  return static_cast<size_t>(std::clamp(list.count, 0, connectionplace::kStripRowListMost)) * connectionplace::kStripRowSize + connectionplace::kStripRowListHead;
}

// The working copies' memory blocks, two per rail.
HGLOBAL (&Blocks())[kStripsOfPlace][2] {
  static HGLOBAL blocks[kStripsOfPlace][2] = {};
  return blocks;
}

void FreeAll() {
  StripEditorState& e = StripEditor();
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    TarvoMemFree(&Blocks()[r][0]);
    TarvoMemFree(&Blocks()[r][1]);
    e.rows[r] = nullptr;
    e.accessories[r] = nullptr;
  }
  CurrentStrip().rows = nullptr;
  CurrentStrip().accessories = nullptr;
}

}  // namespace

StripEditorPlace& StripEditorPlaceData() {
  static StripEditorPlace place;
  return place;
}

const PlaceRecord* StripEditorPlaceRecord() {
  const int32_t place = StripEditorPlaceData().place;
  const PlaceStore& places = Places();
  if (place < 1 || static_cast<size_t>(place) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(place) - 1];
}

int32_t StripEditorFieldNumber() {
  const PlaceRecord* place = StripEditorPlaceRecord();
  return place ? (place->field == 0 ? 1 : place->field) : StripEditorPlaceData().field;
}

StripEditorState& StripEditor() {
  static StripEditorState state;
  return state;
}

void StripEditorRailSwitch(int32_t rail) {
  StripEditorState& e = StripEditor();
  if (rail < 0 || rail >= kStripsOfPlace) return;
  e.rail = rail;
  e.row = -1;
  const StripPlaceRail& place = StripEditorPlaceData().rails[rail];
  CurrentStrip().rows = e.rows[rail];
  CurrentStrip().accessories = e.accessories[rail];
  CurrentStrip().points = place.strip;
  StripContent().points = place.points;
  StripContent().pointCount = place.pointCount;
}

int32_t StripEditorBuffersPrepare() {
  StripEditorState& e = StripEditor();
  const StripEditorPlace& place = StripEditorPlaceData();
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    // A failed block shows the allocation error box; the blocks taken so far are freed.
    e.rows[r] = static_cast<connectionplace::TerminalStripRowList*>(TarvoMemLock(&Blocks()[r][0], sizeof(connectionplace::TerminalStripRowList)));
    e.accessories[r] = e.rows[r] ? static_cast<StripAccessoryRecord*>(
                                       TarvoMemLock(&Blocks()[r][1], sizeof(StripAccessoryRecord)))
                                 : nullptr;
    if (!e.rows[r] || !e.accessories[r]) {
      FreeAll();
      return 1;
    }
    if (const connectionplace::TerminalStripRowList* stored = place.rails[r].stored) {
      std::memcpy(e.rows[r], stored, ListBytes(*stored));
      e.rows[r]->count = std::clamp(e.rows[r]->count, 0, connectionplace::kStripRowListMost);
    } else {
      std::memcpy(e.rows[r]->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
    }
    RowKeys keys(*e.rows[r]);
    StripAccessoryRead(place.place, r + 1, e.accessories[r], keys.view);
  }
  StripEditorRailSwitch(std::clamp(place.rail, 0, kStripsOfPlace - 1));
  StripListTextsLoad();
  return 0;
}

int32_t StripEditorFinish(int32_t accepted, int32_t* unwritten) {
  StripEditorState& e = StripEditor();
  StripEditorPlace& place = StripEditorPlaceData();
  int32_t dropped = 0, failed = 0;
  const bool writable = accepted && StripAccessoriesWritable();
  for (int32_t r = 0; accepted && r < kStripsOfPlace; ++r) {
    connectionplace::TerminalStripRowList* rows = e.rows[r];
    StripAccessoryRecord* accessories = e.accessories[r];
    connectionplace::TerminalStripRowList* stored = place.rails[r].stored;
    if (!rows || !accessories) continue;
    // A rail whose rows the caller did not give is shown empty; its stored accessory
    // record belongs to rows the editor never saw, so it is left as it is, and what was
    // done to the rail is counted as not kept.
    if (!stored) {
      if (rows->count > 0 || (accessories->head.railState & connectionplace::kRowChanged)) ++dropped;
      continue;
    }
    const int32_t count = std::clamp(rows->count, 0, connectionplace::kStripRowListMost);
    // What the user did to the rail, told apart from the renumbering below.
    const bool edited = ListBytes(*stored) != ListBytes(*rows) || std::memcmp(stored, rows, ListBytes(*rows)) != 0;
    bool changed = (accessories->head.railState & connectionplace::kRowChanged) != 0;
    accessories->head.railState &= static_cast<uint8_t>(~connectionplace::kRowChanged);
    for (int32_t i = 0; i < count; ++i) {
      rows->rows[i].key = static_cast<int16_t>(i + 1);
      rows->rows[i].flags &= static_cast<uint8_t>(~connectionplace::kRowChanged);
      for (AccessoryPart& part : accessories->rows[i]) {
        changed = changed || (part.bits & connectionplace::kRowChanged);
        part.bits &= static_cast<uint8_t>(~connectionplace::kRowChanged);
      }
    }
    // Rows renumbered beside an accessory record that was not stored would take other
    // rows' accessories: a rail whose record cannot be stored keeps its stored rows too.
    if (!writable) {
      if (edited || changed) ++failed;
      continue;
    }
    if (changed || count != accessories->head.rowCount) {
      RowKeys keys(*rows);
      if (StripAccessoryWrite(place.place, r + 1, accessories, keys.view) != 0) {
        ++failed;
        continue;
      }
    }
    const size_t bytes = ListBytes(*rows);
    if (ListBytes(*stored) != bytes || std::memcmp(stored, rows, bytes) != 0) {
      std::memset(stored, 0, sizeof(connectionplace::TerminalStripRowList));
      std::memcpy(stored, rows, bytes);
      place.rails[r].changed = 1;
    }
  }
  FreeAll();
  TerminalTypeSizesRelease();
  if (unwritten) *unwritten = failed;
  return dropped;
}

void DominantMakerFind() {
  int32_t counts[kStripMakers] = {};
  const connectionplace::TerminalStripRowList* rows = CurrentStrip().rows;
  const int32_t count = rows ? std::clamp(rows->count, 0, connectionplace::kStripRowListMost) : 0;
  for (int32_t r = 0; r < count; ++r)
    if (rows->rows[r].kind == connectionplace::kRowTerminal && rows->rows[r].makerNumber < kStripMakers)
      ++counts[rows->rows[r].makerNumber];
  int32_t best = 1;
  for (int32_t m = 2; m < kStripMakers; ++m)
    if (counts[m] > counts[best]) best = m;
  if (counts[0] > counts[best]) best = 0;
  StripTables().currentMaker = best;
}

void RailTypeTextShow(HWND dialog) {
  char word[64] = {};
  std::snprintf(word, sizeof word, "%s", static_cast<const char*>("Tartósin:"_cp));
  if (HINSTANCE module = terminalcatalogue::Globals().resources)
    LoadStringA(module, kRailWord, word, sizeof word);
  const StripAccessoryRecord* accessories = CurrentStrip().accessories;
  const uint8_t kind = accessories ? accessories->head.rail : 0;
  const char* rail = kind == 1 ? "TS 32" : kind == 2 ? (StripTables().currentMaker == 3 ? "NS 35" : "TS 35") : "???";
  const bool changed = accessories && (accessories->head.railState & connectionplace::kRowChanged);
  char text[96];
  std::snprintf(text, sizeof text, "%.60s -%s%s", word, rail, changed ? "*" : "");
  SetDlgItemTextA(dialog, kRailText, text);
}

void StripLogBaseName(char* out, int32_t rail, int32_t withRail) {
  const PlaceRecord* place = StripEditorPlaceRecord();
  const int field = StripEditorFieldNumber();
  char fieldName[18] = {};
  if (field >= 1 && field <= kFieldSlots)
    std::memcpy(fieldName, ProjectFieldNames().designation[field - 1], 16);
  char placeName[18] = {}, railName[18] = {};
  if (place) {
    std::memcpy(placeName, place->name, 16);
    if (rail >= 0 && rail < kPlaceRails) std::memcpy(railName, place->railName[rail], 16);
  }
  if (withRail && rail >= 0) std::snprintf(out, 260, "Terminal-%s-%s-%s", fieldName, placeName, railName);
  else std::snprintf(out, 260, "Terminal-%s-%s", fieldName, placeName);
}

}  // namespace terminalcatalogue
