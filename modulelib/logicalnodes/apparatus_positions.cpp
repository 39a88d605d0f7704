// The cover positions of the current device record and single positions of other
// element kinds of an apparatus in GENERAL_POSITION.
#include <cstring>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_functions.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr const char kDevicePositionType[] = "PHD";
constexpr const char kCoverPlanType[] = "CURRENT-COVER";
constexpr const char kGeneralPlanType[] = "GENERAL";

bool FieldInRange(int32_t field) { return field >= 1 && field <= 255; }

// The slot's values into the position; true when one of them differed.
bool PositionFromSlot(Position& position, const DeviceElementSlot& slot, int32_t field) {
  bool changed = false;
  if (position.POS_FIELD != field) position.POS_FIELD = field, changed = true;
  if (position.POS_PAGE != slot.page) position.POS_PAGE = slot.page, changed = true;
  // Ordinary equality: a NaN always counts as a change.
  if (!(position.POS_X == slot.x)) position.POS_X = slot.x, changed = true;
  if (!(position.POS_Y == slot.y)) position.POS_Y = slot.y, changed = true;
  if (!(position.POS_DIR == slot.direction)) position.POS_DIR = slot.direction, changed = true;
  return changed;
}

}  // namespace

int32_t LoadApparatusCoverPositions(int32_t field, int32_t apparatus) {
  ApparatusRecord& record = PlanwiseFunctions().record;
  std::memset(record.placedPart, 0, sizeof record.placedPart);
  if ((record.placementBits & kCompoundDeviceBit) == 0 || apparatus <= 0) return 1;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    if (device.ID <= 0) return 0;
    for (const Position& position : Position().QueryOfElement(kDevicePositionType, device.ID)) {
      if (position.POS_FIELD != field || position.SEQ < 0 || position.SEQ >= kDeviceSlotCount) continue;
      DeviceElementSlot* slot = DeviceSlot(record, position.SEQ + 1);
      slot->page = position.POS_PAGE;
      slot->x = position.POS_X;
      slot->y = position.POS_Y;
      slot->direction = position.POS_DIR;
    }
  } catch (const std::string&) {
    return 0;
  }
  return 1;
}

int32_t SaveApparatusCoverPositions(int32_t field, int32_t apparatus) {
  if (apparatus <= 0) return 0;
  ApparatusRecord& record = PlanwiseFunctions().record;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    if (device.ID <= 0) return 0;
    std::vector<Position> stored = Position().QueryOfElement(kDevicePositionType, device.ID);
    bool used[kDeviceSlotCount] = {};
    for (int32_t i = 0; i < kDeviceSlotCount; ++i) {
      const DeviceElementSlot slot = *DeviceSlot(record, i + 1);
      if (slot.page == 0) continue;
      used[i] = true;
      bool found = false;
      for (Position& position : stored) {
        if (position.SEQ != i) continue;
        found = true;
        if (PositionFromSlot(position, slot, field)) position.Update();
      }
      if (found) continue;
      Position created;
      created.SEQ = i;
      created.SetElementType(kDevicePositionType);
      created.ELEMENTID = device.ID;
      created.SetPlanType(kCoverPlanType);
      PositionFromSlot(created, slot, field);
      created.Insert();
    }
    for (Position& position : stored)
      if (position.SEQ < 0 || position.SEQ >= kDeviceSlotCount || !used[position.SEQ]) position.Delete();
  } catch (const std::string&) {
    return 0;
  }
  return 1;
}

int32_t ReadElementPosition(const char* elementType, int32_t field, int32_t apparatus, int32_t seq,
                            int32_t* planId, int32_t* positionField, int32_t* page, double* direction,
                            double point[2]) {
  *planId = *positionField = *page = 0;
  *direction = point[0] = point[1] = 0;
  if (apparatus < 1 || !FieldInRange(field)) return 0;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    if (device.ID <= 0) return 0;
    Position position;
    position.SelectByElementSeq(elementType ? elementType : "", device.ID, seq);
    if (position.ID <= 0) return 0;
    *planId = position.PLANID;
    *positionField = position.POS_FIELD;
    *page = position.POS_PAGE;
    *direction = position.POS_DIR;
    point[0] = position.POS_X;
    point[1] = position.POS_Y;
  } catch (const std::string&) {
    return 0;
  }
  return 1;
}

void WriteElementPosition(const char* elementType, int32_t field, int32_t apparatus, int32_t seq,
                          int32_t planId, int32_t positionField, int32_t page, double direction, double x,
                          double y) {
  if (apparatus < 1 || !FieldInRange(field)) return;
  const std::string type = elementType ? elementType : "";
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    if (device.ID <= 0) return;
    Position position;
    try {
      position.SelectByElementSeq(type, device.ID, seq);
    } catch (const std::string&) {
      // An unreadable position counts as a missing one.
      position.Clear();
      position.ID = -1;
    }
    const DeviceElementSlot slot{page, x, y, direction};
    if (position.ID <= 0) {
      Position created;
      created.SEQ = seq;
      created.SetElementType(type);
      created.ELEMENTID = device.ID;
      created.SetPlanType(kGeneralPlanType);
      created.PLANID = planId;
      PositionFromSlot(created, slot, positionField);
      created.Insert();
      return;
    }
    bool changed = PositionFromSlot(position, slot, positionField);
    if (position.PLANID != planId) position.PLANID = planId, changed = true;
    if (changed) position.Update();
  } catch (const std::string&) {
    // A database error ends the write; nothing is shown, what was written stays.
  }
}

}  // namespace logicalnodes
