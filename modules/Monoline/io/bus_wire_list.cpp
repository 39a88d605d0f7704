// The bus wire operations of the single-line module on the field's record: order
// numbers run 1..n within a group (or over the field while it has no groups), so that
// every new, inserted and deleted bus wire keeps the view's order without gaps.
#include "bus_wire_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "io_messages.h"
#include "plans/device_nominal.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "utilitymode/utility_mode.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {


BusWireRecord& R() { return FieldRecords().busWires; }

bool InUse(int32_t slot) { return slot >= 0 && slot < kBusWires && R().order[slot] > 0; }

void Text(char* out, size_t size, const char* text) {
  if (size == 0) return;
  const size_t length = text ? strnlen(text, size - 1) : 0;
  if (length) std::memcpy(out, text, length);
  out[length] = 0;
}

void UtilityClear(int32_t slot) {
  BusWireUtilityArrays& u = BusWireList().utility;
  u.utilityCode[slot] = 0;
  std::memset(u.manufacturer[slot], 0, sizeof u.manufacturer[slot]);
  u.typeNumber[slot] = 0;
  u.nominalNumber[slot] = 0;
  std::memset(u.typeName[slot], 0, sizeof u.typeName[slot]);
  std::memset(u.nominalText[slot], 0, sizeof u.nominalText[slot]);
}

int32_t HighestOrder(int32_t group, bool anyGroup) {
  int32_t highest = 0;
  for (int w = 0; w < kBusWires; ++w)
    if (InUse(w) && (anyGroup || R().group[w] == group)) highest = std::max<int32_t>(highest, R().order[w]);
  return highest;
}

int32_t FreeSlot() {
  for (int w = 0; w < kBusWireNewSlots; ++w)
    if (R().order[w] == 0) return w;
  return -1;
}

void Remember(int32_t view, int32_t slot) { BusWireList().remembered[BusWireViewRememberedIndex(view)] = slot; }

// The slots of one group (or of all bus wires) in order-number order.
int32_t OrderedSlots(int32_t group, bool anyGroup, int16_t* slots) {
  int32_t n = 0;
  for (int32_t order = 1; order <= kBusWires; ++order)
    for (int w = 0; w < kBusWires; ++w)
      if (InUse(w) && R().order[w] == order && (anyGroup || R().group[w] == group)) slots[n++] = static_cast<int16_t>(w);
  return n;
}

const char* MessageText(int32_t id) {
  switch (id) {
    case kBusWireListFull: return "Nincs több szabad hely: egy mezőben legfeljebb 254 körvezeték lehet."_cp;
    case kBusWireWrongKindBelix: return "A választott típus nem gyűjtősín: a BELIX elemfajtája nem 3."_cp;
    default: return "A választott típus nem gyűjtősín: a PELO elemfajtája nem 7."_cp;
  }
}

void MessageShow(HWND owner, int32_t id, const char* text) {
  IoMessageBox(owner, id, MessageText(id), text, 0x10);
}

}  // namespace

BusWireListState::BusWireListState() {
  std::memset(&utility, 0, sizeof utility);
  std::memset(&scratch, 0, sizeof scratch);
  for (int32_t& slot : remembered) slot = 0;
}

BusWireListState& BusWireList() {
  static BusWireListState state;
  return state;
}

int32_t BusWireUtilityMode() { return utilitymode::UtilityDataMode(); }

int32_t BusWireUtilityRead() {
  auto record = std::make_unique<BusWireUtilityData>();
  const int32_t result = UtilityBusWireDataRead(FieldUnit().unit, record.get(), BusWireUtilityMode());
  // A failed read answers the defaults; the field's bus wires and their types stay, so
  // that the next write does not store an empty list over them.
  if (result <= 0) return result;
  R() = record->small;
  BusWireList().utility = record->utility;
  return result;
}

int32_t BusWireUtilityWrite() {
  auto record = std::make_unique<BusWireUtilityData>();
  record->small = R();
  record->utility = BusWireList().utility;
  return UtilityBusWireDataWrite(FieldUnit().unit, record.get(), BusWireUtilityMode());
}

int32_t BusWireViewRebuild() { return BusWireGroupOrderRebuild(); }

int32_t BusWireGroupsInUse() {
  int32_t n = 0;
  for (uint8_t order : R().groupOrder) n += order > 0;
  return n;
}

int32_t BusWireViewRememberedIndex(int32_t view) {
  if (view >= 1 && view <= kBusWireGroups) return view - 1;
  return view > kBusWireGroups ? kBusWireGroups : kBusWireGroups + 1;
}

bool BusWireSortAllowed() {
  return BusWireGroupsInUse() == 0 || FieldRecords().currentBusWireGroup != kBusWireViewAll;
}

int32_t BusWireCreate(HWND owner, bool insert) {
  BusWireListState& s = BusWireList();
  BusWireRecord& r = R();
  const int32_t slot = FreeSlot();
  if (FieldRecords().listedBusWires >= kBusWireNewSlots || slot < 0) {
    MessageShow(owner, kBusWireListFull, "");
    return -1;
  }
  Text(r.name[slot], sizeof r.name[slot], s.scratch.name);
  Text(r.text[slot], sizeof r.text[slot], s.scratch.text);
  UtilityClear(slot);
  BusWireAssignmentStore(slot);
  const int32_t view = FieldRecords().currentBusWireGroup;
  const bool groups = BusWireGroupsInUse() > 0;
  const int32_t at = s.current;
  if (insert && InUse(at) && at != slot) {
    if (!groups) {
      int16_t ordered[kBusWires];
      const int32_t n = OrderedSlots(0, true, ordered);
      int32_t pos = 0;
      for (int32_t i = 0; i < n; ++i) {
        r.order[ordered[i]] = static_cast<uint8_t>(++pos);
        if (ordered[i] == at) r.order[slot] = static_cast<uint8_t>(++pos);
      }
    } else {
      const uint8_t group = r.group[at];
      const uint8_t order = r.order[at];
      for (int w = 0; w < kBusWires; ++w)
        if (InUse(w) && r.group[w] == group && r.order[w] >= order) ++r.order[w];
      r.group[slot] = group;
      r.order[slot] = order;
    }
    Remember(r.group[slot] > 0 ? r.group[slot] : kBusWireViewUngrouped, slot);
    Remember(kBusWireViewAll, slot);
  } else {
    if (!groups) {
      r.group[slot] = 0;
      r.order[slot] = static_cast<uint8_t>(HighestOrder(0, true) + 1);
    } else {
      const uint8_t group = view >= 1 && view <= kBusWireGroups ? static_cast<uint8_t>(view) : 0;
      r.group[slot] = group;
      r.order[slot] = static_cast<uint8_t>(HighestOrder(group, false) + 1);
    }
    Remember(view, slot);
  }
  s.current = slot;
  FieldRecords().busWiresChanged = 1;
  BusWireViewRebuild();
  return slot;
}

void BusWireScratchLoad(int32_t slot) {
  BusWireScratch& c = BusWireList().scratch;
  std::memset(&c, 0, sizeof c);
  if (slot < 0 || slot >= kBusWires) return;
  Text(c.name, sizeof c.name, R().name[slot]);
  Text(c.text, sizeof c.text, R().text[slot]);
  const BusWireUtilityArrays& u = BusWireList().utility;
  if (u.typeNumber[slot] <= 0) return;
  c.utilityCode = u.utilityCode[slot];
  c.typeNumber = u.typeNumber[slot];
  c.nominalNumber = u.nominalNumber[slot];
  std::memcpy(c.typeName, u.typeName[slot], sizeof c.typeName);
  c.typeName[sizeof c.typeName - 1] = 0;
  std::memcpy(c.nominalText, u.nominalText[slot], sizeof c.nominalText);
  c.nominalText[sizeof c.nominalText - 1] = 0;
}

void BusWireModify(int32_t slot) {
  if (slot < 0 || slot >= kBusWires) return;
  const BusWireScratch& c = BusWireList().scratch;
  Text(R().name[slot], sizeof R().name[slot], c.name);
  Text(R().text[slot], sizeof R().text[slot], c.text);
  // The type fields are written anew from the scratch fields; the manufacturer
  // reference, which no dialog of the module fills, stays.
  if (BusWireUtilityMode() != 0) {
    BusWireAssignmentClear(slot);
    BusWireAssignmentStore(slot);
  }
  FieldRecords().busWiresChanged = 1;
}

int32_t BusWireDelete(int32_t slot) {
  BusWireListState& s = BusWireList();
  BusWireRecord& r = R();
  if (!InUse(slot)) return s.current;
  const uint8_t order = r.order[slot];
  const uint8_t group = r.group[slot];
  const bool groups = BusWireGroupsInUse() > 0;
  r.order[slot] = 0;
  std::memset(r.name[slot], '?', 10);
  r.name[slot][10] = 0;
  std::memset(r.text[slot], 0, sizeof r.text[slot]);
  UtilityClear(slot);
  r.group[slot] = 0;
  for (int w = 0; w < kBusWires; ++w)
    if (InUse(w) && (!groups || r.group[w] == group) && r.order[w] > order) --r.order[w];
  // The bus wire now at the deleted one's place, else the next lower one of the group.
  int32_t next = -1;
  for (int32_t want = order; want >= 1 && next < 0; --want)
    for (int w = 0; w < kBusWires && next < 0; ++w)
      if (InUse(w) && (!groups || r.group[w] == group) && r.order[w] == want) next = w;
  if (next < 0 && !groups) {
    const int32_t highest = HighestOrder(0, true);
    for (int w = 0; w < kBusWires && next < 0; ++w)
      if (InUse(w) && r.order[w] == highest) next = w;
  }
  if (next < 0)
    for (int w = 0; w < kBusWires && next < 0; ++w)
      if (InUse(w)) next = w;
  s.current = next < 0 ? 0 : next;
  if (groups) {
    Remember(group > 0 ? group : kBusWireViewUngrouped, s.current);
    Remember(kBusWireViewAll, s.current);
  }
  FieldRecords().busWiresChanged = 1;
  BusWireViewRebuild();
  return s.current;
}

void BusWireOrderSet(const int16_t* slots, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (InUse(slots[i])) R().order[slots[i]] = static_cast<uint8_t>(i + 1);
  FieldRecords().busWiresChanged = 1;
  BusWireViewRebuild();
}

int32_t BusWireKindCheck(HWND owner, int32_t mode, int32_t code) {
  int32_t level = 0;
  if (mode == 1) {
    BelixCodeIdentify(&code, &level);
    if (code == kBelixBusBarKind) return 1;
    MessageShow(owner, kBusWireWrongKindBelix, "");
    return 0;
  }
  PeloCodeIdentify(&code, &level);
  if (code == kPeloBusBarKind) return 1;
  MessageShow(owner, kBusWireWrongKindPelo, "");
  return 0;
}

BusWireCatalogue::BusWireCatalogue() : typeChoose(nullptr), nominalChoose(BusWireNominalChoose) {}

BusWireCatalogue& BusWireCatalogueServices() {
  static BusWireCatalogue services;
  return services;
}

int BusWireNominalChoose(HWND owner, BusWireTypeChoice* choice) {
  // The type is the single-line catalogue's, which names no manufacturer: the own device
  // catalogue holds its nominal data.
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = choice->typeNumber;
  r.secondNumber = choice->nominalNumber;
  std::memset(r.manufacturer, 0, sizeof r.manufacturer);
  if (SelectDeviceNominalData(owner) != 1) return 0;
  choice->nominalNumber = r.secondNumber;
  std::memset(choice->nominalText, 0, sizeof choice->nominalText);
  std::memcpy(choice->nominalText, r.nominal, strnlen(r.nominal, sizeof choice->nominalText - 1));
  return 1;
}

int BusWireTypeAssign(HWND owner) {
  BusWireScratch& c = BusWireList().scratch;
  BusWireTypeChoice choice{};
  choice.typeNumber = c.typeNumber;
  choice.nominalNumber = c.nominalNumber;
  const auto choose = BusWireCatalogueServices().typeChoose;
  if (!choose || choose(owner, &choice) != 1) return 0;
  if (!BusWireKindCheck(owner, BusWireUtilityMode(), choice.utilityCode)) return 0;
  c.utilityCode = choice.utilityCode;
  c.typeNumber = choice.typeNumber;
  c.nominalNumber = choice.nominalNumber > 0 ? choice.nominalNumber : 0;
  std::memset(c.typeName, 0, sizeof c.typeName);
  std::memset(c.nominalText, 0, sizeof c.nominalText);
  std::snprintf(c.typeName, sizeof c.typeName, "%.36s", choice.typeName);
  if (choice.nominalNumber > 0) std::snprintf(c.nominalText, sizeof c.nominalText, "%.62s", choice.nominalText);
  return 1;
}

int BusWireNominalAssign(HWND owner) {
  BusWireScratch& c = BusWireList().scratch;
  if (c.typeNumber <= 0) return 0;
  BusWireTypeChoice choice{};
  choice.typeNumber = c.typeNumber;
  choice.nominalNumber = c.nominalNumber;
  if (BusWireCatalogueServices().nominalChoose(owner, &choice) != 1) return 0;
  c.nominalNumber = choice.nominalNumber;
  std::memset(c.nominalText, 0, sizeof c.nominalText);
  std::snprintf(c.nominalText, sizeof c.nominalText, "%.62s", choice.nominalText);
  return 1;
}

void BusWireAssignmentStore(int32_t slot) {
  if (slot < 0 || slot >= kBusWires) return;
  const BusWireScratch& c = BusWireList().scratch;
  BusWireUtilityArrays& u = BusWireList().utility;
  if (c.typeNumber <= 0) return;
  u.utilityCode[slot] = c.utilityCode;
  u.typeNumber[slot] = c.typeNumber;
  std::memset(u.typeName[slot], 0, sizeof u.typeName[slot]);
  std::snprintf(u.typeName[slot], sizeof u.typeName[slot], "%.36s", c.typeName);
  if (c.nominalNumber > 0) {
    u.nominalNumber[slot] = c.nominalNumber;
    std::memset(u.nominalText[slot], 0, sizeof u.nominalText[slot]);
    std::snprintf(u.nominalText[slot], sizeof u.nominalText[slot], "%.62s", c.nominalText);
  }
}

void BusWireAssignmentClear(int32_t slot) {
  if (slot < 0 || slot >= kBusWires) return;
  BusWireUtilityArrays& u = BusWireList().utility;
  u.utilityCode[slot] = u.typeNumber[slot] = u.nominalNumber[slot] = 0;
  std::memset(u.typeName[slot], 0, sizeof u.typeName[slot]);
  std::memset(u.nominalText[slot], 0, sizeof u.nominalText[slot]);
}
