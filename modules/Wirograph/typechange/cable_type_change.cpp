// The cable type change over the cable list editor's table: the From side of the current
// cable, the cables of its type, their check against the To side and the change itself.
#include "typechange/cable_type_change.h"

#include <cstdio>
#include <cstring>

#include "cables/cable_edit_table.h"
#include "cables/cable_data.h"
#include "cp1250.h"

using namespace modulekit;

namespace circuit {

namespace {

static_assert(sizeof(CableOpticalRecord) == 54);
constexpr size_t kOpticalBytes = 54;  // the optical block with its two values
static_assert(offsetof(CableRecord, end) - offsetof(CableRecord, optical) == kOpticalBytes);
constexpr size_t kCoreNameSize = sizeof(CableCore::designation);

int16_t CoreNumber(const CableCore& core) {
  int16_t number = 0;
  std::memcpy(&number, &core, sizeof number);
  return number;
}

int16_t UsedCores(const CableRecord& cable) {
  int32_t used = cable.spareCores;
  for (int32_t i = 0; i < cable.coreCount && i < kCableCoresMaximum; ++i)
    if (CoreNumber(cable.core[i]) > 0) ++used;
  return static_cast<int16_t>(used);
}

bool SameManufacturer(const CableRecord& cable, const CableTypeChangeSide& side) {
  const ManufacturerReference own = CableManufacturer(cable);
  return std::strncmp(own.Name, side.manufacturer.Name, sizeof own.Name) == 0;
}

bool Optical(const CableTypeChangeSide& side) { return (side.opticalFlags & 1) != 0; }

}  // namespace

void CableSideFromRecord(const CableRecord& cable, CableTypeChangeSide& side) {
  std::memset(&side, 0, sizeof side);
  side.typeId = cable.typeLevel1;
  side.constructionId = cable.typeLevel2;
  std::memcpy(side.typeText, cable.groupName, sizeof side.typeText - 1);
  std::memcpy(side.constructionText, cable.typeName, sizeof side.constructionText - 1);
  side.manufacturer = CableManufacturer(cable);
  std::memcpy(&side.optical, cable.optical, kOpticalBytes);
  side.opticalFlags = cable.flags & 1;
  side.coreCount = cable.coreCount;
}

void CollectCablesOfType() {
  std::vector<CableChangeEntry>& list = CableChangeList();
  list.clear();
  const CableTypeChangeSide& from = CableChangeFrom();
  const std::vector<CableEditEntry>& entries = CableEdits().entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    const CableEditEntry& e = entries[i];
    CableChangeEntry entry{};
    entry.mark = 1;
    entry.cableIndex = static_cast<int16_t>(i);
    if (e.entryState == kEntryHeader) {
      list.push_back(entry);
      continue;
    }
    if (e.entryState != kEntryCable) continue;
    const CableRecord& c = e.current;
    if (c.typeLevel1 != from.typeId || c.typeLevel2 != from.constructionId || !SameManufacturer(c, from)) continue;
    entry.usedCores = UsedCores(c);
    list.push_back(entry);
  }
}

static bool IsHeading(const CableChangeEntry& entry) {
  const std::vector<CableEditEntry>& entries = CableEdits().entries;
  return entry.cableIndex < 0 || static_cast<size_t>(entry.cableIndex) >= entries.size() ||
         entries[entry.cableIndex].entryState != kEntryCable;
}

int32_t CableMaxUsedCores() {
  int32_t highest = 0;
  for (const CableChangeEntry& entry : CableChangeList())
    if (entry.mark && !IsHeading(entry) && entry.usedCores > highest) highest = entry.usedCores;
  TypeChangeStateOf().highestSymbol = highest;
  return highest;
}

int32_t CableTypeChangeEvaluate(std::string* message) {
  TypeChangeState& state = TypeChangeStateOf();
  std::vector<CableChangeEntry>& list = CableChangeList();
  for (CableChangeEntry& entry : list) entry.state = 0;
  state.checkState = 2;
  if (message) message->clear();
  const CableTypeChangeSide& from = CableChangeFrom();
  const CableTypeChangeSide& to = CableChangeTo();
  if (to.typeId < 1) return state.checkState;
  const std::string refused("A kábel típus csere a beállított feltételek szerint nem lehetséges!"_cp.c_str());
  if ((state.partNumber == 0 && to.coreCount != from.coreCount) ||
      (state.partNumber == 1 && to.coreCount < from.coreCount)) {
    if (message) *message = refused;
    return state.checkState;
  }
  bool anyRefused = false, anyChangeable = false;
  for (CableChangeEntry& entry : list) {
    if (!entry.mark || IsHeading(entry)) continue;
    if (to.coreCount < entry.usedCores) {
      entry.state = kCableRefusedCores;
    } else if (Optical(from) != Optical(to)) {
      entry.state = kCableRefusedOptical;
    } else {
      entry.state = 1;
      anyChangeable = true;
      continue;
    }
    anyRefused = true;
  }
  if (!anyRefused) {
    state.checkState = 1;
  } else {
    state.checkState = anyChangeable ? 3 : 2;
    if (message) {
      std::string text = refused;
      if (anyChangeable) {
        text += "\nA csere a következő kábelekre nem hajtható végre:"_cp.c_str();
        const std::vector<CableEditEntry>& entries = CableEdits().entries;
        for (const CableChangeEntry& entry : list) {
          if (!entry.mark || IsHeading(entry) || (entry.state & 1)) continue;
          if (text.size() > 489) {
            text += "\n-...";
            break;
          }
          const CableEditEntry& e = entries[entry.cableIndex];
          char line[64];
          std::snprintf(line, sizeof line, "\n-%i. %.16s", e.cableIndex + 1, e.current.fieldText);
          text += line;
        }
      }
      *message = text.substr(0, 520);
    }
  }
  for (CableChangeEntry& entry : list) entry.state &= 1;
  return state.checkState;
}

void CableTypeChangeApply() {
  const CableTypeChangeSide& to = CableChangeTo();
  std::vector<CableEditEntry>& entries = CableEdits().entries;
  for (const CableChangeEntry& entry : CableChangeList()) {
    if (!entry.mark || !(entry.state & 1) || IsHeading(entry)) continue;
    CableRecord& c = entries[entry.cableIndex].current;
    c.typeLevel1 = to.typeId;
    c.typeLevel2 = to.constructionId;
    std::memset(c.groupName, 0, sizeof c.groupName);
    std::memcpy(c.groupName, to.typeText, sizeof c.groupName - 1);
    std::memset(c.typeName, 0, sizeof c.typeName);
    std::memcpy(c.typeName, to.constructionText, sizeof c.typeName - 1);
    CableManufacturerSet(c, to.manufacturer);
    std::memcpy(c.optical, &to.optical, kOpticalBytes);
    const int32_t cores = to.coreCount < 0 ? 0 : (to.coreCount > kCableCoresMaximum ? kCableCoresMaximum : to.coreCount);
    c.coreCount = static_cast<uint8_t>(cores);
    for (CableCore& core : c.core) std::memset(core.designation, 0, kCoreNameSize);
    for (int32_t i = 0; i < cores; ++i) std::memcpy(c.core[i].designation, to.coreNames[i], kCoreNameSize);
  }
}

}  // namespace circuit
