// The device inscription table: one row a device of the field that gets an inscription
// plate (its plate, frame, inscription and remark), drawn by one settings record kept in
// the module's settings file (sections "KeszulekFeliratiTable" and "...2"), divided
// into parts that each fit a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/dialog_pos.h"
#include "stores/apparatus.h"
#include "logicalnodes/table_kit.h"
#include "grafik_record.h"
#include "tables/placed_tables.h"
#include "win32.h"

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

// A device of the field as the application list edits it: its record, and the
// inscription part and the 1212-byte block at 12070 as they were read, which tell
// whether the entry is changed.
constexpr size_t kInscriptionBlockBytes = 1212;
struct InscriptionDeviceEntry {
  int32_t changed = 0;
  int32_t apparatusNumber = 0;
  modulekit::ApparatusRecord record{};
  uint8_t savedInscription[sizeof(modulekit::ApparatusRecord::inscription)]{};
  uint8_t savedBlock[kInscriptionBlockBytes]{};
};

constexpr int32_t kInscriptionPartCombo = 12006;
constexpr int32_t kInscriptionTableGraphicType = 700000;
constexpr char kInscriptionTableName[] = "InscriptionalBoard";
constexpr char kInscriptionSettingsBlock[] = "InscriptionalBoardAtribb";
constexpr char kInscriptionPartBlock[] = "InscriptionalBoardPart";
constexpr char kInscriptionDataBlock[] = "InscriptionalBoardData";
// The rows a group's data block holds within the element's limit.
constexpr int32_t kInscriptionRowsInGroup = 107;

// One part of a divided table, for one page: the page of the placed part with its index
// (0 none), whether that part shows these rows (0 not placed, 1 the same, 2 other), its
// rows and the height it was divided for.
struct TablePartEntry {
  int32_t page = 0, state = 0, first = 0, last = 0;
  double height = 0;
};

// The rows of a table in one memory block: an int32 count and room for one row a device
// of the field; two blocks are the same table when they are byte-equal with the count.
class InscriptionTableRows {
 public:
  InscriptionTableRows() = default;
  InscriptionTableRows(const InscriptionTableRows&) = delete;
  InscriptionTableRows& operator=(const InscriptionTableRows&) = delete;
  ~InscriptionTableRows() { Free(); }
  // Room for `capacity` rows, zeroed; false when the memory is not there.
  bool Allocate(int32_t capacity);
  void Free();
  int32_t capacity() const { return capacity_; }
  size_t size() const { return block_ ? static_cast<size_t>(Count()) : 0; }
  bool empty() const { return size() == 0; }
  InscriptionTableRow& operator[](size_t i) { return Rows()[i]; }
  const InscriptionTableRow& operator[](size_t i) const { return Rows()[i]; }
  InscriptionTableRow* data() { return block_ ? Rows() : nullptr; }
  // False when the block is full (or not there).
  bool push_back(const InscriptionTableRow& row);
  void clear() { SetCount(0); }
  // The count set within the room (rows beyond it stay as they are).
  void SetCount(int32_t count);
  // The count word and the first `rows` rows.
  bool SameAs(const InscriptionTableRows& other) const;

 private:
  int32_t Count() const;
  InscriptionTableRow* Rows() const;
  HGLOBAL handle_ = nullptr;
  uint8_t* block_ = nullptr;
  int32_t capacity_ = 0;
};

struct InscriptionTableState {
  InscriptionBoardSettings working{}, common{}, asRead{}, own{}, lastRead{}, entry{};
  int32_t placeStyle = 0, placeStyleRead = 0;
  bool settingsRead = false;
  InscriptionTableRows rows, stored;
  std::vector<TablePartEntry> parts;
  int32_t currentPart = 0;
  std::vector<PlacedTable> placed;
  bool tablePlaced = false, rowsCurrent = false, removeFirst = false;
  // The entry count of the field's layout table: no placed part reaches past it.
  int32_t capacity = 0;
  double firstHeight = 242, nextHeight = 24;
  // What the last render drew, for the rubber band's redraw at another scale.
  int32_t renderFirst = 0, renderLast = -1;
  double renderHeight = 0, renderScale = -1;
  // Where the settings dialog and the application list dialog were left, as last read
  // or written and as they are now.
  logicalnodes::TableDialogPlace settingsPlace, listPlace;
  bool placementRead = false;
  // The field's devices for the application list, in the layout table's order, and the
  // list's focused row.
  std::vector<InscriptionDeviceEntry> devices;
  int32_t listFocused = 0;
};
InscriptionTableState& InscriptionTable();

InscriptionBoardSettings InscriptionTableDefaults();
// Read once a module run; the save writes the common settings where they differ from
// the values first read.
void InscriptionTableSettingsRead();
void InscriptionTableSettingsWrite();
// Where the two dialogs of the table were left (sections "KeszulekFeliratiTable" and
// "...2"), read once a module run; a place off the screens is not set.
void TableDialogPlacementRead();
void TableDialogPlacementWrite();
// The rows of the field's devices that get a plate, from the device list.
void InscriptionTableRowsBuild();
// A row's band height and the header's height (mm) by the working settings (a row line
// below 1 mm is made 1 there).
void TableRowMetrics(double* rowUnit, double* headerHeight);
// The height of the table of rows first..last on a page offering `available` mm.
double TableRowRangeHeight(int32_t first, int32_t last, double rowUnit, double headerHeight, double available);
// The table of rows first..last drawn into the paste buffer for a page area `height` mm
// high; its height in mm.
double RenderListTable(int32_t first, int32_t last, double height);
// The rows divided into parts that each fit a page, each given the page of its placed
// part and whether that shows the same rows; the dialog's part selector (12006) filled.
void InscriptionTablePagesBuild(HWND dialog);
// The cell texts of a row's dimensions and colour.
std::string InscriptionSizeText(const InscriptionItem& item);
std::string InscriptionColourText(const InscriptionItem& item);
void InscriptionTableBuffersRelease();
// Every placed inscription table removed from a page held in memory (a walk's function).
void InscriptionTableRemoveFromPage(int32_t pageIndex, int32_t mask);
