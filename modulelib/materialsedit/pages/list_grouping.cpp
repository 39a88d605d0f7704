// The run of a materials list or cost estimate and its groupings.
#include "materialsedit/pages/list_grouping.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "cableentry/field_material_list.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "list_databases.h"
#include "materialsedit/pages/list_output.h"
#include "../spectable/plan_table.h"
#include "list_pages.h"
#include "../material_collections.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_plan_settings.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int kPlaceSlots = 255;
constexpr int kTotalsLast = 54;

std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

ListOutputState& Out() { return ListOutput(); }

bool TextFile() { return Out().textFile != INVALID_HANDLE_VALUE && Out().textFile != nullptr; }

bool Stopped() { return !WorkerKeepRunning(); }

void Heading(const char* text) { BoundedStrCopy(Out().groupTitle, text, sizeof Out().groupTitle); }

// A section's text shows only as the progress; a grouping's also opens its part of the log.
std::string Info(int32_t id, const char* fallback) {
  std::string text = ModuleString(id, cp1250::FromUtf8(fallback).c_str());
  ProgressInfoText(text.c_str());
  return text;
}

void GroupingInfo(int32_t id, const char* fallback) { HibaNaplo(0, Info(id, fallback).c_str()); }

void Status(const char* text) { ProgressStatusText(text); }

const ListFileWriter* FileWriter() {
  const ListOutputState& o = Out();
  if (o.dbfWriter && o.dbfFile != INVALID_HANDLE_VALUE && o.dbfFile != nullptr) return o.dbfWriter;
  if (o.html && o.htmlWriter) return o.htmlWriter;
  return nullptr;
}





// The places of the open field in their order.
template <class Step>
int ForEachPlace(Step step) {
  const PlaceStore& places = Places();
  for (int k = 0; k < kPlaceSlots && k < static_cast<int>(sizeof places.order / sizeof places.order[0]); ++k) {
    const int index = places.order[k];
    if (index < 0) continue;
    if (step(index)) return 1;
  }
  return 0;
}





// The three kinds of a place's items: devices, terminal rows, the place's own materials.
enum class PlaceItems { kDevices, kTerminals, kCabinets };

int PlaceItemsCollect(PlaceItems kind, int field, int index) {
  const double multiplier = PlaceMultiplier(field, index);
  if (kind == PlaceItems::kCabinets) return PlaceFieldMaterialsCollect(index + 1, multiplier, PlaceDesignation());
  // The place's lists are read as the current place's: the walked place is made current
  // for the collection, and the list editor's own place given back after it.
  int32_t& current = MaterialsListUnit().currentPlaceIndex;
  const int32_t kept = current;
  current = index;
  const int result = PlaceDevicesCollect(kind == PlaceItems::kDevices ? 0 : 1, multiplier, PlaceDesignation());
  current = kept;
  return result;
}

// The listing after a section's collection, with the heading of its other items.
int SectionList(PlaceItems kind) {
  const ListTexts& t = ListTextsOf();
  int result = 0;
  if (kind == PlaceItems::kDevices) {
    result = DeviceDatabasesList();
    if (result == 0) Heading(t.deviceOthers);
  } else if (kind == PlaceItems::kTerminals) {
    Heading(t.terminals);
    result = TerminalDatabasesList();
    if (result == 0) Heading(t.terminalOthers);
  } else {
    Heading(t.cabinets);
    result = CabinetDatabasesList();
    if (result == 0) Heading(t.cabinetOthers);
  }
  if (result == 0 && !Stopped()) result = MaterialDatabasesList();
  return result;
}

int PlaceSection(PlaceItems kind, int field, int index) {
  if (kind == PlaceItems::kTerminals && TerminalsLeftOut()) return 0;
  if (Stopped()) return 1;
  PlaceDesignationCompose(index);
  ProgressInfoText(PlaceDesignation());
  Status(" - ");
  CollectionsClear();
  int result = PlaceItemsCollect(kind, field, index);
  if (result == 0) {
    PageProgressAdvance(1);
    result = SectionList(kind);
  }
  CollectionsClear();
  return result;
}

int FieldSection(PlaceItems kind, int field) {
  if (kind == PlaceItems::kTerminals && TerminalsLeftOut()) return 0;
  if (Stopped()) return 1;
  CollectionsClear();
  int result = ForEachPlace([&](int index) {
    if (!PlaceTakesPart(index)) return 0;
    PlaceDesignationCompose(index);
    ProgressInfoText(PlaceDesignation());
    return PlaceItemsCollect(kind, field, index);
  });
  if (result == 0) {
    PageProgressAdvance(1);
    result = SectionList(kind);
  }
  CollectionsClear();
  return result;
}

// The field and place the named sections work on.
int g_field = 1;
int g_placeIndex = 0;

int FacilityFieldCollect(PlaceItems kind, int fieldIndex) {
  const int field = fieldIndex + 1;
  if (!FieldTakesPart(field)) return 0;
  if (ListFieldOpen(field)) return 1;
  const int result = ForEachPlace([&](int index) {
    if (!PlaceTakesPart(index)) return 0;
    PlaceDesignationCompose(index);
    ProgressInfoText(PlaceDesignation());
    return PlaceItemsCollect(kind, field, index);
  });
  ListFieldClose();
  PageProgressAdvance(1);
  return result;
}

int FacilitySection(PlaceItems kind, FieldWalkProc step) {
  if (kind == PlaceItems::kTerminals && TerminalsLeftOut()) return 0;
  if (Stopped()) return 1;
  CollectionsClear();
  int result = ForEachFieldInSelectedGroups(step, 0);
  if (result == 0) result = SectionList(kind);
  CollectionsClear();
  return result;
}

int FacilityDevicesSection() {
  Info(715, "A létesítmény listáinak feldolgozása...");
  Status(" - ");
  CollectionsClear();
  const ListTexts& t = ListTextsOf();
  Heading(t.facilityDevices);
  if (Stopped()) return 1;
  const MaterialsListFile& list = MaterialsList().list;
  if (!list.deviceListUsed && !list.otherListUsed) return 0;
  Status(ModuleString(722, cp1250::FromUtf8("Készüléklisták gyűjtése...").c_str()).c_str());
  int result = FacilityListsCollect();
  if (result == 0) result = DeviceDatabasesList();
  if (result == 0) {
    Heading(t.facilityMaterials);
    result = MaterialDatabasesList();
  }
  PageProgressAdvance(1);
  CollectionsClear();
  return result;
}

bool CableListInUse() { return MaterialsList().list.cableListUsed && cablelists::CableListCount() > 0; }

int CableQuantitiesSection() {
  Info(716, "A kábelmennyiségek feldolgozása...");
  Status(" - ");
  CollectionsClear();
  const ListTexts& t = ListTextsOf();
  Heading(t.cables);
  if (Stopped()) return 1;
  if (!CableListInUse()) return 0;
  Collections().cables.clear();
  int result = CableItemsCollect();
  if (result == 0) result = CableDatabasesList();

  if (result == 0) {
    PageProgressAdvance(1);
    Status(ModuleString(721, cp1250::FromUtf8("A kábelek tartozékai...").c_str()).c_str());
    Heading(t.usedCableOthers);
    result = MaterialDatabasesList();
  }
  Collections().cables.clear();
  CollectionsClear();
  return result;
}

int CableOtherItemsSection() {
  Info(717, "A kábellista egyéb tételeinek feldolgozása...");
  Status(" - ");
  CollectionsClear();
  Heading(ListTextsOf().cableOthers);
  if (Stopped()) return 1;
  if (!CableListInUse()) return 0;
  int result = CableOtherItemsCollect();
  if (result == 0) result = MaterialDatabasesList();
  PageProgressAdvance(1);
  CollectionsClear();
  return result;
}

int FacilityWideSections() {
  if (FacilityDevicesSection()) return 1;
  if (CableQuantitiesSection()) return 1;
  if (CableOtherItemsSection()) return 1;
  return GroupTotalsWrite();
}

int FieldStep(int fieldIndex) {
  const int field = fieldIndex + 1;
  if (!FieldTakesPart(field)) return 0;
  if (Stopped()) return 1;
  FieldLogLines(field);
  if (ListFieldOpen(field)) return 1;
  g_field = field;
  int result = GroupHeaderWrite(-1);
  if (result == 0) result = FieldDevicesSection();
  if (result == 0) result = FieldTerminalsSection();
  if (result == 0) result = FieldCabinetsSection();
  if (result == 0) result = GroupTotalsWrite();
  ListFieldClose();
  return result;
}

int PlaceStep(int fieldIndex) {
  const int field = fieldIndex + 1;
  if (!FieldTakesPart(field)) return 0;
  if (Stopped()) return 1;
  FieldLogLines(field);
  if (ListFieldOpen(field)) return 1;
  const int result = ForEachPlace([&](int index) {
    if (!PlaceTakesPart(index)) {
      PageProgressAdvance(3);
      return 0;
    }
    if (Stopped()) return 1;
    PlaceDesignationCompose(index);
    HibaNaplo(0, PlaceDesignation());
    ProgressInfoText(PlaceDesignation());
    if (GroupHeaderWrite(index)) return 1;
    g_field = field;
    g_placeIndex = index;
    if (PlaceDevicesSection() || PlaceTerminalsSection() || PlaceCabinetsSection()) return 1;
    return GroupTotalsWrite();
  });
  if (result == 0) PageProgressAdvance(3 * (kPlaceSlots - Places().count));
  ListFieldClose();
  return result;
}

void TotalPut(char* line, int column, const char* text) {
  for (int i = 0; text[i] && column + i < kListLineLength; ++i) line[column + i] = text[i];
}

}  // namespace

int PlaceDevicesSection() { return PlaceSection(PlaceItems::kDevices, g_field, g_placeIndex); }
int PlaceTerminalsSection() { return PlaceSection(PlaceItems::kTerminals, g_field, g_placeIndex); }
int PlaceCabinetsSection() { return PlaceSection(PlaceItems::kCabinets, g_field, g_placeIndex); }
int FieldDevicesSection() { return FieldSection(PlaceItems::kDevices, g_field); }
int FieldTerminalsSection() { return FieldSection(PlaceItems::kTerminals, g_field); }
int FieldCabinetsSection() { return FieldSection(PlaceItems::kCabinets, g_field); }
int FacilityPlaceDevicesFieldCollect(int fieldIndex) { return FacilityFieldCollect(PlaceItems::kDevices, fieldIndex); }
int FacilityTerminalsFieldCollect(int fieldIndex) { return FacilityFieldCollect(PlaceItems::kTerminals, fieldIndex); }
int FacilityCabinetsFieldCollect(int fieldIndex) { return FacilityFieldCollect(PlaceItems::kCabinets, fieldIndex); }
int FacilityPlaceDevicesSection() { return FacilitySection(PlaceItems::kDevices, FacilityPlaceDevicesFieldCollect); }
int FacilityTerminalsSection() { return FacilitySection(PlaceItems::kTerminals, FacilityTerminalsFieldCollect); }
int FacilityCabinetsSection() { return FacilitySection(PlaceItems::kCabinets, FacilityCabinetsFieldCollect); }

int GroupHeaderWrite(int32_t level) {
  ListOutputState& o = Out();
  o.materialTotal = o.mountingTotal = 0;
  const ListTexts& t = ListTextsOf();
  if (o.planPages) {
    ListPage().pendingHeading = level;
    if (level == -2) PageFieldPlaceHeadingDraw(-2);
  } else if (const ListFileWriter* w = FileWriter()) {
    if (w->groupHeader) w->groupHeader(level);
  } else if (TextFile()) {
    if (o.lineCount == 0) ListPageHeader();
    ListLineClear();
    ListLineWrite(1);
    if (level != -2) {
      const PlaceStore& places = Places();
      int index = level >= 0 && level < static_cast<int32_t>(places.records.size())
                      ? PlaceFieldIndex(level)
                      : FieldUnit().currentField - 1;
      if (index < 0 || index > 254) index = 0;
      const FieldTitleTable& titles = ProjectFieldTitles();
      char prefix[4] = "";
      AppendFieldPrefix(prefix);
      const std::string label = t.databaseLabel;
      ListLineWriteText((label + prefix + Fixed(FieldDesignation(index + 1), 17)).c_str());
      ListLineWriteText((std::string(label.size(), ' ') + Fixed(titles.title[index], sizeof titles.title[index])).c_str());
      ListLineWriteText((std::string(label.size(), ' ') + Fixed(titles.title2[index], sizeof titles.title2[index])).c_str());
      ListLineClear();
      ListLineWrite(1);
      if (level >= 0 && level < static_cast<int32_t>(places.records.size())) {
        const PlaceRecord& place = places.records[static_cast<size_t>(level)];
        char placePrefix[4] = "";
        AppendPlacePrefix(placePrefix);
        ListLineWriteText((std::string(t.placeLabel) + placePrefix + Fixed(place.name, sizeof place.name) + "    " +
                           Fixed(place.description, sizeof place.description))
                              .c_str());
        ListLineClear();
        ListLineWrite(1);
      }
    }
  }
  Heading(t.devices);
  o.groupWritten = 0;
  return 0;
}

int GroupTotalsWrite() {
  ListOutputState& o = Out();
  if (o.planPages) {
    PageTotalsDraw();
    return 0;
  }
  if (const ListFileWriter* w = FileWriter()) {
    if (w->groupTotals) w->groupTotals();
    return 0;
  }
  if (!TextFile() || o.lineCount <= 0) return 0;
  if (o.costEstimate) {
    const bool paged = o.linesPerPage < kListNotPaged;
    if (paged && o.lineCount > o.linesPerPage - 5) {
      ListPageFooter();
      ListPageHeader();
    }
    while (paged && o.lineCount < o.linesPerPage - 5) {
      ListLineClear();
      ListLineWrite(1);
    }
    ListLineFill('_');
    ListLineWrite(1);
    const ListTexts& t = ListTextsOf();
    char line[kListLineLength + 1] = {};
    char amount[32];
    TotalPut(line, 3, t.totalLabel);
    TotalPut(line, 18, t.priceTotalLabel);
    TotalPut(line, 45, t.mountingTotalLabel);
    std::snprintf(amount, sizeof amount, "%14.2f -", o.materialTotal);
    TotalPut(line, 26, amount);
    std::snprintf(amount, sizeof amount, "%14.2f -", o.mountingTotal);
    TotalPut(line, 54, amount);
    for (int i = 0; i <= kTotalsLast; ++i)
      if (line[i] == 0) line[i] = ' ';
    ListLineClear();
    std::memcpy(o.line, line, sizeof line);
    ListLineWrite(-1);
  }
  o.materialTotal = o.mountingTotal = 0;
  ListPageFooter();
  return 0;
}

int CostListByFacility() {
  GroupingInfo(718, "Anyaglista létesítményre gyűjtve...");
  Worker().total += 3 * SelectedGroupFieldCount(0);
  if (GroupHeaderWrite(-2)) return 1;
  if (FacilityPlaceDevicesSection() || FacilityTerminalsSection() || FacilityCabinetsSection()) return 1;
  return FacilityWideSections();
}

int CostListByField() {
  GroupingInfo(719, "Anyaglista mezőkre gyűjtve...");
  Worker().total += 3 * SelectedGroupFieldCount(0);
  const int result = ForEachFieldInSelectedGroups(FieldStep, 0) != 0 || FacilityWideSections() != 0 ? 1 : 0;
  if (result) ListFieldClose();
  return result;
}

int CostListByPlace() {
  GroupingInfo(720, "Anyaglista szerelési helyekre gyűjtve...");
  Worker().total += 3 * kPlaceSlots * SelectedGroupFieldCount(0);
  const int result = ForEachFieldInSelectedGroups(PlaceStep, 0) != 0 || FacilityWideSections() != 0 ? 1 : 0;
  if (result) ListFieldClose();
  return result;
}

int RunMaterialsList() {
  if (cableentry::FieldMaterialListAlloc() != 0) return 1;
  WorkerState& worker = Worker();
  worker.total = 0;
  worker.count = 0;
  // Plan pages in the table form get the materials tables instead of the list.
  if (ListOutput().planPages && MaterialPlans().plans.TableFormat == 1) return materialsedit::SpecificationTableGenerate();
  ListTextsLoad();
  CostListLabelsLoad();
  ListOutputReset();
  ListPage().pendingHeading = -3;
  // The text list's paging is the editor's state.
  const MaterialsListState& state = MaterialsList().state;
  if (state.linesPerPage >= 10 && state.linesPerPage <= kListNotPaged) {
    Out().linesPerPage = state.linesPerPage;
    Out().formFeed = state.option1854 ? 1 : 0;
  }
  const MaterialsListFile& list = MaterialsList().list;
  worker.total = (CableListInUse() ? 3 : 0) + (list.deviceListUsed || list.otherListUsed ? 1 : 0);
  ListHeadingWrite();
  MaterialIndexLoad(10, ListCatalogueFolder().c_str(), 1);
  int result = 0;
  switch (list.CollectionMode) {
    case 0: result = CostListByFacility(); break;
    case 1: result = CostListByField(); break;
    case 2: result = CostListByPlace(); break;
    default: break;
  }
  // A dBASE or HTML list ends once, after its last group.
  if (result == 0 && (Out().lineCount > 0 || FileWriter())) ListPageFooter();
  return result;
}

}  // namespace materialsedit
