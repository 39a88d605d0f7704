// The scheme classes over the project database and their queries.
#include "potnumbering/potential_tables.h"

#include <sqlite3.h>

#include <iterator>

#include "frame/sql_statement.h"
#include "iec/entity_query.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

// The tables of the scheme came with project database version 2.
void SchemeEntity(OCEntity& entity, const char* table) {
  entity.table = table;
  entity.minimumVersion = logical::kPotentialSchemaLevel;
}

// The UPDATE of a class whose own columns are fixed once the row exists: its base
// columns in use, bound in the order UpdateSql names them.
void UpdateBaseColumns(OCEntity& entity) {
  if (entity.ID == -1 || !entity.VersionAllows()) return;
  std::vector<SqlValue> values;
  if (entity.useNAME) values.push_back(SqlValue::Of(entity.NAME));
  if (entity.useDESCRIPTION) values.push_back(SqlValue::Of(entity.DESCRIPTION));
  if (entity.useSEQ) values.push_back(SqlValue::Of(entity.SEQ));
  if (entity.useSTATE) values.push_back(SqlValue::Of(entity.STATE));
  values.push_back(SqlValue::Of(entity.ID));
  entity.ExecuteSql(entity.UpdateSql(), values);
}

}  // namespace

Potencial_Group::Potencial_Group() {
  SchemeEntity(*this, "POT_GROUPS");
  useNAME = useDESCRIPTION = useSEQ = useSTATE = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<Potencial_Group>>& Potencial_Group::Columns() {
  static const std::vector<EntityColumn<Potencial_Group>> kColumns = {
      {"MAIN_GROUP_ID", &Potencial_Group::MAIN_GROUP_ID, nullptr},
  };
  return kColumns;
}

void Potencial_Group::Update() { UpdateBaseColumns(*this); }

Potencial_SubGroup::Potencial_SubGroup() {
  SchemeEntity(*this, "POT_SUB_GROUP");
  useNAME = useSEQ = useSTATE = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<Potencial_SubGroup>>& Potencial_SubGroup::Columns() {
  static const std::vector<EntityColumn<Potencial_SubGroup>> kColumns = {
      {"GROUPS_ID", &Potencial_SubGroup::GROUPS_ID, nullptr},
      {"IFIRST", &Potencial_SubGroup::IFIRST, nullptr},
      {"IDELTA", &Potencial_SubGroup::IDELTA, nullptr},
  };
  return kColumns;
}

void Potencial_SubGroup::Update() { UpdateBaseColumns(*this); }

Potencial_Alphabetic::Potencial_Alphabetic() {
  SchemeEntity(*this, "POT_ALPHABETIC");
  useNAME = useSEQ = useSTATE = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<Potencial_Alphabetic>>& Potencial_Alphabetic::Columns() {
  static const std::vector<EntityColumn<Potencial_Alphabetic>> kColumns = {
      {"GROUPS_ID", &Potencial_Alphabetic::GROUPS_ID, nullptr},
  };
  return kColumns;
}

void Potencial_Alphabetic::Update() { UpdateBaseColumns(*this); }

WirePoint::WirePoint() {
  SchemeEntity(*this, "POT_WIRE_POINT");
  useSTATE = true;
  usePosition = true;
  columnNames = OwnColumnNames();
  Clear();
}

const std::vector<EntityColumn<WirePoint>>& WirePoint::Columns() {
  static const std::vector<EntityColumn<WirePoint>> kColumns = {
      {"POT_EQUAL_ID", &WirePoint::POT_EQUAL_ID, nullptr},
  };
  return kColumns;
}

// The potentials are read under the alias T0, so that a listing can join other tables
// before its condition; the scheme tables are read under the same alias without it.
// Every column carries the alias: a listing joins the sub-groups and groups, whose NAME,
// STATE and MAIN_GROUP_ID would otherwise be ambiguous.
namespace {

std::string PotentialRowsText(const logical::Potencial& entity, const std::string& clause) {
  return "SELECT T0.ID," + entity.BaseColumnList("T0") + OCEntity::OwnColumnList(entity.columnNames, "T0") +
         " FROM " + entity.TableName() + " T0 " + clause + entity.OrderByClause();
}

// The rows of the statement; `sql` names it in a report (empty: the statement's own text).
std::vector<logical::Potencial> PotentialRowsOf(logical::Potencial& entity, SqlStatement& statement, const SqlValue* values,
                                       size_t count, const std::string& sql) {
  std::vector<logical::Potencial> rows;
  auto fail = [&] {
    const std::string text = !sql.empty() || statement.handle() == nullptr ? sql : sqlite3_sql(statement.handle());
    entity.Fail(entity.lastResult, entity.QueryTag(), entity.QueryTag(), text);
  };
  entity.lastResult = statement.PrepareResult();
  if (entity.lastResult == 0) entity.lastResult = SqlBindValues(statement, values, count);
  if (entity.lastResult != 0) {
    fail();
    return rows;
  }
  while ((entity.lastResult = statement.Step()) == SQLITE_ROW) rows.emplace_back().LoadRow(statement);
  if (entity.lastResult != SQLITE_DONE) fail();
  return rows;
}

std::vector<logical::Potencial> PotentialRowsBound(logical::Potencial& entity, const std::string& clause, const SqlValue* values,
                                          size_t count) {
  if (!entity.VersionAllows()) return {};
  static const char kSite = 0;
  const std::shared_ptr<const std::string> kept = entity.KeptStatementText(
      &kSite, clause, [&](std::string& text) { text = PotentialRowsText(entity, clause); });
  SqlStatement statement(entity.connection, *kept);
  return PotentialRowsOf(entity, statement, values, count, *kept);
}

}  // namespace

std::vector<logical::Potencial> QueryPotentialRows(logical::Potencial& entity, const std::string& clause,
                                          const std::vector<SqlValue>& values) {
  return PotentialRowsBound(entity, clause, values.data(), values.size());
}

std::vector<logical::Potencial> QueryPotentialRows(logical::Potencial& entity, const std::string& clause,
                                          std::initializer_list<SqlValue> values) {
  return PotentialRowsBound(entity, clause, values.begin(), values.size());
}

std::string PotentialRowsSql(const logical::Potencial& entity, const std::string& clause) {
  return PotentialRowsText(entity, clause);
}

std::vector<logical::Potencial> QueryPotentialRows(logical::Potencial& entity, SqlStatement& kept,
                                          std::initializer_list<SqlValue> values) {
  if (!entity.VersionAllows()) return {};
  const SqlResetAfter reset{kept};
  return PotentialRowsOf(entity, kept, values.begin(), values.size(), std::string());
}

std::vector<Potencial_Group> QueryPotentialGroups(Potencial_Group& entity, const std::string& clause,
                                                  const std::vector<SqlValue>& values) {
  return EntityQuery(entity, QueryForm::T0, "", clause, values, false);
}

std::vector<Potencial_SubGroup> QueryPotentialSubGroups(Potencial_SubGroup& entity,
                                                        const std::string& clause,
                                                        const std::vector<SqlValue>& values) {
  return EntityQuery(entity, QueryForm::T0, "", clause, values, false);
}

std::vector<Potencial_Alphabetic> QueryPotentialAlphabetic(Potencial_Alphabetic& entity,
                                                           const std::string& clause,
                                                           const std::vector<SqlValue>& values) {
  return EntityQuery(entity, QueryForm::T0, "", clause, values, false);
}

void LoadPotentialSubGroupWhere(Potencial_SubGroup& entity, const std::string& condition,
                                const std::vector<SqlValue>& values) {
  entity.Select(condition, values);
}

void LoadPotentialAlphabeticWhere(Potencial_Alphabetic& entity, const std::string& condition,
                                  const std::vector<SqlValue>& values) {
  entity.Select(condition, values);
}

void LoadWirePointWhere(WirePoint& entity, const std::string& condition,
                        const std::vector<SqlValue>& values) {
  entity.Select(condition, values);
}

std::vector<Potencial_Group> QueryGroupsOfMainGroup(Potencial_Group& entity, int32_t mainGroup) {
  return QueryPotentialGroups(entity, "WHERE MAIN_GROUP_ID=?", {SqlValue::Of(mainGroup)});
}

std::vector<Potencial_SubGroup> QuerySubGroupsOfGroup(Potencial_SubGroup& entity, int32_t group) {
  return QueryPotentialSubGroups(entity, "WHERE GROUPS_ID=?", {SqlValue::Of(group)});
}

std::vector<Potencial_Alphabetic> QueryAlphabeticsOfGroup(Potencial_Alphabetic& entity, int32_t group) {
  return QueryPotentialAlphabetic(entity, "WHERE GROUPS_ID=?", {SqlValue::Of(group)});
}

std::vector<logical::Potencial> QueryPotentialsOfSubGroupAlphabetic(logical::Potencial& entity, int32_t subGroup,
                                                          int32_t alphabetic) {
  return QueryPotentialRows(entity, "WHERE T0.SUB_GROUP_ID=? AND T0.ALPHABETIC_ID=?",
                            {SqlValue::Of(subGroup), SqlValue::Of(alphabetic)});
}

void LoadSubGroupByName(Potencial_SubGroup& entity, int32_t group, const std::string& name) {
  LoadPotentialSubGroupWhere(entity, "GROUPS_ID=? AND NAME=?",
                             {SqlValue::Of(group), SqlValue::Of(name)});
}

namespace {

const std::string& AtPoint() {
  static const std::string kAtPoint = "POS_FIELD=? AND POS_PAGE=? AND POS_X=? AND POS_Y=?";
  return kAtPoint;
}

}  // namespace

void LoadWirePointAt(WirePoint& entity, int32_t field, int32_t page, double x, double y) {
  entity.Select(AtPoint(), {SqlValue::Of(field), SqlValue::Of(page), SqlValue::Of(x), SqlValue::Of(y)});
}

std::string WirePointAtSql(const WirePoint& entity) { return entity.SelectSql(AtPoint()); }

void LoadWirePointAt(WirePoint& entity, SqlStatement& kept, int32_t field, int32_t page, double x, double y) {
  const SqlValue values[] = {SqlValue::Of(field), SqlValue::Of(page), SqlValue::Of(x), SqlValue::Of(y)};
  entity.SelectWith(kept, values, std::size(values));
}

std::string SqlQuotedString(const std::string& text) { return "'" + SqlQuoteDouble(text) + "'"; }

Potencial_Group& WorkingPotentialGroup() {
  static Potencial_Group group = [] {
    Potencial_Group g;
    g.SetOrderBy("SEQ");
    return g;
  }();
  return group;
}

Potencial_SubGroup& WorkingPotentialSubGroup() {
  static Potencial_SubGroup subGroup = [] {
    Potencial_SubGroup s;
    s.SetOrderBy("SEQ");
    return s;
  }();
  return subGroup;
}

}  // namespace potnumbering
