// The single-line page and place bookkeeping.
#include "base/page_bookkeeping.h"

#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "plans/device_placement.h"
#include "record_api.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "symbols/symbol_place.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int32_t g_placesPending = 0;

}  // namespace

int32_t SingleLineGroupDevice(int32_t address) {
  if (DbElemReadAt(address) != 1) return 0;
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return 0;
  return placing.device;
}

bool SingleLineDeviceGroupRead(int32_t address, int32_t device, double reference[3]) {
  DbElemReadAt(address);
  DbElemFrameGet(nullptr, reference);
  return ApparatusRecordRead(FieldUnit().unit, device, 0, 0) >= 0;
}

namespace {

// A single-line symbol that no device has: its group's type and its symbol's kind.
bool PlainSingleLineGroup(int32_t address) {
  if (DbElemReadAt(address) != 1 || GetGrafikType() != kUnboundSingleLineGroup) return false;
  SymbolGroupItem item{};
  return JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) >=
             static_cast<int32_t>(sizeof item) &&
         item.kind == kSymbolSingleLine;
}

int32_t GroupsWalk(const std::function<void(int32_t address, int32_t device)>& each, bool plain) {
  int32_t count = 0;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t) {
    const int32_t device = SingleLineGroupDevice(address);
    if (device <= 0 && !(plain && PlainSingleLineGroup(address))) return;
    each(address, device);
    ++count;
  });
  return count;
}

}  // namespace

int32_t SingleLineDeviceGroupsWalk(const std::function<void(int32_t address, int32_t device)>& each) {
  return GroupsWalk(each, false);
}

int32_t SingleLineSymbolGroupsWalk(const std::function<void(int32_t address, int32_t device)>& each) {
  return GroupsWalk(each, true);
}

int32_t& SingleLinePlacesPending() { return g_placesPending; }

int32_t SingleLinePlacesWrite(int32_t mode) {
  g_placesPending = 0;
  return PlacesWrite(mode);
}
