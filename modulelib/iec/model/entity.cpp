// The entity base class: statement texts with bound values, the operations on the
// database, the single-row select and the failure report.
#include "iec/entity.h"

#include <sqlite3.h>

#include <iterator>
#include <mutex>
#include <tuple>

#include "frame/module_log.h"
#include "frame/sql_access.h"
#include "frame/sql_statement.h"
#include "iec/entity_query.h"

using namespace modulekit;

namespace modulelib {

int SqlBindValues(SqlStatement& statement, const std::vector<SqlValue>& values, int first) {
  return SqlBindValues(statement, values.data(), values.size(), first);
}

int SqlBindValues(SqlStatement& statement, const SqlValue* values, size_t count, int first) {
  int index = first;
  for (size_t i = 0; i < count; ++i) {
    const SqlValue& v = values[i];
    int result = 0;
    switch (v.kind) {
      case SqlValue::Int: result = statement.BindInt64(index, v.integer); break;
      case SqlValue::Real: result = statement.BindDouble(index, v.real); break;
      case SqlValue::Text: result = statement.BindText(index, v.text); break;
    }
    if (result != 0) return result;
    ++index;
  }
  return 0;
}

void SqlIntValue(SqlText& sql, int32_t value) {
  sql.text += "?,";
  sql.values.push_back(SqlValue::Of(value));
}

void SqlRealValue(SqlText& sql, double value) {
  sql.text += "?,";
  sql.values.push_back(SqlValue::Of(value));
}

void SqlQuotedValue(SqlText& sql, const std::string& text) {
  sql.text += "?,";
  sql.values.push_back(SqlValue::Of(text));
}

void SqlAssignInt(SqlText& sql, const std::string& column, int32_t value) {
  sql.text += column + "=";
  SqlIntValue(sql, value);
}

void SqlAssignReal(SqlText& sql, const std::string& column, double value) {
  sql.text += column + "=";
  SqlRealValue(sql, value);
}

void SqlAssignText(SqlText& sql, const std::string& column, const std::string& text) {
  sql.text += column + "=";
  SqlQuotedValue(sql, text);
}

std::string SqlQuoteDouble(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

namespace {

std::string Marks(size_t count, const char* each) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += each;
  return out;
}

void DropTrailingComma(std::string& text) {
  if (!text.empty() && text.back() == ',') text.pop_back();
}

constexpr const char* kPositionColumns[7] = {"PLANTYPE", "PLANID", "POS_FIELD", "POS_PAGE",
                                             "POS_X",    "POS_Y",  "POS_DIR"};

}  // namespace

std::string OCEntity::OwnColumns() const { return {}; }

std::string OCEntity::OwnValues() const { return Marks(OwnColumnCount(), "?,"); }

std::string OCEntity::OwnAssignments() const {
  std::string names = OwnColumns();
  std::string out;
  size_t start = 0;
  while (!names.empty() && start <= names.size()) {
    const size_t comma = names.find(',', start);
    out += names.substr(start, comma - start) + "=?,";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void OCEntity::Clear() {
  ID = -1;
  OLDID = -1;
  SEQ = 0;
  STATE = 1;
  NAME.clear();
  DESCRIPTION.clear();
  REF.clear();
  TEXT.clear();
  TYPE.clear();
  POS_FIELD = POS_PAGE = 0;
  POS_X = POS_Y = POS_DIR = 0;
  OwnClear();
}

void OCEntity::AssignName(std::string name) {
  NAME = std::move(name);
  NameFollows();
}

std::string OCEntity::TableName() const { return schema.empty() ? table : schema + "." + table; }

void OCEntity::TableNameAppend(std::string& out) const {
  if (!schema.empty()) {
    out += schema;
    out += '.';
  }
  out += table;
}

namespace {

// Appends "alias.name," (or "name," without an alias) with no temporary texts: the
// select lists are built for every query.
void AppendColumn(std::string& out, const std::string& alias, const char* name) {
  if (!alias.empty()) {
    out += alias;
    out += '.';
  }
  out += name;
  out += ',';
}

}  // namespace

std::string OCEntity::BaseColumnList(const std::string& alias) const {
  std::string out;
  out.reserve(160);
  BaseColumnsAppend(out, alias);
  return out;
}

void OCEntity::BaseColumnsAppend(std::string& out, const std::string& alias) const {
  if (useOLDID) AppendColumn(out, alias, "OLDID");
  if (useNAME) AppendColumn(out, alias, "NAME");
  if (useDESCRIPTION) AppendColumn(out, alias, "DESCRIPTION");
  if (useSEQ) AppendColumn(out, alias, "SEQ");
  if (useREF) AppendColumn(out, alias, "REF");
  if (useSTATE) AppendColumn(out, alias, "STATE");
  if (usePosition)
    for (const char* c : kPositionColumns) AppendColumn(out, alias, c);
  if (useTEXT) AppendColumn(out, alias, "TEXT");
  if (useTYPE) AppendColumn(out, alias, "TYPE");
}

std::string OCEntity::OwnColumnList(const std::vector<std::string>& names,
                                    const std::string& alias) {
  std::string out;
  out.reserve(names.size() * 16);
  for (const std::string& n : names) AppendColumn(out, alias, n.c_str());
  DropTrailingComma(out);
  return out;
}

uint32_t OCEntity::BaseColumnsInUse() const {
  const bool use[] = {useOLDID, useNAME, useDESCRIPTION, useSEQ, useREF, useSTATE, usePosition, useTEXT, useTYPE};
  uint32_t bits = 0;
  for (size_t i = 0; i < std::size(use); ++i) bits |= use[i] ? 1u << i : 0u;
  return bits;
}

size_t OCEntity::BaseColumnCount() const {
  return useOLDID + useNAME + useDESCRIPTION + useSEQ + useREF + useSTATE +
         (usePosition ? std::size(kPositionColumns) : 0) + useTEXT + useTYPE;
}

// Values are bound from the members as they stand, in the order of BaseColumnsAppend;
// the entity outlives the statement's run, so its texts are bound in place.
int OCEntity::BaseBind(SqlStatement& statement, int& index) const {
  int result = 0;
  auto integer = [&](int32_t v) { if (result == 0 && (result = statement.BindInt64(index, v)) == 0) ++index; };
  auto real = [&](double v) { if (result == 0 && (result = statement.BindDouble(index, v)) == 0) ++index; };
  auto text = [&](const std::string& v) { if (result == 0 && (result = statement.BindTextKept(index, v)) == 0) ++index; };
  if (useOLDID) integer(OLDID);
  if (useNAME) text(NAME);
  if (useDESCRIPTION) text(DESCRIPTION);
  if (useSEQ) integer(SEQ);
  if (useREF) text(REF);
  if (useSTATE) integer(STATE);
  if (usePosition) {
    text(PLANTYPE);
    integer(PLANID);
    integer(POS_FIELD);
    integer(POS_PAGE);
    real(POS_X);
    real(POS_Y);
    real(POS_DIR);
  }
  if (useTEXT) text(TEXT);
  if (useTYPE) text(TYPE);
  return result;
}

std::string OCEntity::InsertSql() const { return InsertText(); }

namespace {

// The INSERT text kept for the next entity of the same table, base columns in use and own
// columns, the module's under its lock: a thread-local object with a destructor would
// tie the module to the thread, and the system could never unload it.
struct KeptInsert {
  const void* ownColumns = nullptr;
  uint16_t flags = 0;
  std::string schema, table, text;
};

std::mutex& KeptInsertLock() {
  static std::mutex lock;
  return lock;
}

KeptInsert& KeptInsertText() {
  static KeptInsert kept;
  return kept;
}

}  // namespace

// The text depends on the table, the base columns in use and the own columns only; a
// class whose own columns are its fixed list gets it from the last one while these stay
// the same. Called under the kept text's lock.
const std::string& OCEntity::InsertTextLocked() const {
  KeptInsert& kept = KeptInsertText();
  const uint16_t flags = static_cast<uint16_t>(
      useOLDID | useNAME << 1 | useDESCRIPTION << 2 | useSEQ << 3 | useREF << 4 | useSTATE << 5 |
      usePosition << 6 | useTEXT << 7 | useTYPE << 8);
  const void* ownColumns = OwnColumnsIdentity();
  if (ownColumns != nullptr && ownColumns == kept.ownColumns && flags == kept.flags &&
      table == kept.table && schema == kept.schema)
    return kept.text;
  std::string& sql = kept.text;
  sql.clear();
  sql.reserve(256);
  sql += "INSERT INTO ";
  TableNameAppend(sql);
  sql += "(ID,";
  BaseColumnsAppend(sql, std::string());
  OwnColumnsAppend(sql);
  DropTrailingComma(sql);
  sql += ") VALUES (NULL";
  for (size_t n = BaseColumnCount() + OwnColumnCount(); n > 0; --n) sql += ",?";
  sql += ')';
  kept.ownColumns = ownColumns;
  kept.flags = flags;
  kept.table = table;
  kept.schema = schema;
  return sql;
}

std::string OCEntity::InsertText() const {
  const std::lock_guard<std::mutex> guard(KeptInsertLock());
  return InsertTextLocked();
}

std::string OCEntity::UpdateSql() const {
  std::string set;
  if (useOLDID) set += " OLDID=?,";
  if (useNAME) set += " NAME=?,";
  if (useDESCRIPTION) set += " DESCRIPTION=?,";
  if (useSEQ) set += " SEQ=?,";
  if (useREF) set += " REF=?,";
  if (useSTATE) set += " STATE=?,";
  if (usePosition)
    for (const char* c : kPositionColumns) set += std::string(c) + "=?,";
  if (useTEXT) set += " TEXT=?,";
  if (useTYPE) set += " TYPE=?,";
  set += OwnAssignments();
  DropTrailingComma(set);
  return "UPDATE " + TableName() + " SET " + set + " WHERE ID=?";
}

std::string OCEntity::PositionUpdateSql() const {
  std::string set;
  for (const char* c : kPositionColumns) set += std::string(c) + "=?,";
  DropTrailingComma(set);
  return "UPDATE " + TableName() + " SET " + set + " WHERE ID=?";
}

std::string OCEntity::OrderByClause() const {
  return orderBy_.empty() ? std::string() : " ORDER BY " + orderBy_;
}

bool OCEntity::VersionAllows() const {
  const SqlConnectionSlot* slot = SqlSlot(connection);
  return slot != nullptr && slot->versionNumber >= minimumVersion;
}

std::string OCEntity::SqliteErrorText(int code, const std::string& tag,
                                      const std::string& sql) const {
  const std::string text = tag + SqlResultCodeText(code);
  static const SqlConnectionSlot kNoSlot;
  const SqlConnectionSlot* s = SqlSlot(connection);
  if (s == nullptr) s = &kNoSlot;
  const std::string line = s->filePath + "; " + s->versionName + " [" + s->versionDate + "] " +
                           std::to_string(s->versionNumber) + ": " + text;
  ModuleSystemLog(line.c_str(), sql.c_str());
  return text;
}

void OCEntity::Fail(int code, const std::string& reportTag, const std::string& throwTag,
                    const std::string& sql) const {
  const std::string text = SqliteErrorText(code, reportTag, sql);
  if (reportSwitch) ModuleErrorListAdd(100, text.c_str());
  if (throwSwitch) throw throwTag == reportTag ? text : throwTag + SqlResultCodeText(code);
}

namespace {

// Prepares, binds (through `bind`) and runs one statement of an entity; the failing
// result or 0.
template <class Bind>
int RunStatement(const OCEntity& entity, const std::string& sql, const Bind& bind,
                 int& prepareResult) {
  SqlStatement statement(entity.connection, sql);
  prepareResult = statement.PrepareResult();
  if (prepareResult != 0) return prepareResult;
  if (const int bound = bind(statement)) return bound;
  const int step = statement.Run();
  return step == SQLITE_DONE ? 0 : step;
}

// Runs a statement and reports a failure with the tags of the operation.
template <class Bind>
void RunOrFail(OCEntity& entity, const std::string& sql, const Bind& bind, const char* queryTag,
               const char* statementTag) {
  int prepared = 0;
  const int result = RunStatement(entity, sql, bind, prepared);
  entity.lastResult = result;
  if (result == 0) return;
  const char* tag = prepared != 0 ? queryTag : statementTag;
  // The text may be the thread's kept INSERT text, which the report must not see change.
  const std::string failed = sql;
  entity.Fail(result, tag, tag, failed);
}

void RunOrFail(OCEntity& entity, const std::string& sql, const std::vector<SqlValue>& values,
               const char* queryTag, const char* statementTag) {
  RunOrFail(
      entity, sql, [&values](SqlStatement& s) { return SqlBindValues(s, values); }, queryTag,
      statementTag);
}

}  // namespace

// The values of every column in use, base and own, from parameter 1 on; `index` is left
// at the next parameter.
int OCEntity::ColumnsBind(SqlStatement& statement, int& index) const {
  index = 1;
  const int base = BaseBind(statement, index);
  return base != 0 ? base : OwnBind(statement, index);
}

void OCEntity::Insert(bool force) {
  if (!force && ID != -1) return;
  if (!VersionAllows()) return;
  // The statement is taken by the kept text under its lock, so that a bulk insert copies
  // no text; a failure's report reads the text of the statement, or a copy of the text
  // taken before the lock is left. The kept statement is handed back after the lock.
  std::string failedSql;
  int prepared = 0, result = 0;
  {
    std::unique_lock<std::mutex> guard(KeptInsertLock());
    const std::string& sql = InsertTextLocked();
    // A bulk insert runs the slot's kept statement of the text for every row.
    const SqlKeptStatement kept(connection, sql);
    if (SqlStatement* statement = kept.statement()) {
      guard.unlock();
      result = InsertStep(*statement, failedSql);
    } else {
      SqlStatement own(connection, sql);
      prepared = own.PrepareResult();
      if (prepared != 0) failedSql = sql;
      guard.unlock();
      result = prepared == 0 ? InsertStep(own, failedSql) : prepared;
    }
  }
  InsertDone(prepared, result, failedSql);
}

void OCEntity::InsertWith(SqlStatement& statement, bool force) {
  if (!force && ID != -1) return;
  if (!VersionAllows()) return;
  std::string failedSql;
  const int prepared = statement.PrepareResult();
  int result = prepared;
  if (prepared != 0) {
    failedSql = InsertText();
  } else {
    result = InsertStep(statement, failedSql);
    statement.Reset();
  }
  InsertDone(prepared, result, failedSql);
}

int OCEntity::InsertStep(SqlStatement& statement, std::string& failedSql) const {
  int index = 1;
  int result = ColumnsBind(statement, index);
  if (result == 0) {
    const int step = statement.Run();
    result = step == SQLITE_DONE ? 0 : step;
  }
  if (result != 0 && statement.handle() != nullptr) failedSql = sqlite3_sql(statement.handle());
  return result;
}

void OCEntity::InsertDone(int prepared, int result, const std::string& failedSql) {
  lastResult = result;
  if (result != 0) {
    // Only with the throw switch off does the call return: the ID stays as it was.
    const char* tag = prepared != 0 ? "Query Error: [005]: " : "Statement Error: [005]: ";
    Fail(result, tag, tag, failedSql);
    return;
  }
  // The row just inserted, on this connection: never another row's ID.
  ID = static_cast<int32_t>(sqlite3_last_insert_rowid(SqlSlot(connection)->connection));
}

void OCEntity::LastIdRead(bool force) {
  if (!force && ID != -1) return;
  if (!VersionAllows()) return;
  const std::string sql = "SELECT MAX(ID) FROM " + TableName();
  SqlStatement statement(connection, sql);
  lastResult = statement.PrepareResult();
  if (lastResult != 0) {
    Fail(lastResult, "Query Error: [001]: ", "Query Error [001]: ", sql);
    return;
  }
  lastResult = statement.Step();
  if (lastResult == SQLITE_ROW) {
    ID = statement.ColumnInt(0);
    return;
  }
  Fail(lastResult, "Statement Error: [001]: ", "Statement Error [001]: ", sql);
}

void OCEntity::Update() {
  if (ID == -1 || !VersionAllows()) return;
  RunOrFail(
      *this, UpdateSql(),
      [this](SqlStatement& s) {
        int index = 1;
        const int columns = ColumnsBind(s, index);
        return columns != 0 ? columns : s.BindInt64(index, ID);
      },
      "Query Error: [006]: ", "Statement Error: [006]: ");
}

void OCEntity::UpdatePosition() {
  if (ID == -1 || !usePosition || !VersionAllows()) return;
  const std::vector<SqlValue> values = {SqlValue::Of(PLANTYPE), SqlValue::Of(PLANID),
                                        SqlValue::Of(POS_FIELD), SqlValue::Of(POS_PAGE),
                                        SqlValue::Of(POS_X),     SqlValue::Of(POS_Y),
                                        SqlValue::Of(POS_DIR),   SqlValue::Of(ID)};
  RunOrFail(*this, PositionUpdateSql(), values, "Query Error: [007]: ",
            "Statement Error: [007]: ");
}

void OCEntity::UpdateState(int32_t state) {
  SqlText set;
  SqlAssignInt(set, "STATE", state);
  DropTrailingComma(set.text);
  set.values.push_back(SqlValue::Of(ID));
  ExecuteSql("UPDATE " + table + " SET " + set.text + " WHERE ID=?", set.values);
}

void OCEntity::Delete() {
  if (ID == -1 || !VersionAllows()) return;
  RunOrFail(*this, "DELETE FROM " + TableName() + " WHERE ID=?", {SqlValue::Of(ID)},
            "Query Error: [002]: ", "Statement Error: [002]: ");
  ID = -1;
}

void OCEntity::DeleteByPosField(int32_t field) {
  ExecuteSql("DELETE FROM " + TableName() + " WHERE POS_FIELD =?", {SqlValue::Of(field)});
}

void OCEntity::ExecuteSql(const std::string& sql, const std::vector<SqlValue>& values) {
  if (!VersionAllows()) return;
  RunOrFail(*this, sql, values, "Query Error: [008]: ", "Statement Error: [008]: ");
}

std::string OCEntity::SelectList(const std::string& alias) const {
  std::string list;
  list.reserve(160);
  BaseColumnsAppend(list, alias);
  OwnColumnsAppend(list);
  // A class without own columns ends with its last base column.
  DropTrailingComma(list);
  return list;
}

uint32_t OCEntity::BaseColumnBit(std::string_view name) {
  static constexpr std::string_view kNames[] = {"OLDID",   "NAME",    "DESCRIPTION", "SEQ",       "REF",
                                                "STATE",   "PLANTYPE", "PLANID",     "POS_FIELD", "POS_PAGE",
                                                "POS_X",   "POS_Y",   "POS_DIR",     "TEXT",      "TYPE"};
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return 1u << i;
  return 0;
}

const std::vector<EntityBaseColumn>& EntityBaseColumns() {
  using E = OCEntity;
  static const std::vector<EntityBaseColumn> kColumns = {
      {&E::useOLDID, E::kLoadOLDID, &E::OLDID, nullptr, nullptr},
      {&E::useNAME, E::kLoadNAME, nullptr, nullptr, &E::NAME},
      {&E::useDESCRIPTION, E::kLoadDESCRIPTION, nullptr, nullptr, &E::DESCRIPTION},
      {&E::useSEQ, E::kLoadSEQ, &E::SEQ, nullptr, nullptr},
      {&E::useREF, E::kLoadREF, nullptr, nullptr, &E::REF},
      {&E::useSTATE, E::kLoadSTATE, &E::STATE, nullptr, nullptr},
      {&E::usePosition, E::kLoadPLANTYPE, nullptr, nullptr, &E::PLANTYPE},
      {&E::usePosition, E::kLoadPLANID, &E::PLANID, nullptr, nullptr},
      {&E::usePosition, E::kLoadPOS_FIELD, &E::POS_FIELD, nullptr, nullptr},
      {&E::usePosition, E::kLoadPOS_PAGE, &E::POS_PAGE, nullptr, nullptr},
      {&E::usePosition, E::kLoadPOS_X, nullptr, &E::POS_X, nullptr},
      {&E::usePosition, E::kLoadPOS_Y, nullptr, &E::POS_Y, nullptr},
      {&E::usePosition, E::kLoadPOS_DIR, nullptr, &E::POS_DIR, nullptr},
      {&E::useTEXT, E::kLoadTEXT, nullptr, nullptr, &E::TEXT},
      {&E::useTYPE, E::kLoadTYPE, nullptr, nullptr, &E::TYPE},
  };
  return kColumns;
}

void OCEntity::LoadRow(const SqlStatement& row, const EntityColumnChoice& only) {
  const uint32_t chosen = only.base;
  int c = 0;
  ID = row.ColumnInt(c++);
  // A column not chosen is passed over; texts are read into their members in place: a
  // member reused for row after row keeps its room.
  auto integer = [&](uint32_t bit, int32_t& member) {
    if (chosen & bit) member = row.ColumnInt(c);
    ++c;
  };
  auto text = [&](uint32_t bit, std::string& member) {
    if (chosen & bit) row.ColumnTextTo(c, member);
    ++c;
  };
  auto real = [&](uint32_t bit, double& member) {
    if (chosen & bit) member = row.ColumnDouble(c);
    ++c;
  };
  if (useOLDID) integer(kLoadOLDID, OLDID);
  if (useNAME) {
    text(kLoadNAME, NAME);
    if (chosen & kLoadNAME) NameFollows();
  }
  if (useDESCRIPTION) text(kLoadDESCRIPTION, DESCRIPTION);
  if (useSEQ) integer(kLoadSEQ, SEQ);
  if (useREF) text(kLoadREF, REF);
  if (useSTATE) integer(kLoadSTATE, STATE);
  if (usePosition) {
    text(kLoadPLANTYPE, PLANTYPE);
    integer(kLoadPLANID, PLANID);
    integer(kLoadPOS_FIELD, POS_FIELD);
    integer(kLoadPOS_PAGE, POS_PAGE);
    real(kLoadPOS_X, POS_X);
    real(kLoadPOS_Y, POS_Y);
    real(kLoadPOS_DIR, POS_DIR);
  }
  if (useTEXT) text(kLoadTEXT, TEXT);
  if (useTYPE) text(kLoadTYPE, TYPE);
  if (only.own == ~0ull) OwnLoad(row, c);
  else OwnLoadChosen(row, c, only.own);
}

// Kept, like the INSERT text, under the module's lock; a few calls share the room, the
// oldest making way.
std::shared_ptr<const std::string> OCEntity::KeptStatementText(const void* site, const std::string& condition,
                                                                const std::function<void(std::string&)>& build) const {
  const void* ownColumns = OwnColumnsIdentity();
  if (ownColumns == nullptr) {
    auto sql = std::make_shared<std::string>();
    build(*sql);
    return sql;
  }
  struct Kept {
    const void* site = nullptr;
    const void* ownColumns = nullptr;
    uint32_t baseColumns = 0;
    std::string schema, table, condition, orderBy;
    std::shared_ptr<const std::string> text;
  };
  static std::mutex lock;
  static Kept kept[8];
  static size_t next = 0;
  const uint32_t baseColumns = BaseColumnsInUse();
  const std::lock_guard<std::mutex> guard(lock);
  for (const Kept& k : kept)
    if (k.site == site && k.ownColumns == ownColumns && k.baseColumns == baseColumns &&
        k.condition == condition && k.table == table && k.schema == schema && k.orderBy == orderBy_)
      return k.text;
  Kept& k = kept[next];
  next = (next + 1) % std::size(kept);
  auto text = std::make_shared<std::string>();
  build(*text);
  k.text = std::move(text);
  std::tie(k.site, k.ownColumns, k.baseColumns) = std::tie(site, ownColumns, baseColumns);
  std::tie(k.schema, k.table, k.condition, k.orderBy) = std::tie(schema, table, condition, orderBy_);
  return k.text;
}

void OCEntity::Select(const std::string& condition, const std::vector<SqlValue>& values) {
  SelectBound(condition, values.data(), values.size());
}

void OCEntity::Select(const std::string& condition, std::initializer_list<SqlValue> values) {
  SelectBound(condition, values.begin(), values.size());
}

std::string OCEntity::SelectSql(const std::string& condition) const {
  std::string text;
  text.reserve(256);
  text += "SELECT ID,";
  text += SelectList("");
  text += " FROM ";
  TableNameAppend(text);
  text += " WHERE ";
  text += condition;
  return text;
}

void OCEntity::SelectBound(const std::string& condition, const SqlValue* values, size_t count) {
  if (!VersionAllows()) {
    Clear();
    return;
  }
  static const char kSite = 0;
  const std::shared_ptr<const std::string> kept =
      KeptStatementText(&kSite, condition, [&](std::string& text) { text = SelectSql(condition); });
  SqlStatement statement(connection, *kept);
  SelectRun(statement, values, count, *kept);
}

void OCEntity::SelectWith(SqlStatement& statement, const SqlValue* values, size_t count) {
  if (!VersionAllows()) {
    Clear();
    return;
  }
  // Reset however the select ends (a failure throws): the statement holds no read.
  const SqlResetAfter reset{statement};
  SelectRun(statement, values, count, std::string());
}

void OCEntity::SelectRun(SqlStatement& statement, const SqlValue* values, size_t count, const std::string& text) {
  // A kept statement names its text only when it is reported.
  auto sql = [&] { return !text.empty() || statement.handle() == nullptr ? text : sqlite3_sql(statement.handle()); };
  lastResult = statement.PrepareResult();
  if (lastResult == 0) lastResult = SqlBindValues(statement, values, count);
  if (lastResult != 0) {
    Fail(lastResult, SelectTag(), SelectTag(), sql());
    return;
  }
  lastResult = statement.Step();
  if (lastResult == SQLITE_ROW) {
    LoadRow(statement);
    return;
  }
  Clear();
  // No matching row is no error; a failing step (a damaged or locked database) is.
  if (lastResult != SQLITE_DONE) {
    Fail(lastResult, SelectTag(), SelectTag(), sql());
    return;
  }
  if (notFoundReport > 0) ModuleErrorListAdd(202, ("Entity not found: " + sql().substr(0, 236)).c_str());
}

std::string GetEntityName(const OCEntity& entity) { return entity.NAME; }
std::string GetEntityDescription(const OCEntity& entity) { return entity.DESCRIPTION; }

namespace {

thread_local EntityStatementHold* t_Hold = nullptr;

}  // namespace

EntityStatementHold::EntityStatementHold() : outer_(t_Hold) { t_Hold = this; }

EntityStatementHold::~EntityStatementHold() { t_Hold = outer_; }

static_assert(EntityStatementHold::kSlots == kSqlSlotCount);

bool EntityStatementHold::KeptText::Matches(const QueryPieces& p) const {
  return ownColumns == p.ownColumns && baseColumns == p.baseColumns && form == p.form &&
         connection == p.connection && alias == *p.alias && table == *p.table && schema == *p.schema &&
         condition == *p.condition && orderBy == *p.orderBy;
}

SqlStatement* EntityStatementHold::KeptQuery(const QueryPieces& pieces, const std::string*& sql) {
  if (t_Hold == nullptr || pieces.ownColumns == nullptr) return nullptr;
  for (KeptText& kept : t_Hold->texts_) {
    if (!kept.Matches(pieces)) continue;
    kept.statement->Reset();
    sql = &kept.sql;
    return kept.statement;
  }
  return nullptr;
}

void EntityStatementHold::KeepQuery(const QueryPieces& pieces, const std::string& sql, SqlStatement* statement) {
  if (t_Hold == nullptr || pieces.ownColumns == nullptr || t_Hold->texts_.size() >= kKeptTexts) return;
  KeptText kept;
  kept.ownColumns = pieces.ownColumns;
  kept.baseColumns = pieces.baseColumns;
  kept.form = pieces.form;
  kept.connection = pieces.connection;
  kept.alias = *pieces.alias;
  kept.schema = *pieces.schema;
  kept.table = *pieces.table;
  kept.condition = *pieces.condition;
  kept.orderBy = *pieces.orderBy;
  kept.sql = sql;
  kept.statement = statement;
  t_Hold->texts_.push_back(std::move(kept));
}

SqlStatement* EntityStatementHold::Statement(int32_t connection, const std::string& sql) {
  if (t_Hold == nullptr || connection < 0 || connection >= kSlots) return nullptr;
  auto& held = t_Hold->held_[connection];
  auto found = held.find(sql);
  if (found != held.end()) {
    found->second->Reset();
    return found->second.get();
  }
  auto statement = std::make_unique<SqlStatement>(connection, sql);
  if (statement->PrepareResult() != 0) return nullptr;
  return held.emplace(sql, std::move(statement)).first->second.get();
}

}  // namespace modulelib
