// The statements the potential analysis issues itself on the potential tables: emptying
// a table and resetting its row counter, loading a group by a condition, setting the
// equal-potential reference of one row; and the wire class of POT_WIRE that only the
// analysis writes. Every statement runs only on a schema of version 2 or later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iec/entity_columns.h"
#include "potnumbering/potential_tables.h"

class Wire : public modulelib::EntityOf<Wire, modulelib::OCEntity> {
 public:
  Wire();
  static const std::vector<modulelib::EntityColumn<Wire>>& Columns();
  int32_t FIRST_POINT_ID = 0;
  int32_t END_POINT_ID = 0;
};

// "DELETE FROM <table>" ("Query Error: [003]: ") and the table's row of SQLITE_SEQUENCE
// ("Query Error: [004]: "): the next row inserted gets ID 1.
void DeleteAllEntityRows(modulelib::OCEntity& entity);
void ResetPotentialSequence(modulelib::OCEntity& entity);
// POT_EQUAL_ID of the entity's row ("Query Error: [008]: ").
void SetPotentialEqualId(modulelib::OCEntity& entity, int32_t value);
// The first group of the condition ("?" marks take `values`), or a cleared entity with
// MAIN_GROUP_ID 0.
void LoadPotentialGroupWhere(potnumbering::Potencial_Group& entity, const std::string& condition,
                             const std::vector<modulelib::SqlValue>& values = {});
