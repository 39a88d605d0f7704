// The two settings records of the cable laying analysis as their state files keep them:
// the analysis settings ("ChanelAnyalyze.Sta", 215 bytes) and the planning settings
// ("ChanelPlaning.Sta", 245 bytes), with their built-in defaults.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

#pragma pack(push, 1)

// The drawing attributes of one of the five cross-section elements.
struct [[gnu::packed]] SectionAttrib {
  LineAttrib outline;
  uint8_t fillOn;
  BrushAttrib fill;
};
static_assert(sizeof(SectionAttrib) == 29);

struct [[gnu::packed]] SectionAttribs {
  uint8_t set;                // 1 once the user changed the section settings
  SectionAttrib entry[5];
};
static_assert(sizeof(SectionAttribs) == 146);

// Unit, scale and paper of the generated plan pages.
struct [[gnu::packed]] PlanPageSettings {
  uint8_t set;                // 0: the drawing's own page settings apply
  uint8_t PageFormFlags;      // bit 0 rows (else columns), bit 1 the rows' direction
  char LengthUnit[3];         // "mm", "cm", "m "
  char ScaleText[9];
  double LengthUnitFactor;
  double ScaleFactor;
  int16_t PageWidth;          // mm, 110..32000
  int16_t PageHeight;
};
static_assert(sizeof(PlanPageSettings) == 34);
static_assert(offsetof(PlanPageSettings, LengthUnitFactor) == 14);
static_assert(offsetof(PlanPageSettings, PageWidth) == 30);

struct [[gnu::packed]] ChanelAnalyzeSettings {
  char version[15];            // "TarvoCAD V9.11"
  int32_t MinChannelPages;     // pages scanned at least
  int32_t CableOrderFlags;     // bit 15: a comb's cables ordered by designation
  SectionAttribs sections;
  PlanPageSettings pageSettings;
  int32_t PageTitleTexts;      // generated pages saved with their title texts
  int32_t PageTitleList;       // the page titles rebuilt at the end of a run
  int32_t ContentsThirdOption;
};
static_assert(sizeof(ChanelAnalyzeSettings) == 215);
static_assert(offsetof(ChanelAnalyzeSettings, MinChannelPages) == 15);
static_assert(offsetof(ChanelAnalyzeSettings, CableOrderFlags) == 19);
static_assert(offsetof(ChanelAnalyzeSettings, sections) == 23);
static_assert(offsetof(ChanelAnalyzeSettings, pageSettings) == 169);
static_assert(offsetof(ChanelAnalyzeSettings, PageTitleTexts) == 203);
static_assert(offsetof(ChanelAnalyzeSettings, PageTitleList) == 207);
static_assert(offsetof(ChanelAnalyzeSettings, ContentsThirdOption) == 211);

struct [[gnu::packed]] ChanelPlanningSettings {
  char version[15];            // "TarvoCAD V9.10"
  char AnalysisLogName[21];
  int32_t AnalysisBoxPos[2];
  int32_t GenerationBoxPos[2];
  int32_t HideDialogWhileRunning;
  int32_t dialogPositions1[4];  // channel attributes, place list
  int32_t placeListSwitch;
  int32_t dialogPositions2[8];  // comb and place attributes, place table, compartments
  double NewChanelStartElevation;
  double NewChanelEndElevation;
  int32_t NewChanelLevel;
  double NewPlaceElevation;
  double NewPlaceAngle;
  double NewPlaceEndAllowance;
  int32_t PhaseFlags;
  double spinSteps[5];
  uint8_t reserved[8];
  uint8_t values[16];
  double value220;
  uint8_t compartment;
  int32_t sourcePickPos[2];
  int32_t routeDialogPos[2];
};
static_assert(sizeof(ChanelPlanningSettings) == 245);
static_assert(offsetof(ChanelPlanningSettings, AnalysisLogName) == 15);
static_assert(offsetof(ChanelPlanningSettings, AnalysisBoxPos) == 36);
static_assert(offsetof(ChanelPlanningSettings, GenerationBoxPos) == 44);
static_assert(offsetof(ChanelPlanningSettings, HideDialogWhileRunning) == 52);
static_assert(offsetof(ChanelPlanningSettings, dialogPositions1) == 56);
static_assert(offsetof(ChanelPlanningSettings, placeListSwitch) == 72);
static_assert(offsetof(ChanelPlanningSettings, dialogPositions2) == 76);
static_assert(offsetof(ChanelPlanningSettings, NewChanelStartElevation) == 108);
static_assert(offsetof(ChanelPlanningSettings, NewChanelLevel) == 124);
static_assert(offsetof(ChanelPlanningSettings, NewPlaceElevation) == 128);
static_assert(offsetof(ChanelPlanningSettings, NewPlaceEndAllowance) == 144);
static_assert(offsetof(ChanelPlanningSettings, PhaseFlags) == 152);
static_assert(offsetof(ChanelPlanningSettings, spinSteps) == 156);
static_assert(offsetof(ChanelPlanningSettings, reserved) == 196);
static_assert(offsetof(ChanelPlanningSettings, values) == 204);
static_assert(offsetof(ChanelPlanningSettings, value220) == 220);
static_assert(offsetof(ChanelPlanningSettings, compartment) == 228);
static_assert(offsetof(ChanelPlanningSettings, sourcePickPos) == 229);
static_assert(offsetof(ChanelPlanningSettings, routeDialogPos) == 237);

// The layout of the cable route pages ("ChanelWayGrafik.Sta").
struct [[gnu::packed]] RouteTableSettings {
  int32_t RouteLayoutFlags;
  int32_t RouteColumnFlags;
  uint8_t RouteStatusFlags;
  TextAttrib NumberTextAttrib;
  TextAttrib CellTextAttrib;
  TextAttrib HeaderTextAttrib;
  TextAttrib CombTextAttrib;
  LineAttrib TableLineAttrib;
  LineAttrib RouteLineAttrib;
  double RowHeight;           // paper mm, 2..100
  double RowTextOffset;       // 0..100
  double PageWidening;        // 5..210
  uint8_t SubduedColour;
  uint8_t reserved[32];
};
static_assert(sizeof(RouteTableSettings) == 298);
static_assert(offsetof(RouteTableSettings, NumberTextAttrib) == 9);
static_assert(offsetof(RouteTableSettings, CellTextAttrib) == 61);
static_assert(offsetof(RouteTableSettings, HeaderTextAttrib) == 113);
static_assert(offsetof(RouteTableSettings, CombTextAttrib) == 165);
static_assert(offsetof(RouteTableSettings, TableLineAttrib) == 217);
static_assert(offsetof(RouteTableSettings, RouteLineAttrib) == 229);
static_assert(offsetof(RouteTableSettings, RowHeight) == 241);
static_assert(offsetof(RouteTableSettings, RowTextOffset) == 249);
static_assert(offsetof(RouteTableSettings, PageWidening) == 257);
static_assert(offsetof(RouteTableSettings, SubduedColour) == 265);
static_assert(offsetof(RouteTableSettings, reserved) == 266);

#pragma pack(pop)

constexpr int32_t kOrderByDesignation = 0x8000;

// The cross-section elements' outline colours and widths, while the user has not set them.
void AnalyzeSubrecordDefaults(SectionAttribs& sections);
const RouteTableSettings& RouteTableDefaults();

void ChannelAnalyzeDefaults(ChanelAnalyzeSettings& record);
void ChannelPlaningDefaults(ChanelPlanningSettings& record);

// The live copies the module reads and its dialogs edit (their built-in defaults until
// the state files are loaded).
ChanelAnalyzeSettings& ChannelAnalyzeSettingsRecord();
ChanelPlanningSettings& ChannelPlanningSettingsRecord();
RouteTableSettings& RouteTableSettingsRecord();
