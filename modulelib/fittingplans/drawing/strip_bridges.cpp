// The bridges of a terminal strip page: plug-in bridges across runs of terminals, the two
// families of code bridges, group bridges between neighbours, jumper plugs and the
// connection texts of neighbour connections; an open bridge runs on to the next page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "change_marks.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "shape_draw.h"
#include "stores/places.h"
#include "../model/strip_destinations.h"
#include "fittingplans/strip_pages.h"
#include "symbol_draw.h"
#include "terminal_texts.h"
#include "user_transform.h"
#include "work_area.h"

#include "stores/project_state.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kPlugLine = 1584;
constexpr int kCodeLine = 1596;
constexpr int kJumperLine = 1560;
constexpr int kDotFill = 4224;
constexpr int kGroupSymbolClosed = 2308;
constexpr int kGroupSymbolOpen = 2344;
constexpr int kOutlineLine = 5814;
constexpr int kWithinPlaceText = 1660;
constexpr int kFirstStripText = 4797;
constexpr int kSecondStripText = 4805;
constexpr int kStripWireMark = 4813;
constexpr int kTerminalPrefixByte = 10;
constexpr int32_t kPlugType = 72001;
constexpr int32_t kCodeTypes[2] = {72002, 72012};
constexpr int32_t kGroupTypes[2] = {72003, 72013};
constexpr int32_t kNoFreeZoneMessage = 463;
constexpr double kDot = 1.2;

bool Running() { return WorkerKeepRunning(); }
bool Shown() { return ProgressOption(kOptionShowPages) != 0; }

void Line(int lineOffset, double x1, double y1, double x2, double y2) {
  ListPageLineWrite(FittingSettingLine(lineOffset), x1, y1, x2, y2);
}

// A bridge's two lines from x1 to x2 at its track height.
void BridgeLines(int lineOffset, double x1, double x2, double y) {
  Line(lineOffset, x1, y + kDot, x2, y + kDot);
  Line(lineOffset, x1, y - kDot, x2, y - kDot);
}

bool MultiLevel(int32_t row) { return StripLevelCount(Strip().rowTerminal[row]) >= 2; }

const uint8_t* Wire(int32_t t) {
  if (t < 0 || t >= kConnectionWiresMaximum) return nullptr;
  return reinterpret_cast<const uint8_t*>(&ConnectionWires().entries[t]);
}

int32_t Nibble(int32_t value) { return value > 4 ? 0 : value; }

// The track of a bridge kind (0 group A, 1 group B, 2 code family 1, 3 code family 2) of a
// terminal: fixed by the orientation of a turned terminal, else the connection-wire table.
int32_t TrackOf(int32_t t, int32_t kind) {
  const uint8_t orientation = StripLevelBytes(t, 0)[43];
  if (orientation != 0) {
    const bool reversed = (orientation & 0x8) != 0;
    static const int32_t fixed[4][2] = {{2, 0}, {0, 2}, {4, 3}, {3, 4}};
    return fixed[kind][reversed ? 1 : 0];
  }
  const uint8_t* w = Wire(t);
  if (!w) return 0;
  switch (kind) {
    case 0: return Nibble(w[0] & 0x0F);
    case 1: return Nibble(w[0] >> 4);
    case 2: return Nibble(w[2] & 0x0F);
    default: return Nibble(w[2] >> 4);
  }
}

void Dots(int lineOffset, double x, double y, bool filled) {
  if (filled) DrawBridgeDotFill(kDotFill, x, y, kDot);
  DrawBridgeDot(lineOffset, x, y, kDot);
}

std::string PrefixChar(int offset) {
  const uint8_t c = FittingSettingByte(offset);
  return c > ' ' ? std::string(1, static_cast<char>(c)) : std::string();
}

// The heights of a jumper plug's end zones.
struct PlugHeights {
  double lowerOuter, lowerInner, upperInner, upperOuter, top, bottom;
};
PlugHeights Heights() {
  const StripState& s = Strip();
  const double b = (s.H / 4 + 1) * 5.0 + s.y0;
  const double e = b + (s.H / 2) * 5.0;
  const double u = (s.H / 2 + 15) * 5.0 + e;
  return {b, e, u, u + (s.H / 2) * 5.0, s.y0 + 5 + (2.0 * s.H + 15) * 5, s.y0 + 5};
}

// The zone and height of one end of a jumper side: `next` the end towards the next
// terminal. Zones: upper 0 inner, 1 outer; lower 3 inner, 2 outer; -1 at the frame edge.
struct PlugEnd {
  int32_t zone;
  double y;
};
PlugEnd EndOf(bool upper, int32_t flags, bool next) {
  const PlugHeights h = Heights();
  const int32_t inner = next ? 0x100 : 0x400, outer = next ? 0x200 : 0x800;
  if (flags & inner) return upper ? PlugEnd{0, h.upperInner} : PlugEnd{3, h.lowerInner};
  if (flags & outer) return upper ? PlugEnd{1, h.upperOuter} : PlugEnd{2, h.lowerOuter};
  return {-1, upper ? h.top : h.bottom};
}

}  // namespace

double StripTrackY(int32_t track) { return Strip().y4 + 10 + kStripTracks[std::clamp(track, 0, 4)]; }

void StripBridgeCarryReset() {
  StripState& s = Strip();
  s.plug = StripBridgeCarry{};
  s.code[0] = s.code[1] = StripBridgeCarry{};
}

void DrawBridgeDot(int32_t lineOffset, double x, double y, double r) {
  const LineAttrib a = FittingSettingLine(lineOffset);
  ArcRecordWrite(&a, x, y, r);
  if (Shown()) LineDraw(3);
}

void DrawBridgeDotFill(int32_t brushOffset, double x, double y, double r) {
  BrushAttrib brush{};
  const uint8_t* settings = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  std::memcpy(&brush, settings + brushOffset, sizeof brush);
  SetBrush(&brush);
  const LineAttrib a = FittingSettingLine(kJumperLine);
  const double arc[8] = {x - r, y - r, x + r, y + r, x + r, y + r, x + r, y + r};
  SetArc(&a, arc);
  ArcTranszformacio();
  record_write(REC_FILLED_ARC);
  if (Shown()) FillLineDraw(3);
}

void DrawPlugBridges(int32_t editor) {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  SetWriteLayer(3);
  bool open = s.plug.open == 2;
  double openX = s.x5 + 5, y = s.plug.y;
  s.plug.open = 0;
  double lastX = openX;
  for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
    if (MultiLevel(r)) continue;
    const int32_t t = s.rowTerminal[r];
    const double c = StripColumnCentre(r);
    lastX = c;
    const uint8_t* l0 = StripLevelBytes(t, 0);
    if (l0[6] != 0) {
      const int16_t plugFlags = StripLevelWord(t, 0, 122);
      const uint8_t neighbours = l0[124];
      SetWriteGrafikType(kPlugType);
      // A side is drawn when either of its neighbour bits is set: the left terminal of a
      // plug pair has the next bit, the right one the previous bit.
      for (const int32_t side : {16, 2})
        if (plugFlags & (side | side << 1)) {
          DrawJumperPlug(side, plugFlags, c, t);
          JumperPlugRecords(side, plugFlags, t);
          MarkTerminalBridge(t, 2, c, StripTrackY(0));
        }
      SetWriteGrafikType(0);
      if (neighbours & 0x09) {
        if (neighbours & 0x12) NeighbourConnectionText(16, neighbours, c, r, editor);
        if (neighbours & 0x24) NeighbourConnectionText(32, neighbours, c, r, editor);
      }
    }
    const int8_t kind = ConnectionPointEffectiveKind(t);
    SetWriteGrafikType(kPlugType);
    if (kind == 1) {
      open = true;
      openX = c;
      y = StripTrackY(ConnectionWireEndKind(t));
      MarkTerminalBridge(t, 1, c, y);
    } else if (kind == 3 && open) {
      BridgeLines(kPlugLine, openX, c, y);
      Dots(kPlugLine, c, y, true);
      open = false;
      SetWriteGrafikType(0);
      continue;
    }
    if (open && kind >= 1) Dots(kPlugLine, c, y, true);
    SetWriteGrafikType(0);
  }
  if (open && Running()) {
    SetWriteGrafikType(kPlugType);
    BridgeLines(kPlugLine, openX, lastX + 2.5, y);
    SetWriteGrafikType(0);
    s.plug.open = 2;
    s.plug.y = y;
  }
}

void PlugBridgeRedrawWindow(int32_t strip, int32_t first, int32_t end, double left, int32_t continued) {
  StripState& s = Strip();
  StripGeometrySet();
  StripRowHeightsSet();
  const int32_t place = FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  const PlaceRecord* p = place >= 1 && place <= static_cast<int32_t>(places.records.size())
                             ? &places.records[static_cast<size_t>(place - 1)]
                             : nullptr;
  s.place = place;
  s.strip = std::clamp(strip, 1, kPlaceRails);
  s.index = s.strip - 1;
  s.terminals = std::clamp<int32_t>(ConnectionPoints().count, 0, kConnectionPointsStored);
  s.offset = p ? p->railValue[s.index] : 0;
  std::snprintf(s.name, sizeof s.name, "%.17s", p ? p->stripName[s.index] : "");
  first = std::clamp(first, 0, s.terminals);
  s.rowCount = std::clamp(end - first, 0, std::min(kStripRows, s.terminals - first));
  // The columns stand under the page's labels: the centre of row r at left + 2.5 + 5r.
  const int32_t base = static_cast<int32_t>(std::lround(left - 95 - s.x0));
  for (int32_t r = 0; r <= s.rowCount; ++r) {
    s.rowTerminal[r] = static_cast<int16_t>(first + r);
    s.rowLevel[r] = 0;
    s.x[r] = base + 5 * r;
  }
  s.window = StripPageWindow{};
  s.window.endRow = s.rowCount;
  StripBridgeCarryReset();
  if (!continued) return;
  for (int32_t k = first - 1; k >= 0; --k) {
    const int8_t kind = ConnectionPointEffectiveKind(k);
    if (kind == 3) return;
    if (kind == 1) {
      s.plug.open = 2;
      s.plug.y = StripTrackY(ConnectionWireEndKind(k));
      return;
    }
  }
}

void DrawCodeBridges() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  SetWriteLayer(3);
  for (int32_t family = 0; family < 2 && Running(); ++family) {
    StripBridgeCarry& carry = s.code[family];
    bool open = carry.open == 2;
    double openX = s.x5 + 5, y = carry.y, lastX = openX;
    carry.open = 0;
    SetWriteGrafikType(kCodeTypes[family]);
    for (int32_t r = w.firstRow; r < w.endRow && Running(); ++r) {
      if (MultiLevel(r)) continue;
      const int32_t t = s.rowTerminal[r];
      const uint8_t code = StripLevelBytes(t, 0)[7 + family];
      const double c = StripColumnCentre(r);
      lastX = c;
      const bool first = code == 1 || code == 10, last = code == 2 || code == 20, middle = code == 3 || code == 30;
      if (!first && !last && !middle) continue;
      // A member met with no open bridge still gets its circle, on its own track.
      if (first || !open) y = StripTrackY(TrackOf(t, 2 + family));
      if (first) {
        open = true;
        openX = c;
        MarkTerminalBridge(t, family == 0 ? 4 : 8, c, y);
      } else if (last && open) {
        BridgeLines(kCodeLine, openX, c, y);
        open = false;
      }
      Dots(kCodeLine, c, y, code >= 10);
    }
    if (open && Running()) {
      BridgeLines(kCodeLine, openX, lastX + 2.5, y);
      carry.open = 2;
      carry.y = y;
    }
    SetWriteGrafikType(0);
  }
}

void DrawGroupBridges() {
  StripState& s = Strip();
  const StripPageWindow& w = s.window;
  SetWriteLayer(3);
  for (int32_t r = w.firstRow; r + 1 < w.endRow && Running(); ++r) {
    if (MultiLevel(r) || MultiLevel(r + 1)) continue;
    const int32_t t = s.rowTerminal[r], n = s.rowTerminal[r + 1];
    const uint8_t* a = StripLevelBytes(t, 0);
    const uint8_t* b = StripLevelBytes(n, 0);
    for (int32_t group = 0; group < 2; ++group) {
      const int16_t ia = StripLevelWord(t, 0, 131 + 2 * group), ib = StripLevelWord(n, 0, 131 + 2 * group);
      // A group number below 1 (255 read as -1) is no group.
      if (static_cast<int8_t>(a[2 + group]) < 1 || a[2 + group] != b[2 + group] || ia != ib) continue;
      const uint8_t* wire = Wire(t);
      const int32_t kind = wire ? (group == 0 ? wire[3] & 0x0F : wire[3] >> 4) : 0;
      const SymbolAttrib symbol = FittingSettingSymbol(kind != 0 ? kGroupSymbolClosed : kGroupSymbolOpen);
      const double zero = 0;
      const double at[2] = {s.x5 + 10 + s.x[r] - w.offset, StripTrackY(TrackOf(t, group))};
      SetWriteGrafikType(kGroupTypes[group]);
      SetTranszform(0, &zero, &zero, &zero);
      SetSymbol(&symbol, at, &zero);
      record_write(REC_SYMBOL);
      if (Shown()) SymDraw(3);
      MarkTerminalBridge(t, group == 0 ? 16 : 32, at[0], at[1]);
      SetWriteGrafikType(0);
    }
  }
}

void DrawJumperPlug(int32_t side, int32_t flags, double c, int32_t) {
  const bool upper = side == 16;
  const int32_t nextBit = upper ? 0x10 : 0x02, previousBit = upper ? 0x20 : 0x04;
  const double k = upper ? 1.0 : -1.0;
  const double sgn = (flags & previousBit) ? -1.0 : 1.0;
  const PlugEnd one = EndOf(upper, flags, false), two = EndOf(upper, flags, true);
  const bool both = (flags & nextBit) && (flags & previousBit);
  BrushAttrib brush{};
  std::memcpy(&brush, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kDotFill, sizeof brush);
  const LineAttrib outline = FittingSettingLine(kOutlineLine), line = FittingSettingLine(kJumperLine);
  auto write = [&](const double* points, int32_t n) {
    SetBrush(&brush);
    SetLine(&outline, n, points);
    record_write(REC_FILLED_POLYLINE);
    if (Shown()) FillLineDraw(3);
    SetLine(&line, n, points);
    record_write(REC_POLYLINE);
    if (Shown()) LineDraw(3);
  };
  auto single = [&](double endY) {
    const double y = endY - k;
    const double p[14] = {c + 2.6 * sgn, y + 3.85 * k, c - 0.35 * sgn, y + 3.85 * k, c - 0.35 * sgn, y,
                          c + 0.35 * sgn, y,           c + 0.35 * sgn, y + 3.15 * k, c + 2.6 * sgn, y + 3.15 * k,
                          c + 2.6 * sgn, y + 3.85 * k};
    write(p, 7);
  };
  if (both && one.zone == two.zone) {
    const double y = two.y - k;
    const double p[18] = {c + 2.6 * sgn, y + 3.85 * k, c - 2.6 * sgn, y + 3.85 * k, c - 2.6 * sgn, y + 3.15 * k,
                          c - 0.35 * sgn, y + 3.15 * k, c - 0.35 * sgn, y,           c + 0.35 * sgn, y,
                          c + 0.35 * sgn, y + 3.15 * k, c + 2.6 * sgn, y + 3.15 * k, c + 2.6 * sgn, y + 3.85 * k};
    write(p, 9);
  } else if (both) {
    single(one.y);
    single(two.y);
  } else {
    // One end only: the plug stands at the end whose neighbour bit is set.
    single((flags & nextBit) ? two.y : one.y);
  }
}

void JumperPlugRecords(int32_t side, int32_t flags, int32_t terminal) {
  const bool upper = side == 16;
  const int32_t z1 = EndOf(upper, flags, false).zone, z2 = EndOf(upper, flags, true).zone;
  if (z1 == z2) {
    if (z1 >= 0) TerminalDestinationRecord(terminal, z1, 0, "H", "+", 0);
    return;
  }
  if (z1 >= 0) TerminalDestinationRecord(terminal, z1, 0, "H", ">", 0);
  if (z2 >= 0) TerminalDestinationRecord(terminal, z2, 0, "H", "<", 0);
}

void NeighbourConnectionText(int32_t side, int32_t flags, double x, int32_t row, int32_t editor) {
  StripState& s = Strip();
  const int32_t t = s.rowTerminal[row];
  const bool next = side == 16;
  const int32_t kind = next ? 10 : 11;
  int32_t d = 0, e = 0;
  const int32_t upperBit = next ? 0x10 : 0x20, lowerBit = next ? 0x02 : 0x04;
  if (flags & upperBit) {
    const bool swap = (flags & (next ? 0x40 : 0x80)) != 0;
    d = swap ? 1 : 0;
    e = swap ? 0 : 1;
  } else if (flags & lowerBit) {
    const int32_t mask = next ? 0x42 : 0x84;
    const bool swap = (flags & mask) == mask;
    d = swap ? 2 : 3;
    e = swap ? 3 : 2;
  }
  auto usable = [&](int32_t zone) {
    const int8_t k = static_cast<int8_t>(StripSlot(t, 0, StripSlotOfPosition(t, 0, zone)).head[0]);
    return k < 1 || static_cast<uint8_t>(k) == 255 || k == kind;
  };
  const int32_t zone = usable(d) ? d : usable(e) ? e : -1;
  if (zone < 0) {
    if (editor) {
      MessageBeep(0);
      return;
    }
    ErrorListAddMessage(kNoFreeZoneMessage, -1, -1, -1);
    HibaNaplo(kErrorContinuation, StripTerminalLogText(t, s.rowLevel[row]).c_str());
    return;
  }
  ConnectionReferenceGroup& slot = StripSlot(t, 0, StripSlotOfPosition(t, 0, zone));
  if (!editor) {
    // The connection texts write it as a terminal connection.
    slot.head[0] = 3;
    return;
  }
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&slot);
  DrawNeighbourConnectionText(x, slot.head[1], slot.values[1], raw[12], row, zone, slot.head[3], raw[14],
                              reinterpret_cast<const char*>(raw + 27));
}

void DrawNeighbourConnectionText(double x, int32_t place, int32_t number, int32_t strip, int32_t, int32_t zone,
                                 int32_t wireType, int32_t textFlag, const char* textName) {
  StripState& s = Strip();
  StripRowHeightsSet();
  const double base = StripZoneBase(zone);
  TextAttrib attrib = FittingSettingText(kWithinPlaceText);
  SetWriteLayer(3);
  SetWriteGrafikType(1000 * (zone + 1));
  const std::string name = textName ? std::string(textName, strnlen(textName, 4)) : std::string();
  char number4[16];
  std::snprintf(number4, sizeof number4, "%-4i", number);
  const PlaceStore& places = Places();
  const PlaceRecord* p = place >= 1 && place <= static_cast<int32_t>(places.records.size())
                             ? &places.records[static_cast<size_t>(place - 1)]
                             : nullptr;
  const char* stripName = p && strip >= 1 && strip <= kPlaceRails ? p->stripName[strip - 1] : "?";
  auto write = [&](double y, const std::string& text) {
    if (text.empty()) return;
    TextRecordWrite(&attrib, x, y, 90, 0, text.c_str());
  };
  if (stripName[0] == '?') {
    std::string text;
    if (strip == s.strip) text = textFlag ? name : std::string(number4);
    else text = StripLetterCode(strip) + PrefixChar(kFitDevicePrefixByte) + (textFlag ? name : std::string(number4));
    write(base + FittingSettingDouble(kFirstStripText), text);
  } else {
    std::string first = PrefixChar(kFitDevicePrefixByte);
    for (int i = 0; i < 16 && static_cast<uint8_t>(stripName[i]) >= '!'; ++i) first += stripName[i];
    char numbered[16];
    std::snprintf(numbered, sizeof numbered, "%-4i", number + s.offset);
    const std::string second = PrefixChar(kTerminalPrefixByte) + (textFlag ? name : std::string(numbered));
    write(base + FittingSettingDouble(kFirstStripText), first);
    write(base + FittingSettingDouble(kSecondStripText), second);
  }
  DrawWireTypeMark(wireType, x, base + FittingSettingDouble(kStripWireMark), 0);
  SetWriteGrafikType(0);
}

}  // namespace fittingplans
