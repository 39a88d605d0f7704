// The SQLite access layer of a module: four connection slots (slot 0 the project
// database), opening a database and creating a missing one from its schema script,
// schema scripts, the version rows of a database's settings table, one-statement
// execution, transactions, and the common report of SQLite failures.
//
// Failures are reported by the caller's choice: with an owner window as a message
// box captioned "SQL Error:", without one as lines of the analysis error list (code
// 301); both write the system log. Texts are CP1250 here and UTF-8 in the database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win32_base.h"

struct sqlite3;
struct sqlite3_stmt;

namespace modulekit {

constexpr int kSqlSlotCount = 4;

struct SqlConnectionSlot {
  sqlite3* connection = nullptr;
  std::string filePath;
  std::string databaseType = "No Type";
  std::string versionName = "Vx.xx";
  std::string versionDate = "2000.00.00";
  int32_t versionNumber = 0;
  std::string spare;
};

// The slot, or null for an index outside 0-3.
SqlConnectionSlot* SqlSlot(int slot);

// Opens the database file into the slot. A missing file is created only with the
// create flag, and then built by the schema script `scriptName`; a new database whose
// script fails is closed and deleted, never left half-built. The connection waits a
// moment for a lock that another connection holds.
bool SqlOpenDatabase(HWND owner, const char* path, const char* installRoot,
                     const char* scriptName, int slot, int create);
bool SqlOpenDatabaseEx(HWND owner, const char* path, const char* installRoot,
                       const char* scriptName, int slot, int create);

// Reports a database that opened but cannot be used, as a failed open is reported.
void SqlOpenErrorReport(HWND owner, int slot, int code, const char* path);

// Runs installRoot + "TarvoWin32\Volmark\config\sql\" + name + "-sqlite.sql" as one
// unit: 1 when every statement ran, 0 (and nothing of the script kept) otherwise.
int SqlRunScriptFile(HWND owner, const char* installRoot, int slot, const char* scriptName);
// The path of a schema script.
std::string SqlScriptPath(const char* installRoot, const char* scriptName);

// Reads VERSIONNAME, VERSIONNUMBER, VERSIONDATE and DATABASE of the settings table
// into the slot; 0 when all four were read and DATABASE is `expectedType`, else 1.
int SqlCheckDatabaseVersion(HWND owner, const char* expectedType, int32_t* version, int slot,
                            const char* table);
// The integer VALUE of one named row of the settings table (0 when missing); 0 done,
// 1 error.
int SqlQuerySubmoduleVersion(HWND owner, int slot, const char* rowName, const char* table,
                             int32_t* value);
// Prepares and runs one statement; 0 when it ran to its end, 1 on any failure.
int SqlExecuteQueryLine(HWND owner, int slot, const char* sql);

int SqlBegin(int slot);
int SqlCommit(int slot);
int SqlRollback(int slot);
int SqlClose(int slot);
int SqlCloseFirst(void);

// The message with the text of the SQLite result code appended; writes the log line
// of the slot (path, version name, date and number) with the detail.
std::string SqlErrorText(int code, const std::string& message, const std::string& detail,
                         int slot);
// The one-line description of a SQLite result code ("No set error" for -1,
// "Default error" for codes without one).
const char* SqlResultCodeText(int code);

// Schema scripts statement by statement. A ";" ends a statement only where the
// statement is complete, so a ";" inside a quoted text, a comment or a trigger body
// does not split it.
struct SqlScriptReader {
  int file = -1;
  int unread = 0;
  int index = 0;
  char buffer[4096];
};
// The next statement (with its ";") into `statement`; false at the end of the script.
bool SqlScriptNextStatement(SqlScriptReader& reader, std::string& statement);

}  // namespace modulekit
