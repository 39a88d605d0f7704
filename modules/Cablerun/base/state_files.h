// The cable laying module's eleven state files (".Sta"): the analysis and planning
// settings, the route page layout, and the look and the standard lists of new channels,
// places, combs and place tables. Each file lies in the user settings folder and may lie
// in the project's folder too, whose copy wins. Every record is kept three times: the
// built-in default, the copy last loaded or saved, and the live copy that the module uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/channel_state_files.h"
#include "grafik_record.h"
#include "base/analysis_settings.h"
#include "base/place_tables.h"
#include "win32.h"

#pragma pack(push, 1)
// The drawing settings of the next cable comb, kept as the comb element stores them.
// Lengths are paper millimetres.
struct [[gnu::packed]] CombSettings {
  uint8_t styleByte;            // bit 7 linked to a standard or template, bits 0-4 its number
  uint8_t layoutFlags;          // bit 0 the cable table, bits 1-2 the code bubble, bit 7 filled
  uint8_t directionFlags;       // 1 along the channel, 2 turned by 90, 4 a further 180; 8, 16, 32 fixed
  uint8_t sideFlags;            // bit 1 rows above the point; bit 2 table to negative x, bit 3 positive
  uint8_t columnFlags;          // the cable columns, bits as the route tables' columns
  uint8_t statusFlags;          // bits 0-4 the statuses written
  double angle;                 // degrees, stored negated
  double rowHeight;
  double textOffset;            // text position inside a row
  TextAttrib numberText;        // serial numbers, "-" and compartment numbers
  TextAttrib cellText;          // every other cell; its character width is the column gap
  LineAttrib line;              // leader, spine, rows, arrows
  uint8_t codeStyle;            // bit 0 decimal code, bit 1 letter code, neither a text of its own
  int16_t fixedNumber;          // the comb's own number, 0 none
  char code[5];
  double bubbleSize;            // diameter of the code bubble
  TextAttrib codeText;
  LineAttrib bubbleLine;
  uint8_t reserved[30];
  int16_t carried;
};
static_assert(sizeof(CombSettings) == 258);
static_assert(offsetof(CombSettings, angle) == 6);
static_assert(offsetof(CombSettings, rowHeight) == 14);
static_assert(offsetof(CombSettings, textOffset) == 22);
static_assert(offsetof(CombSettings, numberText) == 30);
static_assert(offsetof(CombSettings, cellText) == 82);
static_assert(offsetof(CombSettings, line) == 134);
static_assert(offsetof(CombSettings, codeStyle) == 146);
static_assert(offsetof(CombSettings, fixedNumber) == 147);
static_assert(offsetof(CombSettings, code) == 149);
static_assert(offsetof(CombSettings, bubbleSize) == 154);
static_assert(offsetof(CombSettings, codeText) == 162);
static_assert(offsetof(CombSettings, bubbleLine) == 214);
static_assert(offsetof(CombSettings, reserved) == 226);
static_assert(offsetof(CombSettings, carried) == 256);
// The look of new combs compiled into the module.
void CombSettingsDefaults(CombSettings& out);
struct [[gnu::packed]] CombTemplateTable {
  int32_t count;
  int32_t selected;
  CombSettings entries[16];
};
static_assert(sizeof(CombTemplateTable) == 4136);
struct [[gnu::packed]] TableTemplateTable {
  int32_t count;
  int32_t selected;
  TableGrafikRecord entries[16];
};
static_assert(sizeof(TableTemplateTable) == 3800);
#pragma pack(pop)

// The ten files that a project may hold a copy of, in the order they are loaded and saved.
enum StateFileKind : int32_t {
  kAnalyzeState,
  kChanelTemplatesState,
  kPlaceTemplatesState,
  kCombTemplatesState,
  kTableTemplatesState,
  kChanelSettingsState,
  kPlaceSettingsState,
  kCombSettingsState,
  kTableSettingsState,
  kRouteTableState,
  kStateFileKinds
};
const char* StateFileName(StateFileKind kind);
size_t StateRecordSize(StateFileKind kind);
extern const char kPlanningStateFile[];  // "ChanelPlaning.Sta", user folder only

// 1 where the project folder holds its own copy of the file.
int32_t* ProjectCopyFlags();

// The file image of a record of the kind, and a file image read into such a record (the
// loaders' rules, `saved` being the copy a refused file falls back to).
std::vector<uint8_t> StateFileBytes(StateFileKind kind, const void* record);
int32_t StateFileRead(StateFileKind kind, const std::vector<uint8_t>& bytes, void* record, const void* saved);
// The planning file read into the live planning record; an old file of the combined
// layout gives part of the live analysis settings too.
void PlanningStateRead(const std::vector<uint8_t>& bytes, ChanelPlanningSettings& planning,
                       ChanelAnalyzeSettings& analysis, const ChanelPlanningSettings& saved);

// The live and saved copies of the records that the module keeps here.
CombSettings& CombSettingsRecord();
CombTemplateTable& CombTemplates();
TableTemplateTable& TableTemplates();
PlaceStandard& PlaceSettingsRecord();
// The look of new places compiled into the module.
const PlaceStandard& PlaceBuiltInStandard();
// The saved copy of a kind's record, and the saved planning settings.
void* StateSavedCopy(StateFileKind kind);
ChanelPlanningSettings& SavedPlanningSettings();

// Loaders: 1 when the file was taken.
int32_t LoadChannelAnalyzeState(ChanelAnalyzeSettings& record, int32_t fromUserFolder);
int32_t LoadRouteTableState(RouteTableSettings& record, int32_t fromUserFolder);
int32_t LoadChanelSettingsState(ChannelStandard& record, int32_t fromUserFolder);
int32_t LoadChanelTemplatesState(ChannelStandardList& record, int32_t fromUserFolder);
int32_t LoadCombSettingsState(CombSettings& record, int32_t fromUserFolder);
int32_t LoadCombTemplatesState(CombTemplateTable& record, int32_t fromUserFolder);
int32_t LoadTableSettingsState(TableGrafikRecord& record, int32_t fromUserFolder);
int32_t LoadTableTemplatesState(TableTemplateTable& record, int32_t fromUserFolder);
int32_t LoadPlaceSettingsState(PlaceStandard& record, int32_t fromUserFolder);
int32_t LoadPlaceTemplatesState(PlaceStandardList& record, int32_t fromUserFolder);
void LoadChannelPlanningState(int32_t fromUserFolder);

// Savers: with `onlyIfChanged` nothing is written while the record equals its saved
// copy; a file that cannot be created shows the module's message with its path. The
// saved copy is left as it is.
void SaveChannelAnalyzeState(const ChanelAnalyzeSettings& record, HWND owner, int32_t onlyIfChanged,
                             int32_t toUserFolder);
void SaveRouteTableState(const RouteTableSettings& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SaveChanelSettingsState(const ChannelStandard& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SaveChanelTemplatesState(const ChannelStandardList& record, HWND owner, int32_t onlyIfChanged,
                              int32_t toUserFolder);
void SaveCombSettingsState(const CombSettings& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SaveCombTemplatesState(const CombTemplateTable& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SaveTableSettingsState(const TableGrafikRecord& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SaveTableTemplatesState(const TableTemplateTable& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SavePlaceSettingsState(const PlaceStandard& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SavePlaceTemplatesState(const PlaceStandardList& record, HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);
void SaveChannelPlanningState(HWND owner, int32_t onlyIfChanged, int32_t toUserFolder);

// The first save of a project: the live record written into the project folder once
// per module start, when the project had no copy of its own.
void SaveAnalyzeStateOnce(HWND owner);
void SaveWayGrafikStateOnce(HWND owner);
void SaveChanelGrafikStateOnce(HWND owner);
void SaveChanelSablonStateOnce(HWND owner);
void SaveCombGrafikStateOnce(HWND owner);
void SaveCombSablonStateOnce(HWND owner);
void SaveTableGrafikStateOnce(HWND owner);
void SaveTableSablonStateOnce(HWND owner);
void SavePlaceGrafikStateOnce(HWND owner);
void SavePlaceSablonStateOnce(HWND owner);

// Module start: the defaults, the planning file of the user folder, then each file from
// the user folder and from the project folder.
void LoadChannelStates();
// Module end: the planning settings into the user folder, the others into the project
// folder, each only when it changed.
void SaveChannelStateFiles(HWND owner);
