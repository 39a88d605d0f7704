// The enclosed device's frame on the page: its settings, the devices it holds, its group
// built and placed, and the membership that follows a device's position.
#include "enclosed/enclosed_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "checks/device_field_locate.h"
#include "checks/device_panels.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "editing/device_utility_edit.h"
#include "device_kinds.h"
#include "enclosed/enclosed_members.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "highlight.h"
#include "iec/page_fields.h"
#include "elements/voltage_layers.h"
#include "paste_buffer.h"
#include "plans/device_signs.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "record_render.h"
#include "base/single_line_pick.h"
#include "stationbus/single_line_log.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "singleline/table_drawing.h"
#include "user_transform.h"
#include "base/variants.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "BELIXEnclosedDevice";
constexpr int32_t kHeaderKind = 5;
constexpr uint32_t kOverlappingEnclosedColour = 127;

struct GroupSeen {
  int32_t address = 0;
  int32_t apparatus = 0;
  bool enclosed = false;
  double corners[8] = {};
  double x = 0, y = 0;
};

bool GroupRead(int32_t address, GroupSeen& g) {
  if (DbElemReadAt(address) != 1) return false;
  g.address = address;
  DbElemCornersGet(g.corners);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  g.x = reference[0];
  g.y = reference[1];
  EnclosedFrameItem item{};
  if (JellOlvAdat_Nev(kEnclosedFrameItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) >=
          static_cast<int32_t>(sizeof item) &&
      item.enclosedMarker == 1) {
    g.enclosed = true;
    g.apparatus = item.apparatus;
    return true;
  }
  g.apparatus = SingleLineGroupDevice();
  return true;
}

bool Within(double x, double y, double x1, double y1, double x2, double y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

void GroupDrawIn(uint32_t colour, int32_t address, void (*each)(int32_t)) {
  SetOldColor(colour);
  if (each)
    each(address);
  else
    record_adress_wiew(address);
  SetDrawLight();
}

// The enclosing device's texts for the log: plan sign, kind and type.
struct OwnerTexts {
  char planSign[52] = "=\?\?\?+\?\?\?-\?\?\?";
  bool known = false;
  char kind[31] = "";
  char type[37] = "";
};

// Reading the enclosing device's record takes the member list, which belongs to the
// enclosed device read last; the current record and its number stay.
OwnerTexts OwnerTextsOf(int32_t apparatus) {
  OwnerTexts t;
  EnclosedMemberListClear();
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  const int keptNumber = Apparatus().number;
  if (apparatus > 0 && ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0) >= 0) {
    const ApparatusRecord& r = Apparatus().record;
    EnclosedPlanSignOf(r, t.planSign, sizeof t.planSign);
    std::snprintf(t.type, sizeof t.type, "%.*s", static_cast<int>(strnlen(r.typeText, sizeof r.typeText)), r.typeText);
    int32_t kind = r.singleLineDataValue, voltage = 0;
    if (BelixCodeIdentify(&kind, &voltage) && kind >= 0 && kind < kBelixKinds) {
      t.known = true;
      std::snprintf(t.kind, sizeof t.kind, "%.*s", 30, BelixElementKindTable()[kind].displayName);
    }
  }
  Apparatus().record = *kept;
  Apparatus().number = keptNumber;
  return t;
}

void Detail(const char* format, const char* value) {
  char line[160];
  std::snprintf(line, sizeof line, format, value);
  HibaNaplo(-1024, line);
}

void OwnerLines(const char* head, const OwnerTexts& t) {
  Detail(head, t.planSign);
  if (!t.known) return;
  Detail("                 Készülék: %s"_cp, t.kind);
  Detail("                    Típus: %s"_cp, t.type);
}

// The message with the device's designation and type, where its record places it.
void DeviceLogLine(int32_t message, const ApparatusRecord& r) {
  stationbus::SingleLineLogDevice(nullptr, message, r.singleLineX, r.singleLineY, r.singleLineAngle, r.singleLinePage, 0);
}

}  // namespace

EnclosedEditState& EnclosedEdit() {
  static EnclosedEditState state;
  return state;
}

EnclosedSettings& EnclosedSettingsNow() {
  static EnclosedSettings settings;
  return settings;
}

void EnclosedSettingsRead() {
  EnclosedSettings& s = EnclosedSettingsNow();
  if (!s.read) {
    s.read = true;
    LineAttribSettingsRead(kSection, &s.line, &s.lineRead);
    SettingIntRead(kSection, "PlanSignWiew", &s.planSignWiew, &s.planSignWiewRead, 0, 1);
  }
  s.planSignWiew = s.planSignWiewRead;
}

void EnclosedSettingsWrite() {
  EnclosedSettings& s = EnclosedSettingsNow();
  LineAttribSettingsWrite(kSection, &s.lineRead, &s.line);
  SettingIntWrite(kSection, "PlanSignWiew", s.planSignWiewRead, s.planSignWiew);
  s.lineRead = s.line;
  s.planSignWiewRead = s.planSignWiew;
}

int32_t DevicesInRectangle(int32_t draw, double x1, double y1, double x2, double y2, int32_t ignore,
                           int32_t* outFlag, void (*each)(int32_t address)) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  EnclosedMemberList& list = EnclosedMembers();
  const double rect[4] = {x1, y1, x2, y2};
  bool keep = draw && !outFlag;
  for (int i = 0; i < 4; ++i) keep = keep && rect[i] == list.lastRectangle[i];
  std::unique_ptr<EnclosedMemberList> saved;
  if (!keep) {
    saved = std::make_unique<EnclosedMemberList>(list);
    EnclosedMemberListClear();
    for (int i = 0; i < 4; ++i) list.lastRectangle[i] = rect[i];
    if (outFlag) *outFlag = 0;
  }
  const ApplDllVezMu* host = ModuleHost();
  const BaseState* state = ModuleBaseState();
  int32_t result = 0;
  const int32_t kept = get_record_adress(1002);
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    GroupSeen g;
    if (type != kBoundSingleLineGroup || !GroupRead(address, g)) return;
    const double* c = g.corners;
    bool overlaps = Within(x1, y1, c[0], c[1], c[4], c[5]) || Within(x2, y2, c[0], c[1], c[4], c[5]) ||
                    Within(x1, y2, c[0], c[1], c[4], c[5]) || Within(x2, y1, c[0], c[1], c[4], c[5]);
    bool inside = true;
    for (int i = 0; i < 4; ++i) {
      const bool in = Within(c[2 * i], c[2 * i + 1], x1, y1, x2, y2);
      overlaps = overlaps || in;
      inside = inside && in;
    }
    if (!overlaps) return;
    if (inside) {
      if (draw) GroupDrawIn(state ? state->HighlightColor : 0xFF, address, each);
      if (g.enclosed || keep || list.count >= kEnclosedMembersMost || g.apparatus <= 0) return;
      EnclosedMemberEntry& e = list.entries[list.count++];
      const EnclosedMemberEntry* before = nullptr;
      for (int32_t i = 0; saved && i < saved->count; ++i)
        if (saved->entries[i].apparatus == g.apparatus) before = &saved->entries[i];
      if (before) {
        std::memcpy(&e, before, sizeof e);
      } else {
        std::memset(&e, 0, sizeof e);
        e.apparatus = g.apparatus;
      }
      e.inside = 1;
      e.x = g.x;
      e.y = g.y;
      e.positionKnown = 1;
      return;
    }
    if (draw) {
      GroupDrawIn(g.enclosed ? kOverlappingEnclosedColour : (host ? host->ModificationColor2 : 0xFF), address, nullptr);
      return;
    }
    if (!g.enclosed) {
      result = 1;
    } else if (g.apparatus != ignore) {
      if (outFlag)
        *outFlag = 1;
      else
        result = 1;
    }
  });
  set_record_adress(kept);
  return result;
}

const char* EnclosedUnitText() {
  static std::string unit;
  unit = singleline::TableUnitText();
  if (unit.empty()) unit = "mm";
  return unit.c_str();
}

EnclosedCornerPlace EnclosedCornerPlaceNow() {
  const DeviceFieldState& f = DeviceField();
  return EnclosedCornerPlace{f.field[0], f.mainPlace, f.mainRail};
}

bool EnclosedCornersShareOne(const EnclosedCornerPlace* c) {
  for (int i = 0; i < 3; ++i)
    if (c[i].field != c[3].field || c[i].place != c[3].place || c[i].rail != c[3].rail) return false;
  return true;
}

int32_t EnclosedDeviceLayer(int32_t field, int32_t defaultLayer) {
  constexpr int32_t kDeviceLayerKind = 3;
  if (field < 0) return defaultLayer;
  return VoltageLevelLayer(kDeviceLayerKind, static_cast<uint32_t>(field), defaultLayer);
}

int32_t LetterNumbersLoad(const char* letter, int32_t* codeIndex) {
  SignCodesRead(FieldUnit().unit);
  const int32_t group = FindSignLetterGroup(letter, codeIndex);
  if (group <= 0 || SignNumbersRead(FieldUnit().unit, group) < 0) {
    LetterLists().numberCount = 0;
    return 0;
  }
  return group;
}

int32_t EnclosedNumberProposed(const char* letter, int32_t place) {
  int32_t index = -1;
  if (LetterNumbersLoad(letter, &index) <= 0) return 1;
  const int32_t next = SingleLineSignNumberNext(LetterLists(), letter, place, true);
  return next >= 1 && next <= 256 ? next : 1;
}

bool EnclosedDesignationFree(HWND owner) {
  const EnclosedEditState& e = EnclosedEdit();
  DeviceEditState& d = DeviceEdit();
  std::snprintf(d.signCode, sizeof d.signCode, "%.3s", e.letter);
  d.place = e.place;
  d.rail = e.rail;
  d.device = e.apparatus > 0 ? e.apparatus : kNewSingleLineDevice;
  d.group = LetterNumbersLoad(d.signCode, &d.codeIndex);
  d.entryIndex = e.apparatus > 0 && d.group > 0 ? FindDeviceListIndex(e.apparatus) : -1;
  char number[17];
  std::snprintf(number, sizeof number, "%i", static_cast<int>(e.number));
  return DeviceNameInUse(number, owner) == 0;
}

void EnclosedIdentityPrepare() {
  const EnclosedEditState& e = EnclosedEdit();
  const auto r = std::make_unique<ApparatusRecord>();
  std::memset(r.get(), 0, sizeof(ApparatusRecord));
  r->place = static_cast<int16_t>(e.place);
  r->rail = static_cast<int16_t>(e.rail);
  std::snprintf(r->designation, sizeof r->designation, "%.3s%i", e.letter, static_cast<int>(e.number));
  std::snprintf(r->typeText, sizeof r->typeText, "%.36s", e.typeText);
  std::snprintf(r->nominal, sizeof r->nominal, "%.62s", e.nominal);
  r->secondNumber = static_cast<int16_t>(e.construct);
  r->singleLineDataValue = static_cast<int16_t>(e.typeCode);
  EnclosedOwnIdentitySet(e.apparatus, *r);
}

void EnclosedPlanSignText(char* out, int32_t size) {
  if (EnclosedEdit().plainFrame) {
    std::snprintf(out, static_cast<size_t>(size), "%s", "??");
    return;
  }
  const char prefix = DeviceEdit().devicePrefix ? DeviceEdit().devicePrefix : '-';
  std::snprintf(out, static_cast<size_t>(size), "%c%.31s", prefix, EnclosedEdit().name);
}

void EnclosedFrameToPaste(double x, double y) {
  const EnclosedEditState& e = EnclosedEdit();
  grafik_layers_clear();
  const double points[10] = {x, y, x + e.dX, y, x + e.dX, y - e.dY, x, y - e.dY, x, y};
  SetLine(&e.line, 5, points);
  record_write(REC_POLYLINE);
  if (!e.planSignShown && !e.plainFrame) return;
  TextAttrib attrib = e.text;
  if (attrib.height <= 0.1 || attrib.width <= 0.1) attrib = CurrentProjectSettings().singleLineText;
  if (e.plainFrame) attrib.color = 7;
  char text[48];
  EnclosedPlanSignText(text, sizeof text);
  const double at[2] = {x + e.textX, y + e.textY};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
}

void EnclosedDeviceGroupWrite(double dX, double dY, int32_t graphicType) {
  const EnclosedEditState& e = EnclosedEdit();
  DrawingDataAdress(0);
  EnclosedFrameToPaste(0, 0);
  DbElemHeaderReset();
  const double frame[4] = {0, -dY, dX, 0};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet("Tokozott berendezés"_cp, "", "");
  if (graphicType == kBoundSingleLineGroup) {
    const EnclosedFrameItem item{e.apparatus, kHeaderKind, static_cast<uint8_t>(e.planSignShown), 1,
                                 static_cast<uint8_t>(e.line.lineType), static_cast<uint8_t>(e.line.color),
                                 static_cast<uint8_t>(e.line.width), 1, dX, dY};
    JellDataAppend(kEnclosedFrameItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
    const SingleLinePlacementData placing{e.xmin, e.ymax, 0, e.apparatus, 0, 1,
                                          static_cast<uint8_t>(e.line.color), 1, 0, kHeaderKind};
    JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  }
  RecordsToDbElem(graphicType);
  DrawingDataAdress(1);
}

int32_t EnclosedGroupPlace(const EnclosedGroupPlacing& at) {
  BaseState* state = ModuleBaseState();
  // The group goes in at its own size, on the layer given.
  double keptFactors[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(keptFactors, state->PasteFactors, sizeof keptFactors);
    const double one[2] = {1.0, 1.0};
    std::memcpy(state->PasteFactors, one, sizeof one);
  }
  const int32_t keptLayer = ActiveLayerGet();
  SetActiveWriteLayer(at.layer);
  DrawingDataAdress(0);
  double x = at.x, y = at.y, angle = 0;
  SetTranszform(0, &x, &y, &angle);
  // The group keeps the graphic type it was built with; with the screen flag it is drawn
  // as well.
  constexpr int32_t kKeepTypes = 20;
  int32_t refused = PastePlaceDraw(1, kKeepTypes, 1);
  if (at.screen && !refused) {
    DrawingDataAdress(0);
    PastePlaceDraw(1, kKeepTypes, 0);
  }
  DrawingDataAdress(1);
  SetActiveWriteLayer(keptLayer);
  if (state) std::memcpy(state->PasteFactors, keptFactors, sizeof keptFactors);
  return refused ? 0 : 1;
}

int32_t EnclosedFrameFromGroup(int32_t address) {
  GroupSeen g;
  if (!GroupRead(address, g) || !g.enclosed) return 0;
  EnclosedFrameItem item{};
  JellOlvAdat_Nev(kEnclosedFrameItemName, reinterpret_cast<uint8_t*>(&item), sizeof item);
  EnclosedEditState& e = EnclosedEdit();
  e.xmin = g.x;
  e.ymax = g.y;
  e.dX = g.corners[4] - g.corners[0];
  e.dY = g.corners[5] - g.corners[1];
  e.xmax = e.xmin + e.dX;
  e.ymin = e.ymax - e.dY;
  e.line = LineAttrib{item.lineStyle, item.lineColour, item.lineWidth};
  e.planSignShown = item.planSignShown;
  e.apparatus = item.apparatus;
  e.group = address;
  return 1;
}

int32_t EnclosedMembershipUpdate(int32_t transform, int32_t log) {
  ApparatusRecord& r = Apparatus().record;
  const int32_t found = EnclosedDeviceFind(r.singleLineX, r.singleLineY, r.singleLineAngle, transform);
  const int32_t number = found ? EnclosedCurrentNumber() : 0;
  const bool member = EnclosedRoleOf(r) == kEnclosedMemberRole;
  if (found && !member) {
    EnclosedRoleSet(r, kEnclosedMemberRole, number, RecordHasNoOwnType(r) ? 1 : 0);
    // The device dialog shows the device taking its type from the enclosed device.
    BelixEnclosure().membership = 1;
    if (log) {
      DeviceLogLine(kJoined, r);
      OwnerLines("      Tokozott berendezés: %s"_cp, OwnerTextsOf(number));
    }
    return 1;
  }
  if (found && r.compoundNumber != number) {
    const int32_t before = r.compoundNumber;
    if (log) DeviceLogLine(kMovedBetween, r);
    const OwnerTexts previous = OwnerTextsOf(before);
    if (log) OwnerLines("Előző Tokozott berendezés: %s"_cp, previous);
    r.compoundNumber = static_cast<int16_t>(number);
    const OwnerTexts next = OwnerTextsOf(number);
    if (log) OwnerLines("   Új tokozott berendezés: %s"_cp, next);
    return 1;
  }
  if (found || !member) return 0;
  EnclosedCurrentNumber() = r.compoundNumber;
  const int32_t before = r.compoundNumber;
  EnclosedRoleSet(r, 0, 0, 0);
  if (log) {
    DeviceLogLine(kLeft, r);
    OwnerLines("      Tokozott berendezés: %s"_cp, OwnerTextsOf(before));
  }
  return 1;
}

int32_t EnclosedCornersLocate(const double (&at)[4][2], bool stopOutside, EnclosedCornerPlace (&corner)[4]) {
  int32_t outside = -1;
  for (int32_t i = 0; i < 4; ++i) {
    DeviceFieldLocate(nullptr, at[i][0], at[i][1], 0);
    FieldPlaceCreationEnd(0);
    corner[i] = EnclosedCornerPlaceNow();
    if (corner[i].field >= 0 || outside >= 0) continue;
    outside = i;
    if (stopOutside) break;
  }
  return outside;
}

namespace {

// The corners as the page check finds them: the field of each from the fields the
// page's check has traced, its place from the field's places. The first corner outside
// every field or in a field without a place, or -1. Nothing is traced again and no
// place is made.
int32_t PageCornersLocate(const double (&at)[4][2], EnclosedCornerPlace (&corner)[4]) {
  for (int32_t i = 0; i < 4; ++i) {
    corner[i].field = FindVectorItemAtPoint(at[i][0], at[i][1]);
    if (corner[i].field < 0 || FieldPlaceFind(corner[i].field, &corner[i].place, &corner[i].rail) != 0) return i;
  }
  return -1;
}

}  // namespace

int32_t EnclosedFrameCheck(int32_t interactive, int32_t log) {
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  double corners[8] = {};
  DbElemCornersGet(corners);
  const double xmin = reference[0], ymax = reference[1];
  const double dX = corners[4] - corners[0], dY = corners[5] - corners[1];
  const double xmax = xmin + dX, ymin = ymax - dY;
  const int32_t kept = get_record_adress(1002);
  const double at[4][2] = {{xmin, ymin}, {xmax, ymax}, {xmin, ymax}, {xmax, ymin}};
  EnclosedCornerPlace corner[4] = {};
  const int32_t outside = interactive ? EnclosedCornersLocate(at, false, corner) : PageCornersLocate(at, corner);
  if (!interactive && outside >= 0) {
    if (log)
      stationbus::SingleLineLogDevice(nullptr, kCornerOutsideFields, at[outside][0], at[outside][1], reference[2],
                          CurrentFieldState().pageNumber, 0);
    set_record_adress(kept);
    return 0;
  }
  if (!EnclosedCornersShareOne(corner)) {
    if (log) ErrorListAddMessage(kCornersInTwoFields, 0, 0, 0);
    set_record_adress(kept);
    return 1;
  }
  EnclosedMemberListClear();
  int32_t other = 0;
  const int32_t partly = DevicesInRectangle(0, xmin, ymin, xmax, ymax, EnclosedCurrentNumber(), &other, nullptr);
  set_record_adress(kept);
  if (other && log) ErrorListAddMessage(kOtherEnclosedOverlaps, 0, 0, 0);
  if (partly && log) ErrorListAddMessage(kDevicePartlyInside, 0, 0, 0);
  return other || partly ? 1 : 0;
}
