// The plan register's settings record: which columns and plan kinds the register shows
// and how, its texts, lines, row heights, page orientation and volume breaks; the three
// copies the module keeps (the built-in defaults, the current values and what was last
// read from or written to the settings file), the keys of the section "PlansLists" and
// the five attribute sections that store it, and the ".Terv" template files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

constexpr int kRegisterColumns = 15;
constexpr int kRegisterKinds = 8;

#pragma pack(push, 1)
struct [[gnu::packed]] PlanRegisterColumn {
  int32_t shown;
  char title[17];
  int32_t order;    // the index of the column shown at this position
  double width;     // mm
  double offset;    // mm, the text from the column's left edge
};
static_assert(sizeof(PlanRegisterColumn) == 41);

struct [[gnu::packed]] PlanRegisterKind {
  int32_t included;
  char shortName[21];
  char heading[72];
  int32_t order;    // the index of the kind shown at this position
};
static_assert(sizeof(PlanRegisterKind) == 101);

struct [[gnu::packed]] PlanListSettings {
  int32_t PageScape;
  int32_t PageStep;
  char ErrFileName[21];
  int32_t ContextZiradad;
  int32_t ContextRefresh;
  int32_t ContextName;
  int32_t PointX;
  int32_t PointY;
  int32_t StartPage;
  int32_t GenDlgClose;
  int32_t DuvezidoSzerel;
  int32_t TervtipusKulon;
  int32_t MindenValtozas;
  int32_t LeptekLapMeret;
  int32_t MindenLapMeret;
  int32_t MindenLapArany;
  int32_t MindenMezoUjLap;
  TextAttrib headerText;
  TextAttrib fieldText;
  TextAttrib mainText;
  TextAttrib dataText;
  double HeaderDist;
  double FieldDist;
  double FieldDistXpl;
  double MainDist;
  double DataDist;
  LineAttrib headingLine;   // kept in memory only
  LineAttrib rowLine;
  PlanRegisterColumn columns[kRegisterColumns];
  PlanRegisterKind kinds[kRegisterKinds];
  char HeadLine[72];
  char FittingPlans[72];
  char SablonName[256];
  char SablonPath[256];
  char BreakPreText[72];
  char BreakPostText[72];
  char BreakSeparator[21];
  int32_t AutomatikBreak;
  int32_t MaxVolumePages;
  int32_t showVolumeCount;  // kept in memory only
  int32_t NexVolumeNewPage;
};
#pragma pack(pop)
static_assert(sizeof(PlanListSettings) == 2617);
static_assert(offsetof(PlanListSettings, ErrFileName) == 8);
static_assert(offsetof(PlanListSettings, headerText) == 85);
static_assert(offsetof(PlanListSettings, HeaderDist) == 293);
static_assert(offsetof(PlanListSettings, headingLine) == 333);
static_assert(offsetof(PlanListSettings, columns) == 357);
static_assert(offsetof(PlanListSettings, kinds) == 972);
static_assert(offsetof(PlanListSettings, HeadLine) == 1780);
static_assert(offsetof(PlanListSettings, SablonName) == 1924);
static_assert(offsetof(PlanListSettings, BreakPreText) == 2436);
static_assert(offsetof(PlanListSettings, AutomatikBreak) == 2601);
static_assert(offsetof(PlanListSettings, NexVolumeNewPage) == 2613);

// The current values, the copy of what the settings file held last, and the built-in
// defaults (their texts taken from the string tables by a read with keep 0).
PlanListSettings& PlanList();
PlanListSettings& PlanListStored();
const PlanListSettings& PlanListDefaults();
// The spin step of the millimetre fields ("ValueDelta", 0.05-100).
double& PlanListValueDelta();
// The current block overwritten whole by the built-in defaults.
void PlanListSettingsReset();
// Forgets that the settings were read in this module's life (a new load, for the tests).
void PlanListSettingsForget();

// Reads the record from the settings file now selected: the first time the current block
// is set from the defaults first; later, keep leaves the values in memory, and keep 0
// loads the default texts from the string tables before the file is read.
void PlanListSettingsRead(int32_t keep);
// Writes every key to the settings file now selected: to the user's file only the
// values that changed, to an explicitly selected file all of them.
void SavePlanListSettings();
// Asks for a template file ("*.Terv") on the block's template name and folder, and loads
// it (1830) or saves into it (1831); the default settings file is selected again.
void PlanRegisterTemplateFile(HWND owner, int32_t command);
// The same on a given file, without asking.
void PlanRegisterTemplateLoad(const char* path);
void PlanRegisterTemplateSave(const char* path);
