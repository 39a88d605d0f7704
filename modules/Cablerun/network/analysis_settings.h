// The two settings records of the cable laying analysis as their state files keep them:
// the analysis settings ("ChanelAnyalyze.Sta", 215 bytes) and the planning settings
// ("ChanelPlaning.Sta", 245 bytes), with their built-in defaults.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct [[gnu::packed]] ChanelAnalyzeSettings {
  char version[15];            // "TarvoCAD V9.11"
  int32_t MinChannelPages;     // pages scanned at least
  int32_t CableOrderFlags;
  uint8_t SectionAttribs[146];
  uint8_t PlanPageSettings[34];
  int32_t PageTitleTexts;      // generated pages saved with their title texts
  int32_t PageTitleList;       // the page titles rebuilt at the end of a run
  int32_t ContentsThirdOption;
};
static_assert(sizeof(ChanelAnalyzeSettings) == 215);
static_assert(offsetof(ChanelAnalyzeSettings, MinChannelPages) == 15);
static_assert(offsetof(ChanelAnalyzeSettings, SectionAttribs) == 23);
static_assert(offsetof(ChanelAnalyzeSettings, PlanPageSettings) == 169);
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

#pragma pack(pop)

void ChannelAnalyzeDefaults(ChanelAnalyzeSettings& record);
void ChannelPlaningDefaults(ChanelPlanningSettings& record);

// The live copies the analysis reads (their built-in defaults until the state files are
// loaded).
ChanelAnalyzeSettings& ChannelAnalyzeSettingsRecord();
ChanelPlanningSettings& ChannelPlanningSettingsRecord();
