// The entity base class: one object of the project database is one row of one table.
// `OCEntity` holds the columns the tables share, builds the INSERT, UPDATE, position
// UPDATE, state UPDATE and DELETE statements, runs them and turns SQLite failures into
// a log line, an error-list line and a thrown text.
//
// Values never enter the statement text: every statement carries "?" parameters and
// the values are bound (texts as UTF-8, doubles whole), a new row's ID is the
// connection's last inserted row, and every step is checked.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modulekit {
class SqlStatement;
}  // namespace modulekit
struct sqlite3_stmt;

namespace modulelib {

// One value of a column, as it is bound to a statement parameter.
struct SqlValue {
  enum Kind { Int, Real, Text } kind = Int;
  int64_t integer = 0;
  double real = 0;
  std::string text;
  static SqlValue Of(int32_t v) { SqlValue s; s.kind = Int; s.integer = v; return s; }
  static SqlValue Of(double v) { SqlValue s; s.kind = Real; s.real = v; return s; }
  static SqlValue Of(const std::string& v) { SqlValue s; s.kind = Text; s.text = v; return s; }
};
// Binds the values from parameter `first` on; the first failing SQLite result or 0.
int SqlBindValues(modulekit::SqlStatement& statement, const std::vector<SqlValue>& values, int first = 1);
int SqlBindValues(modulekit::SqlStatement& statement, const SqlValue* values, size_t count, int first = 1);

// A statement text being built with the values of its parameter marks, in mark order.
struct SqlText {
  std::string text;
  std::vector<SqlValue> values;
};
// The value pieces of a statement text. Each appends the parameter mark that stands for
// one value and, in the same step, the value itself, so that a value never becomes SQL
// and the marks and values cannot fall out of order: SqlIntValue, SqlRealValue and
// SqlQuotedValue append "?,", the assignments "column=?,".
void SqlIntValue(SqlText& sql, int32_t value);
void SqlRealValue(SqlText& sql, double value);
void SqlQuotedValue(SqlText& sql, const std::string& text);
void SqlAssignInt(SqlText& sql, const std::string& column, int32_t value);
void SqlAssignReal(SqlText& sql, const std::string& column, double value);
void SqlAssignText(SqlText& sql, const std::string& column, const std::string& text);
// The text with every apostrophe doubled, as an SQL literal holds it: for SQL texts that
// are written out for people or other tools, never for a statement this program runs.
std::string SqlQuoteDouble(const std::string& text);

// The columns a walk over rows reads (`EntityQueryEach`): a row loads ID and the chosen
// columns, every other field keeping what a new entity holds. A walk makes it once from
// the columns' names (`EntityColumnsChosen`); the default loads every column.
struct EntityColumnChoice {
  uint32_t base = ~0u;   // the base columns, one bit each (OCEntity::kLoadNAME...)
  uint64_t own = ~0ull;  // the class's own columns, one bit each in their order
};

class OCEntity {
 public:
  // The base columns as a choice names them, in the order a row holds them.
  enum : uint32_t {
    kLoadOLDID = 1u << 0, kLoadNAME = 1u << 1, kLoadDESCRIPTION = 1u << 2, kLoadSEQ = 1u << 3,
    kLoadREF = 1u << 4, kLoadSTATE = 1u << 5, kLoadPLANTYPE = 1u << 6, kLoadPLANID = 1u << 7,
    kLoadPOS_FIELD = 1u << 8, kLoadPOS_PAGE = 1u << 9, kLoadPOS_X = 1u << 10, kLoadPOS_Y = 1u << 11,
    kLoadPOS_DIR = 1u << 12, kLoadTEXT = 1u << 13, kLoadTYPE = 1u << 14,
  };
  // The bit of the base column of the name, 0 for a name that is none.
  static uint32_t BaseColumnBit(std::string_view name);

  OCEntity() = default;
  OCEntity(const OCEntity&) = default;
  OCEntity(OCEntity&&) = default;
  OCEntity& operator=(const OCEntity&) = default;
  OCEntity& operator=(OCEntity&&) = default;
  // Entities are values, never deleted through a base pointer.
  virtual ~OCEntity() = default;

  // The class's own columns: their names joined by ",", the parameter marks of their
  // values for INSERT ("?," each) and their "name=?," pairs for UPDATE.
  virtual std::string OwnColumns() const;
  virtual std::string OwnValues() const;
  virtual std::string OwnAssignments() const;
  // The own column names joined by "," appended to a statement text being built, and
  // how many there are.
  virtual void OwnColumnsAppend(std::string& out) const { out += OwnColumns(); }
  virtual size_t OwnColumnCount() const { return 0; }
  // What the own columns are made of when that is fixed for the class (its list of
  // column names), so that statement texts built from them can be kept; null otherwise.
  virtual const void* OwnColumnsIdentity() const { return nullptr; }
  // Binds the own values in column order from parameter `index` on, straight from the
  // members (texts in place: the entity outlives the statement's run); the first failing
  // SQLite result or 0. And their loading from a row from `column` on.
  virtual int OwnBind(modulekit::SqlStatement&, int& index) const { (void)index; return 0; }
  virtual void OwnLoad(const modulekit::SqlStatement&, int& column) { (void)column; }
  // The same for the own columns of the choice (bits in their order); the others are
  // passed over.
  virtual void OwnLoadChosen(const modulekit::SqlStatement& row, int& column, uint64_t own) {
    (void)own;
    OwnLoad(row, column);
  }
  virtual void OwnClear() {}
  // The tags of the error texts of the class's select and query
  // ("Query Error: LD_01: ", "Query Error: LD_02: ").
  virtual std::string SelectTag() const { return "Query Error: ENT_01: "; }
  virtual std::string QueryTag() const { return "Query Error: ENT_02: "; }

  // A new object of the class: ID -1, the base and own values cleared; PLANTYPE,
  // PLANID, table, connection, flags and switches stay.
  void Clear();
  void SetName(std::string name) { NAME = std::move(name); }
  void SetDescription(std::string description) { DESCRIPTION = std::move(description); }
  void SetText(std::string text) { TEXT = std::move(text); }
  void SetType(std::string type) { TYPE = std::move(type); }
  void SetRef(std::string ref) { REF = std::move(ref); }
  void SetPlanType(std::string planType) { PLANTYPE = std::move(planType); }
  void SetOrderBy(std::string orderBy) { orderBy_ = std::move(orderBy); }
  const std::string& OrderBy() const { return orderBy_; }
  // The base columns in use, one bit each in their SQL order.
  uint32_t BaseColumnsInUse() const;
  // Sets NAME and lets the class follow it (REF of the IEC 61850 objects).
  void AssignName(std::string name);
  virtual void NameFollows() {}

  // Statement texts.
  std::string BaseColumnList(const std::string& alias) const;
  static std::string OwnColumnList(const std::vector<std::string>& names, const std::string& alias);
  std::string InsertSql() const;
  std::string UpdateSql() const;
  std::string PositionUpdateSql() const;
  std::string OrderByClause() const;
  std::string TableName() const;

  // Operations on the database.
  void Insert(bool force = false);
  // The same through a statement of `InsertSql()` that the caller keeps for many rows;
  // it is reset after the row.
  void InsertWith(modulekit::SqlStatement& statement, bool force = false);
  void LastIdRead(bool force = false);
  void Update();
  void UpdatePosition();
  void UpdateState(int32_t state);
  void Delete();
  // Every row placed in the field (POS_FIELD), the field given as a bound value.
  void DeleteByPosField(int32_t field);
  // Runs one statement of the entity's own making, with its values bound.
  void ExecuteSql(const std::string& sql, const std::vector<SqlValue>& values = {});
  std::string SqliteErrorText(int code, const std::string& tag, const std::string& sql) const;

  // The single-row select: the first row matching the condition (without WHERE; "?"
  // marks bound values), or a new entity when none matches.
  void Select(const std::string& condition, const std::vector<SqlValue>& values = {});
  // The same with the values of a list written at the call, kept where they stand.
  void Select(const std::string& condition, std::initializer_list<SqlValue> values);
  // Its statement text, and the same select through a statement of that text which the
  // caller keeps for many lookups (the same values bound, the same loading and
  // failures); it is reset after the lookup.
  std::string SelectSql(const std::string& condition) const;
  void SelectWith(modulekit::SqlStatement& statement, const SqlValue* values, size_t count);
  // Loads ID, the base columns in use and the own columns of a row from column 0; with a
  // choice, ID and only the chosen ones among them.
  void LoadRow(const modulekit::SqlStatement& row) { LoadRow(row, EntityColumnChoice{}); }
  void LoadRow(const modulekit::SqlStatement& row, const EntityColumnChoice& only);
  // The SELECT list after ID: base columns (with `alias` and ".") and own columns.
  std::string SelectList(const std::string& alias) const;
  // A statement text made of the entity's columns, its table, `condition` and its
  // order: the text `build` makes, kept for the next entity of the same class and pieces
  // at the same call (`site`, the address of something of its own), so that a lookup
  // run for every row builds it once. A class whose columns are not fixed builds it
  // every time. The text is shared, so that a lookup copies none.
  std::shared_ptr<const std::string> KeptStatementText(const void* site, const std::string& condition,
                                                       const std::function<void(std::string&)>& build) const;
  bool VersionAllows() const;
  // Reports and, with the throw switch on, throws the failure.
  void Fail(int code, const std::string& reportTag, const std::string& throwTag,
            const std::string& sql) const;

  int32_t ID = -1;
  int32_t connection = 0;
  std::string schema;
  std::string table;
  int32_t minimumVersion = 1;
  int32_t lastResult = 0;
  std::string NAME;
  int32_t OLDID = -1;
  std::string DESCRIPTION;
  int32_t SEQ = 0;
  std::string REF;
  int32_t STATE = 1;
  std::string TEXT;
  std::string TYPE;
  std::string PLANTYPE;
  int32_t PLANID = 0;
  int32_t POS_FIELD = 0;
  int32_t POS_PAGE = 0;
  double POS_X = 0;
  double POS_Y = 0;
  double POS_DIR = 0;
  bool useOLDID = false, useNAME = false, useDESCRIPTION = false, useSEQ = false,
       useREF = false, useSTATE = false, usePosition = false, useTEXT = false, useTYPE = false;
  bool reportSwitch = false;
  bool throwSwitch = true;
  // When positive, a single-row select that finds no row reports error 202 to the error
  // list with its statement.
  int32_t notFoundReport = 0;

 protected:
  // The single-row select with `count` values from `values`.
  void SelectBound(const std::string& condition, const SqlValue* values, size_t count);
  // Binds, steps and loads the first row; `text` names the statement in a report (empty:
  // the statement's own text).
  void SelectRun(modulekit::SqlStatement& statement, const SqlValue* values, size_t count, const std::string& text);
  // Binds the columns and runs the INSERT (the failing result or 0, with the text to
  // report), and takes the result: the new ID, or the failure reported.
  int InsertStep(modulekit::SqlStatement& statement, std::string& failedSql) const;
  void InsertDone(int prepared, int result, const std::string& failedSql);
  // The base columns in use: appended to a text ("alias.name," each), counted, and their
  // values bound from parameter `index` on (the first failing result or 0).
  void BaseColumnsAppend(std::string& out, const std::string& alias) const;
  size_t BaseColumnCount() const;
  int BaseBind(modulekit::SqlStatement& statement, int& index) const;
  int ColumnsBind(modulekit::SqlStatement& statement, int& index) const;
  void TableNameAppend(std::string& out) const;
  // The INSERT text of the entity, kept for the next entity of the same columns: bulk
  // inserts build it once. The kept text itself, for a caller that holds its lock.
  std::string InsertText() const;
  const std::string& InsertTextLocked() const;
  std::string orderBy_;
};

// One base column as a row holds it, in SQL order: the switch that puts it in use, its
// bit in a choice and its member (exactly one of the three set).
struct EntityBaseColumn {
  bool OCEntity::*use;
  uint32_t bit;
  int32_t OCEntity::*integer;
  double OCEntity::*real;
  std::string OCEntity::*text;
};
const std::vector<EntityBaseColumn>& EntityBaseColumns();

// Base of the IEC 61850 objects whose REF follows their NAME.
class OCEntityIEC : public OCEntity {
 public:
  virtual void NameToRef() {}
  void NameFollows() override { NameToRef(); }
};

std::string GetEntityName(const OCEntity& entity);
std::string GetEntityDescription(const OCEntity& entity);

}  // namespace modulelib
