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

namespace modulelib {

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
  static modulekit::SqlStatement* Statement(int32_t connection, const std::string& sql);
  // The connection slots a hold keeps statements for.
  static constexpr int kSlots = 4;

  // What a query's text is made of: the class's own columns (their list, null when
  // they are not fixed for the class), the base columns in use, the form, the
  // connection and the texts of the alias, schema, table, condition and order.
  struct QueryPieces {
    const void* ownColumns;
    uint32_t baseColumns;
    int form;
    int32_t connection;
    const std::string* alias;
    const std::string* schema;
    const std::string* table;
    const std::string* condition;
    const std::string* orderBy;
  };
  // The held statement of a query made of these pieces before, reset for new values,
  // with its text; null when none was kept. A walk over many parents neither makes its
  // query's text again nor looks the statement up by it.
  static modulekit::SqlStatement* KeptQuery(const QueryPieces& pieces, const std::string*& sql);
  // Keeps the text and the held statement of a query made of the pieces.
  static void KeepQuery(const QueryPieces& pieces, const std::string& sql, modulekit::SqlStatement* statement);

 private:
  // By connection slot, then by text: a query looks its statement up by the text it
  // has built, without making a key of its own.
  std::unordered_map<std::string, std::unique_ptr<modulekit::SqlStatement>> held_[kSlots];
  // The texts of the queries by their pieces, a few kinds (a walk makes a handful).
  struct KeptText {
    const void* ownColumns = nullptr;
    uint32_t baseColumns = 0;
    int form = 0;
    int32_t connection = 0;
    std::string alias, schema, table, condition, orderBy, sql;
    modulekit::SqlStatement* statement = nullptr;
    bool Matches(const QueryPieces& pieces) const;
  };
  static constexpr size_t kKeptTexts = 32;
  std::vector<KeptText> texts_;
  EntityStatementHold* outer_ = nullptr;
};

enum class QueryForm {
  T0,     // "SELECT T0.ID,... FROM table T0 " + condition (WHERE or a join)
  Where,  // "SELECT ID,... FROM table WHERE " + condition
  Tail,   // "SELECT ID,... FROM table " + condition (a WHERE clause, anything or nothing)
};

// How a class's many-row query is made: its form, the alias of its base columns and
// whether an empty REF takes the NAME.
struct EntityQueryShape {
  QueryForm form;
  const char* baseAlias;
  bool refFromName;
};

// The text of a many-row query of the prototype's class, built in place: its select
// list (the base columns with `baseAlias` in the T0 form), table, condition and order.
inline void EntityQueryTextMake(const OCEntity& prototype, QueryForm form, const std::string& baseAlias,
                                const std::string& condition, std::string& made) {
  made.clear();
  made.reserve(256 + condition.size());
  made += form == QueryForm::T0 ? "SELECT T0.ID," : "SELECT ID,";
  made += prototype.SelectList(baseAlias);
  made += " FROM ";
  made += prototype.TableName();
  made += form == QueryForm::T0 ? " T0 " : form == QueryForm::Where ? " WHERE " : " ";
  made += condition;
  made += prototype.OrderByClause();
}

// Runs the query on the prototype's connection and hands each row to `row` (the
// statement on it), which returns false to leave the rest. `baseAlias` prefixes the base
// columns of the T0 form. Values of the condition are bound to its "?" marks.
template <class T, class Row>
void EntityRowsRun(T& prototype, QueryForm form, const std::string& baseAlias, const std::string& condition,
                   const std::vector<SqlValue>& values, Row row) {
  if (!prototype.VersionAllows()) return;
  static const std::string kNoAlias;
  const EntityStatementHold::QueryPieces pieces{prototype.OwnColumnsIdentity(), prototype.BaseColumnsInUse(),
                                                static_cast<int>(form),           prototype.connection,
                                                form == QueryForm::T0 ? &baseAlias : &kNoAlias,
                                                &prototype.schema,                &prototype.table,
                                                &condition,                       &prototype.OrderBy()};
  const std::string* keptSql = nullptr;
  modulekit::SqlStatement* held = EntityStatementHold::KeptQuery(pieces, keptSql);
  std::string made;
  if (held == nullptr) {
    EntityQueryTextMake(prototype, form, *pieces.alias, condition, made);
    held = EntityStatementHold::Statement(prototype.connection, made);
    if (held) EntityStatementHold::KeepQuery(pieces, made, held);
  }
  const std::string& sql = keptSql ? *keptSql : made;
  std::unique_ptr<modulekit::SqlStatement> own;
  if (held == nullptr) own = std::make_unique<modulekit::SqlStatement>(prototype.connection, sql);
  modulekit::SqlStatement& statement = held ? *held : *own;
  prototype.lastResult = statement.PrepareResult();
  if (prototype.lastResult == 0) prototype.lastResult = SqlBindValues(statement, values);
  if (prototype.lastResult != 0) {
    prototype.Fail(prototype.lastResult, prototype.QueryTag(), prototype.QueryTag(), sql);
    return;
  }
  bool left = false;
  while ((prototype.lastResult = statement.Step()) == SQLITE_ROW) {
    if (!row(statement)) {
      left = true;
      break;
    }
  }
  // A held statement ends its read now, as one handed back does.
  if (held) held->Reset();
  // The end of the rows is no error; a step that failed on the way is.
  if (!left && prototype.lastResult != SQLITE_DONE)
    prototype.Fail(prototype.lastResult, prototype.QueryTag(), prototype.QueryTag(), sql);
}

// Every row matching the condition as a new entity of the class, in a vector held by
// value. `refFromName` gives an empty REF the NAME (the IEC 61850 objects).
template <class T>
std::vector<T> EntityQuery(T& prototype, QueryForm form, const std::string& baseAlias,
                           const std::string& condition, const std::vector<SqlValue>& values,
                           bool refFromName) {
  std::vector<T> result;
  // Most parents have a few rows: room for them saves the first regrowths.
  result.reserve(8);
  // Each row is loaded into its place in the vector: an entity is never moved there.
  EntityRowsRun(prototype, form, baseAlias, condition, values, [&](const modulekit::SqlStatement& statement) {
    T& entity = result.emplace_back();
    entity.LoadRow(statement);
    if (refFromName && entity.REF.empty()) entity.REF = entity.NAME;
    return true;
  });
  return result;
}

template <class T>
std::vector<T> EntityQuery(T& prototype, const EntityQueryShape& shape, const std::string& condition,
                           const std::vector<SqlValue>& values) {
  return EntityQuery(prototype, shape.form, shape.baseAlias, condition, values, shape.refFromName);
}

// The same rows, each handed to `each` (returning false to leave the rest) in one entity
// of the class that every row is loaded into, for a walk that copies what it needs from
// each row: no entity is made, moved or destroyed for a row, and its texts keep their
// room. The entity holds what a new one would for every field the row does not load;
// `only` names the columns the walk reads, the others are not loaded.
template <class T, class Each>
void EntityQueryEach(T& prototype, const EntityQueryShape& shape, const std::string& condition,
                     const std::vector<SqlValue>& values, Each each,
                     const EntityColumnChoice& only = EntityColumnChoice{}) {
  const bool refFromName = shape.refFromName;
  T entity;
  // Only REF is changed beside the loaded columns (by the name or the query): it starts
  // every row as it was.
  const std::string newRef = entity.REF;
  const bool refLoaded = entity.useREF && (only.base & OCEntity::kLoadREF);
  EntityRowsRun(prototype, shape.form, shape.baseAlias, condition, values, [&](const modulekit::SqlStatement& statement) {
    if (!refLoaded) entity.REF.assign(newRef);
    entity.LoadRow(statement, only);
    if (refFromName && entity.REF.empty()) entity.REF = entity.NAME;
    return each(static_cast<const T&>(entity));
  });
}

// A many-row query of an entity class made once and run for one parent after another
// (a device tree loaded level by level), as a program over the plain C API keeps one
// prepared statement per kind of query: the text is made once from the prototype (its
// columns, table and order), the shape and the condition, whose one "?" takes the
// parent's ID; the statement is taken from the connection's cache at the first run and
// kept, reset between runs, until the walk ends. Each run hands every row, loaded into
// the one entity the walk keeps (only the chosen columns; what EntityQueryEach does),
// to `each`, which returns false to leave the rest. A run that fails reports and throws
// as the class's query does; a run begun from inside a run of the same walk uses a
// statement and an entity of its own.
template <class T>
class EntityRowWalk {
 public:
  EntityRowWalk(const T& prototype, const EntityQueryShape& shape, std::string condition,
                const EntityColumnChoice& only = EntityColumnChoice{})
      : prototype_(prototype), shape_(shape), condition_(std::move(condition)), only_(only) {
    const std::string alias = shape.form == QueryForm::T0 ? shape.baseAlias : "";
    EntityQueryTextMake(prototype_, shape.form, alias, condition_, sql_);
    newRef_ = entity_.REF;
    refLoaded_ = entity_.useREF && (only_.base & OCEntity::kLoadREF);
    PlanMake();
  }
  EntityRowWalk(const EntityRowWalk&) = delete;
  EntityRowWalk& operator=(const EntityRowWalk&) = delete;

  template <class Each>
  void Run(int32_t parentId, Each each) {
    if (!prototype_.VersionAllows()) return;
    if (running_) {
      EntityRowWalk apart(prototype_, shape_, condition_, only_);
      apart.Run(parentId, each);
      prototype_.lastResult = apart.LastResult();
      return;
    }
    if (!statement_ || !statement_->Prepared()) statement_ = std::make_unique<modulekit::SqlStatement>(prototype_.connection, sql_);
    modulekit::SqlStatement& statement = *statement_;
    prototype_.lastResult = statement.PrepareResult();
    if (prototype_.lastResult == 0) prototype_.lastResult = statement.BindInt64(1, parentId);
    if (prototype_.lastResult != 0) {
      prototype_.Fail(prototype_.lastResult, prototype_.QueryTag(), prototype_.QueryTag(), sql_);
      return;
    }
    // The statement ends its read however the run ends, a row's work throwing included.
    struct RunEnd {
      EntityRowWalk& walk;
      ~RunEnd() {
        walk.statement_->Reset();
        walk.running_ = false;
      }
    } end{*this};
    running_ = true;
    bool left = false;
    while ((prototype_.lastResult = statement.Step()) == SQLITE_ROW) {
      if (!refLoaded_) {
        if (newRef_.empty()) entity_.REF.clear();
        else entity_.REF.assign(newRef_);
      }
      RowLoad(statement);
      if (shape_.refFromName && entity_.REF.empty()) entity_.REF = entity_.NAME;
      if (!each(static_cast<const T&>(entity_))) {
        left = true;
        break;
      }
    }
    if (!left && prototype_.lastResult != SQLITE_DONE)
      prototype_.Fail(prototype_.lastResult, prototype_.QueryTag(), prototype_.QueryTag(), sql_);
  }
  // The SQLite result of the last run (SQLITE_DONE or SQLITE_ROW when it went well).
  int LastResult() const { return prototype_.lastResult; }
  const std::string& Sql() const { return sql_; }

 private:
  // A row is loaded by a plan made once from the columns in use and the choice: what
  // `LoadRow` does with that choice, without looking at every column for every row.
  struct Load {
    int column;
    bool nameFollows;
    int32_t T::*integer;
    double T::*real;
    std::string T::*text;
    bool T::*flag;
  };
  void PlanMake() {
    int column = 1;
    for (const EntityBaseColumn& base : EntityBaseColumns()) {
      if (!(entity_.*base.use)) continue;
      if (only_.base & base.bit)
        plan_.push_back(Load{column, base.bit == OCEntity::kLoadNAME, base.integer, base.real, base.text, nullptr});
      ++column;
    }
    size_t i = 0;
    for (const auto& own : T::Columns()) {
      // Beyond the bits of a choice every column is loaded.
      if (i >= 64 || (only_.own >> i) & 1) plan_.push_back(Load{column, false, own.integer, own.real, own.text, own.flag});
      ++column;
      ++i;
    }
  }
  void RowLoad(const modulekit::SqlStatement& row) {
    entity_.ID = row.ColumnInt(0);
    for (const Load& load : plan_) {
      if (load.integer) entity_.*load.integer = row.ColumnInt(load.column);
      else if (load.text) row.ColumnTextTo(load.column, entity_.*load.text);
      else if (load.real) entity_.*load.real = row.ColumnDouble(load.column);
      else entity_.*load.flag = row.ColumnInt(load.column) > 0;
      if (load.nameFollows) entity_.NameFollows();
    }
  }

  T prototype_;
  EntityQueryShape shape_;
  std::string condition_;
  EntityColumnChoice only_;
  std::string sql_;
  std::unique_ptr<modulekit::SqlStatement> statement_;
  T entity_;
  std::string newRef_;
  bool refLoaded_ = false;
  bool running_ = false;
  std::vector<Load> plan_;
};

}  // namespace modulelib
