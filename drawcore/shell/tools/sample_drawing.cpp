// The sample drawing: a 20/0.4 kV transformer substation's single-line diagram on an A3
// sheet. Everything goes through the exported interfaces a module uses: the element
// work area and record_write, the database element groups, the drawing settings and
// layer table of the host record, and a picture whose work file is packed with the
// QvHuf codec, as the picture editor leaves it.
#include "sample_drawing.h"
#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <system_error>
#include "host_base_state.h"
#include "platform_paths.h"
#include "shell_startup.h"
#include "win32_automation.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "le_bytes.h"
#include "qv_compress.h"
#include "record_api.h"
#include "system_memory.h"
#include "win32.h"
#include "work_area.h"

namespace {

// Borrowed from the caller, who owns the block and must keep it alive during a build.
// SampleBaseStart sets it only after both start calls have succeeded, so a null here makes
// SampleDrawingBuild return false at once.
ApplDllVezMu* g_Host = nullptr;

// Who made the sample: the stamp user record of the host record (int32 stamping on,
// then the user name).
uint8_t g_StampUser[40] = {};

// Layers of the sample, in the order of the layer table.
enum SampleLayer : int32_t {
  // Layer numbers start at 1, while Settings fills the name and state tables from index 0, so
  // layer n is entry n - 1: kFeliratok, 4, is entry 3. A new layer has to be added in both places
  // at the same position.
  kKeret = 1,       // frame and title block
  kFovonal = 2,     // conductors and busbars
  kKeszulekek = 3,  // devices
  kFeliratok = 4,   // labels
  kKitoltes = 5,    // background fills
  kKep = 6,         // the picture
};

// Colour indexes of the default palette (0x00BBGGRR).
constexpr int32_t kBlack = 0;
constexpr int32_t kBlue = 1;
constexpr int32_t kRed = 2;
constexpr int32_t kGreen = 4;
constexpr int32_t kGrey = 7;
constexpr int32_t kLightRed = 16;
constexpr int32_t kMidGrey = 12;
constexpr int32_t kPaleOlive = 20;
constexpr int32_t kLightGreen = 24;
constexpr int32_t kPaleViolet = 28;

// Line types: built-in pens and the patterns of Vminta.bin.
constexpr int32_t kSolid = 0;
constexpr int32_t kDashed = 1;
constexpr int32_t kPatternPhantom = 37;
constexpr int32_t kPatternCable = 40;
constexpr int32_t kPatternProtective = 42;
constexpr int32_t kPatternNeutral = 43;
constexpr int32_t kPatternPen = 44;
constexpr int32_t kPatternEarthing = 45;
constexpr int32_t kPatternOverhead = 46;
constexpr int32_t kPatternBuried = 47;

// Built-in point symbols of the symbol table (kind 1: electrical).
constexpr int32_t kDot = 1;
constexpr int32_t kTerminal = 2;
constexpr int32_t kEarth = 3;
constexpr int32_t kProtectiveEarth = 4;
constexpr int32_t kFuse = 9;

// Each drawing method loads attributes and geometry into the base's shared work area and then
// commits them with Write, so the setters must come before the write. Failures are collected in
// ok_ instead of stopping the drawing, and SampleDrawingBuild reads the result once at the end.
class SampleWriter {
 public:
  bool ok() const { return ok_; }

  // New records go onto the layer, each with a fresh stamp.
  void OnLayer(int32_t layer) { SetWriteLayer(layer); }

  void Polyline(LineAttrib line, std::initializer_list<double> xy) {
    Polyline(line, std::vector<double>(xy));
  }
  // The vector holds x and y alternately, so the point count is half its size: {250, 52, 410, 52}
  // is two points. An odd trailing value would not be counted.
  void Polyline(LineAttrib line, const std::vector<double>& xy) {
    SetLine(&line, static_cast<int32_t>(xy.size() / 2), xy.data());
    Write(REC_POLYLINE);
  }
  // Five points make four sides: the first corner is repeated at the end to close the outline.
  void Rectangle(LineAttrib line, double x1, double y1, double x2, double y2) {
    Polyline(line, {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1});
  }
  // The outline gets the brush colour and width 0, so a filled area has no edge of another colour.
  // The callers close the polygon themselves by repeating the first point.
  void Fill(BrushAttrib brush, const std::vector<double>& xy) {
    const LineAttrib outline{kSolid, brush.color, 0};
    SetLine(&outline, static_cast<int32_t>(xy.size() / 2), xy.data());
    SetBrush(&brush);
    Write(REC_FILLED_POLYLINE);
  }
  void FillRectangle(BrushAttrib brush, double x1, double y1, double x2, double y2) {
    Fill(brush, {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1});
  }

  // An arc counterclockwise from one angle to another (degrees) on a circle; equal
  // angles make the whole circle.
  void Arc(LineAttrib line, double cx, double cy, double r, double fromDeg, double toDeg) {
    const ArcBlock arc = CircleArc(cx, cy, r, fromDeg, toDeg);
    SetArc(&line, &arc.x1);
    Write(REC_ARC);
  }
  void Circle(LineAttrib line, double cx, double cy, double r) { Arc(line, cx, cy, r, 0, 0); }
  void FilledCircle(BrushAttrib brush, double cx, double cy, double r) {
    const ArcBlock arc = CircleArc(cx, cy, r, 0, 0);
    const LineAttrib outline{kSolid, brush.color, 0};
    SetArc(&outline, &arc.x1);
    SetBrush(&brush);
    Write(REC_FILLED_ARC);
  }

  // SetArc brings in the line attributes along with a square box of half side semiAxisA around the
  // centre. The shape itself comes from the ellipse block, which is copied straight into the base
  // state before the write.
  void Ellipse(LineAttrib line, const EllipseBlock& e) {
    const ArcBlock box = CircleArc(e.centerX, e.centerY, e.semiAxisA, 0, 0);
    SetArc(&line, &box.x1);
    Base().Ellipse = e;
    Write(REC_ELLIPSE);
  }
  void FilledEllipse(BrushAttrib brush, const EllipseBlock& e) {
    SetBrush(&brush);
    Base().Ellipse = e;
    Write(REC_FILLED_ELLIPSE);
  }

  // A text in code page 1250; width is half the height, the usual proportion.
  void Text(TextAttrib attrib, double x, double y, const char* text) {
    // Overrides any width the caller has set: a height of 2.5 gives 1.25. The attribute is passed
    // by value, so one shared TextAttrib can serve many texts.
    attrib.width = attrib.height * 0.5;
    const double position[2] = {x, y};
    // The length is a byte count, which equals the character count because code page 1250 has one
    // byte per character. Text in UTF-8 would be counted too long, so literals with accents need
    // the _cp suffix.
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    Write(REC_TEXT);
  }

  void Symbol(uint8_t type, int32_t number, LineAttrib line, double size, double x, double y,
              double angle = 0.0) {
    // The leading 1 is the symbol kind, electrical, and size is used for both dimensions. The
    // caller's type decides between REC_SYMBOL and REC_POINT_SYMBOL.
    const SymbolAttrib attrib{1, number, line.lineType, line.color, line.width, size, size};
    const double position[2] = {x, y};
    SetSymbol(&attrib, position, &angle);
    Write(type);
  }
  // A fuse lying along a vertical conductor, centred on (x, y).
  void Fuse(LineAttrib line, double x, double y) {
    // The 12 unit length is turned by 90 degrees to run along the conductor, so the fuse covers y
    // - 6 to y + 6. Callers leave exactly that gap in the line: the fuse at y 216 sits between
    // conductor ends at 222 and 210.
    const SymbolAttrib attrib{1, kFuse, line.lineType, line.color, line.width, 12.0, 10.0};
    const double position[2] = {x, y};
    const double angle = 90.0;
    SetSymbol(&attrib, position, &angle);
    Write(REC_SYMBOL);
  }

  void Picture(const char* name, double x, double y, double width, double height) {
    PictureBlock& p = Base().Picture;
    // Clearing the whole block first keeps fields of an earlier picture out of this record. The
    // picture is not rotated, so the unrotated size equals the size, and both points are the same
    // corner.
    p = PictureBlock{};
    std::snprintf(p.name, sizeof p.name, "%s", name);
    std::snprintf(p.nameCopy, sizeof p.nameCopy, "%s", name);
    p.width = p.unrotatedWidth = width;
    p.height = p.unrotatedHeight = height;
    p.refX = p.extraX = x;
    p.refY = p.extraY = y;
    Write(REC_PICTURE);
  }

  // The stored length includes the terminating zero, hence size() + 1. A negative result from the
  // write counts as failure.
  void Characteristic(const char* name, const std::string& data) {
    if (JellRecordWrite(name, reinterpret_cast<const uint8_t*>(data.c_str()),
                        static_cast<int32_t>(data.size() + 1)) < 0)
      ok_ = false;
  }

  // For steps that do not go through Write, such as making the picture file or copying the
  // transformer group, so that their failures reach the same flag.
  void Fail() { ok_ = false; }

 private:
  static BaseState& Base() { return *HostBaseState(g_Host); }

  // Only quarter turns are used, so that the points are exact on every machine.
  static void Direction(double deg, double* c, double* s) {
    // Whole quarters are counted and wrapped to 0..3: 180 gives 2 and so (-1, 0), 360 gives 4 and
    // wraps to 0. An angle between quarters is cut down, so 45 would act as 0; pass multiples of
    // 90 only.
    const int quarter = static_cast<int>(deg / 90.0) & 3;
    const double cosines[4] = {1.0, 0.0, -1.0, 0.0};
    const double sines[4] = {0.0, 1.0, 0.0, -1.0};
    *c = cosines[quarter];
    *s = sines[quarter];
  }

  static ArcBlock CircleArc(double cx, double cy, double r, double fromDeg, double toDeg) {
    double ca, sa, cb, sb;
    Direction(fromDeg, &ca, &sa);
    Direction(toDeg, &cb, &sb);
    // The order is bounding box, start point, end point. For a hop at (130, 140) with radius 2
    // from 0 to 180 degrees, the box is 128, 138, 132, 142, the start is (132, 140) and the end
    // (128, 140). Equal angles make start and end coincide, which stands for the whole circle.
    return ArcBlock{cx - r, cy - r, cx + r, cy + r, cx + r * ca, cy + r * sa, cx + r * cb, cy + r * sb};
  }

  // Success is exactly 1. The flag is never set back to true, so one failed record fails the build
  // even though later records are still written.
  void Write(int32_t type) {
    if (record_write(type) != 1) ok_ = false;
  }

  bool ok_ = true;
};

}  // namespace

namespace {

// Fields not set here stay zero, including the width, which SampleWriter::Text fills in from the
// height.
TextAttrib Label(int32_t color, double height, int32_t alignment, double angle = 0.0) {
  TextAttrib t{};
  t.color = color;
  t.alignment = alignment;
  t.height = height;
  t.angle = angle;
  return t;
}

// Works on a copy, so it can wrap a Label call without changing a shared attribute. It also moves
// the text from font slot 0, which Label leaves, to another slot.
TextAttrib Bold(TextAttrib t, uint8_t fontSlot = 1) {
  t.bold = 1;
  t.fontSlot = fontSlot;
  return t;
}

// Text alignment codes: rows bottom, middle, top; columns left, centre, right.
enum : int32_t {
  // The code is row * 3 + column, counting rows from the bottom: middle right is 1 * 3 + 2 = 5.
  kBottomLeft = 0, kBottomCentre = 1, kBottomRight = 2,
  kMiddleLeft = 3, kMiddleCentre = 4, kMiddleRight = 5,
  kTopLeft = 6, kTopCentre = 7, kTopRight = 8,
};

// Writes directly into the host's settings record. SampleDrawingBuild calls it after
// OriginalDrawingData and before the first element, so these values are in place when records are
// written.
void Settings() {
  DrawingSettings& d = *g_Host->DrawingSettingsRecord;
  std::snprintf(d.Title, sizeof d.Title, "%s", "20/0,4 kV-os transzformátorállomás"_cp.c_str());
  d.PaperWidth = 420;
  d.PaperHeight = 297;
  const struct {
    const char* name;
    uint8_t charSet;
  } fonts[] = {{"Arial Narrow", EASTEUROPE_CHARSET},
               {"Arial", EASTEUROPE_CHARSET},
               {"Times New Roman", EASTEUROPE_CHARSET}};
  for (size_t i = 0; i < std::size(fonts); ++i) {
    FontSlot& f = d.Fonts[i];
    std::snprintf(f.Name, sizeof f.Name, "%s", fonts[i].name);
    // As the font check leaves a font it found.
    f.CharSetWanted = f.CharSetFound = fonts[i].charSet;
  }
  const struct {
    const char* name;
    int16_t state;
  } layers[] = {{"Keret"_cp, 1},   {"Fővonal"_cp, 1},  {"Készülékek"_cp, 1},
                {"Feliratok"_cp, 1}, {"Kitöltés"_cp, 2}, {"Kép"_cp, 1}};
  // Entries after the six sample layers are left with empty names. The states are not cleared,
  // only the first six are overwritten.
  std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
  for (size_t i = 0; i < std::size(layers); ++i) {
    std::snprintf(d.Layers.Names[i], LAYER_NAME_SIZE, "%s", layers[i].name);
    d.Layers.States[i] = layers[i].state;
  }
  d.ActiveLayer = kKeszulekek;
  d.CoordinateLayer = 0;
  // The grid step belongs to the base state, not to the drawing settings record.
  HostBaseState(g_Host)->GridStepX = 5.0;
  HostBaseState(g_Host)->GridStepY = 5.0;
}

// The background: the transformer room hatched, the main distribution cabinet patterned,
// the title block's head band shaded.
void Fills(SampleWriter& w) {
  // SampleDrawingBuild calls this before the other drawing steps, so the fill records precede the
  // lines and texts that lie over them.
  w.OnLayer(kKitoltes);
  // This rectangle and the polygon below repeat the two boundary outlines drawn at the end of
  // MediumVoltage. Move a boundary and its fill together.
  w.FillRectangle({1, kPaleOlive, HS_BDIAGONAL, 0}, 35, 158, 165, 284);
  w.Fill({2, kPaleViolet, 7, 0}, {35, 68, 400, 68, 400, 196, 170, 196, 170, 155, 35, 155, 35, 68});
  w.FillRectangle({0, kMidGrey, 0, 0}, 250, 52, 410, 62);
}

void FrameAndTitleBlock(SampleWriter& w) {
  w.OnLayer(kKeret);
  const LineAttrib thick{kSolid, kBlack, 5};
  const LineAttrib medium{kSolid, kBlack, 4};
  const LineAttrib thin{kSolid, kBlack, 1};
  // The frame keeps 10 units from the right, top and bottom paper edges (420 - 410, 297 - 287) and
  // 20 from the left. The title block shares its lower right corner.
  w.Rectangle(thick, 20, 10, 410, 287);
  w.Rectangle(medium, 250, 10, 410, 62);
  // These lines split the title block into rows. The column lines below span only the rows they
  // divide: two for 305 and 360, and just the bottom one for 330.
  for (double y : {52.0, 34.0, 26.0, 18.0}) w.Polyline(thin, {250, y, 410, y});
  w.Polyline(thin, {305, 18, 305, 34});
  w.Polyline(thin, {360, 18, 360, 34});
  w.Polyline(thin, {330, 10, 330, 18});
  w.Characteristic("Tervadatok"_cp,
                   "TR-2024-017;Minta Villamos Tervező Iroda;20/0,4 kV-os transzformátorállomás"_cp.c_str());

  w.OnLayer(kFeliratok);
  const TextAttrib caption = Label(kGrey, 1.8, kTopLeft);
  const TextAttrib value = Label(kBlack, 2.5, kBottomLeft);
  w.Text(Bold(Label(kBlack, 4.0, kMiddleCentre), 2), 330, 57, "Minta Villamos Tervező Iroda"_cp);
  w.Text(caption, 251.5, 51, "Tárgy:"_cp);
  w.Text(Bold(Label(kBlack, 4.5, kMiddleCentre)), 330, 44.5, "20/0,4 kV-os transzformátorállomás"_cp);
  w.Text(Label(kBlack, 3.0, kMiddleCentre), 330, 38.5, "Egyvonalas kapcsolási rajz"_cp);
  const struct {
    double x, y;
    const char* caption;
    const char* value;
  } cells[] = {
      {250, 26, "Tervező:"_cp, "Nagy Éva"_cp},
      {305, 26, "Ellenőrizte:"_cp, "Kiss Gábor"_cp},
      {360, 26, "Dátum:"_cp, "2024. 03. 15."_cp},
      {250, 18, "Méretarány:"_cp, "M=1:1"_cp},
      {305, 18, "Papírméret:"_cp, "A3 (420×297 mm)"_cp},
      {360, 18, "Lap:"_cp, "1 / 1"_cp},
      {250, 10, "Rajzszám:"_cp, "TR-2024-017-E01"_cp},
      {330, 10, "Fájl:"_cp, "Minta.Raj"_cp},
  };
  // Each cell is given by its lower left corner and is 8 high. For the cell at y 26 the caption
  // hangs from 33, just under the line at 34, and the value stands on 27.2, just above the line at
  // 26.
  for (const auto& c : cells) {
    w.Text(caption, c.x + 1.5, c.y + 7, c.caption);
    w.Text(value, c.x + 1.5, c.y + 1.2, c.value);
  }
  // The job number along the right margin, read from top to bottom: kept at 270 degrees
  // instead of being turned to read upright.
  TextAttrib margin = Label(kGrey, 2.0, kMiddleCentre, 270.0);
  margin.keepUpsideDown = 1;
  // The text is centred in the strip between the frame at 410 and the paper edge at 420, at half
  // the paper height of 297.
  w.Text(margin, 415, 148.5, "Munkaszám: 2024/017 – kiviteli terv"_cp);
}

// The approval stamp, turned by 15 degrees, and the notes beside it.
void ApprovalStamp(SampleWriter& w) {
  // Sine and cosine are written out for the stamp's angle. They must agree with the 15 degrees
  // given to the stamp text below, or the ring and the text would be turned differently.
  constexpr double c = 0.96592582628906831;  // cos 15°
  constexpr double s = 0.25881904510252074;  // sin 15°
  const double x = 75, y = 40, hw = 32, hh = 7;
  std::vector<double> ring;
  // Each corner is an offset from the centre, rotated and then shifted. The first, (-32, -7),
  // gives x = 75 - 30.91 + 1.81 = 45.90 and y = 40 - 8.28 - 6.76 = 24.96. It is listed again at
  // the end to close the ring.
  for (const auto& [dx, dy] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}}) {
    ring.push_back(x + dx * c - dy * s);
    ring.push_back(y + dx * s + dy * c);
  }
  w.OnLayer(kFeliratok);
  w.Polyline({kSolid, kRed, 5}, ring);
  w.Text(Bold(Label(kRed, 7.0, kMiddleCentre, 15.0)), x, y, "KIVITELI TERV"_cp);
  TextAttrib note = Label(kBlack, 2.5, kBottomLeft);
  note.italic = 1;
  w.Text(note, 25, 20,
         "Megjegyzés: a kábelek keresztmetszetét a feszültségesés-számítás alapján ellenőrizni kell."_cp);
  w.Text(note, 25, 15, "A földelési ellenállás mért értéke legfeljebb 2 ohm lehet."_cp);
}

// The 20 kV incomer down to the transformer, the low-voltage main breaker and busbar.
void MediumVoltage(SampleWriter& w) {
  const LineAttrib mv{kSolid, kBlue, 2};
  const LineAttrib lv{kSolid, kRed, 2};
  w.OnLayer(kFovonal);
  // The line runs down x = 90 in pieces, with gaps where devices go: 244 to 232 for the switch,
  // 222 to 210 for the fuse, 203 to 172 for the transformer and 166 to 156 for the breaker. Moving
  // a device means moving the ends on both sides of it.
  w.Polyline({kPatternBuried, kBlue, 2}, {90, 272, 90, 252});
  w.Polyline(mv, {90, 252, 90, 244});
  w.Polyline(mv, {90, 232, 90, 222});
  w.Polyline(mv, {90, 210, 90, 203});
  w.Polyline(lv, {90, 172, 90, 166});
  w.Polyline(lv, {90, 156, 90, 146});
  // The busbar at y 146 is the level at which the feeders and the measuring branch start in their
  // own functions.
  w.Polyline({kSolid, kRed, 7}, {40, 146, 385, 146});

  w.OnLayer(kKeszulekek);
  w.Symbol(REC_SYMBOL, kTerminal, mv, 4.0, 90, 274);
  // Switch-disconnector: the blade stands open towards its fixed contact.
  w.Polyline(mv, {90, 244, 83, 233});
  w.Polyline(mv, {87, 232, 93, 232});
  w.Fuse(mv, 90, 216);
  // Circuit breaker: a cross on the fixed contact and the open blade.
  w.Polyline(lv, {88.5, 164.5, 91.5, 167.5});
  w.Polyline(lv, {88.5, 167.5, 91.5, 164.5});
  w.Polyline(lv, {90, 156, 84, 165});
  w.Symbol(REC_POINT_SYMBOL, kDot, lv, 2.5, 90, 146);

  // Neutral point earthing of the transformer.
  w.OnLayer(kFovonal);
  // Starts at the rightmost point of the lower transformer circle, 90 + 9 at height 181.
  w.Polyline({kPatternEarthing, kGreen, 2}, {99, 181, 116, 181, 116, 166});
  w.OnLayer(kKeszulekek);
  w.Symbol(REC_SYMBOL, kEarth, {kSolid, kGreen, 2}, 6.0, 116, 163);

  w.OnLayer(kFeliratok);
  const TextAttrib name = Bold(Label(kBlack, 3.0, kMiddleLeft));
  const TextAttrib data = Label(kBlack, 2.5, kMiddleLeft);
  w.Text(Bold(Label(kBlue, 3.5, kBottomCentre)), 90, 278, "Érkező 20 kV"_cp);
  w.Text(data, 95, 265, "NA2XS2Y 3×1×95/16"_cp);
  w.Text(name, 97, 240, "Q1"_cp);
  w.Text(data, 97, 236, "Terhelés-szakaszoló 24 kV, 630 A"_cp);
  w.Text(name, 97, 218, "F1"_cp);
  w.Text(data, 97, 214, "Nagyfeszültségű olvadóbiztosító 25 A"_cp);
  w.Text(name, 97, 163, "Q2"_cp);
  w.Text(data, 97, 159, "Megszakító 1000 A"_cp);
  w.Text(data, 119, 163, "Üzemi földelés"_cp);
  TextAttrib bus = Label(kRed, 3.0, kBottomRight);
  bus.opaque = 1;
  w.Text(bus, 385, 148, "0,4 kV gyűjtősín"_cp);
  TextAttrib room = Label(kGrey, 2.5, kTopLeft);
  room.italic = 1;
  w.Text(room, 37, 282, "Transzformátorhelyiség"_cp);
  w.Text(room, 37, 153, "FE főelosztó szekrény"_cp);

  w.OnLayer(kFovonal);
  const LineAttrib boundary{kPatternPhantom, kGrey, 1};
  w.Rectangle(boundary, 35, 158, 165, 284);
  w.Polyline(boundary, {35, 68, 400, 68, 400, 196, 170, 196, 170, 155, 35, 155, 35, 68});
}

// The transformer as a database element group carrying its data.
void Transformer(SampleWriter& w) {
  // Address 0 is the buffer where the group is put together and address 1 is the drawing. The
  // function must return with 1 selected, or the feeders and later parts would not go into the
  // drawing.
  DrawingDataAdress(0);
  grafik_layers_clear();
  w.OnLayer(kFeliratok);
  w.Text(Bold(Label(kBlack, 3.5, kMiddleRight)), 78, 192, "T1"_cp);
  w.Text(Label(kBlack, 2.5, kMiddleRight), 78, 187, "630 kVA"_cp);
  w.Text(Label(kBlack, 2.5, kMiddleRight), 78, 183, "20/0,42 kV"_cp);
  w.Text(Label(kBlack, 2.5, kMiddleRight), 78, 179, "Dyn5, uk = 6 %"_cp);
  w.OnLayer(kKeszulekek);
  const LineAttrib mv{kSolid, kBlue, 3};
  const LineAttrib lv{kSolid, kRed, 3};
  // With radius 9 the circles reach down to 185 and up to 190, so they overlap by 5. Their outer
  // ends, 203 and 172, meet the conductors drawn by MediumVoltage.
  w.Circle(mv, 90, 194, 9);
  w.Circle(lv, 90, 181, 9);
  // Delta winding above, star winding below.
  w.Polyline({kSolid, kBlue, 1}, {87.5, 194.5, 92.5, 194.5, 90, 198.8, 87.5, 194.5});
  w.Polyline({kSolid, kRed, 1}, {90, 182, 90, 179, 87.4, 177.5});
  w.Polyline({kSolid, kRed, 1}, {90, 179, 92.6, 177.5});

  DbElemHeaderReset();
  // The frame encloses both circles: 99 is 90 + 9, 172 is 181 - 9 and 203 is 194 + 9. The left
  // side goes out to 60 for the labels. The reference point lies midway between the circle
  // centres, (194 + 181) / 2 = 187.5.
  const double frame[4] = {60, 172, 99, 203};
  const double reference[3] = {90, 187.5, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet("T1", "TRAFO", "630KVA");
  const struct {
    const char* name;
    const char* value;
  } items[] = {
      {"Megnevezés"_cp, "Olajszigetelésű elosztói transzformátor"_cp},
      {"Névleges teljesítmény"_cp, "630 kVA"_cp},
      {"Feszültségáttétel"_cp, "20/0,42 kV"_cp},
      {"Kapcsolási csoport"_cp, "Dyn5"_cp},
      {"Rövidzárási feszültség"_cp, "6 %"_cp},
      {"Hűtés"_cp, "ONAN"_cp},
  };
  // The data items are appended after the header is reset and before RecordsToDbElem builds the
  // group. Each value is stored with its terminating zero.
  for (const auto& item : items) {
    if (JellDataAppend(item.name, reinterpret_cast<const uint8_t*>(item.value),
                       static_cast<int32_t>(std::strlen(item.value) + 1)) < 0)
      w.Fail();
  }
  RecordsToDbElem(0);

  // Into the drawing, in the paste buffer's order: group start, members, group end.
  std::vector<std::pair<int32_t, uint8_t>> records;
  // The addresses are gathered first and the copying is done afterwards, because each copy
  // switches to the drawing and back, which should not happen in the middle of the walk. A type of
  // 0 ends the walk.
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY) records.emplace_back(get_record_adress(1002), t);
  // Four texts, two circles and three polylines make nine members, and the group start and end
  // bring the count to 11. Change this number when a member is added or removed.
  if (records.size() != 11) w.Fail();
  for (const auto& [address, type] : records) {
    // Each record is read from the buffer into the work area and written from there into the
    // drawing, so the buffer has to be selected again at every turn. The list order keeps the
    // members between group start and end.
    DrawingDataAdress(0);
    set_record_adress(address);
    record_data_read(type);
    DrawingDataAdress(1);
    if (record_write(type) != 1) w.Fail();
  }
  // Clears the group buffer once its records are copied, then goes back to the drawing for the
  // parts that follow.
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

// Five outgoing feeders with their fuse switches and cables, and the protective
// conductor bar that hops over the feeder conductors.
void Feeders(SampleWriter& w) {
  const LineAttrib lv{kSolid, kRed, 2};
  // The rows must stay in ascending x, because the protective bar below is drawn from left to
  // right between them.
  const struct {
    double x;
    const char* fuse;
    const char* name;
    const char* cable;
    const char* mark;
  } feeders[] = {
      {130, "F2  250 A"_cp, "Világítási elosztó"_cp, "NYY-J 4×35"_cp, "W2"_cp},
      {175, "F3  160 A"_cp, "Erőátviteli elosztó"_cp, "NYY-J 4×70"_cp, "W3"_cp},
      {220, "F4  100 A"_cp, "Szellőzés"_cp, "NYY-J 4×25"_cp, "W4"_cp},
      {265, "F5  63 A"_cp, "Hőszivattyú"_cp, "NYY-J 5×16"_cp, "W5"_cp},
      {310, "F6  63 A"_cp, "Tartalék (bővítés)"_cp, ""_cp, "W6"_cp},
  };
  for (const auto& f : feeders) {
    // The exact comparison holds because x comes from the literal 310 in the table; moving that
    // feeder means changing it here too. The spare gets a dashed grey line and no cable label.
    const bool spare = f.x == 310;
    w.OnLayer(kFovonal);
    // The conductor stops at 136 and resumes at 124, leaving the 12 units of the fuse centred at
    // 130.
    w.Polyline(lv, {f.x, 146, f.x, 136});
    w.Polyline(lv, {f.x, 124, f.x, 116});
    w.Polyline(spare ? LineAttrib{kDashed, kGrey, 0} : LineAttrib{kPatternCable, kBlack, 2},
               {f.x, 116, f.x, 80});
    w.OnLayer(kKeszulekek);
    w.Symbol(REC_POINT_SYMBOL, kDot, lv, 2.5, f.x, 146);
    w.Fuse(lv, f.x, 130);
    w.Symbol(REC_SYMBOL, kTerminal, {kSolid, kBlack, 2}, 4.0, f.x, 79);
    w.OnLayer(kFeliratok);
    w.Text(Label(kBlack, 2.5, kMiddleLeft), f.x + 4, 130, f.fuse);
    w.Text(Label(kBlack, 2.5, kBottomCentre, 90.0), f.x - 1.5, 98, f.name);
    if (!spare) w.Text(Label(kGrey, 2.2, kTopCentre, 90.0), f.x + 1.5, 98, f.cable);
    w.Text(Bold(Label(kBlack, 2.5, kTopCentre)), f.x, 76, f.mark);
  }

  // The cable duct around the outgoing cables.
  w.OnLayer(kFovonal);
  // Centred on the middle feeder at 220 with a half length of 102, the ellipse reaches from 118 to
  // 322 and so takes in the cables from 130 to 310.
  w.Ellipse({kSolid, kGrey, 1}, EllipseBlock{0, 220, 108, 102, 0.07, 0, 0, 0});
  w.OnLayer(kFeliratok);
  w.Text(Label(kGrey, 2.5, kMiddleLeft), 326, 108, "Kábelcsatorna KC-1"_cp);

  // Protective conductor bar: straight runs between semicircular hops.
  w.OnLayer(kFovonal);
  const LineAttrib pe{kPatternProtective, kGreen, 2};
  const LineAttrib hop{kSolid, kGreen, 2};
  // Holds where the next straight run begins. The first run goes from 110 to 128, the hop covers
  // 128 to 132, and the next run starts at 132. After the last feeder it is 312, from which the
  // bar ends at 335.
  double from = 110;
  for (const auto& f : feeders) {
    w.Polyline(pe, {from, 140, f.x - 2, 140});
    // Counterclockwise from 0 to 180 degrees passes over the top, so the arc rises to 142 above
    // the feeder and comes down on its left side.
    w.Arc(hop, f.x, 140, 2, 0, 180);
    from = f.x + 2;
  }
  w.Polyline(pe, {from, 140, 335, 140});
  w.Polyline(pe, {110, 140, 110, 134});
  w.OnLayer(kKeszulekek);
  w.Symbol(REC_SYMBOL, kProtectiveEarth, {kSolid, kGreen, 2}, 6.0, 110, 131);
  w.OnLayer(kFeliratok);
  w.Text(Label(kGreen, 2.5, kMiddleLeft), 338, 140, "PE sín"_cp);
}

// Voltage measurement with its indicator lamps.
void Measurement(SampleWriter& w) {
  const LineAttrib lv{kSolid, kRed, 1};
  w.OnLayer(kFovonal);
  w.Polyline(lv, {355, 146, 355, 156});
  // The gap from 156 to 168 is for the fuse at 162, and the upper end at 176 touches the meter
  // circle, whose lowest point is 182 - 6.
  w.Polyline(lv, {355, 168, 355, 176});
  w.Polyline(lv, {355, 172, 392, 172});
  w.Polyline(lv, {375, 172, 375, 177});
  w.Polyline(lv, {392, 172, 392, 177});
  w.OnLayer(kKeszulekek);
  w.Symbol(REC_POINT_SYMBOL, kDot, lv, 2.5, 355, 146);
  w.Symbol(REC_POINT_SYMBOL, kDot, lv, 2.0, 355, 172);
  w.Fuse(lv, 355, 162);
  w.Circle({kSolid, kBlack, 2}, 355, 182, 6);
  // The fill comes first and the black circle after it, since the fill's own outline has the fill
  // colour.
  w.FilledCircle({0, kLightGreen, 0, 0}, 375, 180, 3);
  w.Circle({kSolid, kBlack, 1}, 375, 180, 3);
  // The same round lamp as the one beside it, with radius 3, but written with the ellipse records
  // instead of the arc records.
  w.FilledEllipse({0, kLightRed, 0, 0}, EllipseBlock{0, 392, 180, 3, 1.0, 0, 0, 0});
  w.Ellipse({kSolid, kBlack, 1}, EllipseBlock{0, 392, 180, 3, 1.0, 0, 0, 0});
  w.OnLayer(kFeliratok);
  w.Text(Bold(Label(kBlack, 4.0, kMiddleCentre)), 355, 182, "V"_cp);
  w.Text(Label(kBlack, 2.5, kMiddleRight), 347, 182, "P1"_cp);
  w.Text(Label(kBlack, 2.5, kMiddleRight), 352, 162, "F7  6 A"_cp);
  w.Text(Label(kBlack, 2.5, kBottomCentre), 375, 185, "H1"_cp);
  w.Text(Label(kBlack, 2.5, kBottomCentre), 392, 185, "H2"_cp);
  w.Text(Label(kGrey, 2.0, kTopCentre), 375, 175.5, "üzem"_cp);
  w.Text(Label(kGrey, 2.0, kTopCentre), 392, 175.5, "hiba"_cp);
}

// The legend of the line styles used.
void Legend(SampleWriter& w) {
  w.OnLayer(kKeret);
  w.Rectangle({kSolid, kBlack, 1}, 290, 204, 405, 281);
  w.OnLayer(kFeliratok);
  TextAttrib head = Bold(Label(kBlack, 3.5, kBottomLeft));
  head.underline = 1;
  w.Text(head, 295, 274, "Jelmagyarázat"_cp);
  const struct {
    LineAttrib line;
    const char* text;
  } rows[] = {
      {{kPatternBuried, kBlue, 2}, "Földkábel, 20 kV"_cp},
      {{kPatternOverhead, kBlue, 2}, "Légvezeték (tartalék betáp)"_cp},
      {{kPatternCable, kBlack, 2}, "Kábel, 0,4 kV"_cp},
      {{kPatternProtective, kGreen, 2}, "Védővezető (PE)"_cp},
      {{kPatternNeutral, kBlue, 2}, "Nullavezető (N)"_cp},
      {{kPatternPen, kGreen, 2}, "PEN vezető"_cp},
      {{kPatternEarthing, kGreen, 2}, "Földelővezető"_cp},
      {{kPatternPhantom, kGrey, 1}, "Helyiség, szekrény határa"_cp},
      {{kDashed, kGrey, 0}, "Későbbi bővítés"_cp},
  };
  // Nine rows at steps of 7 run from 266 down to 210, which leaves 6 above the box bottom at 204.
  // A tenth row would fall to 203, outside the box, so the rectangle would have to grow.
  double y = 266;
  for (const auto& row : rows) {
    w.OnLayer(kKeret);
    w.Polyline(row.line, {295, y, 322, y});
    w.OnLayer(kFeliratok);
    w.Text(Label(kBlack, 2.5, kMiddleLeft), 326, y, row.text);
    y -= 7;
  }
}

// The record holds only the name and placement of the picture; the packed file must already have
// been made by PictureWorkFile. The caption is centred at 145, the middle of a picture 30 wide
// starting at 130.
void WarningSign(SampleWriter& w) {
  w.OnLayer(kKep);
  w.Picture(kSamplePictureName, 130, 250, 30, 26.25);
  w.OnLayer(kFeliratok);
  w.Text(Bold(Label(kRed, 2.5, kTopCentre)), 145, 248, "Vigyázat! Életveszély!"_cp);
}

// A warning triangle with a lightning bolt; pixel rows bottom up as bitmaps hold them.
bool InsideTriangle(int x2, int y2, const int (&t)[6]) {
  // The sign tells on which side of edge i to j the point lies. Accepting all signs alike makes
  // the winding of the corners irrelevant, and zero counts as inside. For point (81, 61) in the
  // outer triangle the values are 5676, 8360 and 5420, so it is inside.
  auto edge = [&](int i, int j) {
    return (t[2 * j] - t[2 * i]) * (y2 - t[2 * i + 1]) - (t[2 * j + 1] - t[2 * i + 1]) * (x2 - t[2 * i]);
  };
  const int a = edge(0, 1), b = edge(1, 2), c = edge(2, 0);
  return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// Counts crossings of a ray towards larger x, and an odd number means inside. Starting j at the
// last point closes the polygon, so the first point need not be repeated.
bool InsidePolygon(int x2, int y2, const std::vector<int>& p) {
  bool inside = false;
  const size_t n = p.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const int xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
    // The first test picks edges that cross the point's height, so horizontal ones drop out and yj
    // - yi is not zero. The second asks whether the point is left of the crossing without
    // dividing: multiplying by a negative yj - yi reverses the inequality, which the comparison
    // with its sign makes up for.
    if ((yi > y2) != (yj > y2) &&
        ((x2 - xi) * (yj - yi) < (xj - xi) * (y2 - yi)) == (yj - yi > 0))
      inside = !inside;
  }
  return inside;
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  // Grow first and take the address afterwards, since resizing may move the buffer.
  b.resize(b.size() + 2);
  le::PutU16(b.data() + b.size() - 2, v);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  b.resize(b.size() + 4);
  le::PutU32(b.data() + b.size() - 4, v);
}

// Writes the bitmap under its plain name, packs it into the work file and removes the plain one.
// Returns true only if both the write and the packing succeeded.
bool PictureWorkFile() {
  const std::vector<uint8_t> bitmap = SamplePictureBitmap();
  const std::string folder = g_Host->WorkFolderPrefix;
  const std::string source = folder + kSamplePictureName;
  std::string work = source;
  // The work file differs from the source only in its last character, so a name ending in .bmp
  // becomes .bm_.
  work.back() = '_';
  HANDLE f = CreateFileA(source.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A write that stores fewer bytes than asked for also counts as failure.
  const bool ok = WriteFile(f, bitmap.data(), static_cast<DWORD>(bitmap.size()), &written, nullptr) &&
                  written == bitmap.size();
  // The file was opened with no sharing, so it must be closed before QvCompress can open it by
  // name.
  CloseHandle(f);
  const bool packed = ok && QvCompress(source.c_str(), work.c_str()) == 0;
  DeleteFileA(source.c_str());
  return packed;
}

}  // namespace

std::vector<uint8_t> SamplePictureBitmap() {
  constexpr int w = kSamplePictureWidth, h = kSamplePictureHeight;
  // Rows are written without padding. The bitmap format wants row lengths divisible by 4, so the
  // picture width must be a multiple of 4.
  constexpr int row = w * 3;
  std::vector<uint8_t> b;
  Put16(b, 0x4D42);
  // The pixels start after 54 header bytes, 14 for the file header and 40 for the info header. The
  // same 54 is given below as the pixel offset.
  Put32(b, 54 + row * h);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, row * h);
  // Resolution in pixels per metre, about 96 dots per inch.
  Put32(b, 3780);
  Put32(b, 3780);
  Put32(b, 0);
  Put32(b, 0);
  // Coordinates doubled, so that pixel centres are whole numbers.
  const int outer[6] = {80, 134, 4, 6, 156, 6};
  const int inner[6] = {80, 114, 20, 16, 140, 16};
  const std::vector<int> bolt = {90, 104, 64, 62, 80, 62, 66, 22, 100, 72, 84, 72, 98, 104};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int x2 = 2 * x + 1, y2 = 2 * y + 1;
      uint8_t bgr[3] = {0xFF, 0xFF, 0xFF};
      if (InsideTriangle(x2, y2, outer)) {
        // Yellow is the inner triangle without the bolt. The border between the triangles and the
        // bolt itself stay black, and what lies outside remains white.
        const bool yellow = InsideTriangle(x2, y2, inner) && !InsidePolygon(x2, y2, bolt);
        // Bytes go in the order blue, green, red, so 00 CC FF is a warm yellow.
        bgr[0] = 0x00;
        bgr[1] = yellow ? 0xCC : 0x00;
        bgr[2] = yellow ? 0xFF : 0x00;
      }
      b.insert(b.end(), bgr, bgr + 3);
    }
  }
  return b;
}

// Prepares folders, ini file and host block before the base is started, and publishes the host
// only on success. GenerateOnTemporaryDrive sets the drive root first, so that the C: paths used
// here lie in its temporary folder.
bool SampleBaseStart(ApplDllVezMu* host) {
  // Each call creates one level only, so the parent has to come before Tmp.
  CreateDirectoryA("C:\\TarvoWin32", nullptr);
  CreateDirectoryA("C:\\TarvoWin32\\Tmp", nullptr);
  const char* ini = "C:\\TarvoWin32\\Q_win.ini";
  WritePrivateProfileStringA("mem", "RecBuffMem", "200000", ini);
  WritePrivateProfileStringA("mem", "RajzMem", "4000000", ini);
  WritePrivateProfileStringA("mem", "PasteMem", "1000000", ini);
  host->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::snprintf(host->VersionText, sizeof host->VersionText, "%s", APPL_DLL_VEZ_MU_VERSION);
  std::snprintf(host->InstallationRoot, sizeof host->InstallationRoot, "C:\\");
  std::snprintf(host->MainIniPath, sizeof host->MainIniPath, "%s", ini);
  std::snprintf(host->WorkFolderPrefix, sizeof host->WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
  std::memset(g_StampUser, 0, sizeof g_StampUser);
  g_StampUser[0] = 1;
  // The name follows the 4 byte flag, and 36 is what remains of the 40 bytes, terminating zero
  // included.
  std::snprintf(reinterpret_cast<char*>(g_StampUser + 4), 36, "nagy.eva");
  // The host keeps a pointer, not a copy, which is why the record is a static buffer.
  host->RecordWriteBlock = g_StampUser;
  if (SetSubMainAdress(host) != 0 || GetSystemData() != 0) return false;
  g_Host = host;
  return true;
}

bool SampleDrawingBuild() {
  if (!g_Host) return false;
  // The drawing's first records take the write layer as a base just started has it, not
  // the one an earlier build left.
  SetWriteLayer_KeepGType(1);
  DrawingDataAdress(1);
  OriginalDrawingData();
  Settings();
  SetWriteGrafikType(0);
  SampleWriter w;
  // A failure here is only noted; the drawing is still built, but the function returns false.
  if (!PictureWorkFile()) w.Fail();
  Fills(w);
  FrameAndTitleBlock(w);
  ApprovalStamp(w);
  MediumVoltage(w);
  Transformer(w);
  Feeders(w);
  Measurement(w);
  Legend(w);
  WarningSign(w);
  SetDbElemHosszEllFlag(0);
  return w.ok();
}

namespace {

// The message box callback has no parameter for the tool name, so it is kept here and set before
// the callback is installed.
const char* g_Tool = "";

// Turns message boxes into lines on stderr, so that a run without a user does not wait for an
// answer. Null texts are printed as empty.
int ReportBox(const char* text, const char* caption, UINT, void*) {
  std::fprintf(stderr, "%s: %s: %s\n", g_Tool, caption ? caption : "", text ? text : "");
  return 0;
}

}  // namespace

// Returns 0 only when the made file has been copied to output, otherwise 1. The path in made is
// relative to the temporary drive. A make that returns false gets no message here, so it must
// report its own reason.
int GenerateOnTemporaryDrive(const char* tool, bool (*make)(ApplDllVezMu* host), const char* made,
                             const char* output) {
  g_Tool = tool;
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-gen-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's writable buffer, and
  // pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "%s: no temporary drive\n", tool);
    return 1;
  }
  const std::filesystem::path drive = pattern;
  PlatformSetDriveRoot(drive.c_str());
  AutomationSetMessageBoxPolicy(ReportBox, nullptr);
  auto host = std::make_unique<ApplDllVezMu>();
  int result = 1;
  std::error_code error;
  if (!SampleBaseStart(host.get())) {
    std::fprintf(stderr, "%s: the graphic base did not start\n", tool);
  } else if (make(host.get())) {
    // The overload with an error code returns false instead of throwing, so the cleanup below is
    // still reached.
    if (std::filesystem::copy_file(drive / made, output,
                                   std::filesystem::copy_options::overwrite_existing, error))
      result = 0;
    else
      std::fprintf(stderr, "%s: %s: %s\n", tool, output, error.message().c_str());
  }
  // Also reached when the start or make failed. The base is shut down while the host block and the
  // drive still exist; only then is the drive root reset and the folder removed. An error in the
  // removal does not change the result.
  SystemShutdown();
  PlatformSetDriveRoot(nullptr);
  std::filesystem::remove_all(drive, error);
  return result;
}
