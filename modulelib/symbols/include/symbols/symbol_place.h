// The symbol placement command: a circuit, single-line, place or cabinet symbol chosen
// in the catalogue selection library, loaded into the paste buffer, built into one
// element group (mirrored, single-line symbols in their own line colour), placed at a
// point with a rubber band and the position dialog, and placed again until cancelled.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "stores/place_symbol_record.h"
#include "stores/record_mirror.h"
#include "qualified_db.h"
#include "win32.h"

namespace modulelib {

// Symbol kinds: the unit of each kind's symbol database is the kind.
constexpr int32_t kSymbolCircuit = 4;
constexpr int32_t kSymbolSingleLine = 5;
constexpr int32_t kSymbolPlace = 6;
constexpr int32_t kSymbolCabinet = 7;
// The tool bar commands of the kinds 4-7.
constexpr int32_t kSymbolToolFirst = 13013;
// Symbol numbers above this address the qualified symbol databases.
constexpr int32_t kQualifiedSymbolBase = 2048;
// The largest symbol drawing read.
constexpr int32_t kSymbolDrawingMost = 128000;

// Results of the position dialog.
enum SymbolDialogResult {
  kSymbolDialogOpen = -1,
  kSymbolDialogNewPoint = 1,
  kSymbolDialogPlace = 2,
  kSymbolDialogCoverPage = 3
};

// What the group of a placed symbol carries besides its frame and name, under its
// item name.
#pragma pack(push, 1)
struct [[gnu::packed]] SymbolGroupItem {
  int32_t kind;
  int32_t number;
  int32_t angleWord;
  uint8_t optionByte;
  uint8_t mirror;
  uint8_t lineSet;
  uint8_t lineStyle;
  uint8_t lineColour;
  uint8_t lineWidth;
};
#pragma pack(pop)
static_assert(sizeof(SymbolGroupItem) == 18);
constexpr char kSymbolItemName[] = "SymbolPlace_V10.0";

// The graphic types of single-line symbol groups: a device's, and a symbol placed without one.
constexpr int32_t kBoundSingleLineGroup = 640000;
constexpr int32_t kUnboundSingleLineGroup = 200000;

#pragma pack(push, 1)
// The placement data of a single-line group, kept with the group's header.
struct [[gnu::packed]] SingleLinePlacementData {
  double x;
  double y;
  double angle;
  int32_t device;        // 0 for an unbound symbol
  uint8_t mirror;        // bit 0 mirror in X, bit 1 mirror in Y
  uint8_t ownLine;
  uint8_t lineColour;
  uint8_t enclosed;      // 1 for an enclosed device
  int32_t symbol;
  int32_t kind;          // 5, a single-line symbol
};
#pragma pack(pop)
static_assert(sizeof(SingleLinePlacementData) == 40);
constexpr char kSingleLinePlacementName[] = "SingleLinePlace_V10.1";

struct SymbolPlaceState {
  int32_t kind = kSymbolCircuit;
  int32_t number = 0;
  char name[64] = {};
  ManufacturerReference manufacturer{};
  double angle = 0;
  int32_t angleWord = 0;       // 0 when the placement starts from a tool button
  double rubberAngle = 0;
  int32_t rotationCode = 0;    // 0, 1, 2, 3 for 0, 270, 180, 90 degrees; -1 other
  uint8_t mirror = 0;
  uint8_t optionByte = 0;      // the first byte of the command's option words (cabinets)
  int32_t toolId = kSymbolToolFirst;
  int32_t coverPageMode = 0;
  int32_t nameTextOn = 0;
  char namePrefix[32] = {};
  TextAttrib nameAttrib{};
  double namePosition[2] = {};
  double point[2] = {};
  int32_t result = kSymbolDialogOpen;
  // "SymbolLine": the current values and their saved copies.
  int32_t lineSet = 0;
  int32_t lineSetSaved = 0;
  LineAttrib line{0, 0, 4};
  LineAttrib lineSaved{0, 0, 4};
  int32_t exampleRotate = 0;
  int32_t exampleRotateSaved = 0;
  int32_t settingsRead = 0;
  // The drawing scales of the view kept while the command runs.
  double keptScales[2] = {1, 1};
  // A module's own kind of group: its graphic type (0 the plain symbol's) and the data
  // blocks it appends to the group's header before the group is closed.
  int32_t groupGraphicType = 0;
  void (*groupDataAppend)() = nullptr;
  // A module's own procedure of the position dialog (null: the shared one).
  DLGPROC positionDialog = nullptr;
  // A module's own step after the placement point (null: `SymbolPositionStep`), and its
  // check of the entered point before the dialog opens: 0 ends the placement there.
  int32_t (*positionStep)() = nullptr;
  int32_t (*pointCheck)() = nullptr;
  // A module's own build of the symbol group (null: `SymbolBlockBuild`).
  void (*groupBuild)(uint8_t mirror) = nullptr;
  // The started module's build of the groups its catalogue symbols make (null: the plain
  // one): every catalogue placement starts from it, whatever build a command before it left.
  void (*moduleGroupBuild)(uint8_t mirror) = nullptr;
  // The colour a member record of the type (in the work area) takes in a single-line
  // symbol of one own colour: the module's choice by the record (null: the chosen one).
  int32_t (*memberColour)(uint8_t type, int32_t chosen) = nullptr;
  // Whether a single-line symbol chosen in the qualified standard set is numbered above
  // 2048 (the single-line module's utility modes number it as the set does).
  int32_t singleLineQualifiedNumbers = 1;
  // Place and cabinet symbols: whether the chosen symbol's place record is read (and its
  // label goes into the group), whether its outline is added as a filled polyline, and
  // whether layer 2 of the paste buffer is cleared before the build; the record read,
  // the label text and how the record is drawn (the module's place drawing settings).
  int32_t readPlaceRecord = 0;
  int32_t addOutline = 0;
  int32_t clearLayer2 = 0;
  int32_t placeRecordRead = 0;
  modulekit::PlaceSymbolRecord placeRecord{};
  modulekit::PlaceSymbolLook placeLook{};
  // A mounting place being placed: the dialog's attributes button opens its attributes
  // through this (null: the button picks another symbol), and the dialog opens beside the
  // point at these distances (drawing units) instead of the symbol's.
  void (*placeAttributes)(HWND dialog) = nullptr;
  double beside[2] = {15, 15};
};
SymbolPlaceState& SymbolPlace();

// The symbol database of a kind (4-7): file base name, kind code and identification.
struct SymbolDatabase {
  const char* base;
  int32_t kindCode;
  const char* identification;
};
const SymbolDatabase* SymbolDatabaseOf(int32_t kind);

// The "SymbolLine" settings (read once per module; the writer writes what changed).
void SymbolLineSettingsRead();
void SymbolLineSettingsWrite();
// The symbol line attribute as a build takes it: style 0, width 4, the colour kept.
LineAttrib SymbolLineAttrib(const LineAttrib& line);

// The colour of the work area's record of the type, -1 for a type without one, and its
// colour set (a filled figure's fill with its outline).
int32_t RecordColourOf(uint8_t type);
void RecordColourSet(uint8_t type, int32_t colour);

// The placement's rotation code of an angle.
int32_t RotationCodeOf(double angle);

// Tool bar entry (commands 13013-13016 give kinds 4-7).
void PlaceCatalogueSymbolCommand(int32_t kind);
// The catalogue selection of a symbol followed by the block build; 1 when chosen.
int32_t PlaceSymbolSelectViaCatpicker(HWND owner, int32_t mode, intptr_t value1, intptr_t value2, intptr_t value3,
                                      int32_t flag);
// A cabinet symbol picked in the catalogue picker, without the placing's block build and
// place record: non-zero when one was picked with a cabinet database selected; its number
// and its name (41 bytes) given back; none of the cabinet's views is asked for. The
// drawing's view is kept over the picker's previews.
int32_t CatalogueCabinetSymbolPick(HWND owner, int32_t* number, char* name);
// What the symbol database holds of a symbol: whether the database opened, whether the
// element has a drawing of 2 bytes or more, and its name (CP1250, empty without one).
struct SymbolElementLook {
  bool opened = false;
  bool drawing = false;
  char name[64] = {};
};
SymbolElementLook SymbolElementCheck(int32_t kind, int32_t number);
// Loads the current symbol's drawing into the paste buffer (nothing for no symbol):
// false when its database or its drawing cannot be read, the paste buffer unchanged.
bool PlaceFieldSymbolDataRead();
// Turns the paste buffer's records into one element group, mirrored by the bits; a
// place or cabinet symbol's group carries its manufacturer ("Manufacturer", 33 bytes).
void SymbolBlockBuild(uint8_t mirror);
// The group build of the placement running: the module's own, or `SymbolBlockBuild`.
void SymbolGroupBuildNow(uint8_t mirror);
// The place record of the chosen place or cabinet symbol: from the standard catalogue
// (opened read-only into the kind's unit and closed again) when no manufacturer
// database is selected (unit 12), from the manufacturer database of units 17-127, else
// cleared. 1 when a record was read.
int32_t PlaceSymbolRecordLoad(int32_t unit);
// Draws the loaded place record with the module's place drawing settings; the number of
// connection points drawn.
int32_t DuvezidoesFeluletRajz();

// The command: point input with the paste rubber band, then the position dialog.
void SymbolPlaceCommand(int32_t restart);
int32_t SymbolPlaceStart();
int32_t SymbolPositionStep();
// Writes the paste buffer into the drawing at the point, turned by the angle.
void SymbolPlaceDraw(int32_t kind, int32_t number, double angle, const double* point);
// The same, the records drawn on the screen as they are written and then into the
// virtual display, which keeps them for the next refresh.
void SymbolPlaceDrawScreenAndVirtual(double angle, const double* point);
// Writes the paste buffer's records (placement mode as PastePlaceDraw's) with their
// screen output, then draws them into the virtual display as well.
void PastePlaceScreenAndVirtual(int32_t mode);
// The paste buffer put down at (x, y), angle 0, on the write layer `layer`, both paste
// scale factors `factor` meanwhile: on the screen and into the virtual display with
// `screen`, else written without showing it (a group of a page not shown).
void PastePlaceAtPoint(int32_t layer, double x, double y, int32_t screen, double factor = 1.0);
// The paste buffer's element (its records keeping their graphic types) put down at
// (x, y) turned by the angle on the write layer `layer`, at paste scale 1: on the screen
// and into the virtual display with `screen`, else only stored. The drawing is current
// afterwards.
void PastePlaceElementAt(int32_t layer, double x, double y, double angle, bool screen);
// The paste block at the point with the rubber angle, while the dialog is open.
void SymbolPositionRubber(int32_t flags);
void SymbolPositionRedraw(HDC dc);
void SymbolPlaceEndHook();
// The cover page module's single-line element dialog, which takes over a symbol whose
// dialog ended with the cover-page button: non-zero when the command is to end there.
typedef int32_t (*SymbolCoverPageProc)(int32_t number, double angle, const double* point);
SymbolCoverPageProc& SymbolCoverPageHandOver();
// Draws the paste block at the picked point turned by the rubber angle.
void SymbolPasteDrawAtPoint();
// The angle of the active user transformation (0 without one).
double ActiveTransformAngle();
// The position dialog after the placement point, the rubber band following its changes:
// kSymbolDialogNewPoint (place again), kSymbolDialogPlace (take), kSymbolDialogCoverPage,
// or 0 when it was cancelled.
int32_t SymbolPlacementBox();

}  // namespace modulelib
