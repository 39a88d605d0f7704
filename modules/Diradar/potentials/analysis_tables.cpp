// The analysis's own statements on the potential tables.
#include "analysis_tables.h"

#include <sqlite3.h>

#include "frame/sql_statement.h"

using namespace modulekit;
using namespace modulelib;

Wire::Wire() {
  table = "POT_WIRE";
  minimumVersion = logical::kPotentialSchemaLevel;
  useNAME = true;
  useSTATE = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<Wire>>& Wire::Columns() {
  static const std::vector<EntityColumn<Wire>> kColumns = {
      {"FIRST_POINT_ID", &Wire::FIRST_POINT_ID, nullptr},
      {"END_POINT_ID", &Wire::END_POINT_ID, nullptr},
  };
  return kColumns;
}

namespace {

// Prepares, binds, runs once and finalizes; a failure of any of them, also of the step,
// is the entity's failure under `tag`.
void RunEntityStatement(OCEntity& entity, const std::string& sql, const std::vector<SqlValue>& values,
                        const char* tag) {
  if (!entity.VersionAllows()) return;
  SqlStatement statement(entity.connection, sql);
  int result = statement.PrepareResult();
  if (result == 0) result = SqlBindValues(statement, values);
  if (result == 0) {
    const int step = statement.Run();
    result = step == SQLITE_DONE ? 0 : step;
  }
  entity.lastResult = result;
  if (result != 0) entity.Fail(result, tag, tag, sql);
}

}  // namespace

void DeleteAllEntityRows(OCEntity& entity) {
  RunEntityStatement(entity, "DELETE FROM " + entity.TableName(), {}, "Query Error: [003]: ");
}

void ResetPotentialSequence(OCEntity& entity) {
  RunEntityStatement(entity, "DELETE FROM SQLITE_SEQUENCE WHERE NAME=?", {SqlValue::Of(entity.table)},
                     "Query Error: [004]: ");
}

void SetPotentialEqualId(OCEntity& entity, int32_t value) {
  RunEntityStatement(entity, "UPDATE " + entity.TableName() + " SET POT_EQUAL_ID=? WHERE ID=?",
                     {SqlValue::Of(value), SqlValue::Of(entity.ID)}, "Query Error: [008]: ");
}

void LoadPotentialGroupWhere(potnumbering::Potencial_Group& entity, const std::string& condition,
                             const std::vector<SqlValue>& values) {
  entity.Clear();
  entity.MAIN_GROUP_ID = 0;
  if (!entity.VersionAllows()) return;
  const std::string sql = "SELECT ID," + entity.SelectList("") + " FROM " + entity.TableName() +
                          " WHERE " + condition;
  SqlStatement statement(entity.connection, sql);
  int result = statement.PrepareResult();
  if (result == 0) result = SqlBindValues(statement, values);
  if (result != 0) {
    entity.Fail(result, "Query error POTENTIAL GROUP [001]: ", "Query error POTENTIAL GROUP [001]: ", sql);
    return;
  }
  if (statement.Step() == SQLITE_ROW) {
    entity.LoadRow(statement);
    return;
  }
  entity.Clear();
  entity.MAIN_GROUP_ID = 0;
}
