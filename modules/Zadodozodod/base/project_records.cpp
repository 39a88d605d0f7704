// The writers of the project and field records.
#include "base/zadodozodod_project_records.h"

#include "base/manager_state.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

constexpr int kProjectLevel = 1;
constexpr int kProjectElement = 1;
constexpr int kFieldLevel = 2;
constexpr int kFieldSegments = 5;
constexpr int kHeaderSegment = 1;
constexpr int kTitlesSegment = 4;
constexpr int kFieldWithData = 2;

}  // namespace

int CurrentFieldElement() {
  const int field = CurrentField();
  return field == kCommonPart ? CommonPartHeaderElement(FieldProject().versionCode) : field;
}

int FieldElementEnsure(int unit, int element) {
  int have = 0;
  int lengths[kFieldSegments] = {};
  if (DataBaseGetSegmens(unit, kFieldLevel, element, &have, lengths, kFieldSegments) == 0 && have >= kFieldSegments)
    return 0;
  return DataBaseSetSegmens(unit, kFieldLevel, element, kFieldSegments);
}

int ProjectHeaderWrite(int unit) {
  if (!ProjectIsOpen() || !ProjectEditable()) return 0;
  ProjectHeaderRecord& header = ProjectHeader();
  RecordTextSet(header.version, "V7.00");
  return DataBaseSegmensWrite(unit, kProjectLevel, kProjectElement, kHeaderSegment, &header, sizeof header);
}

int FieldHeaderWrite(int unit) {
  const int field = CurrentField();
  if (!ProjectEditable() || field < 1 || field > kCommonPart) return 0;
  FieldHeaderRecord& header = CurrentFieldHeader();
  RecordTextSet(header.version, "V7.00");
  const int element = CurrentFieldElement();
  if (const int result = FieldElementEnsure(unit, element); result != 0) return result;
  return DataBaseSegmensWrite(unit, kFieldLevel, element, kHeaderSegment, &header, sizeof header);
}

int FieldHeaderCopyWrite(int fieldUnit) {
  const int field = CurrentField();
  if (!FieldUnit().fieldWritable || !FieldIsOpen() || field < 1 || field > kCommonPart) return 0;
  int have = 0;
  int lengths[1] = {};
  if (DataBaseGetSegmens(fieldUnit, 0, 1, &have, lengths, 1) != 0 || have < 1) {
    if (const int result = DataBaseSetSegmens(fieldUnit, 0, 1, 1); result != 0) return result;
  }
  // The copy in the field's own file always says that the field has its data, whatever
  // the project's tables are being changed to.
  FieldHeaderRecord copy = CurrentFieldHeader();
  RecordTextSet(copy.version, "V7.00");
  copy.state = kFieldWithData;
  return DataBaseSegmensWrite(fieldUnit, 0, 1, 1, &copy, sizeof copy);
}

int FieldTitlesWrite(int unit) {
  ManagerState& manager = Manager();
  if (!ProjectIsOpen() || !ProjectEditable() || manager.titlesChanged == -1) return 0;
  FieldTitleTable& titles = ProjectFieldTitles();
  RecordTextSet(titles.version, "V8.40");
  const int result = DataBaseSegmensWrite(unit, kProjectLevel, kProjectElement, kTitlesSegment, &titles, sizeof titles);
  manager.titlesChanged = 255;
  return result;
}
