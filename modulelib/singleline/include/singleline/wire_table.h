// The wire table (command 10554): a framed legend of the field's wire types, one row
// each with the type's name and its mark. Its layout is set in "VezetekBelyegBox" with a
// live preview and kept in the user settings (a section and four attribute sections).
// The single-line pages mark a type by a sample line in its own line attribute; a
// module whose table differs (the fitting plans: the type's fitting mark, the types of
// the current place alone) gives its own kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grafik_record.h"
#include "win32.h"
#include "singleline/single_line_command_ids.h"

namespace singleline {

constexpr int32_t kSinglWireTableCommand = IDM_SINGLELINE_WIRE_TABLE;
constexpr int32_t kSinglWirePreviewControl = 1673;
constexpr int kSinglWireHeadLineMost = 16;

#pragma pack(push, 1)
// The table's settings, one record per module load.
struct [[gnu::packed]] SinglWireTableSettings {
  int32_t dialogX;            // relative to the drawing window
  int32_t dialogY;
  int32_t autoNameWidth;
  double nameWidth;
  double signWidth;
  double headerHeight;
  double dataHeight;
  TextAttrib headText;
  TextAttrib dataText;
  LineAttrib frameLine;
  LineAttrib dataLine;
  double valueDelta;          // the spin step of the real values
};
static_assert(sizeof(SinglWireTableSettings) == 180);
static_assert(offsetof(SinglWireTableSettings, autoNameWidth) == 8);
static_assert(offsetof(SinglWireTableSettings, nameWidth) == 12);
static_assert(offsetof(SinglWireTableSettings, dataHeight) == 36);
static_assert(offsetof(SinglWireTableSettings, headText) == 44);
static_assert(offsetof(SinglWireTableSettings, dataText) == 96);
static_assert(offsetof(SinglWireTableSettings, frameLine) == 148);
static_assert(offsetof(SinglWireTableSettings, dataLine) == 160);
static_assert(offsetof(SinglWireTableSettings, valueDelta) == 172);
#pragma pack(pop)

// What tells one module's wire table from another's.
struct WireTableKind {
  const char* section;
  const char* headTextSection;
  const char* dataTextSection;
  const char* frameLineSection;
  const char* dataLineSection;
  double signWidth;         // the mark column's built-in width
  // A typed or stepped value beyond 1..200 is clamped into them; else it is refused.
  bool clampValues;
  // The mark of the wire type at list position `at` in the row at `y`, its column from
  // `left` to `right`.
  void (*markDraw)(int at, double left, double right, double y);
  // Whether the types used at the current place are known, and whether the type at list
  // position `at` is one; nullptr: the table lists every type (no switch 1617).
  bool (*placeUsageKnown)();
  bool (*usedAtPlace)(int at);
  void (*help)(HWND dialog);
  // The spin step ("ValueDelta") read and written before the other keys, not after them.
  bool valueDeltaFirst = false;
};
const WireTableKind& SingleLineWireTable();

// What the module keeps of the wire table while it is loaded.
struct SinglWireData {
  const WireTableKind* kind = &SingleLineWireTable();
  SinglWireTableSettings settings{};
  SinglWireTableSettings read{};      // as last read or written
  bool settingsRead = false;
  char headLine[kSinglWireHeadLineMost + 1] = {};
  double spinStep = 0.5;              // the dialog's step of the real values
  char unitText[4] = {};
  // Only the wire types used at the current place (kinds with a place usage).
  int32_t onlyThisPlace = 1;
  int32_t onlyThisPlaceRead = 1;
  // The field's wire types in the order of their numbers, while the dialog is open:
  // names and list positions.
  std::vector<std::string> typeNames;
  std::vector<int> typeAt;
  bool typesTaken = false;
  // The last table drawn: width and height (negative, downwards).
  double tableWidth = 0, tableHeight = 0;
};
SinglWireData& SinglWire();

void SinglWireBuiltInSettings(SinglWireTableSettings& s);
// The built-in settings of the kind of the table, the place switch included.
void SinglWireBuiltInReset();
void SinglWireSettingsRead();
void SinglWireSettingsWrite();
// The field's wire types taken for the command (false: nothing could be taken) and let go.
bool SinglWireTypesTake();
void SinglWireTypesFree();

// The rows the table lists: positions into typeNames and typeAt.
std::vector<size_t> SinglWireRowsListed();
void SinglWireTableBuild();
void SinglWirePreview(HWND dialog, int32_t control);
int32_t SinglWirePlaceStep();
// The command of the table of the given kind: the dialog, then its placement.
void WireTableCommand(const WireTableKind& kind);
void SinglWireTableCommand();
INT_PTR CALLBACK SinglWireDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace singleline
