// The plan-nature record that `Ell` points to: how plans showing demolition
// ("BreakDown") and new construction ("Construction") are drawn and analysed, and the
// settings of the realization documentation. The shell reads and writes it as the XML
// file "UserSettings.xml" of the user's settings or of the project's folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"
#include "win32.h"

#pragma pack(push, 1)
// The plan kinds that take part in a method.
struct [[gnu::packed]] PlanNaturePlan {
  uint8_t Set;
  uint8_t Mode;          // 0-2
  char LayerName[32];
  uint8_t LayerSet;      // 0-2
};

struct [[gnu::packed]] PlanNatureMethod {
  char CompareProject[33];
  uint8_t Mode;          // 0-3
  LineAttrib Line;
  BrushAttrib Brush;
  double Wire;           // 0-10
  double Elem;           // 0-10
  LineAttrib CrossLine;
  double Dispozition;    // 0-10
  uint8_t Rail;
  uint8_t RailFitting;
  uint8_t ShortCut;
  uint8_t ShortCutFitting;
  uint8_t Change;
  double Long;           // 10-100
  uint8_t CostCode;
  uint8_t DeviceTable;
  uint8_t DBaseList;
  uint8_t ContextRefresh;
  uint8_t SameDevice;
  PlanNaturePlan Circuit;
  PlanNaturePlan Fitting;
  PlanNaturePlan Disposition;
};

struct [[gnu::packed]] PlanNatureRealization {
  // Register, circuit, disposition, fitting, single-line, technical, cable list,
  // material, places.
  uint8_t Plans[9];
  // Set, break-down, construction, automatic, hand, mark, list, active.
  uint8_t SignDelete[8];
  // Set, device, cable, terminal, place board.
  uint8_t CostCode[5];
  // Set, cable, terminal.
  uint8_t Fixed[3];
  uint8_t DataSet;
  uint8_t ChangeSet;
  uint8_t ChangeMode;
  char Sign[4];
  char Date[16];
  char Description[73];
  char Boss[31];
  char Controller[31];
  uint8_t DeleteSet;
  uint8_t DeleteLast;
  uint8_t CodeSet;
  char Code[25];
  uint8_t NatureSet;
  char Nature[73];
};

struct [[gnu::packed]] PlanNatureRecord {
  uint8_t Mode;          // 0 off, 1 break-down, 2-3 construction
  PlanNatureMethod BreakDown;
  PlanNatureMethod Construction;
  PlanNatureRealization Realization;
};
#pragma pack(pop)

static_assert(sizeof(PlanNaturePlan) == 35);
static_assert(sizeof(PlanNatureMethod) == 221);
static_assert(offsetof(PlanNatureMethod, Mode) == 33);
static_assert(offsetof(PlanNatureMethod, Line) == 34);
static_assert(offsetof(PlanNatureMethod, Brush) == 46);
static_assert(offsetof(PlanNatureMethod, Wire) == 62);
static_assert(offsetof(PlanNatureMethod, CrossLine) == 78);
static_assert(offsetof(PlanNatureMethod, Dispozition) == 90);
static_assert(offsetof(PlanNatureMethod, Long) == 103);
static_assert(offsetof(PlanNatureMethod, CostCode) == 111);
static_assert(offsetof(PlanNatureMethod, Circuit) == 116);
static_assert(sizeof(PlanNatureRealization) == 285);
static_assert(offsetof(PlanNatureRealization, DataSet) == 25);
static_assert(offsetof(PlanNatureRealization, Sign) == 28);
static_assert(offsetof(PlanNatureRealization, Description) == 48);
static_assert(offsetof(PlanNatureRealization, DeleteSet) == 183);
static_assert(offsetof(PlanNatureRealization, Code) == 186);
static_assert(offsetof(PlanNatureRealization, Nature) == 212);
static_assert(sizeof(PlanNatureRecord) == 728);
static_assert(offsetof(PlanNatureRecord, Construction) == 222);
static_assert(offsetof(PlanNatureRecord, Realization) == 443);

// Which file: 0 the user's defaults, otherwise the open project's own settings.
// Reads the file over the record; what the file lacks keeps its value, except the
// per-attribute defaults. A missing file leaves the record as it was.
TARVO_EXPORT void LoadPlanNatureState(int32_t which, PlanNatureRecord* record);
// Writes the whole record into the file, replacing it.
TARVO_EXPORT void SavePlanNatureState(int32_t which, const PlanNatureRecord* record);
