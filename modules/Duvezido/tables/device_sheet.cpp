// The device data sheet: the device list of the place, the table measured and drawn from
// its settings, and the division of a long list onto several pages.
#include "tables/device_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "cableentry/layout_scale.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "segbase.h"
#include "cableentry/stamp_drawing.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "text_measure.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The plan texts of the sheet's title and captions.
enum : int32_t {
  kSheetTitle = 139, kPlanMarkCaption = 46, kTypeCaption = 141, kNominalCaption = 142, kNameCaption = 223,
  kStatusCaption = 249,
  kPartCombo = 12006, kGoToPage = 10504, kNotPlaced = 495,
};
// The nominal data caption when the characteristic names are shown.
constexpr char kCharacteristicCaption[] = "Készülék jellemzők és névleges adatok";
// The text of 1544 serves as a printf format that takes the page number, so it must hold exactly
// one integer conversion; 1545 is shown as it stands.
constexpr int32_t kOtherPage = 1544, kThisPage = 1545;
// The host's option that turns the font check off.
constexpr int32_t kNoFontCheckBit = 0x80;


// The record fields are fixed arrays that may be filled to the last byte without a terminator, so
// the length is bounded by the array size.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A plan text, or `fallback` where the plan texts have none.
std::string PlanText(int32_t id, const char* fallback) {
  // The buffer starts empty, so a text that PlanString leaves unset is told from a found one by
  // its first character.
  char text[256] = "";
  PlanString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

// At most size - 1 bytes are copied over a zeroed target, so the result is always terminated and a
// longer text is cut. `size` must be at least 1, since 0 would wrap around.
void Copy(char* to, size_t size, const char* from, size_t fromSize) {
  std::memset(to, 0, size);
  std::memcpy(to, from, std::min(size - 1, strnlen(from, fromSize)));
}

// The three nominal values of an entry ("?" counts as none).
std::string Nominal(const DeviceStampEntry& e, int k) {
  const std::string all = Field(e.nominal, sizeof e.nominal);
  size_t from = 0;
  for (int i = 0; i < k; ++i) {
    from = all.find('\t', from);
    if (from == std::string::npos) return "";
    ++from;
  }
  // The values are separated by tabs: from "230V\t\t16A" k = 1 gives "" and k = 2 gives "16A".
  // After the last tab `find` returns npos, and the huge length makes substr take the rest.
  std::string value = all.substr(from, all.find('\t', from) - from);
  return value == "?" ? "" : value;
}

std::string Characteristic(const DeviceStampEntry& e, int k) {
  std::string name = Field(e.characteristic[k], sizeof e.characteristic[k]);
  return name == "?" ? "" : name;
}

// The attributes are measured through a copy because the measuring call takes a non-const pointer,
// while the settings must stay as they are.
double TextWidth(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

// The column widths of a build, in mm.
struct Widths {
  // P is the plan mark, T the type, N one of the three nominal values, M the name, S the status, D
  // a characteristic name and E the room for the "=" between D and its value.
  double P, T, N, M, S, D, E;
};

// Measures entries f to l inclusive; l = f - 1 means no entries, which leaves the captions to set
// the widths. Measured text widths are multiplied by `s` to get mm on paper, while the fixed
// widths in the settings are already in mm.
Widths Measure(const DeviceStampSettings& st, int32_t f, int32_t l, double s, const std::string& nominalCaption) {
  const DeviceStampList& list = DeviceSheet().list;
  const bool names = st.characteristicNames != 0;
  // The values follow the field order of Widths. Fixed widths are taken as they are, neither
  // truncated nor widened for the captions, and a characteristic name gets the same width as a
  // nominal value.
  if (!st.autoWidths) return {st.planMarkWidth, st.typeWidth, st.nominalWidth, st.nameWidth, st.statusWidth,
                              st.nominalWidth, 1};
  double P = TextWidth(st.header, PlanText(kPlanMarkCaption, "Tervjel"));
  double T = TextWidth(st.header, PlanText(kTypeCaption, "Típus"_cp));
  double M = TextWidth(st.header, PlanText(kNameCaption, "Megnevezés"_cp));
  double S = TextWidth(st.header, PlanText(kStatusCaption, "Állapot"_cp));
  double N = 0, D = 0;
  for (int32_t i = f; i <= l; ++i) {
    const DeviceStampEntry& e = list.entries[static_cast<size_t>(i)];
    P = std::max(P, TextWidth(st.rows, Field(e.planMark, sizeof e.planMark)));
    T = std::max(T, TextWidth(st.rows, Field(e.typeText, sizeof e.typeText)));
    M = std::max(M, TextWidth(st.rows, Field(e.name, sizeof e.name)));
    S = std::max(S, TextWidth(st.rows, DeviceStatusCaption(e.status)));
    for (int k = 0; k < 3; ++k) {
      const std::string value = Nominal(e, k);
      // A name counts only when its value is present, because the drawing loop skips both when the
      // value is empty.
      if (names && !value.empty()) D = std::max(D, TextWidth(st.rows, Characteristic(e, k)));
    }
  }
  // The nominal columns are as wide on every part of a divided sheet: measured over the
  // whole list.
  for (const DeviceStampEntry& e : list.entries)
    for (int k = 0; k < 3; ++k) N = std::max(N, TextWidth(st.rows, Nominal(e, k)));
  // The 4 mm is the margin of a cell: the drawing starts each text 2 mm from the left edge, which
  // leaves about 2 mm on the right.
  Widths w{P * s + 4, T * s + 4, N * s + 4, M * s + 4, S * s + 4, D * s + 4, 1};
  const double C = TextWidth(st.header, nominalCaption) * s + 4;
  if (names) {
    // The one caption spans all three name and value pairs. With D = 20 and N = 15, R is 108; a
    // caption of 120 then widens each N by 4, to 19.
    const double R = (w.D + w.N + 1) * 3;
    if (C > R) w.N += (C - R) / 3;
    w.E = 2 * std::max(1.0, TextWidth(st.rows, "=") * s);
  } else if (C > 3 * w.N) {
    w.N = C / 3;
  }
  // Widths are cut to whole mm and kept at 1 or more. E is not in the list and keeps its fraction.
  for (double* v : {&w.P, &w.T, &w.N, &w.M, &w.S, &w.D}) *v = std::max(1.0, std::trunc(*v));
  return w;
}

}  // namespace

// One state shared by every function here, created at the first call. The list, the split and the
// build pass their results to each other through it.
DeviceSheetState& DeviceSheet() {
  static DeviceSheetState state;
  return state;
}

DeviceStampSettings DeviceStampDefaults() {
  DeviceStampSettings d{};
  d.frame = LineAttrib{0, 0, 4};
  d.inner = LineAttrib{0, 0, 1};
  d.header.alignment = 4;
  d.header.paperSize = 1;
  d.header.keepUpsideDown = 1;
  d.header.width = 1.5;
  d.header.height = 3.0;
  // The rows copy the finished header attributes, so the header must be set first; only colour and
  // alignment differ afterwards.
  d.rows = d.header;
  d.rows.color = 1;
  d.rows.alignment = 3;
  d.headHeight = 5.0;
  d.rowHeight = 4.0;
  d.autoColumns = 1;
  d.columnCount = 1;
  // While the two automatic switches are on, the build ignores the column count and the widths set
  // here; they are the starting values for when the switches are turned off.
  d.autoWidths = 1;
  d.planMarkWidth = 20;
  d.typeWidth = 40;
  d.nominalWidth = 25;
  d.nameShown = 1;
  d.nameWidth = 45;
  d.statusShown = 1;
  d.statusWidth = 35;
  d.reserved204[0] = d.reserved204[1] = 1;
  return d;
}

std::string DeviceStatusCaption(int32_t status) {
  // The captions' buffers: each plan text is cut to its buffer, and a plan text missing
  // leaves the buffer's own text.
  struct Caption {
    // `size` is the limit handed to PlanString and must not exceed the 32 byte buffer used for
    // loading.
    int32_t id;
    const char* own;
    int32_t size;
  };
  static const Caption kCaptions[] = {{257, "Új készülék..........", 22}, {258, "Meglévő...........", 19},
                                      {259, "Felhasznált.............", 25}, {260, "Bontandó...............", 24},
                                      {293, "Cserélendő........", 19}};
  static std::string captions[std::size(kCaptions)];
  static bool loaded = false;
  // The captions are read once, at the first call, and kept. The table index is the status value,
  // so the order of kCaptions must not change.
  if (!loaded) {
    loaded = true;
    for (size_t i = 0; i < std::size(kCaptions); ++i) {
      char text[32] = "";
      PlanString(kCaptions[i].id, text, kCaptions[i].size);
      captions[i] = text[0] ? text : cp1250::FromUtf8(kCaptions[i].own);
    }
  }
  if (status < 0 || status > 4) return "???";
  return captions[status];
}

// Each of the two reads overwrites the same shared table, so its entries are copied into the list
// before the next read. On failure the list is left empty.
bool DeviceStampListBuild() {
  DeviceStampList& list = DeviceSheet().list;
  list = DeviceStampList{};
  // The layout table the module works on is kept while the place's two are read, with
  // its changed mark: a read of a place without other devices marks the table changed,
  // which would have the terminal row window store the module's table at its close.
  PlaceAparatTable& table = PlaceAparats();
  PlaceAparatsKeeper kept;
  // Without a kept copy the function must stop here, before the reads overwrite the module's
  // table.
  if (!kept.Kept()) {
    TarvoMemError(1);
    return false;
  }
  std::string title;
  for (int kind = 1; kind <= 2; ++kind) {
    ReadFieldPlaceAparats(Places().currentPlace, 0, kind);
    // The count comes from stored data; the clamp keeps the index inside the array and turns a
    // negative count into none.
    const int32_t count = std::clamp<int32_t>(table.count, 0, kPlaceAparatsMaximum);
    if (count > 0) {
      const std::string own = Field(table.entries[0].typeText, sizeof table.entries[0].typeText);
      if (kind == 1) title = own;
      else if (!own.empty()) title += "; " + own;
    }
    // Entry 0 carries only the title text taken above, so the devices start at 1.
    for (int32_t i = 1; i < count; ++i) {
      const PlaceAparatEntry& p = table.entries[i];
      DeviceStampEntry e{};
      Copy(e.planMark, sizeof e.planMark, p.designation, sizeof p.designation);
      Copy(e.typeText, sizeof e.typeText, p.typeText, sizeof p.typeText);
      Copy(e.nominal, sizeof e.nominal, p.nominalText, sizeof p.nominalText);
      // An entry without a device number, or whose record cannot be read, stays in the list with
      // its name, status and characteristics at their initial values.
      if (p.deviceNumber > 0 && ApparatusRecordRead(FieldUnit().unit, p.deviceNumber, 0, 0) >= 0) {
        const ApparatusRecord& r = Apparatus().record;
        Copy(e.name, sizeof e.name, r.comment, sizeof r.comment);
        e.status = r.state;
        for (int k = 0; k < 3; ++k)
          Copy(e.characteristic[k], sizeof e.characteristic[k], r.nominalFieldName[k], sizeof r.nominalFieldName[k]);
      }
      list.entries.push_back(e);
    }
  }
  kept.Restore();
  Copy(list.header.title, sizeof list.header.title, title.c_str(), title.size() + 1);
  list.header.count = static_cast<int32_t>(list.entries.size());
  return true;
}

// Lays out entries f to l for an available height of H mm. With `draw` 0 it only returns the
// height needed, which may exceed H; otherwise it fills the paste buffer and returns 0.
double BuildDeviceDataSheet(int32_t f, int32_t l, double H, int32_t draw) {
  DeviceSheetState& sheet = DeviceSheet();
  DeviceStampSettings& st = sheet.current;
  const int32_t count = static_cast<int32_t>(sheet.list.entries.size());
  // f is clamped first because the lower bound of l depends on it. An empty list gives f = 0 and l
  // = -1, hence U = 0.
  f = std::clamp(f, 0, std::max(count - 1, 0));
  l = std::clamp(l, f - 1, count - 1);
  const int32_t U = std::max(l - f + 1, 0);
  const double s = cableentry::LayoutDrawingScale();
  if (const ApplDllVezMu* host = ModuleHost(); host && (host->SystemOptionBits & kNoFontCheckBit) == 0)
    FontEllenorzes(0);
  // Measuring calls overwrite these fields too, so they describe the drawn sheet only if the
  // drawing call comes last.
  sheet.builtFirst = f;
  sheet.builtLast = l;
  sheet.builtHeight = H;
  const bool names = st.characteristicNames != 0;
  const std::string nominalCaption =
      names ? cp1250::FromUtf8(kCharacteristicCaption) : PlanText(kNominalCaption, "Névleges adatok"_cp);
  const Widths w = Measure(st, f, U > 0 ? l : f - 1, s, nominalCaption);
  const double DE = names ? w.D + w.E : 0;
  double Q = w.P + w.T + 3 * w.N + 3 * DE;
  if (st.nameShown) Q += w.M;
  if (st.statusShown) Q += w.S;
  int32_t e = 1, d = U;
  if (st.autoColumns) {
    // This corrects the setting itself, since `st` is a reference, and keeps the division below
    // away from zero.
    if (st.rowHeight < 1) st.rowHeight = 1;
    // Two head rows are taken off before the rows are counted: H = 100, a head of 5 and rows of 4
    // give floor(90 / 4) = 22 rows.
    const int32_t W = std::max(1, static_cast<int32_t>(std::floor((H - 2 * st.headHeight) / st.rowHeight)));
    if (W < U) {
      e = (U - 1) / W + 1;
      // With 50 entries and 22 rows, e is 3. If Q is 150 and widthMost 400, only 2 columns fit, so
      // d becomes 25 and the height 110. That exceeds H = 100, which is how DeviceSheetPartsSplit
      // learns that the range is too long.
      if (sheet.widthMost < e * std::max(1.0, Q)) e = std::max(1, static_cast<int32_t>(sheet.widthMost / std::max(1.0, Q)));
      d = (U + e - 1) / e;
    }
  } else {
    if (st.columnCount < 1) st.columnCount = 1;
    e = st.columnCount;
    d = (U + e - 1) / e;
  }
  const double height = d * st.rowHeight + 2 * st.headHeight;
  if (!draw) return height;

  DrawingDataAdress(0);
  // The buffer emptied: the drawing generated before must not be placed with this one.
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  if (BaseState* b = modulekit::ModuleBaseState()) b->GrafikType = 0;
  // A named object, so that it lives until the function returns; an unnamed temporary would be
  // destroyed before anything is drawn.
  PasteScaleKept factors(1.0 / s);
  // Paper mm divided by `s` give drawing units: 110 mm at a scale of 50 is 2.2. The top edge lies
  // at y = 0 and the sheet grows downwards, so `bottom` is negative.
  const double width = e * Q / s, bottom = -height / s, hh = st.headHeight / s, hr = st.rowHeight / s;
  if (BaseState* b = modulekit::ModuleBaseState()) {
    const double frame[4] = {0, bottom, width, 0};
    std::memcpy(b->PasteFrame, frame, sizeof frame);
  }
  WorkPolylineRectangle(&st.frame, 0, bottom, width, -bottom);
  WorkPolylineWrite(0, 0);
  cableentry::StampLine(st.frame, 0, -hh, width, -hh);
  cableentry::StampLine(st.frame, 0, -2 * hh, width, -2 * hh);
  // A divided sheet counts its parts even when the list fits one.
  const bool divided = st.divided != 0;
  // The title goes on the first part only. The part is taken from selectedPart and not from f, so
  // the caller must pass the range that belongs to the selected part.
  if (!divided || sheet.selectedPart == 0) {
    cableentry::StampText(st.header, 3, 2 / s, -hh / 2, PlanText(kSheetTitle, "Készülékek"_cp));
    cableentry::StampText(st.rows, 3, (w.P + w.T + 2) / s, -hh / 2, Field(sheet.list.header.title, sizeof sheet.list.header.title));
  }
  if (divided) {
    char part[32];
    std::snprintf(part, sizeof part, "%d/%d", sheet.selectedPart + 1, std::max(static_cast<int>(sheet.parts.size()), 1));
    cableentry::StampText(st.header, 5, width - 2 / s, -hh / 2, part);
  }
  const double nominalEnd = w.P + w.T + 3 * w.N + 3 * DE;
  for (int32_t c = 0; c < e; ++c) {
    const double t = c * Q;
    if (c > 0) cableentry::StampLine(st.frame, t / s, -hh, t / s, bottom);
    // These dividers cross the caption row in the frame's line and continue through the data rows
    // in the inner line.
    std::vector<double> across = {t + w.P, t + w.P + w.T};
    if (st.nameShown || st.statusShown) across.push_back(t + nominalEnd);
    if (st.nameShown && st.statusShown) across.push_back(t + nominalEnd + w.M);
    for (double x : across) cableentry::StampLine(st.frame, x / s, -hh, x / s, -2 * hh);
    if (names) {
      // Added after the caption row is drawn, because the nominal caption spans all three pairs
      // and only the rows below are divided.
      across.push_back(t + w.P + w.T + (DE + w.N));
      across.push_back(t + w.P + w.T + 2 * (DE + w.N));
    }
    // d is 0 when there are no entries; the sheet then ends under the captions.
    if (d > 0)
      for (double x : across) cableentry::StampLine(st.inner, x / s, -2 * hh, x / s, bottom);
    const double y = -1.5 * hh;
    cableentry::StampText(st.header, 4, (t + w.P / 2) / s, y, PlanText(kPlanMarkCaption, "Tervjel"));
    cableentry::StampText(st.header, 4, (t + w.P + w.T / 2) / s, y, PlanText(kTypeCaption, "Típus"_cp));
    cableentry::StampText(st.header, 4, (t + w.P + w.T + 1.5 * w.N + 1.5 * DE) / s, y, nominalCaption);
    if (st.nameShown) cableentry::StampText(st.header, 4, (t + nominalEnd + w.M / 2) / s, y, PlanText(kNameCaption, "Megnevezés"_cp));
    if (st.statusShown)
      cableentry::StampText(st.header, 4, (t + nominalEnd + (st.nameShown ? w.M : 0) + w.S / 2) / s, y,
           PlanText(kStatusCaption, "Állapot"_cp));
  }
  for (int32_t r = 1; r < d; ++r) cableentry::StampLine(st.inner, 0, -2 * hh - r * hr, width, -2 * hh - r * hr);
  for (int32_t i = 0; i < U; ++i) {
    const DeviceStampEntry& entry = sheet.list.entries[static_cast<size_t>(f + i)];
    // Entries fill a column downwards before the next one starts: with d = 25, entry 30 lands in
    // column 1, row 5. The 0.5 puts the text on the middle of its row.
    const double t = (i / d) * Q, y = -2 * hh - ((i % d) + 0.5) * hr;
    cableentry::StampText(st.rows, 3, (t + 2) / s, y, Field(entry.planMark, sizeof entry.planMark));
    cableentry::StampText(st.rows, 3, (t + w.P + 2) / s, y, Field(entry.typeText, sizeof entry.typeText));
    for (int k = 0; k < 3; ++k) {
      const std::string value = Nominal(entry, k);
      if (value.empty()) continue;
      const double x = t + w.P + 2 + w.T + k * w.N + k * DE;
      if (names) {
        cableentry::StampText(st.rows, 3, x / s, y, Characteristic(entry, k));
        // The sign stands E to the left of the value: with D = 24 and E = 4 the name starts at x,
        // "=" at x + 20 and the value at x + 24.
        cableentry::StampText(st.rows, 3, (x + w.D - w.E) / s, y, "=");
        cableentry::StampText(st.rows, 3, (x + w.D) / s, y, value);
      } else {
        cableentry::StampText(st.rows, 3, x / s, y, value);
      }
    }
    const double x = t + w.P + 2 + w.T + 3 * w.N + 3 * DE;
    if (st.nameShown) cableentry::StampText(st.rows, 3, x / s, y, Field(entry.name, sizeof entry.name));
    // With the name column hidden, the status moves left into its place.
    if (st.statusShown) cableentry::StampText(st.rows, 3, (x + (st.nameShown ? w.M : 0)) / s, y, DeviceStatusCaption(entry.status));
  }
  // Set by drawing calls only, unlike the other built values.
  sheet.builtScale = s;
  DrawingDataAdress(1);
  return 0;
}

namespace {

bool OnFirstPage() { return CurrentFieldState().pageNumber == 1; }

// Returns the first table placed for this part, or null. The pointer goes into the `placed` vector
// and is valid only until that vector changes.
const PlacedTable* PlacedPart(int32_t part) {
  for (const PlacedTable& p : DeviceSheet().placed)
    if (p.part == part) return &p;
  return nullptr;
}

}  // namespace

void DeviceSheetPartsSplit(HWND dialog) {
  DeviceSheetState& sheet = DeviceSheet();
  const int32_t count = static_cast<int32_t>(sheet.list.entries.size());
  bool firstOwn = false;
  // With nothing placed, the current page decides whether the first part gets the page 1 height;
  // otherwise it does so only if some table lies on page 1.
  if (sheet.placed.empty()) firstOwn = OnFirstPage();
  for (const PlacedTable& p : sheet.placed) firstOwn = firstOwn || p.page == 1;
  const double later = sheet.firstHeight + sheet.nextHeight;
  sheet.parts.clear();
  int32_t b = 0;
  double h = firstOwn ? sheet.firstHeight : later;
  // Each part is extended entry by entry until it no longer fits. The test starts at b + 2 because
  // the first two entries are accepted without measuring.
  for (int32_t i = b + 2; i < count; ++i) {
    // The whole range is measured again each time, since one longer text can widen a column and so
    // reduce how many columns fit.
    if (BuildDeviceDataSheet(b, i, h, 0) <= h) continue;
    // At least two entries a part, even when fewer fit.
    const int32_t last = std::max(i - 1, b + 1);
    sheet.parts.push_back({0, 0, b, last, h});
    b = last + 1;
    // The loop's own increment makes this b + 2. If entry 22 no longer fits, the part is 0 to 21,
    // b becomes 22 and the next test is at 24.
    i = b + 1;
    h = later;
  }
  // The remaining entries form the last part. An empty list still gets one part, which the clamp
  // of selectedPart and the indexing in the preview depend on.
  if (b < count || sheet.parts.empty()) sheet.parts.push_back({0, 0, b, std::max(count - 1, b), h});
  for (int32_t n = 0; n < static_cast<int32_t>(sheet.parts.size()); ++n) {
    DeviceSheetPart& part = sheet.parts[static_cast<size_t>(n)];
    if (const PlacedTable* p = PlacedPart(n)) {
      part.page = p->page;
      // A placed part whose range is unchanged keeps its state, at least 1. If it was placed with
      // entries 0 to 21 and now holds 0 to 19, it becomes 2.
      part.state = p->first == part.first && p->last == part.last ? std::max(p->state, 1) : 2;
    }
  }
  sheet.selectedPart = std::clamp<int32_t>(sheet.selectedPart, 0, static_cast<int32_t>(sheet.parts.size()) - 1);
  if (!dialog) return;
  HWND combo = GetDlgItem(dialog, kPartCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // The item is a number passed in place of a string pointer, which works only for an owner-drawn
  // combo without CBS_HASSTRINGS.
  for (size_t n = 0; n < sheet.parts.size(); ++n) SendMessageA(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(n + 1));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(sheet.selectedPart), 0);
  EnableWindow(combo, sheet.parts.empty() ? FALSE : TRUE);
}

void DeviceSheetPreviewBuild(HWND dialog) {
  DeviceSheetState& sheet = DeviceSheet();
  const int32_t count = static_cast<int32_t>(sheet.list.entries.size());
  int32_t first = 0, last = count - 1;
  double h = sheet.firstHeight;
  if (sheet.current.divided) {
    // The split must run before the part is read: it rebuilds the vector and brings selectedPart
    // into range.
    DeviceSheetPartsSplit(dialog);
    const DeviceSheetPart& part = sheet.parts[static_cast<size_t>(sheet.selectedPart)];
    first = part.first;
    last = part.last;
    h = part.height;
  } else {
    sheet.parts.clear();
    sheet.selectedPart = 0;
    bool onFirst = false;
    for (const PlacedTable& p : sheet.placed) onFirst = onFirst || p.page == 1;
    // An undivided sheet gets the larger height unless a table lies on page 1, or no sheets exist
    // yet and page 1 is the current one.
    if ((sheet.sheetsExist || !OnFirstPage()) && !onFirst) h += sheet.nextHeight;
  }
  // Drawn after the split, whose measuring calls have overwritten the built range and height.
  BuildDeviceDataSheet(first, last, h, 1);
  if (!dialog || !sheet.sheetsExist) return;
  const PlacedTable* p = PlacedPart(sheet.current.divided ? sheet.selectedPart : 0);
  // An undivided sheet may still be placed under another part number, so the first placed table
  // stands in for it.
  if (!p && !sheet.current.divided && !sheet.placed.empty()) p = &sheet.placed.front();
  char text[160] = "";
  bool enable = false;
  if (!p) {
    std::snprintf(text, sizeof text, "%s", ModuleString(kNotPlaced, "").c_str());
  } else if (p->page == CurrentFieldState().pageNumber) {
    ElSysString(kThisPage, text, sizeof text);
  } else {
    char format[160] = "";
    ElSysString(kOtherPage, format, sizeof format);
    std::snprintf(text, sizeof text, format, static_cast<int>(p->page));
    enable = true;
  }
  // The button also serves as the display of where the table lies; it can be pressed only when
  // that is another page.
  SetDlgItemTextA(dialog, kGoToPage, text);
  EnableWindow(GetDlgItem(dialog, kGoToPage), enable ? TRUE : FALSE);
}

// Drops the list, the parts and the placed tables, but keeps the current settings and the page
// heights for the next use.
void DeviceSheetRelease() {
  DeviceSheetState& sheet = DeviceSheet();
  sheet.list = DeviceStampList{};
  sheet.parts.clear();
  sheet.placed.clear();
  sheet.sheetsExist = false;
  sheet.selectedPart = 0;
}
