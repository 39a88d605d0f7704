// One prepared statement of a connection slot, finalised when it goes out of scope.
// Values reach the SQL only through bound parameters: texts are CP1250 in and out
// and UTF-8 in the database, doubles keep their full precision.
//
// A statement made on a slot is taken from the slot's cache of prepared statements when
// one with the same text is free there, and goes back to it, reset, when it goes out of
// scope: a query run for every parent is prepared once. A statement taken from the cache
// runs as a fresh one does: a parameter its user does not bind is NULL at the first step,
// never the value its last user bound (the values are only cleared where they would be
// read, so a user binding every parameter pays for no clearing). A statement in use is
// never handed out twice; closing the slot finalises its cache first. One that may change
// the schema (a definition, a pragma, an attach, a transaction or savepoint statement) is
// never kept.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace modulekit {

// The free statements of a slot by their text. A statement taken from it keeps its
// entry and brings it back, so that a text run for every row costs no allocation.
using SqlStatementFreeList = std::multimap<std::string, sqlite3_stmt*, std::less<>>;

class SqlStatement {
 public:
  SqlStatement(sqlite3* connection, std::string_view sql);
  // On the connection of a slot; a slot without a connection fails with SQLITE_MISUSE.
  SqlStatement(int slot, std::string_view sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // SQLITE_OK when prepared; a text holding no statement counts as prepared and
  // steps to SQLITE_DONE.
  int PrepareResult() const { return prepared_; }
  bool Prepared() const { return prepared_ == 0; }

  // Parameters are numbered from 1; each returns the SQLite result.
  int BindInt(int index, int32_t value);
  int BindInt64(int index, int64_t value);
  int BindDouble(int index, double value);
  int BindText(int index, std::string_view cp1250Text);
  // The same for a text that stays unchanged where it is until the statement has run
  // and is reset or destroyed (the members of an entity bound for one run): plain ASCII
  // is bound in place, without SQLite's copy.
  int BindTextKept(int index, const std::string& cp1250Text);
  int BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or the failure.
  int Step();
  // Steps to the end; SQLITE_DONE when the statement ran without failure.
  int Run();
  int Reset();

  // Columns are numbered from 0; a NULL text reads as an empty text.
  int32_t ColumnInt(int column) const;
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;
  // The same into `out`, which keeps its room: a row loaded into the texts of an
  // entity makes no text of its own.
  void ColumnTextTo(int column, std::string& out) const;
  bool ColumnIsNull(int column) const;

  sqlite3_stmt* handle() const { return statement_; }

  // A statement its user keeps across many uses (reset between them) instead of taking
  // it again each time: true while the schema it was taken under is still the
  // connection's, as a take would find it. Once false, the user makes it afresh; one
  // not kept by a slot's cache is never current.
  bool SchemaCurrent();

 private:
  friend class SqlKeptStatement;
  friend void SqlStatementCacheClear(int slot);
  // Ready for its next run as a take from the cache would leave it: reset, every
  // parameter NULL at the first step unless bound again, the room of its texts free.
  void Renew();
  // Finalised when destroyed, whatever slot it came from.
  void Disown() { slot_ = -1; }
  int PrepareAfresh(sqlite3* connection, std::string_view sql);
  void Bound(int index) {
    if (index >= 1 && index <= 64) stale_ &= ~(uint64_t{1} << (index - 1));
  }
  int Checked(int index, int result);
  void StaleToNull();
  int BindAscii(int index, std::string_view text);
  int BindConverted(int index, std::string_view cp1250Text);

  sqlite3_stmt* statement_ = nullptr;
  int prepared_ = 0;
  int slot_ = -1;        // the cache it goes back to, -1 for none
  std::string text_;     // its key there, for a statement prepared afresh
  SqlStatementFreeList::node_type entry_;  // its entry there, for one taken from it
  int64_t schema_ = -1;  // the schema version it was taken under
  sqlite3* watched_ = nullptr;  // the watched connection, for one that may change the schema
  // The parameters, 1 to 64, still holding the last user's values (bit 0: parameter 1).
  uint64_t stale_ = 0;
  // The UTF-8 forms of the texts bound through this object, bound in place: each keeps
  // its bytes while the object lives (nothing in the room is written twice), and the
  // next user of a kept statement binds over them or finds them NULL at its first step.
  static constexpr size_t kTextRoom = 512;
  size_t textRoomUsed_ = 0;
  char textRoom_[kTextRoom];
};

// The statement of one text that the slot keeps for its user across many runs (a bulk
// insert's INSERT, run for every row), taken without a search of the slot's cache and
// handed back when this goes out of scope. Each take renews it as a take from the cache
// would (reset, what is not bound again NULL at the first step) and makes it afresh when
// the schema it was prepared under is no longer the connection's. The slot owns it:
// closing the slot finalises and frees it. `statement()` is null when none can be kept
// (another thread runs it, the slot has no connection, the text does not prepare or may
// change the schema): the user then makes a `SqlStatement` of its own.
class SqlKeptStatement {
 public:
  SqlKeptStatement(int slot, std::string_view sql);
  ~SqlKeptStatement();
  SqlKeptStatement(const SqlKeptStatement&) = delete;
  SqlKeptStatement& operator=(const SqlKeptStatement&) = delete;
  SqlStatement* statement() const { return statement_; }

 private:
  int slot_;
  SqlStatement* statement_ = nullptr;
};

// Resets a statement its user keeps for many runs when the scope of one ends, however it
// ends: the statement then holds no read of the database.
struct SqlResetAfter {
  SqlStatement& statement;
  ~SqlResetAfter() { statement.Reset(); }
};

// Watches the preparations of the connection just opened on the slot, so that inside a
// transaction a take need not read the schema version again while nothing could have
// changed it.
void SqlStatementWatchSchema(int slot);
// Finalises the free prepared statements kept for the slot, and frees those it keeps for
// their users (before its connection is closed or replaced).
void SqlStatementCacheClear(int slot);
// How many prepared statements the slot keeps free.
int SqlStatementCacheSize(int slot);
// How many statements the slot keeps for their users (`SqlKeptStatement`).
int SqlKeptStatementCount(int slot);

}  // namespace modulekit
