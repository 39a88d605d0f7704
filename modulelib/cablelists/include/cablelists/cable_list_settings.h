// The settings of the cable list documents, one record kept in the ini section
// "CableListSet": format, lists, optical handling, text page, the HTML and Excel fonts,
// colours, column switches and widths, the CSV delimiters and columns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cablelists {

// The Excel cell colours' "no colour": the one number of their range past the palette's
// 56 entries.
constexpr int32_t kXlsNoColour = 56;

#pragma pack(push, 1)

// The nine switched columns of a cable list group, in their stored order.
enum CableListColumnSwitch {
  kSwitchList, kSwitchCableNumber, kSwitchFieldAndPalce, kSwitchPalceComment, kSwitchCableABC,
  kSwitchCableType, kSwitchCableConstruct, kSwitchCableLonge, kSwitchCableComment, kCableListSwitches
};
// The eleven column widths of a cable list group.
enum CableListColumnWidth {
  kWidthList, kWidthCableNumber, kWidthCableIndent, kWidthCableField, kWidthCablePlace, kWidthPalceComment,
  kWidthCableABC, kWidthCableType, kWidthCableConstruct, kWidthCableLonge, kWidthCableComment, kCableListWidths
};
// The mounting place table: nine switches (no List column) and ten widths.
enum PlaceTableSwitch {
  kPlaceCableNumber, kPlaceCableIndent, kPlaceFieldAndPalce, kPlacePalceComment, kPlaceCableABC,
  kPlaceCableType, kPlaceCableConstruct, kPlaceCableLonge, kPlaceCableComment, kPlaceTableSwitches
};
constexpr int kPlaceTableWidths = 10;

struct [[gnu::packed]] CableListSummaryWidths {
  int32_t quantity[3];
  int32_t ends[3];
  int32_t steckerDescription;
  int32_t optical[4];
};
static_assert(sizeof(CableListSummaryWidths) == 44);

struct [[gnu::packed]] CableListSettings {
  int32_t ListFormat;          // 0 text, 1 dBASE, 2 CSV, 3 Excel, 4 HTML
  int32_t PlaceCables;
  int32_t ListCables;
  int32_t SummaCables;
  int32_t CableEnds;
  int32_t OnlyOpticalCables;
  int32_t OpticalSeparetly;
  int32_t OpticalPatchSeparetly;
  int32_t StepDelta;
  int32_t PageRow;
  int32_t CR;
  char htmlFontName[32];
  uint8_t htmlFontSize;
  uint32_t htmlHeadLineColor;  // 0x00BBGGRR
  uint32_t htmlHeaderColor;
  uint32_t htmlDataColor;
  int32_t htmlGrid;
  int32_t htmlTableHeader;
  int32_t placeSwitch[kPlaceTableSwitches];
  int32_t placeWidth[kPlaceTableWidths];
  int32_t htmlSwitch[kCableListSwitches];
  int32_t htmlWidth[kCableListWidths];
  CableListSummaryWidths htmlSummary;
  char xlsFontName[32];
  uint8_t xlsFontSize;
  int32_t xlsHeaderColor;      // palette entry + 8; kXlsNoColour: no fill
  int32_t xlsDataColor;
  int32_t xlsGrid;
  int32_t xlsSwitch[kCableListSwitches];
  int32_t xlsWidth[kCableListWidths];
  CableListSummaryWidths xlsSummary;
  uint8_t csvDelemiter;
  uint8_t csvTextDelemiter;
  int32_t csvSwitch[kCableListSwitches];
};
static_assert(sizeof(CableListSettings) == 504);
static_assert(offsetof(CableListSettings, htmlFontName) == 44);
static_assert(offsetof(CableListSettings, htmlFontSize) == 76);
static_assert(offsetof(CableListSettings, placeSwitch) == 97);
static_assert(offsetof(CableListSettings, htmlSwitch) == 173);
static_assert(offsetof(CableListSettings, htmlSummary) == 253);
static_assert(offsetof(CableListSettings, xlsFontName) == 297);
static_assert(offsetof(CableListSettings, xlsSwitch) == 342);
static_assert(offsetof(CableListSettings, csvDelemiter) == 466);
static_assert(offsetof(CableListSettings, csvSwitch) == 468);

#pragma pack(pop)

// The live record, the values as last read from a file, and the built-in defaults.
CableListSettings& CableListSet();
CableListSettings& CableListSetAsRead();
const CableListSettings& CableListSetDefaults();

// Reads the section from the selected settings file (nothing when alreadyRead is set);
// the first call of the module's life starts from the defaults.
void ReadCableListSettings(int alreadyRead);
// Writes the keys whose live value differs from the value read, or all while forced.
void WriteCableListSettings();
// The same with another settings file (a project's "UserSettings.ini"): the values it
// holds win over those read before (a forced write writes every key); the user's file is
// selected again afterwards.
void ReadCableListSettingsFrom(const char* path);
void WriteCableListSettingsTo(const char* path);

}  // namespace cablelists
