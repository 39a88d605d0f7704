// The usage table of the wire types while their list is edited.
#include "wires/wire_type_usage.h"

#include <cstring>
#include <memory>

#include "ell.h"
#include "frame/circuit_module.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_records.h"
#include "volmarkmain.h"
#include "wire_lines.h"
#include "wires/drawn_wires.h"

namespace {

constexpr int32_t kChangesQuestion = 22121;
constexpr int32_t kWalkNotAvailable = 22124;

struct UsageEntry {
  uint8_t usage;
  uint8_t snapshot[12];
};

std::unique_ptr<UsageEntry[]>& Table() {
  static std::unique_ptr<UsageEntry[]> table;
  return table;
}

int32_t& ScanPending() {
  static int32_t pending = 0;
  return pending;
}

int32_t StoredSlots() {
  const int32_t count = FieldRecords().wireTypes.count;
  return count < kWireUsageSlots ? (count < 0 ? 0 : count) : kWireUsageSlots;
}

}  // namespace

int32_t WireUsageTableAlloc() {
  Table().reset(new (std::nothrow) UsageEntry[kWireUsageSlots]());
  ScanPending() = 0;
  return Table() ? 0 : 1;
}

void WireUsageTableFree() { Table().reset(); }

void WireUsageInit() {
  if (!Table()) return;
  std::memset(Table().get(), 0, sizeof(UsageEntry) * kWireUsageSlots);
  const WireTypeList& list = FieldRecords().wireTypes;
  for (int32_t slot = 1; slot < StoredSlots(); ++slot) {
    if (!list.entry[slot].number) continue;
    Table()[slot].usage = kWireUsageListed;
    std::memcpy(Table()[slot].snapshot, list.entry[slot].lineAttribute, 12);
  }
  ScanPending() = 1;
  WireUsagePageScan();
}

void WireUsagePageScan() {
  if (!Table()) return;
  for (const WireLine& line : WireLines())
    if (IsDrawnWireType(line.graphicType)) Table()[line.graphicType - kDrawnWireBaseType].usage = kWireUsageSeen;
}

uint8_t WireUsageOf(int32_t slot, int32_t complete) {
  if (!Table() || slot < 0 || slot >= kWireUsageSlots) return kWireUsageNone;
  if (complete && slot > 0 && Table()[slot].usage == kWireUsageListed && ScanPending()) {
    WireCheckRunStandIn();
    ScanPending() = 0;
  }
  return Table()[slot].usage;
}

int32_t WireUsageScanPending() { return ScanPending(); }

int32_t WireChangesQuestion(HWND owner) {
  if (!Table() || StoredSlots() < 2) return 0;
  FieldRecordStore& store = FieldRecords();
  for (int32_t slot = 1; slot < StoredSlots(); ++slot) {
    const WireTypeEntry& entry = store.wireTypes.entry[slot];
    if (std::memcmp(Table()[slot].snapshot, entry.lineAttribute, 12) == 0) continue;
    const uint8_t usage = Table()[slot].usage;
    const bool counts = ScanPending() ? (entry.number && usage > kWireUsageNone) : usage == kWireUsageSeen;
    if (!counts) continue;
    const int32_t current = store.currentWireType >= 0 && store.currentWireType < kWireTypesMaximum
                                ? store.currentWireType
                                : 0;
    char name[34] = {};
    std::memcpy(name, store.wireTypes.entry[current].name, 33);
    return VolmarkBoxQuestion(owner, ModuleResourceInstance(), kChangesQuestion, name, MB_ICONHAND, MB_YESNOCANCEL);
  }
  return 0;
}

void DrawnWiresRegenerate(int32_t layerMove) {
  if (!Table()) return;
  const WireTypeList& list = FieldRecords().wireTypes;
  DrawnWireState& state = DrawnWires();
  const LineAttrib writerLine = state.line;
  // The wires as they stand before the walk: what it writes is not visited again.
  for (const WireLine& wire : WireLines()) {
    if (ModuleEll() && !ModuleEll()->KeepRunning) break;
    if (!IsDrawnWireType(wire.graphicType)) continue;
    const int32_t slot = wire.graphicType - kDrawnWireBaseType;
    if (std::memcmp(Table()[slot].snapshot, list.entry[slot].lineAttribute, 12) == 0) continue;
    set_record_adress(wire.address);
    record_data_read(REC_POLYLINE);
    DrawnWireReadPoints();
    set_draw_maszk(0);
    LineDraw(3);
    set_draw_maszk(1);
    set_record_sign(0, wire.address);
    std::memcpy(&state.line, list.entry[slot].lineAttribute, sizeof state.line);
    DrawnWireRecordWrite(layerMove && wire.layer == 3 ? 22 : wire.layer, slot, 1);
  }
  state.line = writerLine;
}

void WireCheckRunStandIn() {
  VolmarkBoxQuestion(CircuitMainWindow(), ModuleResourceInstance(), kWalkNotAvailable, "", MB_ICONINFORMATION, 0);
  if (!Table()) return;
  for (int32_t slot = 1; slot < kWireUsageSlots; ++slot)
    if (Table()[slot].usage == kWireUsageListed) Table()[slot].usage = kWireUsageSeen;
}
