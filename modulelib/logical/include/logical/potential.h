// Potentials (wire numbers) of the project database: the entity classes of the tables
// POT_POTENTIAL and POT_EQUAL, the cached name of a potential's equal-potential group,
// the update of its sign codes and the flat display record through which the drawing
// reads a potential by its identifier.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "iec/entity_columns.h"
#include "win32.h"

namespace logical {

constexpr int32_t kPotentialSchemaLevel = 2;

class Potencial : public modulelib::EntityOf<Potencial, modulelib::OCEntity> {
 public:
  Potencial();
  static const std::vector<modulelib::EntityColumn<Potencial>>& Columns();
  std::string SelectTag() const override { return "Query error POTENTIAL [001]: "; }
  std::string QueryTag() const override { return "Query error POTENTIAL [002]: "; }
  void OwnClear() override;

  // Loads the first row matching the condition ("?" marks take the values).
  void PotencialSelect(const std::string& condition, const std::vector<modulelib::SqlValue>& values = {});
  // The name of the equal-potential group, queried once and kept.
  std::string PotencialEqualName();
  void UpdatePotentialCodes(int32_t direction, int32_t place);
  void SetPrefix(std::string prefix) { PREFIX = std::move(prefix); }

  int32_t POT_EQUAL_ID = -1;
  std::string equalName;
  int32_t MAIN_GROUP_ID = 0;
  int32_t SUB_GROUP_ID = 0;
  int32_t ALPHABETIC_ID = 0;
  int32_t NUMBER = 0;
  std::string PREFIX;
  int32_t PREFIX_CODE = 0;
  int32_t PREFIX_FIELD = 0;
  int32_t FIXID_CODE = 0;
  int32_t CONTROL_SWITCH = 0;
  int32_t PLACE_CODE = 0;
  int32_t DIRECTION_CODE = 0;
};

class EqualPotencial : public modulelib::EntityOf<EqualPotencial, modulelib::OCEntity> {
 public:
  EqualPotencial();
  static const std::vector<modulelib::EntityColumn<EqualPotencial>>& Columns();
  std::string SelectTag() const override { return "Query error EQUAL POTENTIAL [001]: "; }
  std::string QueryTag() const override { return "Query error EQUAL POTENTIAL [002]: "; }
  void EqualPotencialSelect(const std::string& condition, const std::vector<modulelib::SqlValue>& values = {});
  void EqualPotencialSelect(const std::string& condition, std::initializer_list<modulelib::SqlValue> values) {
    Select(condition, values);
  }

  int32_t MAIN_GROUP_ID = 0;
};

// One potential as the drawing and the tool windows read it (zero-filled before use),
// and as the potential sign dialogs edit, name and search it: the values of one
// POT_POTENTIAL row, then the choices of the four sign pages where the drawing keeps
// room it does not read.
#pragma pack(push, 1)
struct [[gnu::packed]] PotentialDisplayRecord {
  char name[32];            // NAME; "-Not found-", "-Error-" or "???"; the built number text, without its prefix
  int32_t state;            // STATE: -1 not found, -2 load error; 0x08 the text differs from the equipotential's
  int32_t equalId;          // POT_EQUAL_ID; 0 or less outside any equipotential
  int32_t mainGroup;        // 1 AC, 2 DC, 3 bus wire, 4 unique
  int32_t subGroupId;
  int32_t alphabeticId;
  int16_t number;           // 1-based index in the sub-group's range
  int16_t fixCode;
  int16_t controlSwitch;
  int16_t placeCode;
  int16_t directionCode;
  int16_t prefixCode;       // 1 before, 2 behind, 4 a field's name, 8 the own text
  int16_t prefixField;      // 1-255, 0 the current field
  char prefix[16];
  int32_t posField;
  int32_t posPage;
  double posX;
  double posY;
  int32_t id;               // -1 when not found
  // The sign pages' choices.
  int32_t acGroupId;
  int32_t acSubGroupId;
  int32_t acAlphabeticId;
  int32_t acNumberIndex;    // 0 the first free number
  int32_t dcGroupId;
  int32_t dcSubGroupId;
  int32_t dcNumberIndex;
  int32_t busGroupId;
  int32_t busSubGroupId;
  int32_t busNumber;        // 0 or less: the bus wire is named by text
  char busName[32];
  char uniqueName[32];
  char equalName[32];
};
#pragma pack(pop)
static_assert(sizeof(PotentialDisplayRecord) == 246);
static_assert(offsetof(PotentialDisplayRecord, state) == 32);
static_assert(offsetof(PotentialDisplayRecord, number) == 52);
static_assert(offsetof(PotentialDisplayRecord, prefix) == 66);
static_assert(offsetof(PotentialDisplayRecord, posField) == 82);
static_assert(offsetof(PotentialDisplayRecord, posX) == 90);
static_assert(offsetof(PotentialDisplayRecord, id) == 106);
static_assert(offsetof(PotentialDisplayRecord, acGroupId) == 110);
static_assert(offsetof(PotentialDisplayRecord, busName) == 150);
static_assert(offsetof(PotentialDisplayRecord, uniqueName) == 182);
static_assert(offsetof(PotentialDisplayRecord, equalName) == 214);

// 0 when the potential was loaded, 1 otherwise ("-Not found-" or "-Error-" in the
// record). The owner, column and row serve the report of a failed load only.
int32_t PotencialDisplayById(int32_t identifier, PotentialDisplayRecord* record, HWND owner,
                             int32_t column, int32_t row, int32_t withGroupName);
// Deletes the potential record whose identifier the cell's label word holds and frees
// the cell of it (link-end bit and label word); 1 when the record could not be deleted.
int32_t RasterPointPotentialDelete(int32_t column, int32_t row);
// The load-error box of this module run: 1 after the user switched it off.
int32_t& PotentialErrorBoxOff();

}  // namespace logical
