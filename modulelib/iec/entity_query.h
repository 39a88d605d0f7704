// The many-row query of an entity class: every row matching a condition as a new
// entity of the class, in a vector held by value.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "frame/sql_statement.h"
#include "iec/entity.h"

enum class QueryForm {
  T0,     // "SELECT T0.ID,... FROM table T0 " + condition (WHERE or a join)
  Where,  // "SELECT ID,... FROM table WHERE " + condition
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
  const std::string sql =
      form == QueryForm::T0
          ? "SELECT T0.ID," + prototype.SelectList(baseAlias) + " FROM " + prototype.TableName() +
                " T0 " + condition + prototype.OrderByClause()
          : "SELECT ID," + prototype.SelectList("") + " FROM " + prototype.TableName() +
                " WHERE " + condition + prototype.OrderByClause();
  const std::string tag = prototype.QueryTag();
  SqlStatement statement(prototype.connection, sql);
  prototype.lastResult = statement.PrepareResult();
  if (prototype.lastResult == 0) prototype.lastResult = SqlBindValues(statement, values);
  if (prototype.lastResult != 0) {
    prototype.Fail(prototype.lastResult, tag, tag, sql);
    return result;
  }
  while ((prototype.lastResult = statement.Step()) == SQLITE_ROW) {
    T entity;
    entity.LoadRow(statement);
    if (refFromName && entity.REF.empty()) entity.REF = entity.NAME;
    result.push_back(std::move(entity));
  }
  // The end of the rows is no error; a step that failed on the way is.
  if (prototype.lastResult != SQLITE_DONE) {
    prototype.Fail(prototype.lastResult, tag, tag, sql);
  }
  return result;
}
