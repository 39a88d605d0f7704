// The title block drawings: one layout of cells (frame, label, field text) shared by all
// plan kinds; the kinds differ in their heading and the first pages in their variant.
#include "title_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plans/page_progress.h"
#include "platform_paths.h"
#include "record_api.h"
#include "system_memory.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct TitleBlockKind {
  const char* file;
  const char* heading;   // CP1250
  // The table pages' tables fill the frame from its top down to y -5: their block is a
  // strip under them instead of the corner block with the revision table above it.
  bool strip = false;
  // The technical plan's pages get their titles from the jobs that generate them (the
  // cable routes, the comb and cross-section pages), the database lists' pages from the
  // lists that draw them (the frames, cabinets and device types of the page): the block
  // keeps a row for the title, whose field is the automatic page title's placeholder, so
  // that a contents table of the pages names each of them.
  bool pageTitle = false;
};

// A cell of the title block: its rectangle, a small label at its top and, for a field,
// the field text at its bottom under the field's type.
struct Cell {
  double x, y, w, h;
  const char* label;   // UTF-8 in the source, written as CP1250
  int slot;            // -1: a label only
};

constexpr double kRight = 402.0;     // the frame's right edge
constexpr double kBottom = -32.0;    // the frame's lower edge
constexpr double kLeft = kRight - 180.0;
constexpr double kRow = 4.5;       // a revision row
constexpr double kBlockRow = 5.0;  // a row of the title block

LineAttrib FrameLine() { return LineAttrib{0, 7, 1}; }

bool Rectangle(double x, double y, double w, double h, const LineAttrib& attrib) {
  const double points[10] = {x, y, x + w, y, x + w, y + h, x, y + h, x, y};
  SetLine(&attrib, 5, points);
  return record_write(REC_POLYLINE) != 0;
}

// The headings' letters, and the narrower letters of the cells: a cell's text is as wide
// as a designer's name, a date or a drawing number the stamp data puts in its place, and
// must end inside its cell to be read on paper.
constexpr double kHeadingLetter = 0.8;
constexpr double kCellLetter = 0.6;

bool Text(const char* cp1250, double x, double y, double height, int alignment, int32_t type,
          double letter = kHeadingLetter) {
  TextAttrib a{};
  a.color = 7;
  a.alignment = alignment;
  a.height = height;
  a.width = height * letter;
  const double position[2] = {x, y};
  SetWriteGrafikType(type);
  SetText(&a, static_cast<int32_t>(std::strlen(cp1250)), position, cp1250);
  const bool ok = record_write(REC_TEXT) != 0;
  SetWriteGrafikType(0);
  return ok;
}

// The text sizes of a cell: the corner block's, and the strip's lower rows.
struct CellTexts {
  double label, labelDrop, field, fieldRise, plain, indent;
};
constexpr CellTexts kBlockTexts{1.2, 1.8, 2.2, 0.8, 2.0, 1.0};
constexpr CellTexts kStripTexts{0.9, 1.2, 1.5, 0.35, 1.5, 0.6};

bool CellWrite(const Cell& c, bool labelled = true, const CellTexts& t = kBlockTexts) {
  if (!Rectangle(c.x, c.y, c.w, c.h, FrameLine())) return false;
  const std::string label = cp1250::FromUtf8(c.label);
  if (c.slot < 0)
    return Text(label.c_str(), c.x + t.indent, c.y + (c.h - t.plain) / 2, t.plain, 0, 0, kCellLetter);
  if (labelled &&
      !Text(label.c_str(), c.x + t.indent - 0.2, c.y + c.h - t.labelDrop, t.label, 0, 0, kCellLetter))
    return false;
  // The field text as the stamp editor shows it: its own label, replaced when drawn.
  return Text(label.c_str(), c.x + t.indent, c.y + t.fieldRise, t.field, 0, kStampFieldTypeBase + c.slot,
              kCellLetter);
}

// The revision table: a heading row and eight rows of mark, date, content, designer,
// boss and controller, the newest at the bottom.
std::vector<Cell> RevisionCells(double top) {
  std::vector<Cell> cells;
  const double widths[6] = {10, 22, 67, 27, 27, 27};
  const char* headings[6] = {"Jel", "Dátum", "Változás tárgya", "Tervező", "Osztályvez.",
                             "Ellenőrző"};
  double x = kLeft;
  for (int col = 0; col < 6; ++col) {
    cells.push_back({x, top - kRow, widths[col], kRow, headings[col], -1});
    x += widths[col];
  }
  for (int row = 0; row < 8; ++row) {
    const double y = top - kRow * (row + 2);
    // Row 0 of the table is the top row; the newest entry lands in the last bound row.
    const int i = row;
    const int slots[6] = {23 + 4 * i, 24 + 4 * i, 26 + 4 * i, 25 + 4 * i, 72 + 2 * i,
                          73 + 2 * i};
    x = kLeft;
    for (int col = 0; col < 6; ++col) {
      cells.push_back({x, y, widths[col], kRow, headings[col], slots[col]});
      x += widths[col];
    }
  }
  return cells;
}

std::vector<Cell> BlockCells(bool pageTitle = false) {
  std::vector<Cell> cells;
  double y = kBottom;
  auto row = [&](std::initializer_list<Cell> r) {
    for (Cell c : r) {
      c.y = y;
      cells.push_back(c);
    }
    y += kBlockRow;
  };
  const double h = kBlockRow;
  const double l = kLeft;
  row({{l, 0, 45, h, "Nyomtatás dátuma", 68}, {l + 45, 0, 30, h, "Nyomtatás ideje", 69},
       {l + 75, 0, 35, h, "Lapméret", 71}, {l + 110, 0, 35, h, "Méretarány", 15},
       {l + 145, 0, 17, h, "Lap", 12}, {l + 162, 0, 18, h, "Lapszám", 13}});
  row({{l, 0, 45, h, "Rajzszám", 17}, {l + 45, 0, 45, h, "Rajzkód", 18},
       {l + 90, 0, 25, h, "Terv dátuma", 19}, {l + 115, 0, 15, h, "Változat", 14},
       {l + 130, 0, 50, h, "Munkaszám", 55}});
  row({{l, 0, 60, h, "Terv megnevezése", 20}, {l + 60, 0, 60, h, "Terv fajtája", 21},
       {l + 120, 0, 60, h, "Terv típusa", 22}});
  row({{l, 0, 30, h, "Mező jele", 4}, {l + 30, 0, 25, h, "Szerelési hely", 10},
       {l + 55, 0, 45, h, "Hely megnevezése", 11}, {l + 100, 0, 30, h, "Mezőcsoport jele", 104},
       {l + 130, 0, 50, h, "Mezőcsoport", 103}});
  row({{l, 0, 90, h, "Mező megnevezése", 2}, {l + 90, 0, 90, h, "Mező megnevezése (2. sor)", 3}});
  row({{l, 0, 90, h, "Létesítmény", 0}, {l + 90, 0, 90, h, "Létesítmény (2. sor)", 1}});
  // Project-level and field-level names side by side.
  const char* names[5] = {"Osztályvezető", "Vezető tervező", "Tervező", "Ellenőrző",
                          "Szerkesztő"};
  for (int i = 0; i < 5; ++i)
    row({{l, 0, 30, h, names[i], -1}, {l + 30, 0, 55, h, names[i], 5 + i},
         {l + 85, 0, 40, h, "Mező: ", -1}, {l + 125, 0, 55, h, names[i], 59 + i}});
  const char* extra[4] = {"Munkaszám", "Megrendelés", "Felirat 1", "Felirat 2"};
  for (int i = 0; i < 4; ++i)
    row({{l, 0, 30, h, extra[i], -1}, {l + 30, 0, 55, h, extra[i], i == 0 ? 64 : 55 + i},
         {l + 85, 0, 40, h, "Mező: ", -1}, {l + 125, 0, 55, h, extra[i], 64 + i}});
  // The latest revision, in the revision table's columns, and the related plans.
  row({{l, 0, 10, h, "Utolsó", 88}, {l + 10, 0, 22, h, "Dátum", 89},
       {l + 32, 0, 27, h, "Tervező", 90}, {l + 59, 0, 27, h, "Osztályvez.", 91},
       {l + 86, 0, 27, h, "Ellenőrző", 92}, {l + 113, 0, 67, h, "Változás", 93}});
  const char* plans[3] = {"Áramutas terv", "Szerelési terv", "Elrendezési terv"};
  for (int i = 0; i < 3; ++i)
    row({{l, 0, 90, h, plans[i], 94 + 3 * i}, {l + 90, 0, 30, h, "Változat", 95 + 3 * i},
         {l + 120, 0, 60, h, "Dátum", 96 + 3 * i}});
  // The page's own title over the block, written where the placeholder stands.
  if (pageTitle) row({{l, 0, 180, h, "Lap címe", kAutoTitlePlaceholderType - kStampFieldTypeBase}});
  return cells;
}

// The strip under the tables (y -32..-5 across the frame): the corner block's rows and
// the revision table in columns of nine 3-unit rows, each row narrowed to its column.
// Column 0 holds the revision table top down, columns 1-3 the block's rows bottom up,
// with the heading over the last column's rows.
bool StripDraw(const TitleBlockKind& kind, int variant) {
  constexpr double kStripTop = -5.0;
  constexpr double kStripRow = 3.0;
  constexpr int kStripRows = 9;
  constexpr double kColumn = (kRight + 8.0) / 4;
  const double scale = kColumn / 180.0;
  auto place = [&](Cell c, int column, double y) {
    c.x = -8.0 + column * kColumn + (c.x - kLeft) * scale;
    c.w *= scale;
    c.y = y;
    c.h = kStripRow;
    return c;
  };
  const std::vector<Cell> block = BlockCells();
  int rows = 0;
  for (const Cell& c : block) {
    const int r = static_cast<int>(std::lround((c.y - kBottom) / kBlockRow));
    rows = std::max(rows, r + 1);
    const Cell s = place(c, 1 + r / kStripRows, kBottom + (r % kStripRows) * kStripRow);
    if (!CellWrite(s, true, kStripTexts)) return false;
  }
  const double headingY = kBottom + (rows % kStripRows) * kStripRow + 1.0;
  const double headingX = -8.0 + (1 + rows / kStripRows) * kColumn + 1.0;
  if (!Text(kind.heading, headingX, headingY, 3.0, 0, 0)) return false;
  if (variant == 1 && !Text("Első lap"_cp, kRight - 20.0, headingY, 2.2, 0, 0)) return false;
  const std::vector<Cell> revisions = RevisionCells(0.0);
  for (size_t i = 0; i < revisions.size(); ++i) {
    const int r = static_cast<int>(std::lround(-revisions[i].y / kRow)) - 1;
    const Cell s = place(revisions[i], 0, kStripTop - (r + 1) * kStripRow);
    if (!CellWrite(s, i < 6, kStripTexts)) return false;
  }
  return true;
}

bool TitleBlockDraw(const TitleBlockKind& kind, int variant) {
  grafik_layers_clear();
  SetWriteLayer(1);
  SetWriteGrafikType(0);
  // The sheet frame inside the A3 sheet.
  if (!Rectangle(-8.0, kBottom, kRight + 8.0, 255.0 - kBottom, LineAttrib{0, 7, 3})) return false;
  if (kind.strip) return StripDraw(kind, variant);
  std::vector<Cell> cells = BlockCells(kind.pageTitle);
  const double top = cells.back().y + cells.back().h;
  if (!Text(kind.heading, kLeft, top + 2.0, 3.5, 0, 0)) return false;
  for (const Cell& c : cells)
    if (!CellWrite(c)) return false;
  // The first page says so beside the heading; the revision table stands above it.
  if (variant == 1 && !Text("Első lap"_cp, kRight - 30.0, top + 2.0, 2.5, 0, 0)) return false;
  const std::vector<Cell> revisions = RevisionCells(top + 48.0);
  // The rows under the heading row carry their field texts only.
  for (size_t i = 0; i < revisions.size(); ++i)
    if (!CellWrite(revisions[i], i < 6)) return false;
  return true;
}

const std::vector<TitleBlockKind>& Kinds() {
  static const std::vector<TitleBlockKind> kinds = {
      {"AramElso_1.Emb", "Áramutas terv – első lap"_cp},
      {"Aram_2.Emb", "Áramutas terv"_cp},
      {"AramKesz_2.Emb", "Készülékek áramutas terve"_cp, true},
      {"AramKabel_2.Emb", "Kábelek áramutas terve"_cp, true},
      {"Monoline_1.Emb", "Egyvonalas terv"_cp},
      {"Monoline_2.Emb", "Egyvonalas terv"_cp},
      {"Szerel_1.Emb", "Szerelési terv"_cp},
      {"Szerel_2.Emb", "Szerelési terv"_cp},
      {"Duvezido_1.Emb", "Elrendezési terv"_cp},
      {"Duvezido_2.Emb", "Elrendezési terv"_cp},
      {"Vuderav_1.Emb", "Vezetékezési terv"_cp, false, true},
      {"Vuderav_2.Emb", "Vezetékezési terv"_cp, false, true},
      {"AdatLista_1.Emb", "Adatlista"_cp, false, true},
      {"AdatLista_2.Emb", "Adatlista"_cp, false, true},
      {"Lista_1.Emb", "Jegyzék"_cp, true},
      {"Lista_2.Emb", "Jegyzék"_cp, true}};
  return kinds;
}


ApplDllVezMu g_host{};
DrawingDataPage g_page{};
uint8_t g_translation[552] = {};

}  // namespace

std::vector<std::string> TitleBlockFileNames() {
  std::vector<std::string> names;
  for (const TitleBlockKind& k : Kinds()) names.push_back(k.file);
  return names;
}

ApplDllVezMu* TitleBlockHost() { return &g_host; }

int TitleBlockBaseStart() {
  char root[4096] = {};
  if (PlatformMapPath("C:\\TarvoWin32", root, sizeof root) == 0) return 1;
  std::filesystem::create_directories(std::string(root) + "/Tmp");
  FILE* ini = std::fopen((std::string(root) + "/Q_win.ini").c_str(), "w");
  if (!ini) return 1;
  std::fputs("[mem]\r\nRecBuffMem=20000\r\nRajzMem=600000\r\nPasteMem=70000\r\n", ini);
  std::fclose(ini);
  // The base fills the user's settings into the host record at its first start only; a
  // later start in the same process begins from the record as that first start left it,
  // so that every start sees the same settings (the smallest text drawn as letters, say).
  static bool started = false;
  static ApplDllVezMu firstStart{};
  if (started) {
    g_host = firstStart;
  } else {
    g_host = ApplDllVezMu{};
    g_host.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(g_host.VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(g_host.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(g_host.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
  }
  if (SetSubMainAdress(&g_host) != 0 || GetSystemData() != 0) return 1;
  if (!started) {
    firstStart = g_host;
    started = true;
  }
  g_host.TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(g_translation);
  g_host.DrawingDataPage = &g_page;
  SetOriginalDrawingVOLMARKDataPage(&g_page);
  DefaultDrawingSettings();
  DrawingDataAdress(1);
  SetDbElemHosszEllFlag(0);
  g_host.GroupSkipMode = 0;
  return 0;
}

int TitleBlockWrite(const char* folder, const char* file) {
  for (const TitleBlockKind& k : Kinds()) {
    if (std::strcmp(k.file, file) != 0) continue;
    const int variant = std::strstr(k.file, "_1.") ? 1 : 2;
    const int r = !TitleBlockDraw(k, variant) || SaveVolmarkTervlap(StampFileSignature(), folder, k.file, 1) != 0;
    grafik_layers_clear();
    return r;
  }
  return 1;
}

int TitleBlocksWrite(const char* folder) {
  for (const TitleBlockKind& k : Kinds()) {
    const int variant = std::strstr(k.file, "_1.") ? 1 : 2;
    if (!TitleBlockDraw(k, variant)) return 1;
    const bool singleLine = std::strncmp(k.file, "Monoline_", 9) == 0;
    const LayerTable kept = g_host.DrawingSettingsRecord->Layers;
    if (singleLine) SingleLineLayersName(g_host.DrawingSettingsRecord->Layers);
    else GeneratedLayerName(g_host.DrawingSettingsRecord->Layers);
    if (std::strncmp(k.file, "Aram", 4) == 0) CircuitSymbolLayersName(g_host.DrawingSettingsRecord->Layers);
    const int saved = SaveVolmarkTervlap(StampFileSignature(), folder, k.file, 1);
    g_host.DrawingSettingsRecord->Layers = kept;
    if (saved != 0) return 1;
  }
  grafik_layers_clear();
  return 0;
}

void GeneratedLayerName(LayerTable& layers) {
  // The layer table of a page is its title block's: a hidden layer here would keep every
  // page's titles and generated tables off the screen and off the paper.
  std::memset(layers.Names[kPageJobLayer - 1], 0, LAYER_NAME_SIZE);
  std::snprintf(layers.Names[kPageJobLayer - 1], LAYER_NAME_SIZE, "%s", "Generált elemek"_cp.c_str());
  layers.States[kPageJobLayer - 1] = 1;
}

void CircuitSymbolLayersName(LayerTable& layers) {
  static const char* const kNames[] = {"Kapocspontok", "Optikai jelölések", "Kapocsszámok", "Tervjelek"};
  constexpr int kTerminalDots = 4;
  int layer = kTerminalDots;
  for (const char* name : kNames) {
    std::memset(layers.Names[layer - 1], 0, LAYER_NAME_SIZE);
    std::snprintf(layers.Names[layer - 1], LAYER_NAME_SIZE, "%s", cp1250::FromUtf8(name).c_str());
    layers.States[layer - 1] = 1;
    ++layer;
  }
}

void SingleLineLayersName(LayerTable& layers) {
  static const char* const kNames[] = {"Mező határvonalak",     "Mező azonosítók",     "Készülékek",
                                       "Gyűjtősínek",           "Összekötő vezetékek", "Gyűjtősín kötéspontok",
                                       "Vezeték kötéspontok",   "Azonosítatlan szimbólumok",
                                       "Kommunikációs készülékek"};
  int layer = kSingleLineOutlines;
  for (const char* name : kNames) {
    std::memset(layers.Names[layer - 1], 0, LAYER_NAME_SIZE);
    std::snprintf(layers.Names[layer - 1], LAYER_NAME_SIZE, "%s", cp1250::FromUtf8(name).c_str());
    layers.States[layer - 1] = 1;
    ++layer;
  }
}
