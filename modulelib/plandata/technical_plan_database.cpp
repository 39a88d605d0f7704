// The plan database of a field's technical plans: its opening, its plan index, the
// tag of generated pages and the choice of the current plan.
#include "plandata/technical_plan_database.h"

#include <cstring>
#include <string>

#include "plandata/plan_data.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "win32_file.h"

namespace modulekit {

namespace {

constexpr char kIdentification[] = "PlanDataBase for TarvoCAD VOLMARK V8.4";
constexpr char kOlderIdentification[] = "PlanDataBase for TarvoCAD VOLMARK V6.0";
constexpr char kTagText[] = "Planwize-V8.50";
constexpr int kPlanSegments = 4;

}  // namespace

std::string TechnicalPlanDatabasePath(const char* extension) {
  char path[kFieldPathSize];
  FieldFilePathMake("Vuderav", extension, path);
  return path;
}

bool TechnicalPlanElementExists(int level, int element) {
  int count = 0;
  return DataBaseGetSegmens(kPlanDatabaseUnit, level, element, &count, nullptr, 0) == 0 && count > 0;
}

bool TechnicalPlanInIndex(int number) {
  const TechnicalPlanState& s = TechnicalPlans();
  for (int i = 0; i < s.count; ++i)
    if (s.numbers[i] == number) return true;
  return false;
}

TechnicalPlanState& TechnicalPlans() {
  static TechnicalPlanState state;
  return state;
}

int OpenTechnicalPlanDatabase(HWND, int create, int write) {
  CurrentFieldState().pageKind = kTechnicalPlanKind;
  CloseTechnicalPlanDatabase();
  const std::string path = TechnicalPlanDatabasePath(".Dat");
  int result = 0;
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (!create) return -1;
    const int16_t sizes[5] = {2, kTechnicalPlanMaximum, 0, 0, 0};
    result = DataBaseUnitNewOpen(kPlanDatabaseUnit, path.c_str(), sizes);
    if (result != 0) return result < 0 ? result : -result;
    DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2);
    DataBaseNameWrite(kPlanDatabaseUnit, 0, 1, kIdentification);
  } else {
    result = DataBaseUnitOpen(kPlanDatabaseUnit, path.c_str(), write);
    if (result < 0) return result;
  }
  TechnicalPlans().databaseOpen = 1;
  char name[65] = {};
  if (DataBaseNameRead(kPlanDatabaseUnit, 0, 1, name, 64) < 0) name[0] = 0;
  if (std::strcmp(name, kIdentification) == 0) return 0;
  if (std::strcmp(name, kOlderIdentification) == 0) {
    if (IsDataBaseWrite(kPlanDatabaseUnit)) DataBaseNameWrite(kPlanDatabaseUnit, 0, 1, kIdentification);
    return 0;
  }
  // Not a plan database: nothing is read from it or written into it.
  CloseTechnicalPlanDatabase();
  return -1;
}

void CloseTechnicalPlanDatabase() {
  if (TechnicalPlans().databaseOpen) DataBaseUnitClose(kPlanDatabaseUnit);
  TechnicalPlans().databaseOpen = 0;
}

void ReadTechnicalPlanIndex(int create) {
  TechnicalPlanState& s = TechnicalPlans();
  s.count = 0;
  std::memset(s.numbers, 0, sizeof s.numbers);
  if (s.databaseOpen) {
    int16_t count = 0;
    int16_t stored[kTechnicalPlanMaximum] = {};
    int length = 0;
    if (DataBaseJellemzoRead(kPlanDatabaseUnit, 0, 1, &count, 1) >= 0 &&
        DataBaseSegmensRead(kPlanDatabaseUnit, 0, 1, 1, stored, sizeof stored, &length) == 0) {
      const int slots = length / static_cast<int>(sizeof(int16_t));
      // A damaged index keeps the plans it names rightly, each once.
      for (int i = 0; i < count && i < slots && i < kTechnicalPlanMaximum; ++i) {
        const int16_t number = stored[i];
        if (number < 1 || number > kTechnicalPlanMaximum || TechnicalPlanInIndex(number)) continue;
        s.numbers[s.count++] = number;
      }
    }
  }
  if (create && s.count == 0) {
    s.count = 1;
    s.numbers[0] = 1;
    if (s.databaseOpen && !TechnicalPlanElementExists(1, 1))
      DataBaseSetSegmens(kPlanDatabaseUnit, 1, 1, kPlanSegments);
    CurrentFieldState().subNumber = 1;
    TechnicalPlanSelect(1);
    // Stored at once: what reads the field's plans from the file while the module works on
    // it (the copy dialog, the project tree, the documentation) finds the plan the pages
    // are drawn on.
    WriteTechnicalPlanIndex();
  }
}

void WriteTechnicalPlanIndex() {
  TechnicalPlanState& s = TechnicalPlans();
  // A plan database open for reading only (the field read-only) keeps the index it has:
  // the module's close writes it back without asking, and Segbase refuses the write.
  if (!s.databaseOpen || !IsDataBaseWrite(kPlanDatabaseUnit)) return;
  int16_t slots[kTechnicalPlanMaximum] = {};
  std::memcpy(slots, s.numbers, sizeof(int16_t) * static_cast<size_t>(s.count));
  int segments = 0;
  int lengths[2];
  if (DataBaseGetSegmens(kPlanDatabaseUnit, 0, 1, &segments, lengths, 2) != 0 || segments < 2)
    DataBaseSetSegmens(kPlanDatabaseUnit, 0, 1, 2);
  DataBaseJellemzoWrite(kPlanDatabaseUnit, 0, 1, &s.count, 1);
  DataBaseSegmensWrite(kPlanDatabaseUnit, 0, 1, 1, slots, sizeof slots);
  FieldUnit().projectChanged = 1;
}

int ReadPlanDatabaseTag(int unit, uint8_t* tag) {
  std::memset(tag, 0, kPlanDatabaseTagSize);
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 0, 1, 2, tag, kPlanDatabaseTagSize, &length);
  if (result != 0 || std::strncmp(reinterpret_cast<const char*>(tag), kTagText, sizeof kTagText - 1) != 0)
    std::memset(tag, 0, kPlanDatabaseTagSize);
  return result;
}

int WritePlanDatabaseTag(int unit, const uint8_t* tag) {
  uint8_t stored[kPlanDatabaseTagSize];
  std::memcpy(stored, tag, kPlanDatabaseTagSize);
  std::memcpy(stored, kTagText, sizeof kTagText);
  return DataBaseSegmensWrite(unit, 0, 1, 2, stored, kPlanDatabaseTagSize);
}

void TechnicalPlanSelect(int number) {
  TechnicalPlans().currentPlan = number;
  PageListState& list = PageList();
  list.unit = kPlanDatabaseUnit;
  list.level = 1;
  list.element = number;
  PlanDataState& data = PlanData();
  data.address.unit = kPlanDatabaseUnit;
  data.address.level = 1;
  data.address.element = number;
  data.address.segment = 1;
}

}  // namespace modulekit
