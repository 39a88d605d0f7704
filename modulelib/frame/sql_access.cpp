// The connection slots, opening and creating databases, schema scripts, the version
// rows, one-statement execution and the common report of SQLite failures.
#include "frame/sql_access.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/sql_statement.h"
#include "platform_paths.h"
#include "win32_user.h"

namespace modulekit {

namespace {

SqlConnectionSlot g_slots[kSqlSlotCount];

// How long a statement waits for a lock that another connection holds for a moment (a
// module or a second workstation writing) before it gives up with "database is locked".
constexpr int kBusyWaitMs = 2000;

// How one failure is reported: the log line, the message composed for the box and
// for the error list, the box text, and which lines go to the error list.
enum class BatchLines { Composed, BoxThenComposed, ExceptionThenComposed };
struct SqlReportForm {
  const char* logText;
  const char* composedInteractive;
  const char* composedBatch;
  const char* boxText;
  BatchLines batch;
};

constexpr SqlReportForm kOpenFailed = {
    "SQL Database open error: [001]", "Error: SQL Database open error: [001]",
    "Error: SQL Database open error: [001]", "Error: SQL Database open error: [001]",
    BatchLines::Composed};
constexpr SqlReportForm kScriptStatementFailed = {
    "SQL Script file execute error: [002]", "Error: SQL Error creating tables: [002]",
    "Error: SQL Error creating tables: [002]", "Error: SQL Error creating tables: [002]",
    BatchLines::Composed};
constexpr SqlReportForm kScriptReadFailed = {
    "SQL Script file execute error: [003]", "Error: SQL Script file execute error: [003]",
    "Error: SQL Script file execute error: [003]",
    "Error: SQL Script file execute error: [003]", BatchLines::ExceptionThenComposed};
constexpr SqlReportForm kVersionPrepareFailed = {
    "SQL Database version check error: [001]", "Error: Database version check error: [001]",
    "Error: SQL: Database version check error: [001]", "SQL: Database version check error: [001]",
    BatchLines::BoxThenComposed};
constexpr SqlReportForm kVersionStepFailed = {
    "SQL Database version check error: [002]", "SQL: Database version check error: [002]",
    "SQL: Database version check error: [002]", "SQL: Database version check error: [002]",
    BatchLines::ExceptionThenComposed};
constexpr SqlReportForm kSubmodulePrepareFailed = {
    "SQL Database submodul version query error: [001]",
    "Error: Database submodul version query error: [001]",
    "Error: SQL: Database submodul version query error: [001]",
    "SQL: Database submodul version query error: [001]", BatchLines::BoxThenComposed};
constexpr SqlReportForm kSubmoduleStepFailed = {
    "SQL Database submodul version query error: [002]",
    "SQL: Database submodul version query error: [002]",
    "SQL: Database submodul version query error: [002]",
    "SQL: Database submodul version query error: [002]", BatchLines::ExceptionThenComposed};
constexpr SqlReportForm kQueryLinePrepareFailed = {
    "SQL Execute One Query Line error: [001]", "Error: Execute One Query Line error: [001]",
    "Error: SQL: Execute One Query Line error: [001]", "SQL: Execute One Query Line error: [001]",
    BatchLines::BoxThenComposed};
// A statement that prepared but failed while running (a constraint, a locked file).
constexpr SqlReportForm kQueryLineStepFailed = {
    "SQL Execute One Query Line error: [002]", "SQL: Execute One Query Line error: [002]",
    "SQL: Execute One Query Line error: [002]", "SQL: Execute One Query Line error: [002]",
    BatchLines::ExceptionThenComposed};

bool Locked(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

std::string SlotPath(int slot) {
  const SqlConnectionSlot* s = SqlSlot(slot);
  return s ? s->filePath : std::string();
}

std::string LockText(int slot) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "Az adatbázist egy másik program vagy munkaállomás zárolja, és %d másodperc várakozás alatt "
                "sem engedte el:\n%s"_cp,
                kBusyWaitMs / 1000, SlotPath(slot).c_str());
  return text;
}

// A lock that outlasted the wait: the designer may wait for it once more, as often as he
// likes; Cancel is the default, so that a box nobody answers never waits for ever.
bool LockWaitAgain(HWND owner, int slot) {
  if (owner == nullptr) return false;
  const std::string text = LockText(slot) + "\n\nÚjra megpróbálja?"_cp.c_str();
  return MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) ==
         IDRETRY;
}

// A step that waits as the busy timeout allows, and then as long as the designer asks.
template <class StepFn>
int StepWaiting(HWND owner, int slot, StepFn step) {
  int result = step();
  while (Locked(result) && LockWaitAgain(owner, slot)) result = step();
  return result;
}

// A lock is named as a lock, whatever was being done: a designer who was not asked
// already is told in a box, a batch run notes it in its error list.
void LockReport(HWND owner, int slot, const std::string& detail, bool asked) {
  const std::string text = LockText(slot);
  ModuleSystemLog(text.c_str(), detail.c_str());
  if (owner == nullptr) ModuleErrorListAdd(301, text.c_str());
  else if (!asked) MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONWARNING);
}

void SqlReport(HWND owner, int slot, int code, const SqlReportForm& form, const std::string& detail,
               const std::string& cause = {}) {
  if (Locked(code)) {
    LockReport(owner, slot, detail, false);
    return;
  }
  ModuleSystemLog(form.logText, detail.c_str());
  if (owner != nullptr) {
    SqlErrorText(code, form.composedInteractive, detail, slot);
    const std::string box = std::string(form.boxText) + SqlResultCodeText(code);
    MessageBoxA(owner, box.c_str(), "SQL Error:", MB_ICONERROR);
    return;
  }
  const std::string composed = SqlErrorText(code, form.composedBatch, detail, slot);
  if (form.batch == BatchLines::BoxThenComposed) ModuleErrorListAdd(301, form.boxText);
  if (form.batch == BatchLines::ExceptionThenComposed && !cause.empty())
    ModuleErrorListAdd(301, cause.c_str());
  ModuleErrorListAdd(301, composed.c_str());
}

void SlotReset(SqlConnectionSlot& slot, const char* path) {
  slot.spare.clear();
  slot.filePath = path ? path : "";
  slot.versionNumber = 0;
  slot.versionDate = "2000.00.00";
  slot.databaseType = "No Type";
  slot.versionName = "Vx.xx";
}

// Table names are written into the statement text, so only plain names pass.
bool IsPlainName(const char* name) {
  if (name == nullptr || *name == 0) return false;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(p != name && c >= '0' && c <= '9')) return false;
  }
  return true;
}

bool ReadableFile(const std::string& linuxPath) {
  const int fd = ::open(linuxPath.c_str(), O_RDONLY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void RemoveDatabaseFiles(const std::string& linuxPath) {
  for (const char* ending : {"", "-journal", "-wal", "-shm"})
    std::remove((linuxPath + ending).c_str());
}

int Exec(int slot, const char* sql) {
  SqlConnectionSlot* s = SqlSlot(slot);
  if (s == nullptr || s->connection == nullptr) return SQLITE_MISUSE;
  return sqlite3_exec(s->connection, sql, nullptr, nullptr, nullptr);
}

// Reads one statement's bytes into `out`; refills the buffer as it empties.
// Returns the next byte or -1 at the end of the file.
int NextByte(SqlScriptReader& reader) {
  if (reader.unread == 0) {
    if (reader.file < 0) return -1;
    const ssize_t n = ::read(reader.file, reader.buffer, sizeof reader.buffer);
    if (n <= 0) return -1;
    reader.unread = static_cast<int>(n);
    reader.index = 0;
  }
  --reader.unread;
  return static_cast<uint8_t>(reader.buffer[reader.index++]);
}

// Foreign keys on, then the statement that reads one row of a settings table; null
// (and reported) when the table name is not a plain name or the prepare fails.
std::unique_ptr<SqlStatement> SettingsQuery(HWND owner, int slot, const char* table,
                                            const SqlReportForm& failure) {
  Exec(slot, "PRAGMA foreign_keys=ON;");
  const std::string sql = std::string("SELECT VALUE FROM ") + (table ? table : "") +
                          " WHERE NAME=?";
  if (!IsPlainName(table)) {
    SqlReport(owner, slot, SQLITE_MISUSE, failure, sql);
    return nullptr;
  }
  auto query = std::make_unique<SqlStatement>(slot, sql);
  if (!query->Prepared()) {
    SqlReport(owner, slot, query->PrepareResult(), failure, sql);
    return nullptr;
  }
  return query;
}

}  // namespace

SqlConnectionSlot* SqlSlot(int slot) {
  return slot >= 0 && slot < kSqlSlotCount ? &g_slots[slot] : nullptr;
}

const char* SqlResultCodeText(int code) {
  switch (code) {
    case -1: return "No set error";
    case 1: return "SQL error or missing database";
    case 2: return "Internal logic error in SQLite";
    case 3: return "Access permission denied";
    case 4: return "Callback routine requested an abort";
    case 5: return "The database file is locked";
    case 6: return "A table in the database is locked";
    case 7: return "A malloc() failed";
    case 8: return "Attempt to write a readonly database";
    case 9: return "Operation terminated by sqlite3_interrupt()";
    case 10: return "Some kind of disk I/O error occurred";
    case 11: return "The database disk image is malformed";
    case 12: return "NOT USED. Table or record not found";
    case 13: return "Insertion failed because database is full";
    case 14: return "Unable to open the database file";
    case 15: return "NOT USED. Database lock protocol error";
    case 16: return "Database is empty";
    case 17: return "The database schema changed";
    case 18: return "String or BLOB exceeds size limit";
    case 19: return "Abort due to constraint violation";
    case 20: return "Data type mismatch";
    case 21: return "Library used incorrectly";
    case 22: return "Uses OS features not supported on host";
    case 23: return "Authorization denied";
    case 24: return "Auxiliary database format error";
    case 25: return "2nd parameter to sqlite3_bind out of range";
    case 26: return "File opened that is not a database file";
    case 100: return "sqlite3_step() has another row ready";
    case 101: return "sqlite3_step() has finished executing";
    default: return "Default error";
  }
}

std::string SqlErrorText(int code, const std::string& message, const std::string& detail,
                         int slot) {
  const std::string text = message + SqlResultCodeText(code);
  static const SqlConnectionSlot kNoSlot;
  const SqlConnectionSlot* s = SqlSlot(slot);
  if (s == nullptr) s = &kNoSlot;
  const std::string line = s->filePath + "; " + s->versionName + " [" + s->versionDate + "] " +
                           std::to_string(s->versionNumber) + ": " + text;
  ModuleSystemLog(line.c_str(), detail.c_str());
  return text;
}

std::string SqlScriptPath(const char* installRoot, const char* scriptName) {
  return std::string(installRoot ? installRoot : "") + "TarvoWin32\\Volmark\\config\\sql\\" +
         (scriptName ? scriptName : "") + "-sqlite.sql";
}

bool SqlScriptNextStatement(SqlScriptReader& reader, std::string& statement) {
  statement.clear();
  int c;
  do {
    c = NextByte(reader);
  } while (c > 0 && c < '!');
  if (c <= 0) return false;
  for (; c > 0; c = NextByte(reader)) {
    if (c != ';') {
      statement.push_back(static_cast<char>(c));
      continue;
    }
    statement.push_back(';');
    if (sqlite3_complete(statement.c_str())) return true;
  }
  // The end of the file or a zero byte ends the last statement.
  if (statement.empty() || statement.back() != ';') statement.push_back(';');
  return true;
}

int SqlRunScriptFile(HWND owner, const char* installRoot, int slot, const char* scriptName) {
  const std::string path = SqlScriptPath(installRoot, scriptName);
  SqlConnectionSlot* s = SqlSlot(slot);
  SqlScriptReader reader;
  reader.file = ::open(PlatformMapPathStr(path.c_str()).c_str(), O_RDONLY);
  if (reader.file < 0) {
    const std::string box = std::string("Error: SQL Script file not found: [001]") +
                            SqlResultCodeText(-1);
    if (owner != nullptr) MessageBoxA(owner, box.c_str(), "SQL Error:", MB_ICONERROR);
    else ModuleErrorListAdd(301, SqlErrorText(-1, "Error: SQL Script file not found: [001]",
                                              path, slot).c_str());
    return 0;
  }
  if (s == nullptr || s->connection == nullptr) {
    ::close(reader.file);
    SqlReport(owner, slot, SQLITE_MISUSE, kScriptReadFailed, path, "Invalid database slot");
    return 0;
  }
  // The whole script is one unit: a statement that fails takes back all before it,
  // so a database is never left half-converted.
  Exec(slot, "SAVEPOINT sql_script");
  std::string statement;
  int failed = 0;
  bool asked = false;
  while (SqlScriptNextStatement(reader, statement)) {
    SqlStatement step(s->connection, statement);
    int result = step.PrepareResult();
    if (result == SQLITE_OK) {
      result = StepWaiting(owner, slot, [&] { return step.Step(); });
      if (result == SQLITE_ROW || result == SQLITE_DONE) continue;
      asked = owner != nullptr;
    }
    failed = result;
    break;
  }
  ::close(reader.file);
  if (failed != 0) {
    Exec(slot, "ROLLBACK TO sql_script");
    Exec(slot, "RELEASE sql_script");
    if (Locked(failed)) LockReport(owner, slot, statement, asked);
    else SqlReport(owner, slot, failed, kScriptStatementFailed, statement);
    return 0;
  }
  if (Exec(slot, "RELEASE sql_script") != SQLITE_OK) {
    const int code = sqlite3_errcode(s->connection);
    Exec(slot, "ROLLBACK TO sql_script");
    Exec(slot, "RELEASE sql_script");
    SqlReport(owner, slot, code, kScriptStatementFailed, "RELEASE sql_script");
    return 0;
  }
  return 1;
}

bool SqlOpenDatabase(HWND owner, const char* path, const char* installRoot,
                     const char* scriptName, int slot, int create) {
  SqlConnectionSlot* s = SqlSlot(slot);
  if (s == nullptr || path == nullptr) return false;
  SlotReset(*s, path);
  const std::string linuxPath = PlatformMapPathStr(path);
  if (linuxPath.empty()) return false;
  const bool isNew = !ReadableFile(linuxPath);
  if (isNew && create == 0) return false;
  if (s->connection != nullptr) SqlClose(slot);
  const int result = sqlite3_open(linuxPath.c_str(), &s->connection);
  if (result != SQLITE_OK) {
    SqlReport(owner, slot, result, kOpenFailed, path);
    sqlite3_close(s->connection);
    s->connection = nullptr;
    if (isNew) RemoveDatabaseFiles(linuxPath);
    return false;
  }
  sqlite3_busy_timeout(s->connection, kBusyWaitMs);
  SqlStatementWatchSchema(slot);
  if (!isNew) return true;
  if (SqlRunScriptFile(owner, installRoot, slot, scriptName) == 1) return true;
  // A database that could not be built is not left behind to be taken for a good one.
  SqlClose(slot);
  RemoveDatabaseFiles(linuxPath);
  return false;
}

bool SqlOpenDatabaseEx(HWND owner, const char* path, const char* installRoot,
                       const char* scriptName, int slot, int create) {
  return SqlOpenDatabase(owner, path, installRoot, scriptName, slot, create);
}

void SqlOpenErrorReport(HWND owner, int slot, int code, const char* path) {
  SqlReport(owner, slot, code, kOpenFailed, path ? path : "");
}

int SqlCheckDatabaseVersion(HWND owner, const char* expectedType, int32_t* version, int slot,
                            const char* table) {
  if (version) *version = 0;
  SqlConnectionSlot* s = SqlSlot(slot);
  if (s == nullptr) return 1;
  auto prepared = SettingsQuery(owner, slot, table, kVersionPrepareFailed);
  if (!prepared) return 1;
  SqlStatement& query = *prepared;
  static const char* const kNames[4] = {"VERSIONNAME", "VERSIONNUMBER", "VERSIONDATE",
                                        "DATABASE"};
  for (int i = 0; i < 4; ++i) {
    if (query.Reset() != 0 || query.BindText(1, kNames[i]) != 0) return 1;
    const int result = StepWaiting(owner, slot, [&] { return query.Step(); });
    if (result == 101) return 1;  // a missing row: the caller decides what that means
    if (Locked(result)) {
      LockReport(owner, slot, kNames[i], true);
      return 1;
    }
    if (result != 100) {
      SqlReport(owner, slot, result, kVersionStepFailed, kNames[i], kNames[i]);
      return 1;
    }
    switch (i) {
      case 0: s->versionName = query.ColumnText(0); break;
      case 1: s->versionNumber = query.ColumnInt(0); break;
      case 2: s->versionDate = query.ColumnText(0); break;
      default: s->databaseType = query.ColumnText(0); break;
    }
  }
  if (version) *version = s->versionNumber;
  return expectedType && s->databaseType == expectedType ? 0 : 1;
}

int SqlQuerySubmoduleVersion(HWND owner, int slot, const char* rowName, const char* table,
                             int32_t* value) {
  if (value) *value = 0;
  if (SqlSlot(slot) == nullptr) return 1;
  auto prepared = SettingsQuery(owner, slot, table, kSubmodulePrepareFailed);
  if (!prepared) return 1;
  SqlStatement& query = *prepared;
  if (query.BindText(1, rowName ? rowName : "") != 0) return 1;
  const int result = StepWaiting(owner, slot, [&] { return query.Step(); });
  if (result == 100) {
    if (value) *value = query.ColumnInt(0);
  } else if (Locked(result)) {
    LockReport(owner, slot, rowName ? rowName : "", true);
    return 1;
  } else if (result != 101) {
    SqlReport(owner, slot, result, kSubmoduleStepFailed, rowName ? rowName : "",
              rowName ? rowName : "");
    return 1;
  }
  return 0;
}

int SqlExecuteQueryLine(HWND owner, int slot, const char* sql) {
  SqlStatement line(slot, sql ? sql : "");
  if (!line.Prepared()) {
    SqlReport(owner, slot, line.PrepareResult(), kQueryLinePrepareFailed, sql ? sql : "");
    return 1;
  }
  const int result = StepWaiting(owner, slot, [&] {
    line.Reset();
    return line.Run();
  });
  if (Locked(result)) {
    LockReport(owner, slot, sql, true);
    return 1;
  }
  if (result != 101) {
    SqlReport(owner, slot, result, kQueryLineStepFailed, sql, sql);
    return 1;
  }
  return 0;
}

int SqlBegin(int slot) { return Exec(slot, "BEGIN"); }
int SqlCommit(int slot) { return Exec(slot, "COMMIT"); }
int SqlRollback(int slot) { return Exec(slot, "ROLLBACK"); }

int SqlClose(int slot) {
  SqlConnectionSlot* s = SqlSlot(slot);
  if (s == nullptr) return SQLITE_MISUSE;
  // Kept prepared statements would hold the connection open.
  SqlStatementCacheClear(slot);
  const int result = sqlite3_close(s->connection);
  if (result == SQLITE_OK) s->connection = nullptr;
  return result;
}

int SqlCloseFirst(void) { return SqlClose(0); }

}  // namespace modulekit
