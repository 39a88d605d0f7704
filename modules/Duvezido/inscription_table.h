// The device inscription table: one row a device of the field that gets an inscription
// plate (its plate, frame, inscription and remark), drawn by one settings record kept in
// the module's settings file (sections "KeszulekFeliratiTable" and "...2"), divided
// into parts that each fit a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "placed_tables.h"

#pragma pack(push, 1)
struct [[gnu::packed]] InscriptionBoardSettings {
  LineAttrib heavy;
  LineAttrib light;
  TextAttrib title;
  TextAttrib cells;
  double headSize;
  double rowSize;
  int32_t autoBlocks;
  int32_t blockCount;
  int32_t autoWidths;
  double designationWidth;
  int32_t plateColour;
  int32_t plateText;
  double plateWidth;
  int32_t frameShown;
  int32_t frameColour;
  int32_t frameText;
  double frameWidth;
  double textWidth;
  int32_t dataShown;
  int32_t dataColour;
  int32_t dataText;
  double dataWidth;
  int32_t fontShown;
  double fontWidth;
  int32_t remarkShown;
  double remarkWidth;
  int32_t divided;
  int32_t ownSettings;
};
static_assert(sizeof(InscriptionBoardSettings) == 260);
static_assert(offsetof(InscriptionBoardSettings, headSize) == 128);
static_assert(offsetof(InscriptionBoardSettings, designationWidth) == 156);
static_assert(offsetof(InscriptionBoardSettings, plateWidth) == 172);
static_assert(offsetof(InscriptionBoardSettings, frameWidth) == 192);
static_assert(offsetof(InscriptionBoardSettings, dataWidth) == 220);
static_assert(offsetof(InscriptionBoardSettings, fontShown) == 228);
static_assert(offsetof(InscriptionBoardSettings, remarkWidth) == 244);
static_assert(offsetof(InscriptionBoardSettings, divided) == 252);

// One band's inscription: its sizes, data text and colour.
struct [[gnu::packed]] InscriptionItem {
  double size[2];
  char text[17];
  uint8_t colour[4];
};
static_assert(sizeof(InscriptionItem) == 37);

struct [[gnu::packed]] InscriptionTableRow {
  uint8_t reserved0[2];
  char designation[17];
  char deviceText[31];
  uint8_t flags;     // bit 0: the device gets a row
  uint8_t textMode;  // bit 0 device text, bit 1 composed designation (bit 2 field, bit 3 place), bit 4 own text
  char ownText[31];
  InscriptionItem plate;
  InscriptionItem frame;
  InscriptionItem inscription;
  uint8_t fontSlot;
  uint8_t unused195;
  InscriptionItem second;
  uint8_t secondFontSlot;
  uint8_t unused234;
  char secondText[31];  // empty: the row has one band
  char remark[33];
};
static_assert(sizeof(InscriptionTableRow) == 299);
static_assert(offsetof(InscriptionTableRow, flags) == 50);
static_assert(offsetof(InscriptionTableRow, plate) == 83);
static_assert(offsetof(InscriptionTableRow, frame) == 120);
static_assert(offsetof(InscriptionTableRow, inscription) == 157);
static_assert(offsetof(InscriptionTableRow, fontSlot) == 194);
static_assert(offsetof(InscriptionTableRow, second) == 196);
static_assert(offsetof(InscriptionTableRow, secondText) == 235);
static_assert(offsetof(InscriptionTableRow, remark) == 266);
#pragma pack(pop)

constexpr int32_t kInscriptionTableGraphicType = 700000;
constexpr char kInscriptionTableName[] = "InscriptionalBoard";
constexpr char kInscriptionSettingsBlock[] = "InscriptionalBoardAtribb";
constexpr char kInscriptionPartBlock[] = "InscriptionalBoardPart";
constexpr char kInscriptionDataBlock[] = "InscriptionalBoardData";
// The rows a group's data block holds within the element's limit.
constexpr int32_t kInscriptionRowsInGroup = 107;

struct InscriptionTablePart {
  int32_t page = 0, state = 0, first = 0, last = 0;
  double height = 0;
};

struct InscriptionTableState {
  InscriptionBoardSettings working{}, common{}, asRead{}, own{}, lastRead{}, entry{};
  int32_t placeStyle = 0, placeStyleRead = 0;
  bool settingsRead = false;
  std::vector<InscriptionTableRow> rows, stored;
  std::vector<InscriptionTablePart> parts;
  int32_t currentPart = 0;
  std::vector<PlacedTable> placed;
  bool tablePlaced = false, rowsCurrent = false, removeFirst = false;
  // The entry count of the field's layout table: no placed part reaches past it.
  int32_t capacity = 0;
  double firstHeight = 242, nextHeight = 24;
  // What the last render drew, for the rubber band's redraw at another scale.
  int32_t renderFirst = 0, renderLast = -1;
  double renderHeight = 0, renderScale = -1;
};
InscriptionTableState& InscriptionTable();

InscriptionBoardSettings InscriptionTableDefaults();
// Read once a module run; the save writes the common settings where they differ from
// the values first read.
void InscriptionTableSettingsRead();
void InscriptionTableSettingsWrite();
// The rows of the field's devices that get a plate, from their apparatus records.
void InscriptionTableRowsBuild(const std::vector<int16_t>& devices);
// A row's band height and the header's height (mm).
void TableRowMetrics(const InscriptionBoardSettings& s, double* row, double* header);
// The table of rows first..last drawn into the paste buffer for a page area `height` mm
// high; its height in mm.
double RenderListTable(int32_t first, int32_t last, double height);
// The rows divided into parts that each fit a page, each given the page of its placed
// table.
void InscriptionTablePagesBuild();
// The cell texts of a row's dimensions and colour.
std::string InscriptionSizeText(const InscriptionItem& item);
std::string InscriptionColourText(const InscriptionItem& item);
void InscriptionTableBuffersRelease();
