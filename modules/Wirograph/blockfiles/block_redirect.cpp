// The block's own field records with their targets and the apply steps of a paste.
#include "blockfiles/block_redirect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blockfiles/block_stores.h"
#include "blocks/block_work.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "work_area.h"
#include "segbase.h"
#include "frame/module_root.h"
#include "qualified_db.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace circuit {

namespace {

int32_t& Cell(int plane, int32_t column, int32_t row) {
  return logical::LogicalPage().plane[plane - 1][row * logical::kLogicalColumns + column];
}

// The block's extent within the planes standing in for the page.
void Extent(int32_t* w, int32_t* h) {
  const BlockWorkState& work = BlockWork();
  *w = std::clamp<int32_t>(work.lastColumnIndex, 0, logical::kLogicalColumns - 1);
  *h = std::clamp<int32_t>(work.lastRowIndex, 0, logical::kLogicalRows - 1);
}

constexpr int32_t kPlaceBorder = 0x2;
constexpr int32_t kPlaceBits = 0xFFFC;  // place number bits 2-9, rail bits 10-15
constexpr int32_t kMountingMarkCode = 252;

int32_t CellPlace(int32_t word) { return (word >> 2) & 0xFF; }
int32_t CellRail(int32_t word) { return (word >> 10) & 0x3F; }

// The rail a cell of block place `own` takes in field place `target`; a rail name of
// the field place still at its "." default takes the block's.
int32_t RailFor(const PlaceRecord& own, PlaceRecord& target, int32_t rail) {
  if (own.kind == 0) {
    if (target.kind == 0) return 0;
    if (target.railName[0][0] == '.') std::snprintf(target.railName[0], sizeof target.railName[0], "A");
    return 1;
  }
  if (target.kind == 0 || rail < 1 || rail > kPlaceRails) return 0;
  char* name = target.railName[rail - 1];
  if (name[0] == '.') {
    std::memcpy(name, own.railName[rail - 1], sizeof target.railName[rail - 1]);
    name[sizeof target.railName[rail - 1] - 1] = 0;
    name[0] = static_cast<char>('A' + (rail - 1) % 26);
  }
  return rail;
}

int32_t NewPlaceElement() {
  const int unit = FieldUnit().unit;
  int element = 0;
  if (DataBaseFirstEmpty(unit, 1, 1, &element) != 0) return -1;
  if (element > 0 && DataBaseSetSegmens(unit, 1, element, 16) != 0) return -1;
  return element;
}

constexpr int32_t kAnyLiveRecord = 252;
constexpr int32_t kEndAddress = 1001, kCurrentAddress = 1002;
constexpr int32_t kWireGraphicType = 800000;

// Every wire polyline of a block wire type up to `endAddress` (all when 0) is replaced
// by a copy of the type it lands on, on the same layer and with that type's line.
void WireTypePolylinesRedirect(const int32_t* mapped, int32_t count, int32_t endAddress) {
  const BlockRedirectState& b = BlockRedirect();
  const WireTypeList& list = FieldRecords().wireTypes;
  int32_t entryOf[kBlockWireTypes];
  std::fill(std::begin(entryOf), std::end(entryOf), -1);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t n = b.wireTypes[i].number;
    if (n >= 1 && n <= kBlockWireTypes && entryOf[n - 1] < 0) entryOf[n - 1] = i;
  }
  const int32_t end = endAddress > 0 ? endAddress : get_record_adress(kEndAddress);
  struct Found {
    int32_t address;
    int32_t entry;
  };
  std::vector<Found> found;
  rewind_record();
  for (uint8_t type = next_record(kAnyLiveRecord, 1); type != 0; type = next_record(kAnyLiveRecord, 1)) {
    const int32_t address = get_record_adress(kCurrentAddress);
    if (address >= end) break;
    if (type != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType() - kWireGraphicType;
    if (graphic < 0 || graphic >= kBlockWireTypes || entryOf[graphic] < 0) continue;
    found.push_back({address, entryOf[graphic]});
  }
  if (found.empty()) return;
  const int32_t layer = GetWriteLayer();
  static double points[MAX_WORK_POINTS * 2];
  for (const Found& f : found) {
    const int32_t m = mapped[f.entry];
    if (m < 1 || m > kWireTypesMaximum) continue;
    set_record_adress(f.address);
    record_data_read(REC_POLYLINE);
    const int32_t recordLayer = get_record_layer();
    LineAttrib attrib{};
    int32_t n = 0;
    GetLine(&attrib, &n, points);
    n = std::clamp<int32_t>(n, 0, MAX_WORK_POINTS);
    std::memcpy(&attrib, list.entry[m - 1].lineAttribute, sizeof attrib);
    set_record_sign(0, f.address);
    SetWriteLayer(recordLayer);
    SetWriteGrafikType(kWireGraphicType + m - 1);
    SetLine(&attrib, n, points);
    record_write(REC_POLYLINE);
  }
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
}

}  // namespace

BlockRedirectState& BlockRedirect() {
  static BlockRedirectState state;
  return state;
}

void BlockRecordsFree() {
  BlockRedirectState& b = BlockRedirect();
  delete[] b.places;
  delete[] b.busWires;
  delete[] b.terminalTypes;
  delete[] b.wireTypes;
  b = BlockRedirectState{};
}

void ApplyPlaceRedirection(int32_t store) {
  BlockRedirectState& b = BlockRedirect();
  FieldRecordSnapshot& saved = SavedFieldRecords();
  if (!b.places || !saved.places || !logical::LogicalPageReady()) return;
  PlaceStore& work = Places();
  work = *saved.places;
  work.count = std::clamp<int32_t>(work.count, 0, kBlockPlaces);
  if (work.records.size() < static_cast<size_t>(kBlockPlaces) + 1) work.records.resize(kBlockPlaces + 1);
  const int32_t count = std::clamp<int32_t>(b.placeCount, 0, kBlockPlaces);
  int32_t mapped[kBlockPlaces] = {};
  bool created = false;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t t = ResolvedTarget(b.placeTarget[k], b.placeMatch[k]);
    if (t > 0 && t <= work.count) {
      mapped[k] = t;
      continue;
    }
    int32_t slot = -1, order = 0, highest = 0;
    for (int32_t i = 0; i < work.count; ++i) highest = std::max(highest, work.records[static_cast<size_t>(i)].order);
    for (int32_t i = 0; i < work.count && slot < 0; ++i)
      if (work.records[static_cast<size_t>(i)].order < 1) slot = i, order = highest + 1;
    if (slot < 0 && work.count < kBlockPlaces) slot = work.count++, order = work.count;
    if (slot < 0) {
      mapped[k] = 1;
      if (store) b.placeMatch[k] = 1;
      continue;
    }
    PlaceRecord& p = work.records[static_cast<size_t>(slot)];
    p = b.places[k];
    p.order = order;
    mapped[k] = slot + 1;
    if (store) {
      p.valueA = NewPlaceElement();
      b.placeMatch[k] = slot + 1;
      created = true;
    }
  }
  // Cells name their place by its element number; a cell without one is place 1.
  int32_t byElement[256];
  std::fill(std::begin(byElement), std::end(byElement), -1);
  for (int32_t k = 0; k < count; ++k)
    if (b.places[k].valueA >= 1 && b.places[k].valueA <= 255 && byElement[b.places[k].valueA] < 0)
      byElement[b.places[k].valueA] = k;
  int32_t w = 0, h = 0;
  Extent(&w, &h);
  for (int32_t r = 0; r <= h; ++r)
    for (int32_t c = 0; c <= w; ++c) {
      int32_t& first = Cell(1, c, r);
      const int32_t number = CellPlace(first) == 0 ? 1 : CellPlace(first);
      const int32_t k = byElement[number];
      if (k < 0 || mapped[k] < 1 || mapped[k] > work.count) continue;
      PlaceRecord& target = work.records[static_cast<size_t>(mapped[k] - 1)];
      const int32_t rail = RailFor(b.places[k], target, CellRail(first));
      first = (first & ~kPlaceBits) | (mapped[k] << 2) | (rail << 10);
      logical::LogicalPage().changed = logical::kLogicalPageChanged;
      const int32_t content = Cell(3, c, r);
      if ((first & 0x1) && (first & 0x20000) && logical::CellContentPart(content) == kMountingMarkCode) {
        const int32_t field = target.field == 0 ? 1 : target.field;
        int32_t& second = Cell(2, c, r);
        int32_t& fourth = Cell(4, c, r);
        const int32_t held = ((static_cast<uint32_t>(fourth) >> 25) & 0x7F) | ((static_cast<uint32_t>(second) >> 31) << 7);
        if (held != field) {
          second = static_cast<int32_t>(static_cast<uint32_t>(second) & 0x7FFFFFFFu);
          fourth = static_cast<int32_t>(static_cast<uint32_t>(fourth) & 0x01FFFFFFu);
          if (field >= 128) second = static_cast<int32_t>(static_cast<uint32_t>(second) | 0x80000000u);
          fourth = static_cast<int32_t>(static_cast<uint32_t>(fourth) | (static_cast<uint32_t>(field & 0x7F) << 25));
        }
      }
    }
  if (store && created) {
    PlacesWrite(0);
    *saved.places = work;
  }
  // The page's edge cells outside the block carry no border.
  auto clear = [](int32_t c, int32_t r) { Cell(1, c, r) &= ~kPlaceBorder; };
  for (int32_t r = h + 1; r < logical::kLogicalRows; ++r) clear(0, r);
  for (int32_t r = 0; r < logical::kLogicalRows; ++r) clear(logical::kLogicalColumns - 1, r);
  for (int32_t c = w + 1; c <= logical::kLogicalColumns - 2; ++c) clear(c, 0);
  for (int32_t c = 1; c <= logical::kLogicalColumns - 2; ++c) clear(c, logical::kLogicalRows - 1);
  // The framing place of the block loses its border on the block's edges; the cells of
  // other places there are bordered.
  if (b.framingPlaceSet && b.framingPlace >= 1 && b.framingPlace <= 255) {
    const int32_t k = byElement[b.framingPlace];
    const int32_t framing = k >= 0 ? mapped[k] : b.framingPlace;
    auto edge = [&](int32_t c, int32_t r) {
      int32_t& first = Cell(1, c, r);
      if (CellPlace(first) == framing && CellRail(first) == b.framingRail) first &= ~kPlaceBorder;
      else first |= kPlaceBorder;
    };
    for (int32_t r = 0; r <= h; ++r) edge(0, r), edge(w, r);
    for (int32_t c = 0; c <= w; ++c) edge(c, 0), edge(c, h);
  }
}

void ApplyBusWireRedirection(int32_t store) {
  BlockRedirectState& b = BlockRedirect();
  FieldRecordSnapshot& saved = SavedFieldRecords();
  if (!b.busWires || !saved.busWires) return;
  FieldRecordStore& field = FieldRecords();
  BusWireRecord& work = field.busWires;
  work = *saved.busWires;
  BusWireRecord& own = *b.busWires;
  std::fill(std::begin(b.busGroupCreated), std::end(b.busGroupCreated), 0);
  const int32_t wires = std::clamp<int32_t>(b.busWireCount, 0, kBlockBusWires);
  const int32_t groups = std::clamp<int32_t>(b.busGroupCount, 0, kBusWireGroups);
  bool changed = false;
  for (int32_t j = 0; j < wires; ++j) {
    const int32_t t = ResolvedTarget(b.busWireTarget[j], b.busWireMatch[j]);
    if (t < 1 || t > kBusWires) continue;
    const int32_t g = work.group[t - 1];
    if (g < 1 || g > kBusWireGroups) continue;
    own.group[j] = static_cast<uint8_t>(g);
    // The mark lies at the field group's position; group 32 has none in the array.
    if (g < kBusWireGroups) b.busGroupCreated[g] = g;
  }
  auto ownGroupTo = [&](int32_t k, int32_t g) {
    for (int32_t j = 0; j < wires; ++j)
      if (b.busWireGroup[j] == k + 1) own.group[j] = static_cast<uint8_t>(g);
  };
  for (int32_t k = 0; k < groups; ++k) {
    if (b.busGroupCreated[k] == 0 && b.busGroupTarget[k] == 0) {
      int32_t slot = -1, highest = 0;
      for (int32_t s = 0; s < kBusWireGroups; ++s) {
        highest = std::max<int32_t>(highest, work.groupOrder[s]);
        if (slot < 0 && work.groupOrder[s] == 0) slot = s;
      }
      if (slot >= 0) {
        std::memcpy(work.groupName[slot], own.groupName[k], sizeof work.groupName[slot]);
        work.groupOptions[slot] = own.groupOptions[k];
        work.groupLine[slot] = own.groupLine[k];
        work.groupOrder[slot] = static_cast<uint8_t>(highest + 1);
        b.busGroupCreated[k] = slot + 1;
        ownGroupTo(k, slot + 1);
        if (store) {
          changed = true;
          b.busGroupTarget[k] = slot + 1;
        }
      } else if (store) {
        b.busGroupTarget[k] = 1;
      }
    }
    if (b.busGroupTarget[k] > 0) ownGroupTo(k, b.busGroupTarget[k]);
  }
  int32_t mapped[kBusWires] = {};
  for (int32_t j = 0; j < wires; ++j) {
    const int32_t t = ResolvedTarget(b.busWireTarget[j], b.busWireMatch[j]);
    if (t > 0) {
      mapped[j] = t;
      continue;
    }
    int32_t slot = -1;
    for (int32_t s = 0; s < kBlockBusWires && slot < 0; ++s)
      if (work.order[s] == 0) slot = s;
    if (slot < 0) {
      mapped[j] = 1;
      if (store) b.busWireMatch[j] = 1;
      continue;
    }
    const int32_t g = groups > 0 ? own.group[j] : 0;
    int32_t highest = 0;
    for (int32_t s = 0; s < kBlockBusWires; ++s)
      if (groups == 0 || work.group[s] == g) highest = std::max<int32_t>(highest, work.order[s]);
    work.order[slot] = static_cast<uint8_t>(std::min(highest + 1, 255));
    if (groups > 0) work.group[slot] = static_cast<uint8_t>(g);
    std::memcpy(work.name[slot], own.name[j], sizeof work.name[slot]);
    std::memcpy(work.text[slot], own.text[j], sizeof work.text[slot]);
    mapped[j] = slot + 1;
    if (store) {
      // A group's current wire that left the group moves to the new one.
      const int32_t entry = g >= 1 && g <= kBusWireGroups ? g : 0;
      const int16_t current = field.groupTable[entry];
      if (current >= 0 && current < 255 && (entry == 0 ? work.group[current] != 0 : work.group[current] != g))
        field.groupTable[entry] = static_cast<int16_t>(slot);
      b.busWireMatch[j] = slot + 1;
      changed = true;
    }
  }
  // Cells name their bus wire by its sequence number in the block.
  int32_t bySequence[256];
  std::fill(std::begin(bySequence), std::end(bySequence), -1);
  for (int32_t j = 0; j < wires; ++j)
    if (own.order[j] != 0 && bySequence[own.order[j]] < 0) bySequence[own.order[j]] = j;
  if (logical::LogicalPageReady()) {
    int32_t w = 0, h = 0;
    Extent(&w, &h);
    for (int32_t r = 0; r <= h; ++r)
      for (int32_t c = 0; c <= w; ++c) {
        int32_t& second = Cell(2, c, r);
        if (!(second & 0x3) || !(second & 0x10)) continue;
        const int32_t j = bySequence[(second >> 8) & 0xFF];
        if (j < 0 || mapped[j] < 1) continue;
        second = (second & ~0xFF00) | ((mapped[j] & 0xFF) << 8);
      }
  }
  if (store && changed) {
    field.busWiresChanged = 1;
    BusWireDataWrite();
    *saved.busWires = work;
  }
}

void MatchBlockTerminalTypes() {
  BlockRedirectState& b = BlockRedirect();
  if (!b.terminalTypes || b.terminalTypeCount <= 0) return;
  TerminalTypesRecord& own = *b.terminalTypes;
  const TerminalTypesRecord& project = FieldRecords().terminalTypes;
  const int32_t count = std::min<int32_t>(b.terminalTypeCount, kTerminalTypes);
  for (int32_t i = 0; i < count; ++i) {
    b.terminalTypeMatch[i] = 0;
    for (int32_t j = 0; j < kTerminalTypes; ++j) {
      if (project.typeNumber[j] == 0 || project.secondNumber[j] != own.secondNumber[i]) continue;
      if (std::memcmp(project.manufacturer[j], own.manufacturer[i], sizeof own.manufacturer[i]) != 0) continue;
      if (project.catalogueId1[j] != own.catalogueId1[i] || project.catalogueId2[j] != own.catalogueId2[i]) continue;
      b.terminalTypeMatch[i] = j + 1;
      std::memcpy(own.name[i], project.name[j], sizeof own.name[i]);
      std::memcpy(own.article[i], project.article[j], sizeof own.article[i]);
      break;
    }
  }
  for (int32_t i = 0; i < count; ++i)
    if (b.terminalTypeMatch[i] < 1 && (own.catalogueId1[i] > 0 || own.catalogueId2[i] > 0)) {
      ReadSwitchPointDatabase();
      return;
    }
}

namespace {

constexpr int kSwitchPointUnit = 9;
constexpr int32_t kManufacturerTerminals = 7;
constexpr int kTypeLevel = 2, kArticleLevel = 3, kTypeDataSegment = 3;
constexpr int kTypeDataBytes = 316, kSegmentListMaximum = 512;
constexpr size_t kTypeValues12 = 47, kTypeValues9 = 59;

bool ElementHasSegments(int unit, int level, int element) {
  int count = 0;
  std::vector<int> lengths(kSegmentListMaximum);
  return DataBaseGetSegmens(unit, level, element, &count, lengths.data(), kSegmentListMaximum) >= 0 && count > 0;
}

void NameRead(int unit, int level, int element, char (&name)[21]) {
  std::memset(name, 0, sizeof name);
  DataBaseNameRead(unit, level, element, name, sizeof name - 1);
}

// One unmatched terminal type of the block read again from the catalogue unit.
void TerminalTypeRefresh(TerminalTypesRecord& own, int32_t i, int unit) {
  if (!ElementHasSegments(unit, kTypeLevel, own.catalogueId1[i])) {
    own.catalogueId1[i] = own.catalogueId2[i] = -1;
    return;
  }
  NameRead(unit, kTypeLevel, own.catalogueId1[i], own.name[i]);
  uint8_t data[kTypeDataBytes] = {};
  int length = 0;
  if (DataBaseSegmensRead(unit, kTypeLevel, own.catalogueId1[i], kTypeDataSegment, data, sizeof data, &length) >= 0) {
    std::memcpy(own.values12[i], data + kTypeValues12, sizeof own.values12[i]);
    std::memcpy(own.values9[i], data + kTypeValues9, sizeof own.values9[i]);
  }
  if (own.catalogueId2[i] <= 0) return;
  if (!ElementHasSegments(unit, kArticleLevel, own.catalogueId2[i])) {
    own.catalogueId2[i] = -1;
    return;
  }
  NameRead(unit, kArticleLevel, own.catalogueId2[i], own.article[i]);
}

}  // namespace

int32_t ReadSwitchPointDatabase() {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  const int opened = MsfDataBaseOpen(kSwitchPointUnit, folder.c_str(), kCatalogueSwitchingPoints, "Sorkapoc",
                                     "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0);
  if (opened < 0) return opened;
  BlockRedirectState& b = BlockRedirect();
  if (b.terminalTypes) {
    TerminalTypesRecord& own = *b.terminalTypes;
    const int32_t count = std::clamp<int32_t>(b.terminalTypeCount, 0, kTerminalTypes);
    for (int32_t i = 0; i < count; ++i) {
      if (b.terminalTypeMatch[i] >= 1 || own.catalogueId1[i] <= 0) continue;
      int unit = kSwitchPointUnit;
      if (own.manufacturer[i][0]) {
        char name[sizeof own.manufacturer[i]] = {};
        std::memcpy(name, own.manufacturer[i], sizeof name - 1);
        unit = UnitNumber_From_ManufacturerName(nullptr, name, kSwitchPointUnit, kManufacturerTerminals);
        if (unit < 17 || unit > 127) {
          std::memset(own.manufacturer[i], 0, sizeof own.manufacturer[i]);
          own.catalogueId1[i] = own.catalogueId2[i] = -1;
          continue;
        }
      }
      TerminalTypeRefresh(own, i, unit);
    }
  }
  DataBaseSetNoError(12);
  return DataBaseUnitClose(kSwitchPointUnit);
}

void ApplyTerminalTypeRedirection(int32_t store) {
  BlockRedirectState& b = BlockRedirect();
  FieldRecordSnapshot& saved = SavedFieldRecords();
  if (!b.terminalTypes || !saved.terminalTypes) return;
  TerminalTypesRecord& work = FieldRecords().terminalTypes;
  work = *saved.terminalTypes;
  const TerminalTypesRecord& own = *b.terminalTypes;
  const int32_t count = std::clamp<int32_t>(b.terminalTypeCount, 0, kTerminalTypes);
  int32_t mapped[kTerminalTypes] = {};
  bool changed = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t t = ResolvedTarget(b.terminalTypeTarget[i], b.terminalTypeMatch[i]);
    if (t > 0) {
      mapped[i] = t;
      continue;
    }
    int32_t slot = -1, highest = 0;
    for (int32_t j = 0; j < kTerminalTypes; ++j) {
      highest = std::max<int32_t>(highest, work.typeNumber[j]);
      if (slot < 0 && work.typeNumber[j] < 1) slot = j;
    }
    if (slot < 0) {
      mapped[i] = 1;
      if (store) b.terminalTypeMatch[i] = 1;
      continue;
    }
    work.typeNumber[slot] = static_cast<uint8_t>(highest + 1);
    work.secondNumber[slot] = own.secondNumber[i];
    std::memcpy(work.name[slot], own.name[i], sizeof work.name[slot]);
    std::memcpy(work.article[slot], own.article[i], sizeof work.article[slot]);
    work.catalogueId1[slot] = own.catalogueId1[i];
    work.catalogueId2[slot] = own.catalogueId2[i];
    std::memcpy(work.manufacturer[slot], own.manufacturer[i], sizeof work.manufacturer[slot]);
    std::memcpy(work.block1[slot], own.block1[i], sizeof work.block1[slot]);
    std::memcpy(work.block2[slot], own.block2[i], sizeof work.block2[slot]);
    std::memcpy(work.values12[slot], own.values12[i], sizeof work.values12[slot]);
    std::memcpy(work.values9[slot], own.values9[i], sizeof work.values9[slot]);
    mapped[i] = slot + 1;
    if (store) {
      b.terminalTypeMatch[i] = slot + 1;
      changed = true;
    }
  }
  int32_t byNumber[256];
  std::fill(std::begin(byNumber), std::end(byNumber), -1);
  for (int32_t i = 0; i < count; ++i)
    if (byNumber[own.typeNumber[i]] < 0) byNumber[own.typeNumber[i]] = i;
  if (logical::LogicalPageReady()) {
    int32_t w = 0, h = 0;
    Extent(&w, &h);
    for (int32_t r = 0; r <= h; ++r)
      for (int32_t c = 0; c <= w; ++c) {
        const int32_t first = Cell(1, c, r);
        if (!(first & 0x10000) || (first & 0x1)) continue;
        const int32_t code = logical::LogicalCellTerminalType(c, r);
        if (code < 2 || code >= 100 || logical::LogicalCellTerminalSymbol(c, r) < 2) continue;
        const int32_t i = byNumber[code - 1];
        if (i < 0 || mapped[i] < 1) continue;
        int32_t& third = Cell(3, c, r);
        third = (third & ~0xF8) | (((mapped[i] + 1) & 0x1F) << 3);
      }
  }
  if (store && changed) {
    TerminalTypesWrite();
    *saved.terminalTypes = work;
  }
}

int32_t HasWireTypeRedirection() {
  const BlockRedirectState& b = BlockRedirect();
  return b.wireTypes && SavedFieldRecords().wireTypes && b.wireTypeCount > 0 ? 1 : 0;
}

void ApplyWireTypeRedirection(int32_t store, int32_t endAddress) {
  BlockRedirectState& b = BlockRedirect();
  FieldRecordSnapshot& saved = SavedFieldRecords();
  if (!b.wireTypes || !saved.wireTypes) return;
  FieldRecordStore& field = FieldRecords();
  WireTypeList& work = field.wireTypes;
  work = *saved.wireTypes;
  work.count = static_cast<int16_t>(std::clamp<int32_t>(work.count, 0, kBlockWireTypes));
  const int32_t count = std::clamp<int32_t>(b.wireTypeCount, 0, kBlockWireTypes);
  int32_t mapped[kBlockWireTypes] = {};
  bool changed = false;
  // Targets are kept as signed bytes: only 1-127 name an entry.
  auto target = [](int32_t v) { return v >= 1 && v <= 127 ? v : 0; };
  for (int32_t i = 0; i < count; ++i) {
    const int32_t t = ResolvedTarget(target(b.wireTypeTarget[i]), target(b.wireTypeMatch[i]));
    if (t > 0) {
      mapped[i] = t;
      continue;
    }
    int32_t slot = -1, number = 0, highest = 0;
    for (int32_t j = 0; j < work.count; ++j) highest = std::max<int32_t>(highest, work.entry[j].number);
    for (int32_t j = 0; j < work.count && slot < 0; ++j)
      if (work.entry[j].number == 0) slot = j, number = highest + 1;
    if (slot < 0 && work.count < kBlockWireTypes) slot = work.count++, number = work.count;
    if (slot < 0) {
      mapped[i] = 2;
      if (store) b.wireTypeMatch[i] = 2;
      continue;
    }
    work.entry[slot] = b.wireTypes[i];
    work.entry[slot].number = static_cast<uint8_t>(number);
    mapped[i] = slot + 1;
    if (store) {
      b.wireTypeMatch[i] = slot + 1;
      changed = true;
    }
  }
  WireTypePolylinesRedirect(mapped, count, endAddress);
  if (store && changed) {
    field.wireTypesChanged = 1;
    WireTypesWrite();
    *saved.wireTypes = work;
  }
}

void BlockRedirectApply(int32_t store) {
  const BlockRedirectState& b = BlockRedirect();
  if (!b.places && !b.busWires && !b.terminalTypes) return;
  const bool kept = SavedFieldRecords().places != nullptr;
  if (!kept && SaveFieldRecordPointers() != 1) return;
  {
    BlockPlanesInPlace in(BlockWork().planes);
    ApplyPlaceRedirection(store);
    ApplyBusWireRedirection(store);
    ApplyTerminalTypeRedirection(store);
  }
  // A preview leaves the field's lists as they were; a stored paste keeps its own.
  if (!kept) FieldRecordPointersRestore();
}

}  // namespace circuit
