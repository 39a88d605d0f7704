// The text zones of a terminal level and the text zone move of the terminal editor: the
// four zones' heights and what each shows (a text, or a cable core found in its own or
// its partner's band), the texts of one zone lifted and moved into another zone with the
// other zone's texts taking their place, a cable core moved to the other side into its
// cable's row, and the slot each zone shows exchanged in the strip's wire table.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "fittingplans/fitting_plans.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "terminal_editor.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kZonePrompt = 706;
constexpr int32_t kEmptyZone = 403, kNoCableRow = 404;
constexpr int32_t kLiveRecords = 252;
constexpr int32_t kGostOption = 0x10000;
constexpr int kEmptySlot = 255, kCoreSlot = 1;

TerminalEditorState& S() { return TerminalEditor(); }

int32_t Partner(int32_t r) { return r ^ 1; }
bool Upper(int32_t r) { return r < 2; }
double BandHeight() { return 2.5 * S().a; }
int32_t TextType(int32_t r) { return 1000 * (r + 1); }
int32_t CoreType(int32_t r) { return 1000 * (r + 1) + 10; }

bool Gost() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostOption) != 0;
}

// The byte of the wire entry that holds the slot number shown in zone r.
uint8_t& ZoneSlot(int32_t entry, int32_t level, int32_t r) { return WireEntryBytes(entry)[5 + 9 * level + r]; }

const uint8_t* SlotBytes(int32_t entry, int32_t level, int32_t slot) {
  return PointEntryBytes(entry) + 14 + 287 * level + 143 + 36 * std::clamp(slot, 0, 3);
}

int16_t Int16At(const uint8_t* p) {
  int16_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A live record of layer 3 read: its type, graphic type and insertion point (a polyline
// by its first point).
struct Seen {
  int32_t address = 0;
  uint8_t type = 0;
  int32_t graphicType = 0;
  double x = 0, y = 0;
  // The last point of a polyline; the insertion point of anything else.
  double endX = 0, endY = 0;
};

template <typename Take>
void LayerThreeRecords(Take take) {
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
    if (get_record_layer() != 3) continue;
    Seen seen;
    seen.address = get_record_adress(1002);
    seen.type = t;
    record_data_read(t);
    seen.graphicType = GetGrafikType();
    if (t == REC_TEXT) {
      TextAttrib attrib{};
      int32_t count = 0;
      double at[2] = {};
      char text[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, at, text);
      seen.x = at[0], seen.y = at[1];
    } else if (t == REC_SYMBOL) {
      SymbolAttrib attrib{};
      double at[2] = {}, angle = 0;
      GetSymbol(&attrib, at, &angle);
      seen.x = at[0], seen.y = at[1];
    } else if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
      LineAttrib line{};
      int32_t count = 0;
      std::vector<double> points(2 * MAX_WORK_POINTS + 2);
      GetLine(&line, &count, points.data());
      if (count < 1) continue;
      seen.x = points[0], seen.y = points[1];
      seen.endX = points[2 * (count - 1)], seen.endY = points[2 * (count - 1) + 1];
    } else {
      continue;
    }
    if (t != REC_POLYLINE && t != REC_FILLED_POLYLINE) seen.endX = seen.x, seen.endY = seen.y;
    take(seen);
    set_record_adress(seen.address);
  }
}

bool AtTerminal(const Seen& r) { return std::fabs(r.x - S().terminalX) <= 2.5; }
bool TextOrSymbol(const Seen& r) { return r.type == REC_TEXT || r.type == REC_SYMBOL; }
bool InBand(double y, double start) { return y >= start && y <= start + BandHeight(); }

// Records taken out of the drawing into the paste buffer with another graphic type: each
// read, erased, deleted (in the undo step already begun) and written there as it stood.
void RecordsMove(const std::vector<int32_t>& addresses, int32_t graphicType) {
  for (const int32_t address : addresses) {
    DrawingDataAdress(1);
    const uint8_t type = get_record_type(address);
    set_record_adress(address);
    record_data_read(type);
    set_draw_maszk(0);
    DrawRecordOnTargets(3, address);
    set_draw_maszk(1);
    set_record_sign(0, address);
    set_command_arrow();
    DrawingDataAdress(0);
    SetWriteLayer(3);
    SetWriteGrafikType(graphicType);
    record_write(type);
  }
}

// The records written into the paste buffer put into the drawing moved by dy, then the
// paste buffer emptied.
void PasteInto(double dy) {
  EditorPastePlace(dy);
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  SetWriteGrafikType(0);
}

void PasteEmpty() {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
}

// The texts and symbols of a graphic type at the terminal inside a band.
std::vector<int32_t> BandRecords(int32_t graphicType, double start, bool linesToo = false) {
  std::vector<int32_t> found;
  LayerThreeRecords([&](const Seen& r) {
    if (r.graphicType != graphicType || !AtTerminal(r) || !InBand(r.y, start)) return;
    if (TextOrSymbol(r) || (linesToo && (r.type == REC_POLYLINE || r.type == REC_FILLED_POLYLINE)))
      found.push_back(r.address);
  });
  return found;
}

// The zone's row of its cable on the other side: the row's centre and the zone the row
// lies in, or a free row when the cable has none there.
struct CableRow {
  double y = 0;
  int32_t zone = 0;
  bool newDesignation = false;
};

int32_t CableSortKey(int32_t r) {
  const TerminalEditorState& s = S();
  const uint8_t* slot = SlotBytes(s.entry, s.level, ZoneSlot(s.entry, s.level, r));
  return fittingplans::FittingCableNumberBase(slot[1]) + Int16At(slot + 6) - 1;
}

CableRow CableRowFind(int32_t r, int32_t o) {
  const TerminalEditorState& s = S();
  const double top = (s.a + 1) * 5.0 + s.B + (Upper(o) ? (s.a + 15) * 5.0 : 0.0);
  const int32_t key = CableSortKey(r);
  const int32_t inner = Upper(o) ? 1 : 3, outer = Upper(o) ? 0 : 2;
  CableRow row;
  bool found = false;
  LayerThreeRecords([&](const Seen& seen) {
    if (found || seen.graphicType != key || seen.x < s.L || seen.x > s.L + 95) return;
    if (seen.y > top || seen.y < top - s.a * 5.0) return;
    found = true;
    row.y = seen.y;
  });
  if (found) {
    row.zone = top - row.y > BandHeight() ? outer : inner;
    return row;
  }
  row.newDesignation = true;
  for (int32_t k = 0; k < s.a; ++k) {
    const double high = top - 5.0 * k, low = high - 5;
    bool taken = false;
    // A row is taken by a text in it; the drawing's lines and symbols leave it free.
    LayerThreeRecords([&](const Seen& seen) {
      if (!taken && seen.type == REC_TEXT && seen.x >= s.L && seen.x <= s.L + 95 && seen.y >= low &&
          seen.y <= high)
        taken = true;
    });
    if (taken) continue;
    row.y = low + 2.5;
    row.zone = k > s.a / 2 ? outer : inner;
    return row;
  }
  ModuleErrorBox(kNoCableRow);
  row.y = top - 5.0 * s.a - 2.5;
  row.zone = outer;
  return row;
}

void Beep() { MessageBeep(0); }

}  // namespace

double ZoneBandStart(int32_t z) {
  const TerminalEditorState& s = S();
  const double offsets[4] = {(s.a + 15) * 5.0, (1.5 * s.a + 15) * 5.0, 0.0, 2.5 * s.a};
  return s.B + 5 + offsets[std::clamp(z, 0, 3)];
}

int32_t ZoneSlotKind(int32_t entry, int32_t level, int32_t r) {
  if (entry < 0 || entry >= PointEntryCount()) return kEmptySlot;
  return SlotBytes(entry, level, ZoneSlot(entry, level, r))[0];
}

int32_t FindCableCoreMark(int32_t r, int32_t z, double* y) {
  const bool gost = Gost();
  const double start = ZoneBandStart(z);
  bool found = false;
  LayerThreeRecords([&](const Seen& seen) {
    if (found || seen.graphicType != CoreType(r) || !AtTerminal(seen)) return;
    if (!(seen.type == REC_TEXT || (gost && seen.type == REC_FILLED_POLYLINE))) return;
    if (!InBand(seen.y, start)) return;
    found = true;
    *y = seen.y;
  });
  return found ? 2 : -1;
}

void TextZoneHeightsSet() {
  TerminalEditorState& s = S();
  const double h2 = (0.25 * s.a + 1) * 5 + s.B, h3 = h2 + 2.5 * s.a;
  const double h0 = h3 + (0.5 * s.a + 15) * 5, h1 = h0 + 2.5 * s.a;
  const double heights[5] = {h0, h1, h2, h3, 0};
  std::copy(heights, heights + 5, s.zoneY);
}

void ComputeTextZones() {
  TerminalEditorState& s = S();
  TextZoneHeightsSet();
  for (int32_t r = 0; r < 4; ++r) s.presence[r] = 0, s.owner[r] = -1;
  for (int32_t r = 0; r < 4; ++r) {
    const int32_t kind = ZoneSlotKind(s.entry, s.level, r);
    if (kind == kEmptySlot) continue;
    if (kind != kCoreSlot) {
      s.presence[r] = 1;
      continue;
    }
    double y = 0;
    if (FindCableCoreMark(r, r, &y) == 2) {
      s.zoneY[r] = y;
      s.presence[r] = 2;
      s.owner[r] = r;
    } else if (FindCableCoreMark(r, Partner(r), &y) == 2) {
      const int32_t p = Partner(r);
      if (ZoneSlotKind(s.entry, s.level, p) != kCoreSlot) s.zoneY[p] = s.zoneY[r];
      s.zoneY[r] = y;
      s.presence[r] = 3;
      s.owner[r] = p;
      s.owner[p] = r;
    } else {
      Beep();
    }
  }
  for (int32_t r = 0; r < 4; r += 2) {
    if (s.presence[r] == 2) s.presence[r + 1] = std::min(s.presence[r + 1], 2);
    if (s.presence[r + 1] == 2) s.presence[r] = std::min(s.presence[r], 2);
  }
  for (int32_t r = 0; r < 4; ++r)
    if (s.owner[r] < 0) s.owner[r] = r;
}

int32_t NearestTextZone(double y) {
  const TerminalEditorState& s = S();
  int32_t best = -1;
  double distance = 32000;
  for (int32_t r = 0; r < 4; ++r) {
    if (s.presence[r] == 0) continue;
    const double d = std::fabs(s.zoneY[r] - y);
    if (d < distance) best = r, distance = d;
  }
  return best;
}

int32_t NearestOtherZone(double y, int32_t except) {
  const TerminalEditorState& s = S();
  int32_t best = except == 0 ? 1 : 0;
  double distance = 32000;
  for (int32_t r = 0; r < 4; ++r) {
    if (r == except) continue;
    const double d = std::fabs(s.zoneY[r] - y);
    if (d < distance) best = r, distance = d;
  }
  return best;
}

int32_t StartTextZoneMove() {
  TerminalEditorState& s = S();
  const int32_t from = s.zone;
  if (ZoneSlotKind(s.entry, s.level, from) == kEmptySlot) {
    ModuleErrorBox(kEmptyZone);
    return TerminalEditorRestart();
  }
  s.newValue = NearestOtherZone(s.pickY, from);
  const bool core = ZoneSlotKind(s.entry, s.level, from) == kCoreSlot;
  const int32_t type = core ? CoreType(from) : TextType(from);
  const double half = s.presence[from] >= 2 ? 2.5 : 0.25 * s.a * 5;
  std::vector<int32_t> lifted;
  LayerThreeRecords([&](const Seen& r) {
    if (r.graphicType == type && TextOrSymbol(r) && AtTerminal(r) && std::fabs(r.y - s.zoneY[from]) <= half)
      lifted.push_back(r.address);
  });
  EditorLiftToPaste(lifted, type);
  HighlightPasteBuffer(1);
  s.rubberShown = false;
  s.rubberCandidate = -1;
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = HighlightPasteBuffer;
  EditorSnapSave();
  ProcessItem(Point, TextZoneRubber, kZonePrompt, ModuleResourceInstance(), 0);
  ProcessItem(ApplyTextZoneMove, nullptr, 0, nullptr, 0);
  PressedToolBar(s.toolbarId);
  return CommandProcessing();
}

namespace {

void ZoneBandDraw(int32_t candidate) {
  const TerminalEditorState& s = S();
  const int32_t from = s.zone;
  const double x = s.terminalX;
  const double half = s.presence[from] >= 2 ? 2.5 : 0.25 * s.a * 5;
  EditorArrowInverted(x, s.zoneY[candidate]);
  EditorFrameInverted(x - 2.5, s.zoneY[from] - half, x + 2.5, s.zoneY[from] + half);
  const double y0 = s.a * 5.0 + s.B + 17.5;
  EditorFrameInverted(x - 2.5, y0 - 12.5 - 5.0 * s.a, x + 2.5, y0 + 5.0 * s.a + 62.5);
}

}  // namespace

namespace {
int32_t ZoneAt(double y) { return NearestOtherZone(y, S().zone); }
}  // namespace

void TextZoneRubber(int32_t flags) { EditorRubberBand(flags, "030.036", ZoneAt, ZoneBandDraw); }

int32_t ApplyTextZoneMove() {
  TerminalEditorState& s = S();
  if (!EditorApplyPoint(ZoneAt)) {
    HighlightPasteBuffer(0);
    return 0;
  }
  const int32_t to = s.newValue;
  if (to == s.zone) {
    Beep();
    HighlightPasteBuffer(0);
    return TerminalEditorRestart();
  }
  ExchangeTextZones(s.zone, to);
  return TerminalEditorRestart();
}

void SwapZoneTexts(int32_t i, int32_t j) {
  const TerminalEditorState& s = S();
  const double bandI = ZoneBandStart(s.owner[i]), bandJ = ZoneBandStart(s.owner[j]);
  const double d = bandJ - bandI;
  const std::vector<int32_t> fromI = BandRecords(TextType(i), bandI);
  const std::vector<int32_t> fromJ = BandRecords(TextType(j), bandJ);
  PasteEmpty();
  CommandTypeChange();
  // Each set is written into the paste buffer at its new height by its own move.
  RecordsMove(fromI, TextType(j));
  PasteInto(d);
  RecordsMove(fromJ, TextType(i));
  PasteInto(-d);
}

namespace {

// What moving the cable core of zone r to the side of zone o takes, found before anything
// moves: the core's row on that side, the records to move and by how much.
struct CoreMove {
  int32_t r = 0, o = 0, target = 0;
  double t = 0, coreMove = 0, bandMove = 0;
  int32_t displacedType = 0, key = 0;
  bool newDesignation = false;
  std::vector<int32_t> mark, displaced, designation;
};

// The row of zone r's cable on o's side and the band move of the texts it displaces.
CoreMove CoreMoveRow(int32_t r, int32_t o) {
  const TerminalEditorState& s = S();
  CoreMove m;
  m.r = r, m.o = o, m.target = o;
  m.t = s.zoneY[r];
  const int32_t partner = Partner(r);
  m.bandMove = ZoneBandStart(s.owner[r]) - ZoneBandStart(s.owner[o]);
  if (s.presence[r] == 2) {
    const bool partnerOwns = s.owner[r] == partner;
    const bool shared = s.owner[r] == r && s.owner[partner] == r && s.presence[partner] == 2;
    if (partnerOwns || shared) {
      const int32_t correction = partnerOwns ? r : partner;
      m.bandMove += (correction == 0 || correction == 2 ? -1 : 1) * BandHeight();
    }
  }
  m.displacedType = s.presence[r] > 2 ? TextType(partner) : TextType(r);
  m.key = CableSortKey(r);
  const CableRow row = CableRowFind(r, o);
  m.coreMove = row.y - m.t;
  m.newDesignation = row.newDesignation;
  m.target = row.zone;
  return m;
}

// The row's zone taken when it shows an ordinary text: that text goes to zone o.
void CoreMoveZone(CoreMove& m) {
  const TerminalEditorState& s = S();
  if (m.target == m.o) return;
  const int32_t kind = ZoneSlotKind(s.entry, s.level, m.target);
  if (kind == kCoreSlot || kind == kEmptySlot) {
    m.target = m.o;
    return;
  }
  SwapZoneTexts(m.target, m.o);
  std::swap(ZoneSlot(s.entry, s.level, m.target), ZoneSlot(s.entry, s.level, m.o));
}

// The core mark's texts and lines (a line by both its ends), the texts of the target
// band and the cable's designation when it moves along.
void CoreMoveRecords(CoreMove& m) {
  const TerminalEditorState& s = S();
  const double sourceBand = ZoneBandStart(s.owner[m.r]), targetBand = ZoneBandStart(s.owner[m.o]);
  auto atMark = [&](double x, double y) { return x >= s.terminalX - 2.5 && x <= s.terminalX + 1.25 && InBand(y, sourceBand); };
  LayerThreeRecords([&](const Seen& seen) {
    if (seen.graphicType == CoreType(m.r) && atMark(seen.x, seen.y) && atMark(seen.endX, seen.endY))
      m.mark.push_back(seen.address);
  });
  m.displaced = BandRecords(TextType(m.target), targetBand);
  if (!m.newDesignation) return;
  LayerThreeRecords([&](const Seen& seen) {
    if (seen.x >= s.L && seen.x <= s.L + 92.5 && seen.y >= m.t - 2.5 && seen.y <= m.t + 1.25)
      m.designation.push_back(seen.address);
  });
}

void CoreMoveApply(const CoreMove& m) {
  RecordsMove(m.mark, CoreType(m.target));
  PasteInto(m.coreMove);
  RecordsMove(m.displaced, m.displacedType);
  PasteInto(m.bandMove);
  if (m.newDesignation) {
    RecordsMove(m.designation, m.key);
    PasteInto(m.coreMove);
  }
}

// The vacated row: its designation goes when no core mark of the old side is left in it.
void VacatedRowClean(const CoreMove& m) {
  const TerminalEditorState& s = S();
  const double t = m.t;
  const int32_t sideTypes[2] = {Upper(m.r) ? 1010 : 3010, Upper(m.r) ? 2010 : 4010};
  bool left = false;
  const double stripLeft = s.L + 95, stripRight = s.L + 95 + 5.0 * s.N;
  LayerThreeRecords([&](const Seen& seen) {
    if (left || (seen.graphicType != sideTypes[0] && seen.graphicType != sideTypes[1])) return;
    if (seen.x >= stripLeft && seen.x <= stripRight && seen.y >= t - 1.25 && seen.y <= t) left = true;
  });
  if (left) return;
  std::vector<int32_t> vacated;
  LayerThreeRecords([&](const Seen& seen) {
    if (seen.graphicType == m.key && seen.x >= s.L && seen.x <= s.L + 95 && seen.y >= t - 1.25 && seen.y <= t)
      vacated.push_back(seen.address);
  });
  for (const int32_t address : vacated) {
    set_draw_maszk(0);
    DrawRecordOnTargets(3, address);
    set_draw_maszk(1);
    set_record_sign(0, address);
    set_command_arrow();
  }
}

}  // namespace

void MoveCableCore(int32_t r, int32_t o) { MoveCableCores({r}, {o}); }

void MoveCableCores(std::initializer_list<int32_t> zones, std::initializer_list<int32_t> others) {
  // Every row is found, and every record to move taken, before anything moves: the
  // second core must not meet the first one's moved marks and texts.
  std::vector<CoreMove> moves;
  for (auto z = zones.begin(), o = others.begin(); z != zones.end() && o != others.end(); ++z, ++o)
    moves.push_back(CoreMoveRow(*z, *o));
  for (CoreMove& m : moves) CoreMoveZone(m);
  for (CoreMove& m : moves) CoreMoveRecords(m);
  PasteEmpty();
  CommandTypeChange();
  for (const CoreMove& m : moves) CoreMoveApply(m);
  for (const CoreMove& m : moves) VacatedRowClean(m);
}

void ExchangeTextZones(int32_t from, int32_t to) {
  TerminalEditorState& s = S();
  if (from == to) return;
  const int32_t e = s.entry, l = s.level;
  const int32_t kindFrom = ZoneSlotKind(e, l, from), kindTo = ZoneSlotKind(e, l, to);
  const bool coreFrom = kindFrom == kCoreSlot, coreTo = kindTo == kCoreSlot;
  if (!coreFrom && !coreTo) {
    if (kindFrom == kEmptySlot) SwapZoneTexts(to, from);
    else SwapZoneTexts(from, to);
  } else if (Upper(from) == Upper(to)) {
    HighlightPasteBuffer(0);
    return;
  } else {
    if (coreFrom && coreTo) MoveCableCores({from, to}, {to, from});
    else if (coreFrom) MoveCableCore(from, to);
    else MoveCableCore(to, from);
  }
  // The zone flags of a jumper connection that stands in these zones.
  const int32_t count = PointEntryCount();
  uint8_t* flags = nullptr;
  uint8_t bit = 0;
  const uint8_t* own = WireEntryBytes(e);
  if (PointEntryBytes(e)[20] != 0 && (own[1] & 0x30) == 0x30) {
    flags = WireEntryBytes(e) + 4, bit = 0x20;
  } else if (e > 0 && e - 1 < count && PointEntryBytes(e - 1)[20] != 0 && (WireEntryBytes(e - 1)[1] & 0x30) == 0x30) {
    flags = WireEntryBytes(e - 1) + 4, bit = 0x40;
  }
  if (flags) {
    const int32_t secondSlot = ZoneSlot(e, l, to);
    const bool above = (WireEntryBytes(flags == WireEntryBytes(e) + 4 ? e : e - 1)[1] & 0x40) != 0;
    if (above) {
      if (secondSlot > 1) Beep();
      else *flags ^= bit;
    } else if (secondSlot <= 1) {
      Beep();
    } else {
      *flags ^= bit;
    }
  }
  std::swap(ZoneSlot(e, l, from), ZoneSlot(e, l, to));
  if ((coreFrom && s.presence[from] > 2 && kindTo != kCoreSlot && kindTo != kEmptySlot) ||
      (coreTo && s.presence[to] > 2 && kindFrom != kCoreSlot && kindFrom != kEmptySlot)) {
    const int32_t pairZone = coreFrom ? to : from;
    std::swap(ZoneSlot(e, l, pairZone & ~1), ZoneSlot(e, l, pairZone | 1));
  }
  s.dirty = 1;
  SaveConnectionWireTable();
}
