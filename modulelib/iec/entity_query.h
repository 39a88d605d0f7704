// The many-row query of an entity class: every row matching a condition as a new
// entity of the class, in a vector held by value.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/sql_statement.h"
#include "iec/entity.h"

// While a hold lives, the entity queries of its thread keep their prepared statements
// for the next parent instead of handing them back after every query: a walk over many
// parents (a device tree loaded level by level) prepares and checks each query once.
// The statements go back to their connection's cache when the hold ends; holds nest.
class EntityStatementHold {
 public:
  EntityStatementHold();
  ~EntityStatementHold();
  EntityStatementHold(const EntityStatementHold&) = delete;
  EntityStatementHold& operator=(const EntityStatementHold&) = delete;
  // The held statement of the text on the connection, reset for new values; a newly
  // prepared one is kept. Null without a hold on this thread or when the text does not
  // prepare (the caller prepares it again and reports the failure).
  static SqlStatement* Statement(int32_t connection, const std::string& sql);

 private:
  std::unordered_map<std::string, std::unique_ptr<SqlStatement>> held_;
  EntityStatementHold* outer_ = nullptr;
};

enum class QueryForm {
  T0,     // "SELECT T0.ID,... FROM table T0 " + condition (WHERE or a join)
  Where,  // "SELECT ID,... FROM table WHERE " + condition
  Tail,   // "SELECT ID,... FROM table " + condition (a WHERE clause, anything or nothing)
};

// Runs the query on the prototype's connection. `baseAlias` prefixes the base columns
// of the T0 form; `refFromName` gives an empty REF the NAME (the IEC 61850 objects).
// Values of the condition are bound to its "?" marks.
template <class T>
std::vector<T> EntityQuery(T& prototype, QueryForm form, const std::string& baseAlias,
                           const std::string& condition, const std::vector<SqlValue>& values,
                           bool refFromName) {
  std::vector<T> result;
  if (!prototype.VersionAllows()) return result;
  // One text built in place: it is made for every query of a walk.
  std::string sql;
  sql.reserve(256 + condition.size());
  sql += form == QueryForm::T0 ? "SELECT T0.ID," : "SELECT ID,";
  sql += prototype.SelectList(form == QueryForm::T0 ? baseAlias : std::string());
  sql += " FROM ";
  sql += prototype.TableName();
  sql += form == QueryForm::T0 ? " T0 " : form == QueryForm::Where ? " WHERE " : " ";
  sql += condition;
  sql += prototype.OrderByClause();
  // Most parents have a few rows: room for them saves the first regrowths.
  result.reserve(8);
  const std::string tag = prototype.QueryTag();
  std::unique_ptr<SqlStatement> own;
  SqlStatement* held = EntityStatementHold::Statement(prototype.connection, sql);
  if (held == nullptr) own = std::make_unique<SqlStatement>(prototype.connection, sql);
  SqlStatement& statement = held ? *held : *own;
  prototype.lastResult = statement.PrepareResult();
  if (prototype.lastResult == 0) prototype.lastResult = SqlBindValues(statement, values);
  if (prototype.lastResult != 0) {
    prototype.Fail(prototype.lastResult, tag, tag, sql);
    return result;
  }
  // Each row is loaded into its place in the vector: an entity is never moved there.
  while ((prototype.lastResult = statement.Step()) == SQLITE_ROW) {
    T& entity = result.emplace_back();
    entity.LoadRow(statement);
    if (refFromName && entity.REF.empty()) entity.REF = entity.NAME;
  }
  // A held statement ends its read now, as one handed back does.
  if (held) held->Reset();
  // The end of the rows is no error; a step that failed on the way is.
  if (prototype.lastResult != SQLITE_DONE) {
    prototype.Fail(prototype.lastResult, tag, tag, sql);
  }
  return result;
}
