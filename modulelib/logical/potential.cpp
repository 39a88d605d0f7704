// The potential classes over the project database and the display record.
#include "logical/potential.h"

#include <cstdio>
#include <cstring>

#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace logical {

namespace {

void TextCut(char* target, size_t size, const std::string& text) {
  BoundedStrCopy(target, text.c_str(), size);
}

}  // namespace

Potencial::Potencial() {
  table = "POT_POTENTIAL";
  minimumVersion = kPotentialSchemaLevel;
  useNAME = true;
  useSTATE = true;
  usePosition = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<Potencial>>& Potencial::Columns() {
  static const std::vector<EntityColumn<Potencial>> kColumns = {
      {"POT_EQUAL_ID", &Potencial::POT_EQUAL_ID, nullptr, nullptr, -1},
      {"MAIN_GROUP_ID", &Potencial::MAIN_GROUP_ID, nullptr},
      {"SUB_GROUP_ID", &Potencial::SUB_GROUP_ID, nullptr},
      {"ALPHABETIC_ID", &Potencial::ALPHABETIC_ID, nullptr},
      {"NUMBER", &Potencial::NUMBER, nullptr},
      {"PREFIX", nullptr, &Potencial::PREFIX},
      {"PREFIX_CODE", &Potencial::PREFIX_CODE, nullptr},
      {"PREFIX_FIELD", &Potencial::PREFIX_FIELD, nullptr},
      {"FIXID_CODE", &Potencial::FIXID_CODE, nullptr},
      {"CONTROL_SWITCH", &Potencial::CONTROL_SWITCH, nullptr},
      {"PLACE_CODE", &Potencial::PLACE_CODE, nullptr},
      {"DIRECTION_CODE", &Potencial::DIRECTION_CODE, nullptr},
  };
  return kColumns;
}

// The group name cache survives a clear: it belongs to the object, not to the row.
void Potencial::OwnClear() {
  EntityOf<Potencial, OCEntity>::OwnClear();
  NAME = "???";
}

void Potencial::PotencialSelect(const std::string& condition, const std::vector<SqlValue>& values) {
  Select(condition, values);
}

std::string Potencial::PotencialEqualName() {
  if (!equalName.empty()) return equalName;
  if (POT_EQUAL_ID <= 0) {
    equalName = "- ? -";
    return equalName;
  }
  try {
    EqualPotencial group;
    group.connection = connection;
    group.EqualPotencialSelect("ID=?", {SqlValue::Of(POT_EQUAL_ID)});
    equalName = group.ID > 0 ? group.NAME : std::string();
  } catch (const std::string&) {
    equalName = "-Error-";
  }
  return equalName;
}

void Potencial::UpdatePotentialCodes(int32_t direction, int32_t place) {
  ExecuteSql("UPDATE " + TableName() + " SET DIRECTION_CODE=?, PLACE_CODE=? WHERE ID=?",
             {SqlValue::Of(direction), SqlValue::Of(place), SqlValue::Of(ID)});
}

EqualPotencial::EqualPotencial() {
  table = "POT_EQUAL";
  minimumVersion = kPotentialSchemaLevel;
  useNAME = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<EqualPotencial>>& EqualPotencial::Columns() {
  static const std::vector<EntityColumn<EqualPotencial>> kColumns = {
      {"MAIN_GROUP_ID", &EqualPotencial::MAIN_GROUP_ID, nullptr},
  };
  return kColumns;
}

void EqualPotencial::EqualPotencialSelect(const std::string& condition,
                                          const std::vector<SqlValue>& values) {
  Select(condition, values);
}

int32_t& PotentialErrorBoxOff() {
  static int32_t off = 0;
  return off;
}

namespace {

void ReportLoadError(int32_t identifier, HWND owner, int32_t column, int32_t row) {
  if (owner) {
    if (PotentialErrorBoxOff()) return;
    double x, y;
    GridCellToPoint(column, row, &x, &y);
    char text[256];
    std::snprintf(text, sizeof text,
                  "VOLMARK System Error!\nCan not load Potencial! [LOG:000]: Id=%i. {X=%.1f, Y=%.1f}",
                  identifier, x, y);
    ApplDllVezMu* host = ModuleHost();
    const int32_t answer = VolmarkBoxQuestion(host ? host->MainWindowHandle : owner,
                                              ModuleResourceInstance(), -1, text, 16, 1);
    if (answer == IDCANCEL) PotentialErrorBoxOff() = 1;
    return;
  }
  char line[256];
  std::snprintf(line, sizeof line, "VOLMARK System Error! Can not load Potencial!: Id=%i.", identifier);
  HibaNaplo(0, line);
  const int32_t field = FieldUnit().currentField;
  char fieldName[18] = "";
  if (field >= 1 && field <= 255)
    BoundedStrCopy(fieldName, ProjectFieldNames().designation[field - 1], sizeof fieldName);
  const uint8_t* pageRecord = ModulePageFieldRecord();
  int16_t page = 0;
  if (pageRecord) std::memcpy(&page, pageRecord + 11, sizeof page);
  char reference[64] = "";
  PageGridRefFormat(page, column, row, reference);
  std::snprintf(line, sizeof line, "   -Place of error: Field: =%s [%i]: Page=%s", fieldName, field,
                reference);
  HibaNaplo(0, line);
}

}  // namespace

int32_t PotencialDisplayById(int32_t identifier, PotentialDisplayRecord* record, HWND owner,
                             int32_t column, int32_t row, int32_t withGroupName) {
  Potencial potential;
  std::memset(record, 0, sizeof *record);
  try {
    potential.PotencialSelect("ID=?", {SqlValue::Of(identifier)});
  } catch (const std::string&) {
    TextCut(record->name, sizeof record->name, "-Error-");
    record->state = -2;
    ReportLoadError(identifier, owner, column, row);
    return 1;
  }
  if (potential.ID < 1) {
    TextCut(record->name, sizeof record->name, "-Not found-");
    record->id = potential.ID;
    record->state = -1;
    return 1;
  }
  TextCut(record->name, sizeof record->name, potential.NAME);
  record->state = potential.STATE;
  record->equalId = potential.POT_EQUAL_ID;
  record->mainGroup = potential.MAIN_GROUP_ID;
  record->subGroupId = potential.SUB_GROUP_ID;
  record->alphabeticId = potential.ALPHABETIC_ID;
  record->number = static_cast<int16_t>(potential.NUMBER);
  record->fixCode = static_cast<int16_t>(potential.FIXID_CODE);
  record->controlSwitch = static_cast<int16_t>(potential.CONTROL_SWITCH);
  record->placeCode = static_cast<int16_t>(potential.PLACE_CODE);
  record->directionCode = static_cast<int16_t>(potential.DIRECTION_CODE);
  record->prefixCode = static_cast<int16_t>(potential.PREFIX_CODE);
  record->prefixField = static_cast<int16_t>(potential.PREFIX_FIELD);
  TextCut(record->prefix, sizeof record->prefix, potential.PREFIX);
  record->posField = potential.POS_FIELD;
  record->posPage = potential.POS_PAGE;
  record->posX = potential.POS_X;
  record->posY = potential.POS_Y;
  record->id = potential.ID;
  if (withGroupName)
    TextCut(record->equalName, sizeof record->equalName, potential.PotencialEqualName());
  return 0;
}

int32_t RasterPointPotentialDelete(int32_t column, int32_t row) {
  int32_t* links = LogicalWordRef(2, column, row);
  int32_t* label = LogicalWordRef(5, column, row);
  if (!links || !label) return 0;
  int32_t failed = 0;
  if (*label > 0) {
    Potencial potential;
    potential.ID = *label;
    try {
      potential.Delete();
    } catch (const std::string&) {
      const ApplDllVezMu* host = ModuleHost();
      VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), -1,
                         "VOLMARK System Error!\nCan not delete Potencial! [LOG:000]", 16, 0);
      failed = 1;
    }
  }
  *links &= ~(1 << 5);
  *label = 0;
  LogicalPageMarkChanged();
  return failed;
}

}  // namespace logical
