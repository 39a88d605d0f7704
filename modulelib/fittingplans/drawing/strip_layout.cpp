// A terminal strip on its pages: the geometry of the band, the column of each row moved
// right by the panel devices standing before it, the page window that cuts the strip
// into pages without splitting a bridged pair, and the connection texts of each row's
// terminal in its text zones.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "change_marks.h"
#include "connection_passes.h"
#include "../model/potencial_list.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "../model/plan_nature_fitting.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "slot_marks.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "../model/strip_destinations.h"
#include "fittingplans/strip_pages.h"
#include "terminal_texts.h"
#include "../model/wire_list.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kGostOption = 0x10000;
constexpr int kFirstStripText = 4797;
constexpr int kSecondStripText = 4805;
constexpr int kStripWireMark = 4813;
constexpr int32_t kOutsideStripMessage = 413;
constexpr int32_t kNoPosition = 9999;
// The marks of the slots that lead to a device of the place stand where the junction
// marks of the connections do.
constexpr int kSlotMarkOffset = 13881;

bool Running() { return WorkerKeepRunning(); }

const PlaceRecord* CurrentPlaceRecord() {
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceStore& p = Places();
  if (place < 1 || place > static_cast<int32_t>(p.records.size())) return nullptr;
  return &p.records[static_cast<size_t>(place - 1)];
}

// The first row whose terminal is the 1-based position p, else the nearest before it.
int32_t RowOfPosition(int32_t p) {
  StripState& s = Strip();
  for (int32_t want = p; want >= 1; --want)
    for (int32_t r = 0; r < s.rowCount; ++r)
      if (s.rowTerminal[r] + 1 == want) return r;
  return 0;
}

// The device's position on the strip, with the end of the strip for 9999 and the check
// of a position beyond the strip (message 413 once per strip).
int32_t PanelPosition(const PlaceAparatEntry& e) {
  StripState& s = Strip();
  const int32_t T = s.terminals, R = s.reserve, O = s.offset;
  int32_t p = e.railPosition == kNoPosition ? T + R + 1 : e.railPosition;
  const int32_t g = T + R + O + 1;
  if (g < std::max(p, 1) && O < g) {
    if (!s.positionMessaged) {
      ErrorListAddMessage(kOutsideStripMessage, -1, -1, -1);
      s.positionMessaged = true;
    }
    p = T + R + 1;
  }
  return p;
}

bool OnThisStrip(const PlaceAparatEntry& e) {
  return e.deviceNumber > 0 && e.railPosition >= 0 && e.railNumber == Strip().strip;
}

int32_t FirstRowAtOrAfter(int32_t x) {
  const StripState& s = Strip();
  for (int32_t r = 0; r <= s.rowCount; ++r)
    if (s.x[r] >= x) return r;
  return s.rowCount;
}

// Two terminals kept on one page: the same group A or group B bridge.
bool BridgedPair(int32_t a, int32_t b) {
  const uint8_t* la = StripLevelBytes(a, 0);
  const uint8_t* lb = StripLevelBytes(b, 0);
  if (!la || !lb) return false;
  const int16_t ia = StripLevelWord(a, 0, 131), ib = StripLevelWord(b, 0, 131);
  const int16_t ja = StripLevelWord(a, 0, 133), jb = StripLevelWord(b, 0, 133);
  // A group number below 1 (255 read as -1) is no group.
  return (static_cast<int8_t>(la[2]) > 0 && la[2] == lb[2] && ia == ib) ||
         (static_cast<int8_t>(la[3]) > 0 && la[3] == lb[3] && ja == jb);
}

}  // namespace

StripState& Strip() {
  static StripState state;
  return state;
}

void ClearStripRows() {
  StripState& s = Strip();
  std::fill(std::begin(s.rowTerminal), std::end(s.rowTerminal), 0);
  std::fill(std::begin(s.rowLevel), std::end(s.rowLevel), 0);
  s.rowCount = 0;
}

bool StripRowSilent(int32_t row) {
  const StripState& s = Strip();
  const int32_t t = s.rowTerminal[row];
  if (t < 0 || t >= kConnectionPointsBuffer) return true;
  return static_cast<uint8_t>(ConnectionPoints().entries[t].inUse) == 255 && StripBusWire(t, s.rowLevel[row]) < 0;
}

double StripColumnCentre(int32_t row) {
  const StripState& s = Strip();
  return s.x5 + 7.5 + s.x[row] - s.window.offset;
}

int32_t StripTerminalNumber(int32_t terminal) { return Strip().offset + terminal + 1; }

std::string StripTerminalLogText(int32_t terminal, int32_t level) {
  const StripState& s = Strip();
  char prefix[8] = "";
  AppendDevicePrefix(prefix);
  std::string text = StripLabelText() + ": " + prefix + s.name;
  char strip[8] = "";
  AppendTerminalStripPrefix(strip);
  text += strip;
  const ConnectionPointEntry& e = ConnectionPoints().entries[std::clamp(terminal, 0, kConnectionPointsBuffer - 1)];
  if (e.nameMode != 0) {
    const uint8_t* l = StripLevelBytes(terminal, 0);
    text += std::string(reinterpret_cast<const char*>(l + 44), strnlen(reinterpret_cast<const char*>(l + 44), 5));
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "%i.", StripTerminalNumber(terminal));
    text += number;
  }
  if (e.subPoints > 1) text += TerminalLevelSuffix(level + 1);
  return text;
}

void StripGeometrySet() {
  StripState& s = Strip();
  const ApplDllVezMu* host = ModuleHost();
  s.gost = host && (host->SystemOptionBits & kGostOption) != 0;
  s.H = s.gost ? 14 : 16;
  double limits[4];
  const StampAreaRecord* frame = nullptr;
  if (FittingPageFrame(limits, &frame)) {
    s.x0 = limits[0] + 10 + frame->FollowX;
    s.y0 = limits[3] - 10 - (2.0 * s.H + 15 + 2) * 5;
    s.columns = static_cast<int32_t>(std::trunc((limits[2] - limits[0] - 20 - frame->FollowX) / 5)) - 19;
  } else {
    s.x0 = 0;
    s.y0 = 5;
    s.columns = 60;
  }
}

void StripRowHeightsSet() {
  StripState& s = Strip();
  const int32_t H = s.H, half = H / 2;
  s.x5 = s.x0 + 90;
  s.y4 = H * 5.0 + s.y0;
  s.y[3] = (H + 1) * 5.0 + s.y0 - 2.5;
  s.y[2] = s.y[3] - half * 5.0;
  s.y[0] = s.y[3] + (half + 15) * 5.0;
  s.y[1] = s.y[0] + half * 5.0;
}

double StripZoneBase(int32_t zone) {
  const StripState& s = Strip();
  return s.y[zone & 3] - (s.H / 2 - 1) * 5.0 - 2.5;
}

void PlaceTerminalColumns() {
  StripState& s = Strip();
  for (int32_t k = 0; k <= kStripRows; ++k) s.x[k] = 5 * k;
  std::fill(std::begin(s.panelX), std::end(s.panelX), -1);
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, kStripPanelDevices);
  int32_t rowOf[kStripPanelDevices];
  std::fill(std::begin(rowOf), std::end(rowOf), -1);
  for (int32_t j = 1; j < count; ++j) {
    const PlaceAparatEntry& e = table.entries[j];
    if (!OnThisStrip(e)) continue;
    const int32_t row = RowOfPosition(PanelPosition(e));
    rowOf[j] = row;
    const int32_t w = s.panelWidth[j];
    s.panelX[j] = s.x[row] + 5;
    for (int32_t r = row; r < kStripRows; ++r) s.x[r] += 5 * w;
    for (int32_t k = 1; k < j; ++k)
      if (rowOf[k] > row) s.panelX[k] += 5 * w;
  }
  s.window = StripPageWindow{};
}

void NextTerminalStripPage() {
  StripState& s = Strip();
  StripPageWindow& w = s.window;
  const int32_t c = std::max(1, std::min(s.columns, s.columnLimit));
  const int32_t f = 5 * c;
  const int32_t oldStart = w.start;
  int32_t start = w.cutShort == 2 ? s.x[std::clamp(w.endRow, 0, s.rowCount)] : w.end;
  w.cutShort = 255;
  w.splitFirstPage = 0;
  if (w.splitActive && !w.splitContinuing) {
    w.splitActive = 0;
    w.splitDevice = -1;
  }
  if (w.splitContinuing && w.splitDevice >= 0) s.panelX[w.splitDevice] += start - oldStart;
  int32_t end = start + f;
  int32_t g = s.x[s.rowCount];
  const PlaceAparatTable& table = PlaceAparats();
  const int32_t count = std::clamp<int32_t>(table.count, 0, kStripPanelDevices);
  for (int32_t j = 1; j < count; ++j)
    if (s.panelX[j] >= 0) g = std::max(g, s.panelX[j] + 5 * s.panelWidth[j] - 5);
  w.start = start;
  w.stripEnd = g;
  w.firstRow = FirstRowAtOrAfter(start);
  w.endRow = FirstRowAtOrAfter(end);
  if (w.endRow != 0 && w.endRow != s.rowCount && w.endRow != w.firstRow &&
      BridgedPair(s.rowTerminal[w.endRow], s.rowTerminal[w.endRow - 1])) {
    end -= 5;
    --w.endRow;
  }
  bool moved = false;
  // The device split over the pages before this one ends on this page or fills it.
  const int32_t continued = w.splitContinuing ? w.splitDevice : -1;
  if (continued >= 0) {
    w.splitWidth -= c;
    if (w.splitWidth > 0) {
      end = s.panelX[continued] + f - 5;
      moved = true;
    } else {
      // Its last part stands on this page.
      w.splitContinuing = 0;
    }
  }
  // Every device is checked against the page end as it stands; an end moved back may
  // cut into a device checked before, so the pass repeats until the end stays.
  for (bool again = true; again;) {
    again = false;
    for (int32_t j = 1; j < count; ++j) {
      const int32_t x = s.panelX[j];
      if (x < start || x > end || j == continued || j == w.splitDevice) continue;
      const int32_t width = s.panelWidth[j];
      if (x + 5 * width - 5 <= end) continue;
      if (width < c || x != start + 5) {
        end = x - 5;
        moved = again = true;
      } else if (!w.splitActive) {
        w.splitActive = 1;
        w.splitContinuing = 1;
        w.splitFirstPage = 1;
        w.splitDevice = j;
        w.splitWidth = width - c;
        end = x + f - 5;
        moved = again = true;
      }
    }
  }
  if (moved) w.endRow = FirstRowAtOrAfter(end);
  w.end = std::min(end, g);
  if (w.firstRow != w.endRow || moved) {
    w.more = 2;
    w.offset = w.start;
  } else {
    w.more = -1;
  }
}

bool StripPageHoldsDevice(int32_t x) {
  const StripState& s = Strip();
  const StripPageWindow& w = s.window;
  if (x < 0 || x < w.start || x >= w.end) return false;
  return w.cutShort != 2 || w.endRow >= s.rowCount || x < s.x[std::max(w.endRow, 0)];
}

void LayoutTerminalStrip() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  const double S = FittingSettingDouble(kFirstStripText), T = FittingSettingDouble(kSecondStripText),
               V = FittingSettingDouble(kStripWireMark);
  const PlaceRecord* place = CurrentPlaceRecord();
  std::string stripName = s.name;
  if (!s.stripNamed && place && place->kind != 0) stripName = StripPanelTitle(s.strip);
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    if (StripRowSilent(r)) continue;
    const int32_t t = s.rowTerminal[r], level = s.rowLevel[r];
    const double left = s.x5 + 5 + s.x[r] - w.offset;
    SelectTerminal(t, level, left, s.y0 + 5, 5, (2.0 * s.H + 15) * 5);
    const ConnectionPointEntry& e = ConnectionPoints().entries[t];
    const char* name = reinterpret_cast<const char*>(StripLevelBytes(t, level) + 44);
    const std::string terminalText(name, strnlen(name, 4));
    const int32_t shownLevel = e.subPoints > 1 ? level : 0;
    for (int32_t j = 0; j < 4 && Running(); ++j) {
      const int32_t slot = StripSlotOfPosition(t, level, j);
      const ConnectionReferenceGroup& g = StripSlot(t, level, slot);
      const int8_t kind = static_cast<int8_t>(g.head[0]);
      if (kind != 2 && kind != 3 && kind != 6 && kind != 7 && kind != 8 && kind != 9 && kind != 64) continue;
      SetStripConnectionOrigin(t, e.nameMode, shownLevel, s.offset, terminalText.c_str());
      WireListOriginSet(stripName.c_str(),
                        StripPointText(t, e.nameMode, shownLevel, s.offset, terminalText.c_str()).c_str());
      PotencialListClearTo();
      ClearDesignationTexts();
      SetWriteLayer(3);
      SetWriteGrafikType(1000 * (j + 1));
      const int32_t z = s.exchange[r][j] < 0 ? j : s.exchange[r][j];
      ConnectionTextPlace at;
      at.x = StripColumnCentre(r);
      at.base = StripZoneBase(z);
      at.first = S;
      at.second = T;
      at.mark = V;
      at.wireListKind = 3;
      at.stripRow = t;
      at.stripZone = z;
      char line[64];
      std::snprintf(line, sizeof line, "-%s:%i", s.name, StripTerminalNumber(t));
      at.errorLine = line;
      // The connection's text along its zone, of the level SelectTerminal made current.
      const double zoneHeight = (s.H / 2) * 5.0;
      at.markChanged = [&]() {
        MarkChangedTerminalSide(slot, at.x, at.base, zoneHeight);
        return Running();
      };
      const ConnectionDescriptor d = SlotDescriptor(g);
      WriteConnectionTexts(d, at);
      // The destination record of the zone: what the other end is.
      const std::string target(d.name, strnlen(d.name, 17)), point(d.point, strnlen(d.point, 9));
      switch (kind) {
        case 2:
          TerminalDestinationRecord(t, z, 1, target.c_str(), point.c_str(), d.wireType);
          PlaceSlotMarkDraw(s.place, s.strip, t + 1, level, g.values[1], g.values[0], g.values[2], at.x,
                            at.base + FittingSettingDouble(kSlotMarkOffset));
          break;
        case 3: {
          char strip[18] = "", terminal[11] = "";
          const int32_t rail = static_cast<uint8_t>(d.name[2]) == 0 ? 1 : static_cast<uint8_t>(d.name[2]);
          const int32_t targetPlace = d.fourth > 0 ? d.fourth : s.place;
          const PlaceStore& places = Places();
          const int32_t first = targetPlace >= 1 && targetPlace <= static_cast<int32_t>(places.records.size()) &&
                                        rail <= kPlaceRails
                                    ? places.records[static_cast<size_t>(targetPlace - 1)].railValue[rail - 1]
                                    : 0;
          if (d.fourth > 0 && d.fourth != s.place) SetPlaceDesignation(d.fourth);
          const bool connections = PotencialListCollecting();
          // The texts only: the entry was added with the drawn texts.
          PotencialListCollectingSet(0);
          int32_t state = 0;
          if (BuildStripTerminalTexts(strip, terminal, targetPlace, d.second + first, rail, &state, d.wireType,
                                      static_cast<uint8_t>(d.name[4]), static_cast<uint8_t>(d.name[5]),
                                      point.substr(0, 4).c_str(), 0) != 2) {
            std::snprintf(strip, sizeof strip, "%s", StripLetterCode(rail).c_str());
            std::snprintf(terminal, sizeof terminal, "%i", d.second + first);
          }
          PotencialListCollectingSet(connections);
          TerminalDestinationRecord(t, z, 0, strip, terminal, d.wireType);
          break;
        }
        case 6:
        case 7:
          TerminalDestinationRecord(t, z, 0, target.c_str(), point.c_str(), d.wireType);
          break;
        case 8: {
          const BusWireRecord& bus = FieldRecords().busWires;
          const std::string busName = d.first >= 0 && d.first < kBusWires
                                          ? std::string(bus.name[d.first], strnlen(bus.name[d.first], 11))
                                          : std::string();
          TerminalDestinationRecord(t, z, 0, busName.c_str(), "", d.wireType);
          break;
        }
        case 64:
          TerminalDestinationRecord(t, z, 0, cp1250::FromUtf8("Kapcsolat hiba!...").c_str(), "", d.wireType);
          break;
        default:
          break;
      }
      s.exchange[r][z] = static_cast<int16_t>(j);
      SetWriteGrafikType(0);
    }
  }
}

}  // namespace fittingplans
