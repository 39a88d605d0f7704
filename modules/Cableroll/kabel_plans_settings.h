// The cable lists' settings block "KabelPlans": which tables a run makes, the page
// orientation, the column widths and insets, the text and line attribute sets and the
// optical and patch cable columns. One working block lives for the process; every key
// read keeps its value also in a snapshot, and a write stores what differs from it (or
// every key while the settings file forces writing).
#pragma once

#include <cstdint>

#include "grafik_record.h"

// One column of a table: width, text inset and its switch (1 where it cannot be
// switched off).
struct TableColumn {
  double x;
  double fx;
  int32_t van;
};

enum HelyColumn { kHelySzam, kHelyTores, kHelyTipus, kHelySzerk, kHelyHossz, kHelyMagy, kHelyColumns };
enum ListColumn {
  kListSor, kListSorsz, kListSzam, kListMezo, kListHely, kListHNev, kListTores, kListTipus, kListSzerk, kListHossz,
  kListMagy, kListColumns
};
enum SumColumn { kSumTipus, kSumSzerk, kSumValue, kSumColumns };

enum KabelText { kHeaderText, kMezoText, kAzonText, kNevText, kKabelText, kSzamText, kAdatText, kKabelTexts };
enum KabelLine {
  kSeparatorLine, kKorvLine, kKapcsolatLine, kKapcsNyilLine, kKabelLine, kHelyAdatLine, kListHeadLine,
  kListAdatLine, kSzumHeadLine, kSzumAdatLine, kEndsHeadLine, kEndsAdatLine, kKabelLines
};

struct KabelPlansSettings {
  // The four table switches stand first: the generation dialog addresses them by index.
  int32_t placeList = 1, kabelList = 1, szumaList = 1, endsList = 1;
  int32_t refresh = 1, genDlgClose = 1, pageScape = 1, pageStep = 0, coulomn = 1;
  int32_t contextZiradad = 0, contextRefresh = 1, contextName = 1;
  int32_t pointX = 50, pointY = 50, startPage = 2;
  double headerDist = 8;
  double helyYDelta = 1, helyXSize = 80, helyYSize = 10, helyMezoX = 1.5, helyMezoY = 7;
  int32_t helyVegMezo = 1, helyAzonSor = 0;
  double helyAzonX = 1.5, helyAzonY = 2.5;
  int32_t helyNevVan = 1;
  double helyNevX = 78, helyNevY = 2.5, helyVonal = 10, helyKabSugX = 6, helyKabSugY = 3;
  int32_t helyKabelVan = 1;
  double helySzamY = 6, helyAdatY = 6, listHeadY = 8, listAdatY = 5;
  int32_t listHelyMezo = 1, listFieldOne = 1, szumListOne = 1;
  double szumHeadY = 8, szumAdatY = 5;
  int32_t endsSzumOne = 1;
  double endsHeadY = 8, endsAdatY = 5;
  int32_t onlyOpticalCable = 0, opticalCable = 1, patchCable = 1;
  double deviceX = 30, deviceFX = 1, steckerX = 40, steckerFX = 1;
  int32_t steckerDescription = 0;
  double steckerDescriptionX = 45, steckerDescriptionFX = 1, rxTxX = 10;
  TableColumn hely[kHelyColumns] = {{30, 1, 1}, {8, 1, 1}, {30, 1, 1}, {30, 1, 1}, {20, 1, 1}, {50, 1, 1}};
  TableColumn list[kListColumns] = {{20, 1, 1}, {25, 1, 1}, {25, 1, 1}, {40, 1, 1}, {45, 1, 1}, {45, 1, 0},
                                    {20, 1, 1}, {30, 1, 1}, {30, 1, 1}, {25, 1, 1}, {55, 1, 1}};
  TableColumn szum[kSumColumns] = {{40, 1, 1}, {40, 1, 1}, {40, 1, 1}};
  TableColumn ends[kSumColumns] = {{40, 1, 1}, {40, 1, 1}, {40, 1, 1}};
  TextAttrib texts[kKabelTexts] = {};
  LineAttrib lines[kKabelLines] = {};
};

// The block as a process starts with it.
const KabelPlansSettings& KabelPlansDefaults();
KabelPlansSettings& KabelPlans();
KabelPlansSettings& KabelPlansSnapshot();
// The step of the settings pages' real-valued fields (outside the block).
double& KabelPlansValueDelta();
// Forgets that the defaults were installed (a new process, for the tests).
void KabelPlansForget();

// Reads every key from the current settings file unless `skip`; the defaults are
// installed first once per process.
void ReadKabelPlansSettings(int32_t skip);
void WriteKabelPlansSettings();

// The section names of the attribute sets.
const char* KabelTextSection(int index);
const char* KabelLineSection(int index);
