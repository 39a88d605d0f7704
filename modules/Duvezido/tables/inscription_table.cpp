// The device inscription table: its settings in the module's settings file, its rows
// from the devices' apparatus records, the table drawn into the paste buffer in one or
// two blocks, and its division into parts that each fit a page.
#include "tables/duvezido_inscription_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "frame/user_settings.h"
#include "packed_field.h"
#include "cableentry/layout_scale.h"
#include "plans/page_memory.h"
#include "record_api.h"
#include "segbase.h"
#include "cableentry/stamp_drawing.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "text_measure.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "KeszulekFeliratiTable", kSection2[] = "KeszulekFeliratiTable2";
constexpr int32_t kNoFontCheckBit = 0x80;
// The table's texts in the plan texts: its title, the column headings and the size and
// text lines under them.
enum : int32_t {
  kTitle = 250, kDesignation = 46, kPlate = 251, kFrame = 252, kText = 253, kData = 254, kFont = 255,
  kRemarkHeading = 256, kPlateSub = 261, kFrameSub = 262, kDataSub = 263, kTextSub = 248,
};

std::string PlanText(int32_t id, const char* fallback) {
  char text[256] = "";
  PlanString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

struct IntKey {
  const char* key;
  int32_t InscriptionBoardSettings::* field;
  int32_t least, most;
};
struct DoubleKey {
  const char* key;
  double InscriptionBoardSettings::* field;
  double least, most;
};
using S = InscriptionBoardSettings;
constexpr DoubleKey kHeights[] = {{"HeadSize", &S::headSize, 2, 30}, {"Rowsize", &S::rowSize, 2, 30}};
constexpr IntKey kInts[] = {
    {"Hasabszam", &S::autoBlocks, 0, 1},           {"Hasabszamdb", &S::blockCount, 1, 2},
    {"Hasabszel", &S::autoWidths, 0, 1},           {"bKeretadatai", &S::frameShown, 0, 1},
    {"bKeretadataiRGB", &S::frameColour, 0, 1},    {"bKeretadataiSzoveges", &S::frameText, 0, 1},
    {"bFeliratadatai", &S::dataShown, 0, 1},       {"bFeliratadataiRGB", &S::dataColour, 0, 1},
    {"bFeliratadataiSzoveges", &S::dataText, 0, 1}, {"bFeliratfontkeszlet", &S::fontShown, 0, 1},
    {"bMegjegyzes", &S::remarkShown, 0, 1},        {"Tobblap", &S::divided, 0, 1},
    {"FeatureHandling", &S::ownSettings, 0, 1},
};
// The plate's two flags are written as reals and read back as whole numbers.
constexpr IntKey kRealFlags[] = {{"bTablaadatRGB", &S::plateColour, 0, 1}, {"bTablaadatSzoveges", &S::plateText, 0, 1}};
constexpr DoubleKey kWidths[] = {
    {"Tervjel", &S::designationWidth, 10, 100},   {"Tablaadat", &S::plateWidth, 10, 100},
    {"Keretadatai", &S::frameWidth, 10, 100},     {"Feliratsz\xF6veg", &S::textWidth, 10, 100},
    {"Feliratadatai", &S::dataWidth, 10, 100},    {"Feliratfontkeszlet", &S::fontWidth, 10, 100},
    {"Megjegyzes", &S::remarkWidth, 10, 100},
};

double TextWidth(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

const DrawingSettings* Drawing() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

std::string FontName(uint8_t slot) {
  const DrawingSettings* d = Drawing();
  if (!d || slot >= 8) return "";
  return Field(d->Fonts[slot].Name, sizeof d->Fonts[slot].Name);
}

// The cell attribute with a row's font slot; symbol fonts draw at twice the width.
TextAttrib SlotAttrib(const TextAttrib& cells, uint8_t slot) {
  TextAttrib a = cells;
  a.fontSlot = slot < 8 ? slot : 0;
  const std::string name = FontName(slot);
  if (name == "Wingdings" || name == "Webdings") a.width *= 2;
  return a;
}

// The inscription text a row's text mode chooses, and the attribute it is drawn with.
std::string InscriptionText(const InscriptionTableRow& r, const TextAttrib& cells, TextAttrib* attrib) {
  *attrib = SlotAttrib(cells, r.fontSlot);
  if (r.textMode & 1) return Field(r.deviceText, sizeof r.deviceText);
  if (r.textMode & 2) {
    *attrib = cells;
    std::string text;
    if (r.textMode & 4) FieldSignAppend(text, 0, 1);
    if (r.textMode & 8) PlaceSignAppend(text, 0, 0, 1);
    return text + "-" + Field(r.designation, sizeof r.designation);
  }
  if (r.textMode & 16) return Field(r.ownText, sizeof r.ownText);
  return "";
}

bool TwoBands(const InscriptionTableRow& r) { return r.secondText[0] != 0; }

}  // namespace

InscriptionTableState& InscriptionTable() {
  static InscriptionTableState state;
  return state;
}

InscriptionBoardSettings InscriptionTableDefaults() {
  S d{};
  d.heavy = LineAttrib{0, 0, 4};
  d.light = LineAttrib{0, 0, 1};
  d.title.alignment = 4;
  d.title.paperSize = 1;
  d.title.keepUpsideDown = 1;
  d.title.width = 2.0;
  d.title.height = 4.0;
  d.cells = d.title;
  d.cells.color = 1;
  d.cells.width = 1.5;
  d.cells.height = 3.0;
  d.headSize = 5.0;
  d.rowSize = 3.0;
  d.autoBlocks = 1;
  d.blockCount = 1;
  d.autoWidths = 1;
  for (const DoubleKey& k : kWidths) PackedStore(&(d.*k.field), 25.0);
  d.plateColour = d.plateText = 1;
  d.frameShown = d.frameColour = d.frameText = 1;
  d.dataShown = d.dataColour = d.dataText = 1;
  d.fontShown = d.remarkShown = 1;
  return d;
}

void InscriptionTableSettingsRead() {
  InscriptionTableState& t = InscriptionTable();
  if (t.settingsRead) return;
  t.settingsRead = true;
  SettingsDefaultFile();
  S& w = t.working;
  w = InscriptionTableDefaults();
  t.asRead = w;
  LineAttribSettingsRead(kSection, &w.heavy, &t.asRead.heavy);
  LineAttribSettingsRead(kSection2, &w.light, &t.asRead.light);
  TextAttribSettingsRead(kSection, &w.title, &t.asRead.title);
  TextAttribSettingsRead(kSection2, &w.cells, &t.asRead.cells);
  w.title.fontSlot = w.cells.fontSlot = 0;
  for (const DoubleKey& k : kHeights) SettingFieldRead(kSection, k.key, w, t.asRead, k.field, k.least, k.most);
  for (const IntKey& k : kInts) SettingFieldRead(kSection, k.key, w, t.asRead, k.field, k.least, k.most);
  for (const IntKey& k : kRealFlags) SettingFieldRead(kSection, k.key, w, t.asRead, k.field, k.least, k.most);
  for (const DoubleKey& k : kWidths) SettingFieldRead(kSection, k.key, w, t.asRead, k.field, k.least, k.most);
  SettingIntRead(kSection, "PlaceStyle", &t.placeStyle, &t.placeStyleRead, 0, 1);
  t.common = w;
}

void InscriptionTableSettingsWrite() {
  InscriptionTableState& t = InscriptionTable();
  if (!t.working.ownSettings) t.common = t.working;
  SettingsDefaultFile();
  const S& c = t.common;
  LineAttribSettingsWrite(kSection, &t.asRead.heavy, &c.heavy);
  LineAttribSettingsWrite(kSection2, &t.asRead.light, &c.light);
  TextAttribSettingsWrite(kSection, &t.asRead.title, &c.title);
  TextAttribSettingsWrite(kSection2, &t.asRead.cells, &c.cells);
  for (const DoubleKey& k : kHeights) SettingFieldWrite(kSection, k.key, t.asRead, c, k.field);
  for (const IntKey& k : kInts) SettingFieldWrite(kSection, k.key, t.asRead, c, k.field);
  // The flags are stored as reals.
  for (const IntKey& k : kRealFlags)
    SettingDoubleWrite(kSection, k.key, PackedGet(t.asRead, k.field), PackedGet(c, k.field));
  for (const DoubleKey& k : kWidths) SettingFieldWrite(kSection, k.key, t.asRead, c, k.field);
  SettingIntWrite(kSection, "PlaceStyle", t.placeStyleRead, t.placeStyle);
}

void TableDialogPlacementRead() {
  InscriptionTableState& t = InscriptionTable();
  if (t.placementRead) return;
  t.placementRead = true;
  SettingsDefaultFile();
  for (auto [section, place] : {std::pair{kSection, &t.settingsPlace}, std::pair{kSection2, &t.listPlace}}) {
    DialogPosRead(section, &place->written, &place->pos);
    DialogSizeRead(section, &place->written, &place->pos);
    if (place->pos.width < 0) place->pos.width = DIALOG_POS_UNSET;
    if (place->pos.height < 0) place->pos.height = DIALOG_POS_UNSET;
  }
}

void TableDialogPlacementWrite() {
  InscriptionTableState& t = InscriptionTable();
  SettingsDefaultFile();
  logicalnodes::TableDialogPlaceWrite(kSection, t.settingsPlace);
  logicalnodes::TableDialogPlaceWrite(kSection2, t.listPlace);
}

void InscriptionTableRowsBuild() {
  InscriptionTableState& t = InscriptionTable();
  t.rows.clear();
  for (const InscriptionDeviceEntry& d : t.devices) {
    const ApparatusRecord& r = d.record;
    if ((static_cast<uint8_t>(r.inscription[0]) & 1) == 0) continue;
    InscriptionTableRow row{};
    std::memcpy(reinterpret_cast<uint8_t*>(&row) + offsetof(InscriptionTableRow, flags), r.inscription,
                sizeof r.inscription);
    std::memcpy(row.designation, r.designation, std::min(sizeof row.designation - 1, strnlen(r.designation, sizeof r.designation)));
    std::memcpy(row.deviceText, r.comment, std::min(sizeof row.deviceText - 1, strnlen(r.comment, sizeof r.comment)));
    if (!t.rows.push_back(row)) return;
  }
}

void TableRowMetrics(double* rowUnit, double* headerHeight) {
  S& s = InscriptionTable().working;
  if (s.rowSize < 1) s.rowSize = 1;
  const double line = static_cast<int>(0.9 * s.cells.height) + 0.5;
  *rowUnit = s.rowSize;
  *headerHeight = line + 2 * s.headSize;
  auto any = [](int32_t text, int32_t colour) { return text || colour; };
  auto both = [](int32_t text, int32_t colour) { return text && colour; };
  const bool lineA = any(s.plateText, s.plateColour) || (s.frameShown && any(s.frameText, s.frameColour)) ||
                     (s.dataShown && any(s.dataText, s.dataColour));
  const bool lineB = both(s.plateText, s.plateColour) || (s.frameShown && both(s.frameText, s.frameColour)) ||
                     (s.dataShown && both(s.dataText, s.dataColour));
  for (bool extra : {lineA, lineB}) {
    if (!extra) continue;
    *rowUnit += s.rowSize;
    *headerHeight += line;
  }
}

namespace {

int32_t Bands(const InscriptionTableRows& rows, int32_t i) { return TwoBands(rows[static_cast<size_t>(i)]) ? 2 : 1; }

// Two blocks when the rows' bands pass what the page holds (or always two when fixed).
int32_t BlockCount(int32_t units, double rowUnit, double headerHeight, double available) {
  S& s = InscriptionTable().working;
  if (s.autoBlocks) return units > static_cast<int>((available - headerHeight) / rowUnit) ? 2 : 1;
  if (s.blockCount < 1) s.blockCount = 1;
  return std::min<int32_t>(s.blockCount, 2);
}

// The rows of block 1, dealt while its bands stay below half (an odd count: not above
// it); the first row of block 2 and block 1's bands.
int32_t FirstBlockEnd(int32_t first, int32_t last, int32_t units, int32_t* bands) {
  const InscriptionTableRows& rows = InscriptionTable().rows;
  const int32_t half = units / 2;
  int32_t end = first;
  *bands = 0;
  while (end <= last && (units % 2 == 0 ? *bands < half : *bands <= half)) *bands += Bands(rows, end++);
  return end;
}

}  // namespace

double TableRowRangeHeight(int32_t first, int32_t last, double rowUnit, double headerHeight, double available) {
  const InscriptionTableRows& rows = InscriptionTable().rows;
  int32_t units = 0;
  for (int32_t i = first; i <= last; ++i) units += Bands(rows, i);
  int32_t f = units;
  if (BlockCount(units, rowUnit, headerHeight, available) == 2) FirstBlockEnd(first, last, units, &f);
  return f * rowUnit + headerHeight;
}

std::string InscriptionSizeText(const InscriptionItem& item) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f x %.1f", item.size[0], item.size[1]);
  return text;
}

std::string InscriptionColourText(const InscriptionItem& item) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", item.colour[0], item.colour[1], item.colour[2]);
  return text;
}

double RenderListTable(int32_t first, int32_t last, double available) {
  InscriptionTableState& t = InscriptionTable();
  S& st = t.working;
  const double s = cableentry::LayoutDrawingScale();
  const int32_t count = static_cast<int32_t>(t.rows.size());
  last = std::min(last, count - 1);
  first = std::max(first, 0);
  t.renderFirst = first;
  t.renderLast = last;
  t.renderHeight = available;
  t.renderScale = s;
  if (const ApplDllVezMu* host = ModuleHost(); host && (host->SystemOptionBits & kNoFontCheckBit) == 0) FontEllenorzes(0);
  DrawingDataAdress(0);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  if (BaseState* b = modulekit::ModuleBaseState()) b->GrafikType = 0;
  PasteScaleKept factors(1.0 / s);
  double R = 0, headerH = 0;
  TableRowMetrics(&R, &headerH);
  const double H = st.headSize, L = static_cast<int>(0.9 * st.cells.height) + 0.5;
  TextAttrib ta1 = st.title;
  ta1.alignment = 4;
  TextAttrib ta2 = st.cells;
  ta2.alignment = 4;

  const std::string headings[7] = {PlanText(kDesignation, "Tervjel"),   PlanText(kPlate, "T\xE1""bla"),
                                   PlanText(kFrame, "Keret"),           PlanText(kText, "Felirat sz\xF6vege"),
                                   PlanText(kData, "Felirat adatai"),   PlanText(kFont, "Bet\xFBk\xE9szlet"),
                                   PlanText(kRemarkHeading, "Megjegyz\xE9s")};
  const bool shown[7] = {true, true, st.frameShown != 0, true, st.dataShown != 0, st.fontShown != 0, st.remarkShown != 0};
  double w[7] = {st.designationWidth, st.plateWidth, st.frameWidth, st.textWidth,
                 st.dataWidth,        st.fontWidth,  st.remarkWidth};
  if (st.autoWidths) {
    double m[7];
    for (int c = 0; c < 7; ++c) m[c] = TextWidth(ta1, headings[c]);
    m[1] = std::max(m[1], TextWidth(ta2, PlanText(kPlateSub, "m\xE9ret, mm")));
    if (st.frameShown) m[2] = std::max(m[2], TextWidth(ta2, PlanText(kFrameSub, "m\xE9ret, mm")));
    if (st.dataShown) m[4] = std::max(m[4], TextWidth(ta2, PlanText(kDataSub, "m\xE9ret, mm")));
    for (int32_t i = first; i <= last; ++i) {
      const InscriptionTableRow& r = t.rows[static_cast<size_t>(i)];
      m[0] = std::max(m[0], TextWidth(ta2, Field(r.designation, sizeof r.designation)));
      m[1] = std::max(m[1], TextWidth(ta2, InscriptionSizeText(r.plate)));
      if (st.plateText) m[1] = std::max(m[1], TextWidth(ta2, Field(r.plate.text, sizeof r.plate.text)));
      if (st.plateColour) m[1] = std::max(m[1], TextWidth(ta2, InscriptionColourText(r.plate)));
      m[2] = std::max(m[2], TextWidth(ta2, InscriptionSizeText(r.frame)));
      if (st.frameShown && st.frameText) m[2] = std::max(m[2], TextWidth(ta2, Field(r.frame.text, sizeof r.frame.text)));
      if (st.frameShown && st.frameColour) m[2] = std::max(m[2], TextWidth(ta2, InscriptionColourText(r.frame)));
      TextAttrib a{};
      const std::string text = InscriptionText(r, ta2, &a);
      m[3] = std::max(m[3], TextWidth(a, text));
      // A composed designation is drawn plain but measured as the row's font would draw it.
      if (!(r.textMode & 1) && (r.textMode & 2)) m[3] = std::max(m[3], TextWidth(SlotAttrib(ta2, r.fontSlot), text));
      for (const InscriptionItem* item : {&r.inscription, TwoBands(r) ? &r.second : nullptr}) {
        if (!item) continue;
        m[4] = std::max(m[4], TextWidth(ta2, InscriptionSizeText(*item)));
        if (st.dataShown && st.dataText) m[4] = std::max(m[4], TextWidth(ta2, Field(item->text, sizeof item->text)));
        if (st.dataShown && st.dataColour) m[4] = std::max(m[4], TextWidth(ta2, InscriptionColourText(*item)));
      }
      if (TwoBands(r))
        m[3] = std::max(m[3], TextWidth(SlotAttrib(ta2, r.secondFontSlot), Field(r.secondText, sizeof r.secondText)));
      m[5] = std::max(m[5], TextWidth(ta2, FontName(r.fontSlot)));
      m[6] = std::max(m[6], TextWidth(ta2, Field(r.remark, sizeof r.remark)));
    }
    for (int c = 0; c < 7; ++c) w[c] = std::max(1, static_cast<int>(m[c] * s + 4));
  }
  double left[7], W = 0;
  for (int c = 0; c < 7; ++c) {
    if (!shown[c]) w[c] = 0;
    left[c] = W;
    W += w[c];
  }
  int32_t T = 0;
  for (int32_t i = first; i <= last; ++i) T += Bands(t.rows, i);
  const int32_t B = BlockCount(T, R, headerH, available);
  int32_t split = last + 1, N = T;
  if (B == 2) split = FirstBlockEnd(first, last, T, &N);
  const double height = headerH + N * R, width = B * W;
  auto X = [s](double mm) { return mm / s; };
  cableentry::StampText(ta1, 4, X(width / 2), X(-H / 2), PlanText(kTitle, "K\xE9sz\xFCl\xE9kek feliratai"));
  if (st.divided) {
    char counter[32];
    std::snprintf(counter, sizeof counter, "%d/%d", t.currentPart + 1, std::max(static_cast<int>(t.parts.size()), 1));
    cableentry::StampText(ta1, 4, X(width) - TextWidth(ta1, counter) / 2 - X(1), X(-H / 2), counter);
  }
  WorkPolylineRectangle(&st.heavy, 0, X(-height), X(width), X(height));
  WorkPolylineWrite(0, 0);
  if (BaseState* b = modulekit::ModuleBaseState()) {
    const double frame[4] = {0, X(-height), X(width), 0};
    std::memcpy(b->PasteFrame, frame, sizeof frame);
  }
  cableentry::StampLine(st.heavy, 0, X(-H), X(width), X(-H));
  cableentry::StampLine(st.heavy, 0, X(-headerH), X(width), X(-headerH));
  const int subs[7] = {0, kPlateSub, kFrameSub, 0, kDataSub, 0, 0};
  const int32_t textOn[7] = {0, st.plateText, st.frameText, 0, st.dataText, 0, 0};
  const int32_t colourOn[7] = {0, st.plateColour, st.frameColour, 0, st.dataColour, 0, 0};
  int lastShown = 0;
  for (int c = 0; c < 7; ++c)
    if (shown[c]) lastShown = c;
  for (int k = 0; k < B; ++k) {
    const double x0 = k * W;
    for (int c = 0; c < 7; ++c) {
      if (!shown[c]) continue;
      const double mid = x0 + left[c] + w[c] / 2, right = x0 + left[c] + w[c];
      cableentry::StampText(ta1, 4, X(mid), X(-1.5 * H), headings[c]);
      if (subs[c]) {
        double y = -2 * H;
        cableentry::StampText(ta2, 4, X(mid), X(y), "(" + PlanText(subs[c], "m\xE9ret, mm") + ")");
        if (textOn[c]) cableentry::StampText(ta2, 4, X(mid), X(y -= L), "(" + PlanText(kTextSub, "sz\xF6veg") + ")");
        if (colourOn[c]) cableentry::StampText(ta2, 4, X(mid), X(y -= L), "(RGB)");
      }
      cableentry::StampLine(st.heavy, X(right), X(-H), X(right), X(-headerH));
      if (c != lastShown) cableentry::StampLine(st.light, X(right), X(-headerH), X(right), X(-height));
      else if (k == 0 && B == 2) cableentry::StampLine(st.heavy, X(right), X(-headerH), X(right), X(-height));
    }
  }
  const double textEnd = shown[6] ? left[6] : W;
  for (int32_t i = first; i <= last; ++i) {
    const InscriptionTableRow& r = t.rows[static_cast<size_t>(i)];
    const bool second = i >= split;
    const double x0 = second ? W : 0;
    double top = -headerH;
    for (int32_t j = second ? split : first; j < i; ++j) top -= (TwoBands(t.rows[static_cast<size_t>(j)]) ? 2 : 1) * R;
    const bool two = TwoBands(r);
    const double bottom = top - (two ? 2 : 1) * R, c = two ? top - R : top - R / 2;
    const bool lastOfBlock = i == last || i + 1 == split;
    if (!(lastOfBlock && (!second || std::abs(bottom + height) < 1e-9)))
      cableentry::StampLine(st.light, X(x0), X(bottom), X(x0 + W), X(bottom));
    if (two) cableentry::StampLine(st.light, X(x0 + left[3]), X(top - R), X(x0 + textEnd), X(top - R));
    auto mid = [&](int col) { return X(x0 + left[col] + w[col] / 2); };
    cableentry::StampText(ta2, 4, mid(0), X(c), Field(r.designation, sizeof r.designation));
    auto item = [&](int col, const InscriptionItem& it, double centre) {
      const bool tOn = textOn[col] != 0, cOn = colourOn[col] != 0;
      const std::string D = InscriptionSizeText(it), Tx = Field(it.text, sizeof it.text), C = InscriptionColourText(it);
      if (tOn && cOn) {
        cableentry::StampText(ta2, 4, mid(col), X(centre + R / 3), D);
        cableentry::StampText(ta2, 4, mid(col), X(centre), Tx);
        cableentry::StampText(ta2, 4, mid(col), X(centre - R / 3), C);
      } else if (tOn || cOn) {
        cableentry::StampText(ta2, 4, mid(col), X(centre + R / 4), D);
        cableentry::StampText(ta2, 4, mid(col), X(centre - R / 4), tOn ? Tx : C);
      } else {
        cableentry::StampText(ta2, 4, mid(col), X(centre), D);
      }
    };
    item(1, r.plate, c);
    if (shown[2]) item(2, r.frame, c);
    if (shown[4]) {
      item(4, r.inscription, two ? top - R / 2 : c);
      if (two) item(4, r.second, top - 1.5 * R);
    }
    TextAttrib a{};
    const std::string text = InscriptionText(r, ta2, &a);
    cableentry::StampText(a, 4, mid(3), X(top - R / 2), text);
    if (two) cableentry::StampText(SlotAttrib(ta2, r.secondFontSlot), 4, mid(3), X(top - 1.5 * R), Field(r.secondText, sizeof r.secondText));
    if (shown[5]) {
      cableentry::StampText(ta2, 4, mid(5), X(top - R / 2), FontName(r.fontSlot));
      if (two) cableentry::StampText(ta2, 4, mid(5), X(top - 1.5 * R), FontName(r.secondFontSlot));
    }
    if (shown[6]) cableentry::StampText(ta2, 4, mid(6), X(c), Field(r.remark, sizeof r.remark));
  }
  DrawingDataAdress(1);
  return height;
}

void InscriptionTablePagesBuild(HWND dialog) {
  InscriptionTableState& t = InscriptionTable();
  const int32_t count = static_cast<int32_t>(t.rows.size());
  t.parts.clear();
  double available = t.firstHeight;
  bool onFirst = false;
  for (const PlacedTable& p : t.placed) onFirst = onFirst || p.page == 1;
  const bool startsOnFirst = onFirst || (!t.tablePlaced && PageMemory().startPage == 1);
  if (!startsOnFirst) available += t.nextHeight;
  double rowUnit = 0, headerHeight = 0;
  TableRowMetrics(&rowUnit, &headerHeight);
  auto close = [&](int32_t first, int32_t last) {
    TablePartEntry part{0, 0, first, last, available};
    const int32_t index = static_cast<int32_t>(t.parts.size());
    for (const PlacedTable& p : t.placed) {
      if (p.part != index) continue;
      part.page = p.page;
      const bool same = p.first == first && p.last == last && last < static_cast<int32_t>(t.stored.capacity()) &&
                        std::memcmp(&t.rows[static_cast<size_t>(first)], &t.stored[static_cast<size_t>(first)],
                                    static_cast<size_t>(last - first + 1) * sizeof(InscriptionTableRow)) == 0;
      part.state = same ? 1 : 2;
      break;
    }
    t.parts.push_back(part);
    if (index == 0 && startsOnFirst) available += t.nextHeight;
  };
  int32_t first = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i <= first || TableRowRangeHeight(first, i, rowUnit, headerHeight, available) <= available) continue;
    close(first, i - 1);
    first = i;
  }
  if (first <= count - 1) close(first, count - 1);
  const int32_t parts = static_cast<int32_t>(t.parts.size());
  if (parts == 0) t.currentPart = 0;
  else if (t.currentPart > parts - 1) t.currentPart = parts - 1;
  t.rowsCurrent = true;
  for (const TablePartEntry& p : t.parts) t.rowsCurrent = t.rowsCurrent && p.state != 2;
  if (!dialog) return;
  HWND combo = GetDlgItem(dialog, kInscriptionPartCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int32_t n = 1; n <= parts; ++n) {
    char item[16];
    std::snprintf(item, sizeof item, "%d", static_cast<int>(n));
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(n));
  }
  EnableWindow(combo, parts > 0 ? TRUE : FALSE);
  if (parts > 0) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(t.currentPart), 0);
}

void InscriptionTableBuffersRelease() {
  InscriptionTableState& t = InscriptionTable();
  t.rows.Free();
  t.stored.Free();
  t.devices.clear();
  t.parts.clear();
  t.placed.clear();
  t.tablePlaced = false;
  t.currentPart = 0;
}

void InscriptionTableRemoveFromPage(int32_t pageIndex, int32_t) {
  PlacedTableRemoveOnPage(kInscriptionTableGraphicType, pageIndex);
}

// The rows' memory block.

bool InscriptionTableRows::Allocate(int32_t capacity) {
  Free();
  capacity = std::max(capacity, 0);
  void* block = TarvoMemLock(&handle_, sizeof(int32_t) + static_cast<size_t>(capacity) * sizeof(InscriptionTableRow));
  if (!block) return false;
  block_ = static_cast<uint8_t*>(block);
  std::memset(block_, 0, sizeof(int32_t) + static_cast<size_t>(capacity) * sizeof(InscriptionTableRow));
  capacity_ = capacity;
  return true;
}

void InscriptionTableRows::Free() {
  if (handle_) TarvoMemFree(&handle_);
  handle_ = nullptr;
  block_ = nullptr;
  capacity_ = 0;
}

int32_t InscriptionTableRows::Count() const {
  int32_t count = 0;
  std::memcpy(&count, block_, sizeof count);
  return std::clamp(count, 0, capacity_);
}

InscriptionTableRow* InscriptionTableRows::Rows() const {
  return reinterpret_cast<InscriptionTableRow*>(block_ + sizeof(int32_t));
}

void InscriptionTableRows::SetCount(int32_t count) {
  if (!block_) return;
  count = std::clamp(count, 0, capacity_);
  std::memcpy(block_, &count, sizeof count);
}

bool InscriptionTableRows::push_back(const InscriptionTableRow& row) {
  if (!block_ || Count() >= capacity_) return false;
  const int32_t n = Count();
  Rows()[n] = row;
  SetCount(n + 1);
  return true;
}

bool InscriptionTableRows::SameAs(const InscriptionTableRows& other) const {
  if (size() != other.size()) return false;
  return size() == 0 || std::memcmp(block_, other.block_, sizeof(int32_t) + size() * sizeof(InscriptionTableRow)) == 0;
}
