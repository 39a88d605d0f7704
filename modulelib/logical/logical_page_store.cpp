// Reading, upgrading and writing the logical page of a page in the field unit.
#include "logical/logical_page_store.h"

#include <cstring>
#include <vector>

#include "moduleentry/module_entry.h"
#include "logical/logical_page.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace logical {

namespace {

constexpr int kNameRoom = 18;
constexpr int kCircuitKind = 2;

int Unit() { return FieldUnit().unit; }

int PlanKind() { return CurrentFieldState().pageKind; }

// Planes are stored as little-endian words whatever the machine.
void PlaneToBytes(const int32_t* plane, uint8_t* bytes) {
  for (int i = 0; i < kLogicalCells; ++i) {
    const uint32_t w = static_cast<uint32_t>(plane[i]);
    bytes[4 * i] = static_cast<uint8_t>(w);
    bytes[4 * i + 1] = static_cast<uint8_t>(w >> 8);
    bytes[4 * i + 2] = static_cast<uint8_t>(w >> 16);
    bytes[4 * i + 3] = static_cast<uint8_t>(w >> 24);
  }
}

void BytesToPlane(const uint8_t* bytes, int32_t* plane) {
  for (int i = 0; i < kLogicalCells; ++i)
    plane[i] = static_cast<int32_t>(bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                                    (static_cast<uint32_t>(bytes[4 * i + 3]) << 24));
}

// A segment of exactly one plane into the plane; false otherwise (the plane is then
// left as it was).
bool PlaneRead(int32_t page, int segment) {
  std::vector<uint8_t> bytes(kLogicalPlaneBytes + 1);
  int length = 0;
  if (DataBaseSegmensRead(Unit(), kLogicalPageLevel, page, segment, bytes.data(),
                          static_cast<int>(bytes.size()), &length) < 0)
    return false;
  if (length != kLogicalPlaneBytes) return false;
  BytesToPlane(bytes.data(), LogicalPage().plane[segment - 1]);
  return true;
}

bool PlaneWrite(int32_t page, int segment) {
  std::vector<uint8_t> bytes(kLogicalPlaneBytes);
  PlaneToBytes(LogicalPage().plane[segment - 1], bytes.data());
  return DataBaseSegmensWrite(Unit(), kLogicalPageLevel, page, segment, bytes.data(),
                              kLogicalPlaneBytes) >= 0;
}

int32_t ReadFailed() {
  ClearLogicalPage();
  return 2;
}

bool FieldWritable() {
  Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}

void NewerVersionMet() {
  ApplDllVezMu* host = ModuleHost();
  NewVersionDetectedError(host ? host->MainWindowHandle : nullptr);
  SetDataBaseOnlyReadAble(Unit());
  if (Ell* ell = ModuleEll()) ell->ProjectWritable = 0;
  if (host) host->EditAllowed = 0;
}

int32_t* P(int plane) { return LogicalPage().plane[plane - 1]; }

// Symbol cells: element and origin bits.
bool SymbolCell(int i) { return (P(1)[i] & 1) && (P(1)[i] & (1 << 17)); }
// Old element codes are the masked value of bits 1-8 of the third word (always even).
int32_t OldCode(int i) { return P(3)[i] & 0x1FE; }

int32_t Step1() {
  int32_t changed = 0;
  for (int i = 0; i < kLogicalCells; ++i) {
    if (!SymbolCell(i) || OldCode(i) != 248 || !(P(4)[i] & (1 << 15))) continue;
    P(4)[i] &= ~(1 << 15);
    changed = 1;
  }
  return changed;
}

int32_t Step2() {
  int32_t changed = 0;
  for (int i = 0; i < kLogicalCells; ++i) {
    if (!SymbolCell(i) || OldCode(i) != 248) continue;
    uint32_t w = static_cast<uint32_t>(P(4)[i]);
    const uint32_t old = (w >> 4) & 0x1F;
    changed = 1;
    if (!old) continue;
    w &= ~(0x3Fu << 3);
    w |= old << 3;
    P(4)[i] = static_cast<int32_t>(w);
  }
  return changed;
}

int32_t Step3() {
  int32_t changed = 0;
  for (int i = 0; i < kLogicalCells; ++i) {
    if (!SymbolCell(i)) continue;
    const int32_t code = OldCode(i);
    uint32_t fourth = static_cast<uint32_t>(P(4)[i]);
    if (code == 248 || code == 246) {
      const uint32_t cable = ((fourth >> 16) & 0x1FF) + 512 * ((fourth >> 15) & 1);
      fourth = (fourth & ~(0x3FFu << 15)) | ((cable & 0x3FF) << 15);
      P(4)[i] = static_cast<int32_t>(fourth);
      P(2)[i] &= static_cast<int32_t>(0xFFu | (3u << 29));
      changed |= 1 | 2;
    } else if (code == 250) {
      if (static_cast<int32_t>(fourth) >= 0) {
        uint32_t second = static_cast<uint32_t>(P(2)[i]) & ~(3u << 29);
        second |= fourth & (3u << 29);
        P(2)[i] = static_cast<int32_t>(second);
      }
      P(4)[i] = LogicalReferenceConvert(P(4)[i]);
      P(2)[i] &= ~static_cast<int32_t>(1u << 31);
      changed |= 1 | 2;
    }
  }
  for (int32_t row = 0; row < kLogicalRows; ++row) {
    bool inRun = false;
    int last = -1;
    for (int32_t column = 0; column < kLogicalColumns; ++column) {
      const int i = row * kLogicalColumns + column;
      if (P(2)[i] & 2) {
        if (!inRun && (P(2)[i] & 16)) {
          P(4)[i] = LogicalReferenceConvert(P(4)[i]);
          changed |= 1;
        }
        inRun = true;
        last = i;
        continue;
      }
      if (inRun && (P(2)[last] & 16)) {
        P(4)[i] = LogicalReferenceConvert(P(4)[i]);
        changed |= 1;
      }
      inRun = false;
    }
  }
  return changed;
}

int32_t Step4() {
  int32_t changed = 0;
  for (int i = 0; i < kLogicalCells; ++i) {
    const uint32_t before = static_cast<uint32_t>(P(1)[i]);
    const uint32_t first = before & ~((1u << 15) | (0xFFFu << 20));
    if (first != before) changed |= 8;
    P(1)[i] = static_cast<int32_t>(first);
    if ((first & 1) && !(first & (1u << 16))) {
      const int32_t code = P(3)[i] & 0xFE;
      const bool symbol = (first & (1u << 17)) != 0;
      const bool renumber = symbol ? (code == 250 || code == 248 || code == 246)
                                   : (code == 254 || code == 252);
      // Setting bit 8 adds 128 to the kind: 250 becomes the page connector 253.
      if (renumber && !(P(3)[i] & (1 << 8))) {
        P(3)[i] |= 1 << 8;
        changed |= 4;
      }
    }
  }
  for (int i = 0; i < kLogicalCells; ++i) {
    const uint32_t first = static_cast<uint32_t>(P(1)[i]);
    if (first & 1) {
      if (P(3)[i] & (0x7F << 24)) changed |= 4;
      P(3)[i] &= ~(0x7F << 24);
    } else if (first & (1u << 16)) {
      if (P(3)[i] & (1 << 23)) P(2)[i] |= 1 << 6;
      else P(2)[i] &= ~(1 << 6);
      P(3)[i] &= ~(1 << 23);
      changed |= 2 | 4;
    }
    P(2)[i] &= ~((1 << 5) | (1 << 7));
  }
  return changed;
}

bool FifthWordsNeeded() {
  for (int i = 0; i < kLogicalCells; ++i) {
    const uint32_t first = static_cast<uint32_t>(P(1)[i]);
    if (!(first & 1) && (first & (1u << 16)) && (P(5)[i] & 0xFF)) return true;
    if ((P(2)[i] & (1 << 5)) && P(5)[i] != 0) return true;
  }
  return false;
}

}  // namespace

int32_t LogicalReferenceConvert(int32_t fourth) {
  uint32_t w = static_cast<uint32_t>(fourth);
  if (w & (1u << 31)) return static_cast<int32_t>(w & ~(1u << 31));
  const uint32_t a = w & 0x7F;
  const uint32_t b = (w >> 7) & 0x7F;
  const uint32_t c = (w >> 14) & 0x7F;
  const uint32_t d = (w >> 21) & 0x7F;
  return static_cast<int32_t>(a | (b << 7) | (c << 16) | (d << 24));
}

int32_t LogicalPageUpgradeStep(int step) {
  switch (step) {
    case 1: return Step1();
    case 2: return Step2();
    case 3: return Step3();
    case 4: return Step4();
    default: return 0;
  }
}

int32_t LogicalPageRead(int32_t page) {
  if (PlanKind() != kCircuitKind || !LogicalPageReady()) return 2;
  LogicalPageState& state = LogicalPage();
  ClearLogicalPage();
  state.page = page;
  for (int segment : {3, 1, 2, 4})
    if (!PlaneRead(page, segment)) return ReadFailed();
  int32_t rail = 0;
  state.pagePlace = LogicalCellPlaceNumber(0, 0, nullptr, &rail);
  state.pageRail = rail;
  if (state.pagePlace > 0) state.pageFieldIndex = LogicalCellPlaceField(0, 0) - 1;
  int count = 0;
  int lengths[8] = {};
  if (DataBaseGetSegmens(Unit(), kLogicalPageLevel, page, &count, lengths, 8) < 0) return ReadFailed();
  if (count == 5 && !PlaneRead(page, 5)) return ReadFailed();
  char name[kNameRoom + 1] = "LogicalPage:V8.00";
  if (DataBaseNameRead(Unit(), kLogicalPageLevel, page, name, kNameRoom) < 0) return ReadFailed();
  name[kNameRoom] = '\0';
  state.oldFormat = 0;
  state.changed = kLogicalPageStored;
  if (std::strcmp(name, kLogicalPageVersion) == 0) return -1;
  if (std::strcmp(name, "LogicalPage:V9.01") == 0) {
    NewerVersionMet();
    return -1;
  }
  state.oldFormat = 1;
  int firstStep = 1;
  if (std::strcmp(name, "LogicalPage:V8.41") == 0) firstStep = 4;
  else if (std::strcmp(name, "LogicalPage:V8.24") == 0) firstStep = 3;
  else if (std::strcmp(name, "LogicalPage:V8.00") == 0) firstStep = 2;
  int32_t changed = 0;
  for (int step = firstStep; step <= 4; ++step) changed |= LogicalPageUpgradeStep(step);
  if (!FieldWritable() || !IsDataBaseWrite(Unit())) return -1;
  // Plane 4, 2, 3, 1, by the changed bits 1, 2, 4, 8.
  const struct { int32_t bit; int segment; } order[] = {{1, 4}, {2, 2}, {4, 3}, {8, 1}};
  for (const auto& o : order)
    if ((changed & o.bit) && !PlaneWrite(page, o.segment)) return -1;
  if (changed) state.oldFormat = 0;
  DataBaseNameWrite(Unit(), kLogicalPageLevel, page, kLogicalPageVersion);
  return -1;
}

int32_t LogicalPageWrite(int32_t page) {
  LogicalPageState& state = LogicalPage();
  if (state.changed == kLogicalPageStored) return -1;
  if (PlanKind() != kCircuitKind || !LogicalPageReady()) return 2;
  const int needed = FifthWordsNeeded() ? 5 : 4;
  int count = 0;
  int lengths[8] = {};
  if (DataBaseGetSegmens(Unit(), kLogicalPageLevel, page, &count, lengths, 8) < 0) return 2;
  if (count < needed) {
    if (DataBaseSetSegmens(Unit(), kLogicalPageLevel, page, needed) < 0) return 2;
    if (DataBaseNameWrite(Unit(), kLogicalPageLevel, page, kLogicalPageVersion) < 0) return 2;
  }
  for (int segment = 1; segment <= 4; ++segment)
    if (!PlaneWrite(page, segment)) return 2;
  if (needed == 5) {
    if (!PlaneWrite(page, 5)) return 2;
  } else if (count == 5) {
    if (DataBaseSetSegmens(Unit(), kLogicalPageLevel, page, 4) < 0) return 2;
  }
  // A grid read from an older version is now stored in the current layout: its name
  // must say so, or the next read would upgrade current words a second time.
  if (state.oldFormat) {
    if (DataBaseNameWrite(Unit(), kLogicalPageLevel, page, kLogicalPageVersion) < 0) return 2;
    state.oldFormat = 0;
  }
  state.changed = kLogicalPageStored;
  state.page = page;
  if (Ell* ell = ModuleEll()) ell->ProjectChanged = 1;
  DataBaseUnitCloseOpen(Unit());
  return -1;
}

}  // namespace logical
