// The layout of cable mark texts on the raster.
#include "raster/wires/cable_mark_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/plan_graphics_defaults.h"
#include "text_draw.h"
#include "text_measure.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kDesignation = 0x1, kCableNumber = 0x2, kCoreName = 0x4, kCoreNumber = 0x8, kTypeTexts = 0x10;
constexpr int32_t kOnlyFlagged = 0x4000;
constexpr int32_t kFlaggedMark = 0x100000;
constexpr int32_t kOrigin = 1 << 17;
constexpr int32_t kStoredBefore = 1 << 17;
constexpr int32_t kWalkLimit = 80;

// Where the label settings stand in the settings record: the cable sign word, the
// plan graphics' cable name and core number attributes of marks of the current field
// and of other fields with their offsets, the wire extent the label keeps from its
// mark, the cable type block's attribute and the placeholders of marks without cable
// or core.
constexpr size_t kLabelWord = 4529, kLabelDistance = 574;
constexpr size_t kOwnDesignationText = 582, kOwnCoreText = 634, kOtherDesignationText = 686, kOtherCoreText = 738;
constexpr size_t kDesignationAlong = 790, kDesignationAcross = 798, kCoreAlong = 806, kCoreAcross = 814;
constexpr size_t kCablePlaceholder = 822, kCorePlaceholder = 826;
constexpr size_t kTypeText = 4533;

// The number the field's cable 1 shows (1 when the field names none).
int32_t FieldFirstCableNumber(int32_t field) {
  const int32_t first = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
  return first >= 1 ? first : 1;
}

CableMarkLabelSettings& S() { return CableMarkLabels(); }
bool Has(int32_t bits) { return (S().word & bits) != 0; }

int32_t Digits(int32_t value, int32_t most) {
  int32_t digits = 1;
  for (int32_t limit = 10; digits < most && value >= limit; limit *= 10) ++digits;
  return digits;
}

double Measure(const TextAttrib& attrib, const char* text) {
  if (S().measure) return S().measure(attrib, text);
  TextAttrib copy = attrib;
  return TxtBefHosszUserKiszamol(&copy, text, static_cast<int32_t>(std::strlen(text)));
}

// A cable mark's origin cell: part code 252 (under the flagged-only rule) or 251.
bool MarkOrigin(int32_t column, int32_t row, int32_t* partCode252) {
  const int32_t flags = logical::LogicalWord(1, column, row);
  if (!(flags & 1) || !(flags & kOrigin)) return false;
  const int32_t part = logical::LogicalCellKind(column, row);
  if (part == logical::kKindCableMark2 && (!Has(kOnlyFlagged) || (flags & kFlaggedMark))) {
    *partCode252 = 1;
    return true;
  }
  *partCode252 = 0;
  return part == logical::kKindCableMark1;
}

struct Walk {
  int32_t dc = 0, dr = 0;
};
// The direction of a side: not turned along the row, turned along the column (with
// angle 90 the before side lies below).
Walk SideWalk(int32_t side, int32_t turned, int32_t angle90) {
  if (!turned) return {side == kCableMarkBefore ? -1 : 1, 0};
  const bool down = (side == kCableMarkBefore) == (angle90 != 0);
  return {0, down ? 1 : -1};
}

int32_t Room(int32_t side, int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned, int32_t angle90,
             double* room, int32_t* same) {
  const Walk w = SideWalk(side, turned, angle90);
  const bool bottom = w.dr > 0;
  *room = 0;
  if (same) *same = 0;
  int32_t c = column + w.dc, r = row + w.dr;
  if (!logical::LogicalCellInside(c, r)) {
    if (bottom) *room = 9;
    return 0;
  }
  const double d = S().distance;
  int32_t count = 0;
  for (; logical::LogicalCellInside(c, r); c += w.dc, r += w.dr) {
    double reach[2] = {}, second[2] = {};
    int32_t sameCable = 0;
    if (!CableMarkNeighbour(c, r, field, cable, &count, reach, second, &sameCable, turned ? 1 : 2)) continue;
    if (same) *same = sameCable;
    if (side == kCableMarkBefore) *room = std::max(count * 5 + d - reach[1], std::fabs(d));
    else *room = count * 5 + 2 * d;
    return count;
  }
  *room = bottom ? (count + 1) * 5 + 4 : count * 5;
  return count;
}

int32_t Run(bool low, int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned, int32_t angle90,
            CableMarkRunEntry* entries) {
  const int32_t dc = turned ? 0 : (low ? -1 : 1), dr = turned ? (low ? -1 : 1) : 0;
  int32_t n = 0, count = 0;
  int32_t c = column + dc, r = row + dr;
  for (; logical::LogicalCellInside(c, r) && n < kWalkLimit - 1; c += dc, r += dr) {
    double reach[2] = {}, second[2] = {};
    int32_t same = 0;
    if (!CableMarkNeighbour(c, r, field, cable, &count, reach, second, &same, turned ? 1 : 2)) continue;
    CableMarkRunEntry& e = entries[n++];
    e = CableMarkRunEntry{};
    e.column = c, e.row = r;
    if (same) {
      e.core = logical::LogicalCellCoreNumber(c, r);
      e.extent = second[1] + 1;
      continue;
    }
    e.extent = (low && turned && angle90) ? reach[0] - 1 : reach[1] + 1;
    return n;
  }
  CableMarkRunEntry& e = entries[n++];
  e = CableMarkRunEntry{};
  e.column = c, e.row = r;
  return n;
}

double Along(const CableMarkRunEntry& e, int32_t turned) { return turned ? -5.0 * (49 - e.row) : 5.0 * e.column; }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The core name of a core number: the settings' source, else the current cable record.
std::string CoreNameOf(int32_t core) {
  if (S().coreName) {
    const char* name = S().coreName(core);
    return name ? Bounded(name, 16) : std::string();
  }
  if (core < 1 || core > kCableCoresMaximum) return {};
  const CableCore& entry = Cables().record.core[core - 1];
  return Bounded(entry.designation, std::min<size_t>(16, sizeof entry.designation));
}

double Width(const TextAttrib& attrib, const std::string& text) { return Measure(attrib, text.c_str()) + 1; }

bool Drawing() { return ProgressOption(kOptionShowPages) != 0; }

void MarkRedraw(int32_t column, int32_t row) {
  if (Drawing()) logical::LogicalCellRedraw(3, column, row);
}

void Text(const TextAttrib& attrib, double x, double y, const std::string& text) {
  if (text.empty()) return;
  TextRecordWrite(&attrib, x, y, attrib.angle, 0, text.c_str());
  if (Drawing()) TextDraw(3);
}

}  // namespace

CableMarkLabelSettings& CableMarkLabels() {
  static CableMarkLabelSettings settings;
  return settings;
}

void CableMarkLabelsRead() {
  CableMarkLabelSettings& s = S();
  const uint8_t* record = ModuleSettingsRecord();
  if (!s.fromRecord || !record) return;
  const auto take = [record](size_t offset, auto& value) { std::memcpy(&value, record + offset, sizeof value); };
  take(kLabelWord, s.word);
  take(kLabelDistance, s.distance);
  take(kDesignationAlong, s.designationAlong);
  take(kDesignationAcross, s.designationAcross);
  take(kCoreAlong, s.coreAlong);
  take(kCoreAcross, s.coreAcross);
  take(kOwnDesignationText, s.designation[0]);
  take(kOwnCoreText, s.core[0]);
  take(kOtherDesignationText, s.designation[1]);
  take(kOtherCoreText, s.core[1]);
  take(kTypeText, s.type);
  std::memcpy(s.cablePlaceholder, record + kCablePlaceholder, 3);
  s.cablePlaceholder[3] = 0;
  std::memcpy(s.corePlaceholder, record + kCorePlaceholder, 2);
  s.corePlaceholder[2] = 0;
  s.currentField = FieldUnit().currentField;
  s.firstCableNumber = FieldFirstCableNumber;
}

int32_t CableMarkLabelWord() {
  CableMarkLabelsRead();
  return S().word;
}

int32_t CableMarkLabelLength(int32_t side, int32_t designationOut, int32_t coreOut, int32_t typeOut, double nC,
                             double mC, double nK, double mK, double t) {
  const bool after = side == kCableMarkAfter;
  double corePart = nC - 1;
  if (Has(kCoreName) && !coreOut)
    corePart = after && Has(kCoreNumber) ? (nC - 1) + (nC - 1 > 0 ? 1 : 0) + (mC - 1) : mC - 1;
  if (corePart > 0) corePart += S().coreAlong;
  if (designationOut) {
    double r = std::max(corePart, nK - 1);
    if (r > 0) r += S().designationAlong;
    return static_cast<int32_t>(r);
  }
  double cablePart = nK - 1;
  if (Has(kDesignation))
    cablePart = after && Has(kCableNumber) ? (nK - 1) + (nK - 1 > 0 ? 1 : 0) + (mK - 1) : mK - 1;
  if (cablePart > 0) cablePart += S().designationAlong;
  double r = std::max(corePart, cablePart);
  if (Has(kTypeTexts) && !typeOut) r += t + 1;
  return static_cast<int32_t>(r);
}

int32_t CableMarkLabelFits(int32_t side, double room, int32_t designationOut, int32_t coreOut, int32_t typeOut,
                           double nC, double mC, double nK, double mK, double t) {
  if (room <= 0 || room > CableMarkLabelLength(side, designationOut, coreOut, typeOut, nC, mC, nK, mK, t)) return 1;
  if (Has(kTypeTexts) && !typeOut && room > CableMarkLabelLength(side, designationOut, coreOut, 1, nC, mC, nK, mK, t))
    return 2;
  return 0;
}

void CableMarkLabelExtent(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t partCode252,
                          double* reach, double* second) {
  (void)field, (void)cable;
  reach[0] = reach[1] = second[0] = second[1] = 0;
  const int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!number) return;
  const CableMarkLabelSettings& s = S();
  const int32_t markCable = logical::LogicalCellCableIndex(number);
  const int32_t markField = logical::LogicalCellReferenceField(column, row);
  int32_t cableDigits = 0;
  if (markCable > 0) {
    if (!(Has(kDesignation) && !Has(kCableNumber))) {
      const int32_t first = s.firstCableNumber ? s.firstCableNumber(markField) : 1;
      cableDigits = Digits(first + markCable - 1, 4);
    }
  } else if (*number & 2) {
    char letters[8] = {};
    cableDigits = NumberToLetterCode(((*number >> 3) & 0x3F) - 1, 1, letters, sizeof letters);
  } else {
    if (!s.placeholderShown) return;
    cableDigits = static_cast<int32_t>(strnlen(s.cablePlaceholder, 3));
  }
  const int32_t core = logical::LogicalCellCoreNumber(column, row);
  int32_t coreDigits = core == 0 ? static_cast<int32_t>(strnlen(s.corePlaceholder, 2)) : Digits(core, 3);
  if (Has(kCoreName) && !Has(kCoreNumber) && core != 0) coreDigits = 0;
  const int32_t pair = partCode252 && markField == s.currentField ? 0 : 1;
  const double lc = std::max(coreDigits * s.core[pair].width, cableDigits * s.designation[pair].width) +
                    s.designationAlong;
  const int32_t links = logical::LogicalWord(2, column, row);
  const double stored = (links >> 18) & 0x7FF;
  const double d = s.distance;
  if (stored > 0 && (links & kStoredBefore)) reach[0] = -stored, reach[1] = lc;
  else if (stored > 0) reach[0] = d, reach[1] = stored;
  else reach[0] = d, reach[1] = lc;
  second[0] = d, second[1] = lc;
}

int32_t CableMarkNeighbour(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t* count, double* reach,
                           double* second, int32_t* sameCable, int32_t kind) {
  ++*count;
  reach[0] = reach[1] = second[0] = second[1] = 0;
  *sameCable = 0;
  const int32_t flags = logical::LogicalWord(1, column, row);
  if (!(flags & 1)) {
    const int32_t links = logical::LogicalWord(2, column, row);
    if (logical::IsLogicalCellTerminal(column, row) || (links & (4 | 8))) return 1;
    return (kind == 1 && (links & 2)) || (kind == 2 && (links & 1)) ? 1 : 0;
  }
  int32_t is252 = 0;
  if (MarkOrigin(column, row, &is252)) {
    CableMarkLabelExtent(column, row, field, cable, is252, reach, second);
    const int32_t* number = logical::LogicalWordRef(4, column, row);
    *sameCable = logical::LogicalCellReferenceField(column, row) == field && number && logical::LogicalCellCableIndex(number) == cable;
  }
  return 1;
}

int32_t CableMarkRoomBefore(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                            int32_t angle90, double* room, int32_t* sameCable) {
  return Room(kCableMarkBefore, column, row, field, cable, turned, angle90, room, sameCable);
}

int32_t CableMarkRoomAfter(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                           int32_t angle90, double* room, int32_t* sameCable) {
  return Room(kCableMarkAfter, column, row, field, cable, turned, angle90, room, sameCable);
}

int32_t CableMarkRunUpLeft(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                           int32_t angle90, CableMarkRunEntry* entries) {
  return Run(true, column, row, field, cable, turned, angle90, entries);
}

int32_t CableMarkRunDownRight(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t turned,
                              int32_t angle90, CableMarkRunEntry* entries) {
  return Run(false, column, row, field, cable, turned, angle90, entries);
}

int32_t CableMarkSideDecision(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core,
                              int32_t turned, int32_t angle90, const TextAttrib& coreAttrib, int32_t* side,
                              int32_t* typeOut, int32_t designationOut, double nC, double mC, double nK, double mK,
                              double t) {
  (void)designationOut;
  CableMarkRunEntry low[kWalkLimit], high[kWalkLimit];
  const int32_t nl = CableMarkRunUpLeft(column, row, field, cable, turned, angle90, low);
  const int32_t nh = CableMarkRunDownRight(column, row, field, cable, turned, angle90, high);
  CableMarkRunEntry run[kCableMarkRunEntries];
  int32_t n = 0;
  for (int32_t i = nl - 1; i >= 0; --i) run[n++] = low[i];
  const int32_t self = n;
  {
    CableMarkRunEntry& m = run[n++];
    m = CableMarkRunEntry{};
    m.column = column, m.row = row, m.core = core;
    double reach[2] = {}, second[2] = {};
    CableMarkLabelExtent(column, row, field, cable, 1, reach, second);
    m.extent = second[1] + 1;
    m.coreWidth = mC;
  }
  for (int32_t i = 0; i < nh; ++i) run[n++] = high[i];

  const CableMarkLabelSettings& s = S();
  if (Has(kCoreName))
    for (int32_t k = 1; k + 1 < n; ++k) {
      if (k == self) continue;
      const char* name = s.coreName ? s.coreName(run[k].core) : "";
      char text[24] = {};
      if (name && *name) std::snprintf(text, sizeof text, "%.16s", name);
      else if (Has(kCoreNumber)) run[k].coreLeftOut = 1;
      else std::snprintf(text, sizeof text, "%i.", run[k].core);
      run[k].coreWidth = run[k].coreLeftOut ? 0 : Measure(coreAttrib, text) + 1;
    }

  // The low side is before unless the mark is turned with angle 90.
  const bool lowBefore = !(turned && angle90);
  const int32_t lowSide = lowBefore ? kCableMarkBefore : kCableMarkAfter;
  const int32_t highSide = lowBefore ? kCableMarkAfter : kCableMarkBefore;
  const double d = s.distance;
  for (int32_t k = 1; k + 1 < n; ++k) {
    CableMarkRunEntry& e = run[k];
    const double p = Along(e, turned), pl = Along(run[k - 1], turned), ph = Along(run[k + 1], turned);
    if (lowBefore) {
      e.roomLow = std::fabs(p - (pl + run[k - 1].extent));
      e.roomHigh = std::fabs(ph + (run[k + 1].extent != 0 ? d : 0) - p);
    } else {
      e.roomHigh = std::fabs(ph - run[k + 1].extent - p);
      e.roomLow = std::fabs(p - pl + (k == 1 ? run[0].extent : d));
    }
    const int32_t coreOut = e.coreLeftOut;
    e.needLowWith = CableMarkLabelLength(lowSide, 0, coreOut, *typeOut, nC, e.coreWidth, nK, mK, t);
    e.needLowWithout = CableMarkLabelLength(lowSide, 0, coreOut, 1, nC, e.coreWidth, nK, mK, t);
    e.needHighWith = CableMarkLabelLength(highSide, 0, coreOut, *typeOut, nC, e.coreWidth, nK, mK, t);
    e.needHighWithout = CableMarkLabelLength(highSide, 0, coreOut, 1, nC, e.coreWidth, nK, mK, t);
    const auto fit = [](double room, double with, double without) -> uint8_t {
      if (room >= with) return 1;
      return Has(kTypeTexts) && room >= without ? 2 : 0;
    };
    e.fitLow = fit(e.roomLow, e.needLowWith, e.needLowWithout);
    e.fitHigh = fit(e.roomHigh, e.needHighWith, e.needHighWithout);
  }

  struct Test {
    bool lowSideTest;
    uint8_t fit;
  };
  const Test beforeFirst[] = {{true, 1}, {false, 1}, {true, 2}, {false, 2}};
  const Test afterFirst[] = {{false, 1}, {true, 1}, {false, 2}, {true, 2}};
  const Test* tests = *side == kCableMarkBefore ? beforeFirst : afterFirst;
  for (int32_t i = 0; i < 4; ++i) {
    const Test& test = tests[i];
    for (int32_t j = 1; j + 1 < n; ++j) {
      const int32_t k = test.lowSideTest ? j : n - 1 - j;
      const CableMarkRunEntry& e = run[k];
      if (e.core <= 0 || (test.lowSideTest ? e.fitLow : e.fitHigh) != test.fit) continue;
      *side = test.lowSideTest ? lowSide : highSide;
      if (test.fit == 2) *typeOut = 1;
      return k == self ? 8 : 0;
    }
  }
  return (Has(kTypeTexts) ? 2 : 0) | (Has(kDesignation) ? 4 : 0);
}

int32_t CableMarkTextType(int32_t field, int32_t cable, int32_t core, int32_t kind) {
  return (field & 0xFF) << 17 | (cable & 0x3FF) << 7 | (core & 0x7F) | (kind ? 0x2000000 : 0x4000000);
}

int32_t CableMarkTexts(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core, int32_t kind) {
  CableMarkLabelsRead();
  CableMarkLabelSettings& s = S();
  if (!logical::LogicalCellInside(column, row)) return 0;
  if (Has(0x800) && !Has(kDesignation | kCoreName | kTypeTexts)) return 0;
  const int32_t flags = logical::LogicalWord(1, column, row);
  if (Has(kOnlyFlagged) && !(flags & kFlaggedMark)) {
    MarkRedraw(column, row);
    return 0;
  }

  // The attributes of the mark's texts.
  if (s.type.width < 0.01 || s.type.height < 0.01) {
    SettingsBlockInit(s.type);
    s.changed = true;
    if (uint8_t* record = ModuleSettingsRecord()) {
      if (s.fromRecord) std::memcpy(record + kTypeText, &s.type, sizeof s.type);
      record[0] = 1;
    }
  }
  const int32_t pair = field == s.currentField ? 0 : 1;
  TextAttrib designation = s.designation[pair], coreAttrib = s.core[pair], type = s.type;
  const int32_t rotation = (flags >> 18) & 3;
  const int32_t turned =
      rotation == 1 || rotation == 3 || (rotation == 2 && !(logical::LogicalWord(2, column, row) & 1)) ? 1 : 0;
  int32_t angle90 = 0;
  double angle = 0;
  if (turned) {
    const bool upsideDown = designation.keepUpsideDown || coreAttrib.keepUpsideDown;
    angle90 = upsideDown ? 0 : 1;
    angle = upsideDown ? 270.0 : 90.0;
    for (TextAttrib* a : {&designation, &coreAttrib, &type}) a->keepUpsideDown = upsideDown ? 1 : 0;
  }
  for (TextAttrib* a : {&designation, &coreAttrib, &type}) a->alignment = 3, a->angle = angle;

  // What the label holds and how wide each part is.
  const CableRecord& record = Cables().record;
  const std::string designationText = Bounded(record.fieldText, 16);
  const std::string typeText[2] = {Bounded(record.groupName, 25), Bounded(record.typeName, 25)};
  const int32_t first = s.firstCableNumber ? s.firstCableNumber(field) : 1;
  const std::string cableNumber = std::to_string(first + cable - 1);
  std::string coreText = CoreNameOf(core);
  int32_t coreOut = 0;
  if (coreText.empty()) {
    if (Has(kCoreNumber)) coreOut = 1;
    else coreText = std::to_string(core) + ".";
  }
  double nK = 0, mK = 0, nC = 0, mC = 0, t = 0;
  if (!Has(kDesignation) || Has(kCableNumber)) nK = Width(designation, cableNumber);
  if (Has(kDesignation)) mK = Width(designation, designationText);
  if (!Has(kCoreName) || Has(kCoreNumber)) nC = Width(coreAttrib, std::to_string(core));
  if (Has(kCoreName) && !coreOut) mC = Width(coreAttrib, coreText);
  if (Has(kTypeTexts)) t = std::max(Measure(type, typeText[0].c_str()), Measure(type, typeText[1].c_str()));

  SetWriteGrafikType(CableMarkTextType(field, cable, core, kind));

  // The room on both sides and the side the texts go to.
  double roomBefore = 0, roomAfter = 0;
  int32_t sameBefore = 0, sameAfter = 0;
  const int32_t cellsAfter = CableMarkRoomAfter(column, row, field, cable, turned, angle90, &roomAfter, &sameAfter);
  const int32_t cellsBefore =
      CableMarkRoomBefore(column, row, field, cable, turned, angle90, &roomBefore, &sameBefore);
  const int32_t leftOutFlags = (Has(kTypeTexts) ? kCableMarkTypeLeftOut : 0) |
                               (Has(kDesignation) ? kCableMarkDesignationLeftOut : 0);
  int32_t side = kCableMarkAfter, result = 0, designationOut = 0, typeOut = 0;
  if (Has(0x80)) {
    side = kCableMarkBefore;
  } else if (Has(0x20)) {
    side = kCableMarkAfter;
    if (!Has(0x100) && sameAfter) designationOut = 1;
  } else {
    const int32_t preferred = Has(0x40) ? kCableMarkBefore : kCableMarkAfter;
    const int32_t other = preferred == kCableMarkBefore ? kCableMarkAfter : kCableMarkBefore;
    const auto room = [&](int32_t which) { return which == kCableMarkBefore ? roomBefore : roomAfter; };
    const int32_t fp = CableMarkLabelFits(preferred, room(preferred), 0, coreOut, 0, nC, mC, nK, mK, t);
    const int32_t fo = CableMarkLabelFits(other, room(other), 0, coreOut, 0, nC, mC, nK, mK, t);
    side = preferred;
    if (!sameBefore && !sameAfter) {
      if (fp == 1) side = preferred;
      else if (fo == 1) side = other;
      else if (fp == 2) typeOut = 1, result |= kCableMarkTypeLeftOut;
      else if (fo == 2) side = other, typeOut = 1, result |= kCableMarkTypeLeftOut;
      else designationOut = 1, result |= leftOutFlags;
    } else if (Has(0x100)) {
      if (fp == 2) typeOut = 1, result |= kCableMarkTypeLeftOut;
      else if (fp != 1) designationOut = 1, result |= leftOutFlags;
    } else {
      const int32_t decision = CableMarkSideDecision(column, row, field, cable, core, turned, angle90, coreAttrib, &side,
                                                     &typeOut, 0, nC, mC, nK, mK, t);
      if (decision == 8) {
        result |= 8 | (typeOut ? kCableMarkTypeLeftOut : 0);
      } else if (decision == 0) {
        designationOut = 1;
        if (typeOut) result |= kCableMarkTypeLeftOut;
      } else {
        side = preferred, typeOut = 0, designationOut = 1;
        result |= decision;
      }
    }
  }
  const bool before = side == kCableMarkBefore;
  if (before) designation.alignment = coreAttrib.alignment = 5;

  // The texts, each at the cell point plus its offset, shifted along the reading direction.
  const double a1 = s.designationAlong, a2 = s.coreAlong, b1 = s.designationAcross, b2 = s.coreAcross;
  const double t1 = b1 - (designation.height - type.height) * 0.3125;
  const double t2 = b2 + (coreAttrib.height - type.height) * 0.3125;
  struct Offset {
    double x, y;
  };
  // Core name, designation, type text 1, type text 2.
  Offset offset[4];
  if (!turned) {
    const double sign = before ? -1 : 1;
    offset[0] = {sign * a2, b2}, offset[1] = {sign * a1, b1}, offset[2] = {sign * a1, t1}, offset[3] = {sign * a2, t2};
  } else if (angle90) {
    const double sign = before ? -1 : 1;
    offset[0] = {-b2, sign * a1}, offset[1] = {-b1, sign * a1}, offset[2] = {-t1, sign * a1},
    offset[3] = {-t2, sign * a2};
  } else {
    const double sign = before ? 1 : -1;
    offset[0] = {b2, sign * a1}, offset[1] = {b1, sign * a1}, offset[2] = {t1, sign * a1}, offset[3] = {t2, sign * a2};
  }
  double shift[4] = {};
  if (before) {
    shift[2] = shift[3] = -(std::max(mC, mK) + t);
  } else {
    shift[0] = nC, shift[1] = nK;
    shift[2] = shift[3] = std::max(mC + nC, mK + nK);
  }
  const double rx = turned ? 0 : 1, ry = !turned ? 0 : (angle90 ? 1 : -1);
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const auto at = [&](int32_t i, const TextAttrib& attrib, const std::string& text) {
    Text(attrib, x + offset[i].x + shift[i] * rx, y + offset[i].y + shift[i] * ry, text);
  };
  // The texts lie on layer 9; the layer the user draws on is given back after them.
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(9);
  if (Has(kCoreName) && !coreOut) at(0, coreAttrib, coreText);
  if (Has(kDesignation) && !designationOut) at(1, designation, designationText);
  if (Has(kTypeTexts) && !typeOut) {
    at(2, type, typeText[0]);
    at(3, type, typeText[1]);
  }
  SetWriteLayer(layer);

  // The label extent the neighbours read.
  const bool sameOnSide = before ? sameBefore != 0 : sameAfter != 0;
  int32_t extent = 0;
  if (Has(0x200) && sameOnSide) {
    const int32_t cells = before ? cellsBefore : cellsAfter;
    extent = cells > 0 ? static_cast<int32_t>(cells * 5 + s.distance) : 0;
  } else {
    extent = CableMarkLabelLength(side, designationOut, coreOut, typeOut, nC, mC, nK, mK, t);
  }
  if (int32_t* links = logical::LogicalWordRef(2, column, row)) {
    uint32_t word = static_cast<uint32_t>(*links) & ~(0xFFFu << 17);
    if (extent > 0) word |= (static_cast<uint32_t>(extent) & 0x7FFu) << 18 | (before ? 1u << 17 : 0u);
    *links = static_cast<int32_t>(word);
    logical::LogicalPageMarkChanged();
  }
  MarkRedraw(column, row);
  SetWriteGrafikType(0);

  if (Has(kCoreName) && !coreOut) {
    const bool crowded = before ? (roomBefore > 0 && mC >= roomBefore)
                                : (roomAfter > 0 && mC >= roomAfter - (nC - 1));
    if (crowded) result |= kCableMarkCoreCrowded;
  }
  return result & ~8;
}

}  // namespace raster
