// The collection driver of a generation, the summary vector of the cables to buy with
// the cable catalogue it is priced from, and the check of the rows against the
// catalogue.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cablelists/cable_list_summaries.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

constexpr int32_t kCatalogueMismatch = 789;

struct CableCatalogueState {
  bool open = false;
  HGLOBAL first = nullptr;
  HGLOBAL second = nullptr;
};
CableCatalogueState& Catalogue() {
  static CableCatalogueState state;
  return state;
}

char g_rowText[28] = "";
char g_catalogueText[28] = "";

// The fields of the header's marks that take part, by the selected field group.
void FieldMarksFromHeader(uint8_t* marks) {
  std::memset(marks, 0, 255);
  const CableListHeader& header = CableList().header;
  const int group = CurrentFieldGroup();
  const bool all = FieldGroups().count == 0 || group <= 0 || FieldGroupMode() == 2;
  for (int32_t field = 1; field <= 254; ++field) {
    if (header.fieldMarks[field - 1] == 0 || !CableListFieldInUse(field)) continue;
    const int16_t own = FieldGroupOf(field - 1);
    const bool grouped = own >= 1 && own <= kFieldGroupCount;
    if (all || (group <= kFieldGroupCount && own == group) || (group == kFieldsWithoutGroup && !grouped))
      marks[field - 1] = 1;
  }
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

void CableListCollect() {
  CableListStore& list = CableList();
  CableListCollectState& c = CableListCollecting();
  bool keep = CableListState().keepEditorRows != 0;
  c.followPageConnections = CableListState().followPageConnections;
  HGLOBAL apparatus = nullptr;
  if (!TarvoMemLock(&apparatus, sizeof(ApparatusRecord))) return;
  std::vector<CableListRecord> kept;
  if (keep) {
    try {
      kept.assign(list.rows, list.rows + (list.rows ? list.header.count : 0));
    } catch (const std::bad_alloc&) {
      keep = false;
    }
  }
  const int32_t currentField = FieldUnit().currentField;
  list.changed = 1;
  CableListMemoryFree();
  FieldMarksFromHeader(c.fieldMarks);
  const int stopped = ForEachFieldInSelectedGroups(FieldCableListCollect, 1);
  if (!stopped) {
    CableListMergeDuplicates();
    if (keep)
      for (const CableListRecord& row : kept) {
        if (row.origin != 0) continue;
        CableListRecord* added = CableListAppend();
        if (!added) break;
        *added = row;
      }
    CableListEnsureCapacity();
  }
  CurrentProjectSettings().currentField = static_cast<uint8_t>(currentField);
  TarvoMemFree(&apparatus);
}

std::vector<SummaryVectorEntry>& SummaryVector() {
  static std::vector<SummaryVectorEntry> vector;
  return vector;
}

int CableCatalogueOpen() {
  CableCatalogueState& s = Catalogue();
  SummaryVector().clear();
  s.open = false;
  if (!TarvoMemLock(&s.first, 4015) || !TarvoMemLock(&s.second, 4020)) return 1;
  if (MsfDataBaseOpen(kCableCatalogueUnit, CableListDataFolder(), kCatalogueCables, "Kabelek",
                      "KabelDataBase for TarvoCAD VOLMARK V9.3", 0) != 0)
    return 1;
  s.open = true;
  return 0;
}

void CableCatalogueClose() {
  CableCatalogueState& s = Catalogue();
  SummaryVector().clear();
  if (s.open) DataBaseUnitClose(kCableCatalogueUnit);
  s.open = false;
  if (s.first) TarvoMemFree(&s.first);
  if (s.second) TarvoMemFree(&s.second);
}

bool CableCatalogueIsOpen() { return Catalogue().open; }

int CableSummaryCollect() {
  std::vector<SummaryVectorEntry>& vector = SummaryVector();
  const int32_t count = CableListCount();
  for (int32_t i = 0; i < count; ++i) {
    if (!WorkerKeepRunning()) return 1;
    PageProgressAdvance(1);
    const CableListRecord& r = CableListRow(i);
    if (IsOtherMaterialRow(r) || IsErrorRow(r)) continue;
    const uint8_t cost = r.costCode;
    if (cost >= 1 && cost <= 3) continue;
    if (CableListSet().OnlyOpticalCables && !(r.opticalKind & 1)) continue;
    const int16_t entry = r.catalogueEntry;
    if (entry < 1 || entry > 8192) continue;
    SummaryVectorEntry e{};
    e.length = (r.lengthFlags & 1) ? r.pathLength : r.length;
    e.entry = entry;
    e.reference = r.catalogue;
    vector.push_back(e);
  }
  return CableSummaryByCatalogue(0, 0) != 0 ? 1 : 0;
}

void CableQuantitySummaryRun(int argument) {
  if (CableSummaryByCatalogue(1, argument) == 0 && argument) PageProgressAdvance(1);
}

void CableEndsSummaryRun(int argument) {
  if (CableSummaryByCatalogue(2, argument) == 0 && argument) PageProgressAdvance(1);
}

void CableListCatalogueCheck(int32_t entry, const char* type, const char* construction,
                             ManufacturerReference reference) {
  if (!g_rowText[0]) {
    ModuleStringCopy(739, g_rowText, sizeof g_rowText, "Kábel létesítmény adat:...."_cp.c_str());
    ModuleStringCopy(740, g_catalogueText, sizeof g_catalogueText, "Kábel adatbázis adat:  ...."_cp.c_str());
  }
  char name[25] = {};
  std::memcpy(name, reference.Name, 24);
  const int32_t count = CableListCount();
  for (int32_t i = 0; i < count && WorkerKeepRunning(); ++i) {
    const CableListRecord& r = CableListRow(i);
    if (IsOtherMaterialRow(r) || IsErrorRow(r)) continue;
    const int16_t own = r.catalogueEntry;
    if (own < 1 || own > 8192 || own != entry) continue;
    char ownName[25] = {};
    std::memcpy(ownName, r.catalogue.Name, 24);
    if (std::strcmp(ownName, name) != 0) continue;
    if (Text(r.type, 25) == type && Text(r.construction, 28) == construction) continue;
    CableListDuplicateLog(kCatalogueMismatch, i, -1);
    char display[128] = {};
    GetManufacturerNameText(reference, entry, display, sizeof display);
    char line[300];
    std::snprintf(line, sizeof line, "  %s: [%s]", "Adatbázis"_cp.c_str(), display);
    HibaNaplo(kErrorPlainText, line);
    std::snprintf(line, sizeof line, "  %s: %i. %s: %s - %s", CableListTexts().cableLabel, r.serial,
                  Text(r.designation, 17).c_str(), r.endA.endText, r.endB.endText);
    HibaNaplo(kErrorPlainText, line);
    std::snprintf(line, sizeof line, "  %s: %s - %s", g_rowText, Text(r.type, 25).c_str(),
                  Text(r.construction, 28).c_str());
    HibaNaplo(kErrorPlainText, line);
    std::snprintf(line, sizeof line, "  %s: %s - %s", g_catalogueText, type, construction);
    HibaNaplo(kErrorPlainText, line);
  }
}

}  // namespace cablelists
