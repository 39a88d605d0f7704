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

constexpr int32_t kPotentialSchemaLevel = 2;

class Potencial : public EntityOf<Potencial, OCEntity> {
 public:
  Potencial();
  static const std::vector<EntityColumn<Potencial>>& Columns();
  std::string SelectTag() const override { return "Query error POTENTIAL [001]: "; }
  std::string QueryTag() const override { return "Query error POTENTIAL [002]: "; }
  void OwnClear() override;

  // Loads the first row matching the condition ("?" marks take the values).
  void PotencialSelect(const std::string& condition, const std::vector<SqlValue>& values = {});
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

class EqualPotencial : public EntityOf<EqualPotencial, OCEntity> {
 public:
  EqualPotencial();
  static const std::vector<EntityColumn<EqualPotencial>>& Columns();
  std::string SelectTag() const override { return "Query error EQUAL POTENTIAL [001]: "; }
  std::string QueryTag() const override { return "Query error EQUAL POTENTIAL [002]: "; }
  void EqualPotencialSelect(const std::string& condition, const std::vector<SqlValue>& values = {});
  void EqualPotencialSelect(const std::string& condition, std::initializer_list<SqlValue> values) {
    Select(condition, values);
  }

  int32_t MAIN_GROUP_ID = 0;
};

#pragma pack(push, 1)
struct [[gnu::packed]] PotentialDisplayRecord {
  char signName[32];
  int32_t state;            // -1 not found, -2 load error
  int32_t equalGroup;
  int32_t mainGroup;
  int32_t subGroup;
  int32_t alphabeticGroup;
  int16_t number;
  int16_t fixIdCode;
  int16_t controlSwitch;
  int16_t placeCode;
  int16_t directionCode;
  int16_t prefixCode;
  int16_t prefixField;
  char prefix[16];
  int32_t posField;
  int32_t posPage;
  double posX;
  double posY;
  int32_t identifier;
  uint8_t reserved[104];
  char equalName[32];
};
#pragma pack(pop)
static_assert(sizeof(PotentialDisplayRecord) == 246);
static_assert(offsetof(PotentialDisplayRecord, state) == 32);
static_assert(offsetof(PotentialDisplayRecord, number) == 52);
static_assert(offsetof(PotentialDisplayRecord, prefix) == 66);
static_assert(offsetof(PotentialDisplayRecord, posField) == 82);
static_assert(offsetof(PotentialDisplayRecord, posX) == 90);
static_assert(offsetof(PotentialDisplayRecord, identifier) == 106);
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
