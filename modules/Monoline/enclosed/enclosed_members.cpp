// The enclosed-device fields of a device record and the member list: filled from the
// records (by owner) or from the frame (by position), its owner texts, its page order.
#include "enclosed/enclosed_members.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "db_elem_group.h"
#include "device_kinds.h"
#include "frame/frame_utils.h"
#include "identify.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "base/single_line_pick.h"
#include "singleline/single_line_symbols.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int Unit() { return FieldUnit().unit; }

template <size_t N>
void Put(char (&out)[N], const char* text) {
  const size_t length = text ? strnlen(text, N - 1) : 0;
  if (length) std::memcpy(out, text, length);
  out[length] = 0;
}

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The saved device record, given back when the scope ends.
class RecordKept {
 public:
  RecordKept() : copy_(std::make_unique<ApparatusRecord>(Apparatus().record)), number_(Apparatus().number) {}
  ~RecordKept() {
    Apparatus().record = *copy_;
    Apparatus().number = number_;
  }
  RecordKept(const RecordKept&) = delete;
  RecordKept& operator=(const RecordKept&) = delete;

 private:
  std::unique_ptr<ApparatusRecord> copy_;
  int number_;
};

bool RecordRead(int32_t apparatus) { return apparatus > 0 && ApparatusRecordRead(Unit(), apparatus, 0, 0) >= 0; }

// The three tab-separated data texts of a record, empty without a second type.
void DataTextsOf(const ApparatusRecord& r, char (*out)[21]) {
  for (int i = 0; i < 3; ++i) out[i][0] = 0;
  if (r.secondNumber < 1) return;
  const std::string all = Fixed(r.nominal, sizeof r.nominal);
  size_t from = 0;
  for (int i = 0; i < 3 && from <= all.size(); ++i) {
    const size_t tab = all.find('\t', from);
    const std::string part = all.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
    std::snprintf(out[i], 21, "%s", part.c_str());
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
}

const char* PlaceNameOf(int32_t place, int32_t* field) {
  const PlaceStore& s = Places();
  *field = 0;
  if (place < 1 || place > kPlaceMaximum) return nullptr;
  const int32_t index = s.order[place - 1];
  if (index < 0 || index >= static_cast<int32_t>(s.records.size())) return nullptr;
  const PlaceRecord& p = s.records[static_cast<size_t>(index)];
  *field = p.field == 0 ? 1 : p.field;
  return p.name;
}

void EntryTextsFrom(EnclosedMemberEntry& e, const ApparatusRecord& r) {
  EnclosedPlanSignOf(r, e.planSign, sizeof e.planSign);
  Put(e.type, Fixed(r.typeText, sizeof r.typeText).c_str());
  DataTextsOf(r, e.data);
}

EnclosedMemberEntry* EntryAppend(int32_t apparatus) {
  EnclosedMemberList& list = EnclosedMembers();
  if (list.count >= kEnclosedMembersMost) return nullptr;
  EnclosedMemberEntry& e = list.entries[list.count++];
  std::memset(&e, 0, sizeof e);
  e.apparatus = apparatus;
  return &e;
}

EnclosedMemberEntry* ListedEntry(int32_t apparatus) {
  EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i)
    if (list.entries[i].apparatus == apparatus) return &list.entries[i];
  return nullptr;
}

bool Listed(int32_t apparatus) { return ListedEntry(apparatus) != nullptr; }

// The four corners of the current group's frame, moved to x, y and turned by angle
// about its insertion point when asked.
void CurrentCorners(double x, double y, double angle, int32_t transform, double* out8) {
  DbElemCornersGet(out8);
  if (!transform) return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  const double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  const double local[8] = {frame[0], frame[1], frame[2], frame[1], frame[2], frame[3], frame[0], frame[3]};
  // The header's frame is relative to the insertion point.
  for (int i = 0; i < 4; ++i) {
    const double dx = local[2 * i], dy = local[2 * i + 1];
    out8[2 * i] = x + dx * c - dy * s;
    out8[2 * i + 1] = y + dx * s + dy * c;
  }
}

}  // namespace

int32_t EnclosedRoleOf(const ApparatusRecord& r) { return r.placementBits & 3; }

void EnclosedRoleSet(ApparatusRecord& r, int32_t role, int32_t owner, int32_t typeFlag) {
  r.placementBits = static_cast<uint8_t>(role);
  r.compoundNumber = static_cast<int16_t>(owner);
  r.enclosureByte = static_cast<uint8_t>(typeFlag);
}

EnclosedFrameBlock EnclosedFrameOf(const ApparatusRecord& r) {
  EnclosedFrameBlock b{};
  std::memcpy(&b, r.placement, sizeof b);
  return b;
}

void EnclosedFrameSetInto(ApparatusRecord& r, int32_t planSignShown, double dX, double dY) {
  EnclosedFrameBlock b = EnclosedFrameOf(r);
  b.planSignShown = planSignShown;
  b.dX = dX;
  b.dY = dY;
  std::memcpy(r.placement, &b, sizeof b);
  std::memset(r.compoundMark, 0, sizeof r.compoundMark);
  std::memcpy(r.compoundMark, kEnclosedDataName, sizeof kEnclosedDataName);
  r.placementBits = kEnclosedDeviceRole;
  r.compoundNumber = 0;
}

bool RecordHasNoOwnType(const ApparatusRecord& r) {
  return r.typeNumber < 1 || Fixed(r.typeText, sizeof r.typeText) == "Ismeretlen";
}

// Held for the module's life and freed when it is unloaded.
EnclosedMemberList& EnclosedMembers() {
  static const auto list = std::make_unique<EnclosedMemberList>();
  return *list;
}

void EnclosedMemberListClear() { std::memset(&EnclosedMembers(), 0, sizeof(EnclosedMemberList)); }

EnclosedOwnIdentity& EnclosedOwnIdentityNow() {
  static EnclosedOwnIdentity identity;
  return identity;
}

void EnclosedOwnIdentitySet(int32_t apparatus, const ApparatusRecord& r) {
  EnclosedOwnIdentity& own = EnclosedOwnIdentityNow();
  own = EnclosedOwnIdentity{};
  own.apparatus = apparatus;
  EnclosedPlanSignOf(r, own.planSign, sizeof own.planSign);
  Put(own.type, Fixed(r.typeText, sizeof r.typeText).c_str());
  DataTextsOf(r, own.data);
  own.typeCode = r.singleLineDataValue;
}

int32_t& EnclosedCurrentNumber() {
  static int32_t number = 0;
  return number;
}

void EnclosedPlanSignOf(const ApparatusRecord& r, char* out, size_t size) {
  int32_t field = 0;
  const char* place = PlaceNameOf(r.place, &field);
  const char* fieldName = field > 0 ? FieldDesignation(field) : nullptr;
  const std::string name = Fixed(r.designation, sizeof r.designation);
  std::snprintf(out, size, "=%s+%s-%s", fieldName && fieldName[0] ? fieldName : "???",
                place && place[0] ? Fixed(place, 17).c_str() : "???", name.empty() ? "???" : name.c_str());
}

int32_t EnclosedDeviceFind(double x, double y, double angle, int32_t transform) {
  double corners[8] = {};
  CurrentCorners(x, y, angle, transform, corners);
  const int32_t kept = get_record_adress(1002);
  int32_t found = 0;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (found || type != kBoundSingleLineGroup || DbElemReadAt(address) != 1) return;
    EnclosedFrameItem item{};
    if (JellOlvAdat_Nev(kEnclosedFrameItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
            static_cast<int32_t>(sizeof item) ||
        item.enclosedMarker != 1)
      return;
    double frame[8] = {};
    DbElemCornersGet(frame);
    for (int i = 0; i < 4; ++i) {
      const double cx = corners[2 * i], cy = corners[2 * i + 1];
      if (!(cx > frame[0] && cx < frame[4] && cy > frame[1] && cy < frame[5])) return;
    }
    found = item.apparatus;
  });
  set_record_adress(kept);
  if (!found) return 0;
  EnclosedCurrentNumber() = found;
  return 1;
}

void EnclosedMemberOwnerFill(int32_t code, EnclosedMemberEntry& e) {
  e.typeCode = code;
  int32_t kind = code, voltage = 0;
  e.kindFound = BelixCodeIdentify(&kind, &voltage);
  e.kindIndex = kind;
  e.voltageIndex = voltage;
  const EnclosedOwnIdentity& own = EnclosedOwnIdentityNow();
  int32_t ownerCode = 0;
  if (e.owner == 0 || e.owner == own.apparatus) {
    Put(e.ownerPlanSign, own.planSign);
    Put(e.ownerType, own.type);
    for (int i = 0; i < 3; ++i) Put(e.ownerData[i], own.data[i]);
    ownerCode = own.typeCode;
  } else {
    RecordKept kept;
    if (RecordRead(e.owner)) {
      const ApparatusRecord& r = Apparatus().record;
      EnclosedPlanSignOf(r, e.ownerPlanSign, sizeof e.ownerPlanSign);
      Put(e.ownerType, Fixed(r.typeText, sizeof r.typeText).c_str());
      DataTextsOf(r, e.ownerData);
      ownerCode = r.singleLineDataValue;
    } else {
      Put(e.ownerPlanSign, "=\?\?\?+\?\?\?-\?\?\?");
    }
  }
  kind = ownerCode;
  voltage = 0;
  e.ownerKindFound = BelixCodeIdentify(&kind, &voltage);
  e.ownerKindIndex = kind;
  e.ownerVoltageIndex = voltage;
}

namespace {

// The entries the rectangle listed but no record has filled yet, read from their records.
void EntriesLoad(int32_t apparatus) {
  EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i) {
    EnclosedMemberEntry& e = list.entries[i];
    if (e.loaded || e.apparatus <= 0 || !RecordRead(e.apparatus)) continue;
    ApparatusRecord& record = Apparatus().record;
    e.owner = record.compoundNumber;
    if (apparatus == 0 && RecordHasNoOwnType(record)) record.enclosureByte = 1;
    e.typeFlagListed = e.typeFlagApplied = e.typeFlagEdited = record.enclosureByte;
    EntryTextsFrom(e, record);
    e.loaded = 1;
    if (!e.positionKnown) {
      e.x = record.singleLineX;
      e.y = record.singleLineY;
      e.positionKnown = 1;
    }
    EnclosedMemberOwnerFill(record.singleLineDataValue, e);
  }
}

}  // namespace

void EnclosedMembersCollect(int32_t apparatus) {
  EnclosedMemberList& list = EnclosedMembers();
  if (list.built) {
    for (int32_t i = 0; i < list.count; ++i) EnclosedMemberOwnerFill(list.entries[i].typeCode, list.entries[i]);
    return;
  }
  RecordKept kept;
  const ApparatusRecord& r = Apparatus().record;
  if (apparatus > 0) {
    for (int32_t n = 1; n <= kApparatusMost && list.count < kEnclosedMembersMost; ++n) {
      if (Listed(n) || !RecordRead(n)) continue;
      if (EnclosedRoleOf(r) != kEnclosedMemberRole || r.compoundNumber != apparatus) continue;
      EnclosedMemberEntry* e = EntryAppend(n);
      e->owner = r.compoundNumber;
      e->typeFlagListed = e->typeFlagApplied = e->typeFlagEdited = r.enclosureByte;
      EntryTextsFrom(*e, r);
      e->loaded = 1;
      e->typeFlagApplied = 1;
      e->typeFlagEdited = 0;
      e->x = r.singleLineX;
      e->y = r.singleLineY;
      e->positionKnown = 1;
      EnclosedMemberOwnerFill(r.singleLineDataValue, *e);
    }
  }
  EntriesLoad(apparatus);
  list.built = 1;
  EnclosedMemberListSort();
}

int32_t EnclosedMembershipsRelease(int32_t apparatus) {
  RecordKept kept;
  const ApparatusRecord& r = Apparatus().record;
  int32_t written = 0;
  for (int32_t n = 1; apparatus > 0 && n <= kApparatusMost; ++n) {
    if (n == apparatus || !RecordRead(n) || r.compoundNumber != apparatus) continue;
    EnclosedRoleSet(Apparatus().record, 0, 0, 0);
    if (ApparatusRecordWrite(Unit(), n, 1, 0, 0) == 0) ++written;
  }
  return written;
}

void EnclosedMembersFromFrame(int32_t apparatus) {
  EnclosedMemberList& list = EnclosedMembers();
  if (list.built) return;
  {
    RecordKept kept;
    const ApparatusRecord own = Apparatus().record;
    const EnclosedFrameBlock frame = EnclosedFrameOf(own);
    const double x0 = own.singleLineX, y0 = own.singleLineY;
    const bool ownPage = own.singleLinePageKind == CurrentFieldState().pageKind;
    for (int32_t n = 1; apparatus > 0 && n <= kApparatusMost && list.count < kEnclosedMembersMost; ++n) {
      if (n == apparatus || !RecordRead(n)) continue;
      const ApparatusRecord& r = Apparatus().record;
      if (EnclosedRoleOf(r) != kEnclosedMemberRole) continue;
      bool inside = false;
      if (ownPage && r.singleLinePage == own.singleLinePage) {
        // The member's frame at its stored position, from its group on the page.
        double corners[8] = {};
        bool have = false;
        singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
          if (have || type != kBoundSingleLineGroup || DbElemReadAt(address) != 1) return;
          if (SingleLineGroupDevice() != n) return;
          CurrentCorners(r.singleLineX, r.singleLineY, r.singleLineAngle, 1, corners);
          have = true;
        });
        inside = have;
        for (int i = 0; have && i < 4; ++i) {
          const double cx = corners[2 * i], cy = corners[2 * i + 1];
          if (!(cx > x0 && cx < x0 + frame.dX && cy > y0 - frame.dY && cy < y0)) inside = false;
        }
      }
      const bool member = r.compoundNumber == apparatus;
      if (!inside && !member) continue;
      // A device the frame's rectangle already listed is filled in, not listed twice.
      EnclosedMemberEntry* e = ListedEntry(n);
      if (!e) e = EntryAppend(n);
      if (!e) break;
      const int32_t keptInside = e->inside;
      e->owner = member ? apparatus : r.compoundNumber;
      e->typeFlagListed = e->typeFlagApplied = e->typeFlagEdited = r.enclosureByte;
      EntryTextsFrom(*e, r);
      e->loaded = 1;
      if (inside || keptInside) {
        e->inside = 1;
      } else {
        e->typeFlagApplied = 1;
        e->typeFlagEdited = 0;
      }
      e->x = r.singleLineX;
      e->y = r.singleLineY;
      e->positionKnown = 1;
      e->recordCopy = r;
      e->recordCopyPresent = 1;
      EnclosedMemberOwnerFill(r.singleLineDataValue, *e);
    }
    EntriesLoad(apparatus);
  }
  list.built = 1;
  EnclosedMemberListSort();
}

int32_t MemberGridKey(double x, double y) {
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  return column * 100 + row;
}

void EnclosedMemberListSort() {
  EnclosedMemberList& list = EnclosedMembers();
  auto swap = std::make_unique<EnclosedMemberEntry>();
  for (int32_t k = 0; k < list.count; ++k) {
    for (int32_t j = k + 1; j < list.count; ++j) {
      if (MemberGridKey(list.entries[j].x, list.entries[j].y) >= MemberGridKey(list.entries[k].x, list.entries[k].y))
        continue;
      std::memcpy(swap.get(), &list.entries[k], sizeof *swap);
      std::memcpy(&list.entries[k], &list.entries[j], sizeof *swap);
      std::memcpy(&list.entries[j], swap.get(), sizeof *swap);
    }
  }
}

int32_t DeviceGroupToPaste(int32_t apparatus) {
  int32_t at = 0;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (at || type != kBoundSingleLineGroup || DbElemReadAt(address) != 1) return;
    if (SingleLineGroupDevice() == apparatus) at = address;
  });
  if (!at) return 0;
  DbElemReadAt(at);
  SetIndentJel(at);
  DbEFromDrawToPaste();
  return 1;
}

int32_t MemberTypeFlagsApply(const bool* selected, int32_t set, int32_t clear) {
  EnclosedMemberList& list = EnclosedMembers();
  int32_t changed = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    EnclosedMemberEntry& e = list.entries[i];
    if (!e.inside || !selected[i]) continue;
    const uint8_t now = set ? 1 : clear ? 0 : static_cast<uint8_t>(!e.typeFlagEdited);
    if (now == e.typeFlagEdited) continue;
    e.typeFlagEdited = now;
    ++changed;
  }
  return changed;
}

MemberListButtons MemberListButtonsState() {
  const EnclosedMemberList& list = EnclosedMembers();
  MemberListButtons b;
  for (int32_t i = 0; i < list.count; ++i) {
    const EnclosedMemberEntry& e = list.entries[i];
    if (e.recordCopyPresent && !e.inside && e.typeFlagApplied && !e.typeFlagEdited) return {true, false};
  }
  for (int32_t i = 0; i < list.count; ++i)
    if (list.entries[i].typeFlagEdited != list.entries[i].typeFlagApplied) b.ok = true;
  return b;
}
