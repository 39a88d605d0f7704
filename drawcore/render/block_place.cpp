// Block placement through the block-layer pairing: every block layer goes to the
// drawing layer the pairing gives it. A freshly loaded block is prepared once (its old
// group wrapping removed, its records stamped, or the whole block wrapped into one
// database element group); before a block is saved its layers are reduced to the ones
// its records use.
#include "block_place.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "block_file.h"
#include "db_elem.h"
#include "highlight.h"
#include "identify.h"
#include "record_api.h"
#include "record_render.h"
#include "render_internal.h"
#include "user_transform.h"

namespace drawrender {
namespace {

using drawdb::BlockPairing;
using drawbase::Host;
using drawbase::State;

constexpr int32_t kAllRecords = 252;
constexpr double kExtentTolerance = 1.1920928955078125e-07;

void* g_NewBlock = nullptr;
char g_SpareLayerNames[BLOCK_LAYER_COUNT][BLOCK_LAYER_NAME_SIZE];

using drawdb::StampingOn;

int32_t RecordStampSize() {
  return drawdb::CurrentRecordStampSize();
}

void Kill(int32_t address) {
  set_record_sign(0, address);
  set_record_adress(address);
}

// The first live record of the paste buffer; the walk stands on it.
uint8_t FirstRecord() {
  rewind_record();
  uint8_t t = next_record(kAllRecords, 1);
  while (t == REC_EMPTY) t = next_record(kAllRecords, 1);
  return t;
}

// Where the preparation walks from: the start of the paste buffer, or the record after a
// leading group that does not reach the end of the buffer. -1 when nothing follows it.
int32_t PrepareStart(int32_t groupAddress, int32_t groupLength) {
  const int32_t end = get_record_adress(1001);
  if (groupLength <= 0 || groupAddress + groupLength >= end) return 0;
  const int32_t after = groupAddress + groupLength;
  return get_record_type(after) == REC_TERMINATOR ? -1 : after;
}

// Kills the characteristic records (in group walk mode 1) and the group wrappings from
// `from` on: true when a record without a stamp block was met while stamping is on.
bool UnwrapFrom(int32_t from) {
  const int32_t end = get_record_adress(1001);
  const bool killCharacteristic = Host()->InGroupFlag == 1;
  bool unstamped = false;
  rewind_record();
  for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at < from) continue;
    if (at >= end) break;
    if (t == REC_EMPTY) continue;
    if (t == REC_GROUP_START || t == REC_GROUP_END || (killCharacteristic && t == REC_CHARACTERISTIC)) {
      Kill(at);
      continue;
    }
    if (StampingOn() && RecordStampSize() != STAMP_BLOCK_SIZE) unstamped = true;
  }
  return unstamped;
}

// Every record from `from` on gets a stamp block: read, stamped when it had none,
// appended anew. A leading group kept before `from` is left in place: appending its
// records would leave its start and end apart.
void StampAll(int32_t from) {
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at < from) continue;
    if (at >= end) break;
    if (t == REC_EMPTY || t == REC_GROUP_START || t == REC_GROUP_END) continue;
    record_data_read(t);
    drawdb::StampFreshUnlessRead();
    const int32_t written = record_write(t);
    set_record_adress(at);
    if (written == 1) Kill(at);
  }
}

// The leading group start of the paste buffer: its address and length, or false.
bool LeadingGroup(int32_t* address, int32_t* length, double frame[4]) {
  if (FirstRecord() != REC_GROUP_START) return false;
  *address = get_record_adress(1002);
  record_data_read(REC_GROUP_START);
  DbElemHeader h{};
  if (drawbase::Live().GroupHeaderBuffer) std::memcpy(&h, drawbase::Live().GroupHeaderBuffer, sizeof h);
  *length = h.totalLength;
  for (int i = 0; i < 4; ++i) frame[i] = h.frame[i];
  return true;
}

void NewBlockPrepare() {
  DrawingDataAdress(0);
  const BaseState& s = State();
  bool unstamped = false;
  int32_t from = 0;
  int32_t groupAddress = 0;
  int32_t groupLength = 0;
  double frame[4];
  if (LeadingGroup(&groupAddress, &groupLength, frame)) {
    const double scaled[4] = {frame[0] * s.PasteFactors[0], frame[1] * s.PasteFactors[1],
                              frame[2] * s.PasteFactors[0], frame[3] * s.PasteFactors[1]};
    for (int i = 0; i < 4; ++i)
      if (std::fabs(scaled[i] - s.PasteFrame[i]) > kExtentTolerance) return;
    from = PrepareStart(groupAddress, groupLength);
    if (from < 0) return;
    unstamped = UnwrapFrom(from);
  } else {
    if (!StampingOn()) return;
    rewind_record();
    for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
      if (t == REC_GROUP_START) return;
      if (t != REC_EMPTY && t != REC_GROUP_END && RecordStampSize() != STAMP_BLOCK_SIZE) unstamped = true;
    }
  }
  if (StampingOn() && unstamped) StampAll(from);
  grafik_data_order();
}

void NewBlockPrepareAsGroup() {
  DrawingDataAdress(0);
  int32_t from = 0;
  int32_t groupAddress = 0;
  int32_t groupLength = 0;
  double frame[4];
  if (LeadingGroup(&groupAddress, &groupLength, frame) && groupLength > 0 &&
      groupAddress + groupLength < get_record_adress(1001)) {
    Host()->InGroupFlag = 0;
    from = PrepareStart(groupAddress, groupLength);
    if (from < 0) return;
  }
  const bool unstamped = UnwrapFrom(from);
  if (StampingOn() && unstamped) StampAll(from);
  grafik_data_order();

  // The group header holds the extent in block units.
  const BaseState& s = State();
  const double fx = s.PasteFactors[0] != 0.0 ? s.PasteFactors[0] : 1.0;
  const double fy = s.PasteFactors[1] != 0.0 ? s.PasteFactors[1] : 1.0;
  const double extent[4] = {s.PasteFrame[0] / fx, s.PasteFrame[1] / fy, s.PasteFrame[2] / fx,
                            s.PasteFrame[3] / fy};
  char name[sizeof s.BlockText + 1] = {};
  std::memcpy(name, s.BlockText, sizeof s.BlockText);
  DbElemHeaderReset();
  DbElemFrameSet(extent, nullptr);
  DbElemNamesSet(name, "", "");
  RecordsToDbElem(0);
}

// The pending new layers of the pairing become drawing layers, named and shown.
void PendingLayersCreate() {
  drawdb::BlockLayerPairing& p = BlockPairing();
  if (p.newLayers <= 0) return;
  LayerTable& layers = drawbase::Settings().Layers;
  for (int32_t k = 0; k < p.newLayers; ++k) {
    const int32_t index = p.drawingLayers + k;
    if (index < 0 || index >= LAYER_COUNT) break;
    std::memset(layers.Names[index], 0, LAYER_NAME_SIZE);
    std::memcpy(layers.Names[index], p.list[index], LAYER_NAME_SIZE - 1);
    layers.States[index] = 1;
  }
  p.drawingLayers += p.newLayers;
  p.newLayers = 0;
  drawbase::Settings().Modified = 1;
}

int32_t PairedLoop(int32_t mask, int32_t mode, int32_t write, BlockLayerCallback callback) {
  const int32_t active = ActiveLayerGet();
  const drawdb::BlockLayerPairing& p = BlockPairing();
  rewind_record();
  for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    int32_t target = p.map[get_record_layer()];
    // A layer the pairing never set goes to the active layer, not to layer 0.
    if (target < 1 || target > LAYER_COUNT) target = active;
    if (callback) callback(GetGrafikType(), &target);
    if (target < 1 || target > LAYER_COUNT) target = active;
    const int32_t savedFlag = g_ScreenDrawFlag;
    if (mask != 2) {
      const uint8_t state = drawdb::LayerState(target);
      if (target == active || state == 1) SetDrawLight();
      else if (state == 2) SetBackLight();
      else g_ScreenDrawFlag = 0;
    }
    SetWriteLayer_KeepGType(target);
    const int32_t refused = RecordPlaceView(t, mode, write);
    g_ScreenDrawFlag = savedFlag;
    if (refused) return refused;
  }
  return 0;
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void SetNewBlokkFlag(void* flag) { g_NewBlock = flag; }

TARVO_EXPORT int32_t PastePlaceDraw_BlockWithLayer(int32_t mask, int32_t mode, int32_t write) {
  ApplDllVezMu* host = Host();
  drawdb::BlockLayerPairing& p = BlockPairing();
  if (host->BlockLayerPairingMode != 0) {
    const int16_t active = static_cast<int16_t>(ActiveLayerGet());
    for (int16_t& entry : p.map) entry = active;
  } else if (write) {
    // Records paired with new layers would otherwise land on unnamed, hidden layers.
    PendingLayersCreate();
  }
  if (g_NewBlock) {
    if (host->BlockLayerPairingMode == 2) NewBlockPrepareAsGroup();
    else NewBlockPrepare();
    g_NewBlock = nullptr;
  }
  set_draw_maszk(mask);
  DrawingDataAdress(0);
  const BaseState& s = State();
  if (write && s.OrthoOn && s.OrthoViewTurned) {
    UserTransform t = State().Transform;
    const int32_t level = t.level < 0 ? 0 : (t.level > 3 ? 3 : t.level);
    t.entries[level].angle -= s.OrthoAngle;
    State().Transform = t;
  }
  return PairedLoop(mask, mode, write, nullptr);
}

TARVO_EXPORT int32_t LogicalPlaceDraw_BlockWithLayer(int32_t mask, int32_t mode, int32_t write,
                                                     BlockLayerCallback callback) {
  if (write) PendingLayersCreate();
  set_draw_maszk(mask);
  DrawingDataAdress(0);
  return PairedLoop(mask, mode, write, callback);
}

TARVO_EXPORT void SaveBlokk_RetegValogat(void) {
  ApplDllVezMu* host = Host();
  if (!host->BlockLayerTableNames) host->BlockLayerTableNames = g_SpareLayerNames;
  char (*table)[BLOCK_LAYER_NAME_SIZE] = host->BlockLayerTableNames;
  std::memset(table, 0, sizeof g_SpareLayerNames);

  DrawingDataAdress(0);
  bool used[LAYER_COUNT + 1] = {};
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
    if (get_record_adress(1002) >= end) break;
    if (t != REC_EMPTY) used[get_record_layer()] = true;
  }

  // Every used layer is renumbered, also one above the last named layer, so that no
  // record keeps a number the saved table does not describe.
  const LayerTable& layers = drawbase::Settings().Layers;
  uint8_t renumbered[LAYER_COUNT + 1] = {};
  int32_t count = 0;
  for (int32_t layer = 1; layer <= LAYER_COUNT; ++layer) {
    if (!used[layer]) continue;
    char* name = table[count];
    if (layers.Names[layer - 1][0] != 0) std::memcpy(name, layers.Names[layer - 1], BLOCK_LAYER_NAME_SIZE - 1);
    else std::snprintf(name, BLOCK_LAYER_NAME_SIZE, "%i???", layer);
    renumbered[layer] = static_cast<uint8_t>(++count);
  }

  // The layer byte is changed in place: nothing needs room, so no record can be left
  // behind under its old number.
  rewind_record();
  for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (t == REC_EMPTY) continue;
    drawdb::CurrentRecordLayerRenumber(renumbered);
  }
  grafik_data_order();
  host->BlockLayerTableCount = count;
}

TARVO_EXPORT void SetGroupElemType(int32_t kind, int32_t graphicType) {
  DrawingDataAdress(1);
  const int32_t start = GetIndentJel();
  if (start < 0 || get_record_type(start) != REC_GROUP_START) return;
  rewind_record();
  uint8_t t = next_record(kind, 1);
  while (t != REC_TERMINATOR && get_record_adress(1002) != start) t = next_record(kind, 1);
  if (t == REC_TERMINATOR) return;
  for (; t != REC_TERMINATOR; t = next_record(kind, 1)) {
    SetRecordElemType(graphicType, 0);
    if (t == REC_GROUP_END) break;
  }
}
