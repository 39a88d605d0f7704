// The fields and mounting places a materials run takes in, and the texts its writers share.
#include "materialsedit/list_run_places.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_plan_settings.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int kFieldsUsed = 2;
constexpr int kPlaceSlots = 255;
constexpr int32_t kGostBit = 0x10000;

struct GroupLabels {
  char placeLong[21];    // "Szerelésihely:......"
  char fieldWord[12];    // "Mező:......"
  bool loaded = false;
};
GroupLabels g_labels;

char g_place[52] = "";

bool g_textsLoaded = false;

std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

bool FieldTakesPart(int field) {
  if (field < 1 || field > kPlaceSlots) return false;
  return ProjectFieldTitles().flag[field - 1] == kFieldsUsed && MaterialsList().list.fieldSelected[field - 1] >= 1;
}

double FieldMultiplier(int field) {
  const uint8_t m = MaterialsList().list.fieldMultiplier[field - 1];
  return m >= 1 ? m : 1;
}

bool PlaceTakesPart(int index) {
  const PlaceStore& places = Places();
  if (index < 0 || index >= static_cast<int>(places.records.size()) || index >= kPlaceSlots) return false;
  const PlaceRecord& place = places.records[static_cast<size_t>(index)];
  return place.order > 0 && place.planned != 0 && RunPlaces().selected[index];
}

double PlaceMultiplier(int field, int index) {
  const uint8_t m = RunPlaces().multiplier[index];
  return FieldMultiplier(field) * (m >= 1 ? m : 1);
}

void ListFieldClose() {
  FieldUnitState& unit = FieldUnit();
  if (!unit.fieldOpen) return;
  DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
}

bool TerminalsLeftOut() { return ListGostForm() && MaterialPlans().plans.TerminalOut; }

void FieldLogLines(int field) {
  const FieldTitleTable& titles = ProjectFieldTitles();
  HibaNaplo(0, (std::string(g_labels.fieldWord) + " " + Fixed(FieldDesignation(field), 17)).c_str());
  HibaNaplo(0, (std::string(6, ' ') + Fixed(titles.title[field - 1], sizeof titles.title[field - 1])).c_str());
  HibaNaplo(0, (std::string(6, ' ') + Fixed(titles.title2[field - 1], sizeof titles.title2[field - 1])).c_str());
}

int ListFieldOpen(int field) {
  // A field left open (a plan page's) would hold its unit against the next one.
  ListFieldClose();
  if (CurrentFieldOpen(ModuleMainWindow(), field) != 0) return 1;
  PlacesRead(0, 0);
  PlaceOrderIndexBuild();
  PlaceSelectionApply();
  return 0;
}

RunPlaceSelection& RunPlaces() {
  static RunPlaceSelection selection;
  return selection;
}

void PlaceSelectionApply() {
  // The field's stored place selection, read as the list editor reads it; the editor's
  // own state is left as it was.
  MaterialsListUnitState& unit = MaterialsListUnit();
  const MaterialsListUnitState kept = unit;
  ListStateLoad();
  RunPlaceSelection& s = RunPlaces();
  std::memcpy(s.selected, unit.state.selected, sizeof s.selected);
  std::memcpy(s.multiplier, unit.state.multiplier, sizeof s.multiplier);
  unit = kept;
}

void CostListLabelsLoad() {
  if (g_labels.loaded) return;
  BoundedStrCopy(g_place, cp1250::FromUtf8("Szerelésihely: =FIELDALFA01234567+PLACENAME01234567").c_str(),
                 sizeof g_place);
  BoundedStrCopy(g_labels.placeLong, cp1250::FromUtf8("Szerelésihely:......").c_str(), sizeof g_labels.placeLong);
  BoundedStrCopy(g_labels.fieldWord, cp1250::FromUtf8("Mező:......").c_str(), sizeof g_labels.fieldWord);
  char text[128] = "";
  ElSysString(157, text, sizeof text);
  if (text[0]) BoundedStrCopy(g_labels.placeLong, text, sizeof g_labels.placeLong);
  text[0] = 0;
  ElSysString(106, text, sizeof text);
  if (text[0]) BoundedStrCopy(g_labels.fieldWord, text, sizeof g_labels.fieldWord);
  ListTexts& t = ListTextsOf();
  const struct {
    int32_t id;
    char* buffer;
    size_t size;
    const char* fallback;
  } labels[] = {{161, t.cableLabel, sizeof t.cableLabel, "Kábel...    "},
                {162, t.materialLabel, sizeof t.materialLabel, "Anyag...    "},
                {163, t.typeLabel, sizeof t.typeLabel, "Típus...    "},
                {164, t.terminalLabel, sizeof t.terminalLabel, "Sorkapocs..       "},
                {165, t.numberLabel, sizeof t.numberLabel, "Anyagszám..       "},
                {166, t.sortLabel, sizeof t.sortLabel, "Rendezés"}};
  for (const auto& l : labels) {
    BoundedStrCopy(l.buffer, cp1250::FromUtf8(l.fallback).c_str(), l.size);
    text[0] = 0;
    ElSysString(l.id, text, sizeof text);
    if (text[0]) BoundedStrCopy(l.buffer, text, l.size);
  }
  // The field line's label: the field word right-aligned over the first 13 characters
  // of the database label.
  text[0] = 0;
  PlanString(112, text, sizeof text);
  if (text[0]) {
    std::string word = text;
    if (word.size() > 13) word = word.substr(word.size() - 13);
    word.insert(0, 13 - word.size(), ' ');
    std::memcpy(t.databaseLabel, word.data(), 13);
  }
  g_labels.loaded = true;
}

const char* PlaceDesignation() { return g_place; }

namespace {

// The place word, the place's field and the place with their prefixes; `between` goes
// between the field and the place.
bool PlaceLineCompose(int index, const char* between, std::string& composed) {
  const PlaceStore& places = Places();
  if (index < 0 || index >= static_cast<int>(places.records.size())) return false;
  const PlaceRecord& place = places.records[static_cast<size_t>(index)];
  char text[128];
  std::snprintf(text, sizeof text, "%s ", g_labels.placeLong);
  AppendFieldPrefix(text);
  const int field = place.field == 0 ? 1 : place.field;
  composed = text + Fixed(FieldDesignation(field), 16) + between;
  std::snprintf(text, sizeof text, "%s", composed.c_str());
  AppendPlacePrefix(text);
  composed = text + Fixed(place.name, 16);
  return true;
}

}  // namespace

void PlaceDesignationCompose(int index) {
  std::string composed;
  if (PlaceLineCompose(index, "", composed)) BoundedStrCopy(g_place, composed.c_str(), sizeof g_place);
}

std::string PlaceProgressLine(int index) {
  std::string composed;
  PlaceLineCompose(index, " ", composed);
  return composed;
}

void ListTextTake(const ListTextSlot& s) {
  BoundedStrCopy(s.buffer, cp1250::FromUtf8(s.fallback).c_str(), s.size);
  char text[128] = "";
  PlanString(s.id, text, static_cast<int32_t>(sizeof text));
  if (text[0]) BoundedStrCopy(s.buffer, text, s.size);
}

void ListTextsLoad() {
  if (g_textsLoaded) return;
  ListTexts& t = ListTextsOf();
  static const char* const kMonths[12] = {"január...",    "február...",   "március...", "április...",
                                          "május...",     "június...",    "július...",  "augusztus...",
                                          "szeptember...", "október...", "november...", "december..."};
  const ListTextSlot slots[] = {
      {113, t.materialsTitle, sizeof t.materialsTitle, "Anyaglista........"},
      {87, t.costTitle, sizeof t.costTitle, "Költségterv........"},
      {88, t.facilityLabel, sizeof t.facilityLabel, "Létesítmény:........"},
      {89, t.databaseLabel, sizeof t.databaseLabel, "Adatbázis:........"},
      {94, t.modeTexts[2], sizeof t.modeTexts[2], "Szerelésihelyre gyűjtve........"},
      {95, t.modeTexts[1], 23, "Mezőre gyűjtve........"},
      {96, t.modeTexts[0], 30, "Létesítményre gyűjtve........"},
      {97, t.devices, sizeof t.devices, "Készülékek......"},
      {98, t.deviceOthers, sizeof t.deviceOthers, "Készülékekhez tartozó egyéb tételek........"},
      {99, t.suppliedUnits, sizeof t.suppliedUnits, "Beszállított berendezések........"},
      {100, t.cables, sizeof t.cables, "Felhasznált kábelmennyiség........"},
      {101, t.cableOthers, sizeof t.cableOthers, "Kábelekhez tartozó egyéb tételek........"},
      {102, t.usedCableOthers, sizeof t.usedCableOthers, "Felhasznált kábelekhez tartozó egyéb tételek........"},
      {103, t.facilityDevices, sizeof t.facilityDevices, "A létesítményhez rendelt készülékek........"},
      {104, t.facilityMaterials, sizeof t.facilityMaterials, "A létesítményhez rendelt egyéb anyagok........"},
      {105, t.terminals, sizeof t.terminals, "Sorozatkapcsok........"},
      {106, t.terminalOthers, sizeof t.terminalOthers, "A sorozatkapcsokhoz tartozó egyéb tételek........"},
      {27, t.made, sizeof t.made, "Készült:........"},
      {145, t.connectedLabel, sizeof t.connectedLabel, "Kapcsolt elemek:........"},
      {296, t.cabinetOthers, sizeof t.cabinetOthers, "Szekrényekhez tartozó egyéb tételek........"},
      {297, t.cabinets, sizeof t.cabinets, "Szekrények........"},
      {108, t.placeLabel, sizeof t.placeLabel, "  Szer.hely:"},
      {109, t.totalLabel, sizeof t.totalLabel, "Összesen:            "},
      {110, t.priceTotalLabel, sizeof t.priceTotalLabel, "Anyagár=             "},
      {111, t.mountingTotalLabel, sizeof t.mountingTotalLabel, "Szer.idő=            "},
  };
  for (const ListTextSlot& s : slots) ListTextTake(s);
  for (int m = 0; m < 12; ++m) ListTextTake({69 + m, t.months[m], sizeof t.months[m], kMonths[m]});
  g_textsLoaded = true;
}

ListTexts& ListTextsOf() {
  static ListTexts texts{};
  return texts;
}

bool ListGostForm() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kGostBit) != 0;
}

}  // namespace materialsedit
