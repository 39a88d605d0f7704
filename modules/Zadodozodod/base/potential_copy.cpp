// Copying potentials into the target project's database.
#include "base/potential_copy.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame_utils.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "base/project_sqlite.h"
#include "frame/sql_statement.h"
#include "stores/project_state.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kTargetSlot = 0;
constexpr int kSourceSlot = 1;
constexpr int kPotentialVersion = 2;
constexpr int kStopIcon = 16;
constexpr int kTwoButtons = 1;

struct ColumnValue {
  std::string name;
  int type = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string text;
};

// The row's columns as stored; false when there is no such row or it cannot be read.
bool RowRead(int slot, int32_t id, std::vector<ColumnValue>& row, bool& failed) {
  SqlStatement select(slot, "SELECT * FROM POT_POTENTIAL WHERE ID=?");
  if (!select.Prepared() || select.BindInt(1, id) != SQLITE_OK) {
    failed = true;
    return false;
  }
  const int step = select.Step();
  if (step != SQLITE_ROW) {
    failed = step != SQLITE_DONE;
    return false;
  }
  sqlite3_stmt* handle = select.handle();
  for (int c = 0; c < sqlite3_column_count(handle); ++c) {
    ColumnValue value;
    value.name = sqlite3_column_name(handle, c);
    value.type = sqlite3_column_type(handle, c);
    if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(handle, c);
    if (value.type == SQLITE_FLOAT) value.real = sqlite3_column_double(handle, c);
    if (value.type == SQLITE_TEXT) value.text = select.ColumnText(c);
    row.push_back(value);
  }
  return true;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The column names of the target's potential table, as its own schema spells them.
std::vector<std::string> TargetColumns() {
  std::vector<std::string> columns;
  SqlStatement pragma(kTargetSlot, "PRAGMA table_info(POT_POTENTIAL)");
  while (pragma.Prepared() && pragma.Step() == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(pragma.handle(), 1);
    if (name) columns.emplace_back(reinterpret_cast<const char*>(name));
  }
  return columns;
}

std::string QuotedIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The row's columns that the target's table has, by the target's names, but ID; a
// column of the source that the target does not know is not copied. The names come
// from another project's database: only those of the target's schema reach the SQL.
std::vector<ColumnValue> KnownColumns(const std::vector<ColumnValue>& row) {
  const std::vector<std::string> known = TargetColumns();
  std::vector<ColumnValue> kept;
  for (const ColumnValue& value : row) {
    for (const std::string& name : known) {
      if (!SameName(value.name, name) || SameName(name, "ID")) continue;
      if (std::any_of(kept.begin(), kept.end(), [&name](const ColumnValue& k) { return k.name == name; })) break;
      kept.push_back(value);
      kept.back().name = name;
      break;
    }
  }
  // The copy belongs to the target field also when the source row does not say where.
  const bool placed = std::any_of(kept.begin(), kept.end(), [](const ColumnValue& k) { return SameName(k.name, "POS_FIELD"); });
  const bool fieldKnown = std::any_of(known.begin(), known.end(), [](const std::string& n) { return SameName(n, "POS_FIELD"); });
  if (!placed && fieldKnown) {
    ColumnValue field;
    field.name = "POS_FIELD";
    kept.push_back(field);
  }
  return kept;
}

// Every known column but ID as read, POS_FIELD the target field; the new ID or 0.
int32_t RowInsert(const std::vector<ColumnValue>& read, int32_t field) {
  const std::vector<ColumnValue> row = KnownColumns(read);
  if (row.empty()) return 0;
  std::string columns;
  std::string marks;
  for (const ColumnValue& value : row) {
    columns += (columns.empty() ? "" : ",") + QuotedIdentifier(value.name);
    marks += marks.empty() ? "?" : ",?";
  }
  SqlStatement insert(kTargetSlot, "INSERT INTO POT_POTENTIAL(" + columns + ") VALUES(" + marks + ")");
  if (!insert.Prepared()) return 0;
  int index = 1;
  for (const ColumnValue& value : row) {
    if (SameName(value.name, "POS_FIELD")) insert.BindInt(index, field);
    else if (value.type == SQLITE_INTEGER) insert.BindInt64(index, value.integer);
    else if (value.type == SQLITE_FLOAT) insert.BindDouble(index, value.real);
    else if (value.type == SQLITE_TEXT) insert.BindText(index, value.text);
    else insert.BindNull(index);
    ++index;
  }
  if (insert.Run() != SQLITE_DONE) return 0;
  return static_cast<int32_t>(sqlite3_last_insert_rowid(SqlSlot(kTargetSlot)->connection));
}

}  // namespace

PotencialCopyState& PotencialCopy() {
  static PotencialCopyState state;
  return state;
}

void OpenProjectSqlite(HWND owner, const char* targetProject, int sourceField, int targetField,
                       const char* sourceProject) {
  PotencialCopyState& state = PotencialCopy();
  state.twoProjects = state.targetOpen = state.sourceOpen = false;
  state.twoProjects = std::strcmp(targetProject, sourceProject) != 0;
  if (!state.twoProjects && sourceField == targetField) return;
  const int32_t target = ProjectSqliteOpen(owner, targetProject, kTargetSlot);
  if (target < kPotentialVersion) {
    SqlClose(kTargetSlot);
    return;
  }
  state.targetOpen = true;
  state.targetField = targetField;
  if (!state.twoProjects) return;
  if (ProjectSqliteOpen(owner, sourceProject, kSourceSlot) >= kPotentialVersion) {
    state.sourceOpen = true;
    return;
  }
  state.targetOpen = false;
  SqlClose(kTargetSlot);
  SqlClose(kSourceSlot);
}

int32_t LoadPotencialForCopy(HWND owner, int column, int row, int32_t potentialId) {
  PotencialCopyState& state = PotencialCopy();
  if (!state.targetOpen || (state.twoProjects && !state.sourceOpen)) return 0;
  std::vector<ColumnValue> values;
  bool failed = false;
  int32_t id = 0;
  if (RowRead(state.twoProjects ? kSourceSlot : kTargetSlot, potentialId, values, failed)) {
    id = RowInsert(values, state.targetField);
    failed = id <= 0;
  }
  if (failed && !state.noMoreFailureBoxes && owner) {
    double x = 0;
    double y = 0;
    GridCellToPoint(column, row, &x, &y);
    char text[160];
    std::snprintf(text, sizeof text, "VOLMARK System Error!\nCan not load Potencial! [Copy:000]: Id=%i. {X=%.1f, Y=%.1f}",
                  potentialId, x, y);
    if (VolmarkBoxQuestion(owner, nullptr, 0, text, kStopIcon, kTwoButtons) == 2) state.noMoreFailureBoxes = true;
  }
  return failed ? 0 : id;
}

void CloseProjectSqlite() {
  const PotencialCopyState& state = PotencialCopy();
  if (state.targetOpen) SqlClose(kTargetSlot);
  if (state.twoProjects && state.sourceOpen) SqlClose(kSourceSlot);
}
