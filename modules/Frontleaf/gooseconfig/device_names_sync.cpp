// The physical device names and function texts brought in line with the circuit devices.
#include "gooseconfig/device_names_sync.h"

#include <cstring>
#include <memory>
#include <string>

#include "logicalnodes/apparatus_functions.h"
#include "boolean/field_devices.h"
#include "frame/worker.h"
#include "iec/goose_elements.h"
#include "iedlib/library_apply.h"
#include "iec/iec61850_entities.h"
#include "plans/page_memory.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint8_t kIecDeviceBits = 0x10 | 0x20;
constexpr int32_t kListBoxProblem = 0x80;
constexpr int kDesignationSize = 69;

// OK goes on with the next sign code, Cancel ends the walk and the caller's job.
bool ErrorEndsCode(HWND dialog, const std::string& error, const char* caption) {
  if (MessageBoxA(dialog, error.c_str(), caption, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL) WorkerKeepRunningSet(1);
  return true;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// One device: false when the walk of its sign code is to end.
bool DeviceSync(HWND dialog, bool update, int32_t apparatus, int32_t* flags, int unit) {
  if (ApparatusRecordRead(unit, apparatus, 0, 0) < 0 || Apparatus().number != apparatus) return true;
  const ApparatusRecord& r = Apparatus().record;
  if (!(r.placementBits & kIecDeviceBits)) return true;
  PhysicalDevice device;
  try {
    device.LoadByFieldApparat(CurrentProjectSettings().currentField, apparatus);
  } catch (const std::string& error) {
    return !ErrorEndsCode(dialog, error, "Physical Apparat SQL Update [001]");
  }
  if (device.ID < 1) return true;
  // The designation is built from the functions' device record, which the element
  // dialogs own: theirs comes back at once.
  const auto kept = std::make_unique<ApparatusRecord>(logicalnodes::PlanwiseFunctions().record);
  logicalnodes::PlanwiseFunctions().record = r;
  char designation[kDesignationSize] = {};
  logicalnodes::BuildDeviceFullDesignation(designation, sizeof designation);
  logicalnodes::PlanwiseFunctions().record = *kept;
  const std::string function = Text(r.comment, sizeof r.comment);
  bool changed = false;
  if (device.NAME != designation) {
    if (update) {
      const std::string line = device.NAME + "   New:" + designation + "   ---> Update alfanumeric indentifier.";
      EditAppendLine(dialog, 1, line.c_str());
      device.SetName(designation);
    }
    changed = true;
  }
  if (device.DESCRIPTION != function) {
    if (!update) {
      *flags |= kListBoxProblem;
      return true;
    }
    const std::string line =
        std::string(designation) + "   :" + device.DESCRIPTION + "   New:" + function + "   ---> Update function.";
    EditAppendLine(dialog, 1, line.c_str());
    device.SetDescription(function);
  } else if (!changed) {
    return true;
  } else if (!update) {
    *flags |= kListBoxProblem;
    return true;
  }
  try {
    device.Update();
  } catch (const std::string& error) {
    return !ErrorEndsCode(dialog, error, "Physical Apparat SQL Update [002]");
  }
  return true;
}

}  // namespace

bool PhysicalDeviceNamesSync(HWND dialog, bool update, int32_t* listBoxFlags) {
  return PhysicalDeviceNamesSync(dialog, update, listBoxFlags, FieldUnit().unit);
}

bool PhysicalDeviceNamesSync(HWND dialog, bool update, int32_t* listBoxFlags, int unit) {
  int32_t ignored = 0;
  int32_t* flags = listBoxFlags ? listBoxFlags : &ignored;
  if (SignCodesRead(unit) < 0) return false;
  LetterListStore& lists = LetterLists();
  const int32_t codes = lists.codeCount;
  for (int32_t c = 0; c < codes && c < kSignEntries; ++c) {
    if (WorkerKeepRunning()) return false;
    if (SignNumbersRead(unit, lists.codes[c].group) < 0) continue;
    const int32_t numbers = lists.numberCount;
    for (int32_t n = 0; n < numbers && n < kSignEntries; ++n) {
      if (WorkerKeepRunning()) return false;
      const int32_t apparatus = lists.numbers[n].apparatus;
      if (apparatus < 1) continue;
      if (!DeviceSync(dialog, update, apparatus, flags, unit)) break;
    }
  }
  return false;
}

int32_t PhysicalApparatusNamesCheck(HWND owner, int32_t mode) {
  PhysicalDeviceNamesSync(owner, mode != 0, &GooseSummaryBits());
  return WorkerKeepRunning() ? 1 : 0;
}

void PhysicalDeviceNamesSyncAllFields(HWND dialog, int32_t* listBoxFlags) {
  const int current = FieldUnit().currentField;
  for (int field = 1; field <= kFieldSlots; ++field) {
    if (WorkerKeepRunning()) return;
    if (!HasFieldDatabase(field)) continue;
    if (field == current) {
      PhysicalDeviceNamesSync(dialog, true, listBoxFlags);
      continue;
    }
    FieldSwitch kept;
    if (!FieldSwitchOpen(dialog, field, kept)) return;
    // The designations take the field's own places; the current field's come back after.
    PlaceStore& places = Places();
    const int keptPlace = places.currentPlace, keptMark = places.selectionMark;
    FieldUnit().unit = kOtherFieldUnit;
    const bool placesRead = PlacesRead(1, 0) != -1;
    FieldUnit().unit = kept.unit;
    if (placesRead) PhysicalDeviceNamesSync(dialog, true, listBoxFlags, kOtherFieldUnit);
    FieldSwitchUndo(kept);
    PlacesRead(keptPlace, keptMark);
    if (!placesRead) return;
  }
}
