// Prepared statements with bound parameters over the connection slots.
#include "frame/sql_statement.h"

#include <sqlite3.h>

#include "frame/sql_access.h"
#include "frame/sql_text.h"

SqlStatement::SqlStatement(sqlite3* connection, std::string_view sql) {
  if (connection == nullptr) {
    prepared_ = SQLITE_MISUSE;
    return;
  }
  prepared_ = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()),
                                 &statement_, nullptr);
  if (prepared_ != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqlStatement::SqlStatement(int slot, std::string_view sql)
    : SqlStatement(SqlSlot(slot) ? SqlSlot(slot)->connection : nullptr, sql) {}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

int SqlStatement::BindInt(int index, int32_t value) {
  return statement_ ? sqlite3_bind_int(statement_, index, value) : SQLITE_MISUSE;
}

int SqlStatement::BindInt64(int index, int64_t value) {
  return statement_ ? sqlite3_bind_int64(statement_, index, value) : SQLITE_MISUSE;
}

int SqlStatement::BindDouble(int index, double value) {
  return statement_ ? sqlite3_bind_double(statement_, index, value) : SQLITE_MISUSE;
}

int SqlStatement::BindText(int index, std::string_view cp1250Text) {
  if (!statement_) return SQLITE_MISUSE;
  const std::string utf8 = AnsiToUtf8(cp1250Text);
  return sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                           SQLITE_TRANSIENT);
}

int SqlStatement::BindNull(int index) {
  return statement_ ? sqlite3_bind_null(statement_, index) : SQLITE_MISUSE;
}

int SqlStatement::Step() {
  if (prepared_ != SQLITE_OK) return prepared_;
  return statement_ ? sqlite3_step(statement_) : SQLITE_DONE;
}

int SqlStatement::Run() {
  int result;
  while ((result = Step()) == SQLITE_ROW) {
  }
  return result;
}

int SqlStatement::Reset() { return statement_ ? sqlite3_reset(statement_) : SQLITE_OK; }

int32_t SqlStatement::ColumnInt(int column) const {
  return statement_ ? sqlite3_column_int(statement_, column) : 0;
}

int64_t SqlStatement::ColumnInt64(int column) const {
  return statement_ ? sqlite3_column_int64(statement_, column) : 0;
}

double SqlStatement::ColumnDouble(int column) const {
  return statement_ ? sqlite3_column_double(statement_, column) : 0.0;
}

std::string SqlStatement::ColumnText(int column) const {
  if (!statement_) return {};
  const auto* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return {};
  const int bytes = sqlite3_column_bytes(statement_, column);
  return Utf8ToAnsi(std::string_view(reinterpret_cast<const char*>(text), bytes));
}

bool SqlStatement::ColumnIsNull(int column) const {
  return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
