// Prepared statements kept by a connection slot: a text is prepared once and comes back
// with what its last user bound never read, two users of one text never share a statement, a kept
// statement holds no lock, a changed schema fails at preparation as a fresh statement
// does (inside a transaction too), every text bound keeps its bytes until the statement
// has run, and closing the slot finalises what it kept, statements kept for their users
// across runs too.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/sql_statement.h"
#include "sql_fixture.h"

using namespace modulekit;

namespace {

class SqlStatementCacheTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    Script("cache", "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT);\n"
                    "INSERT INTO T VALUES (1, 'egy');\nINSERT INTO T VALUES (2, 'ketto');\n");
    ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\C.sqlite", "C:\\", "cache", 0, 1));
  }
};

constexpr char kByName[] = "SELECT ID FROM T WHERE NAME=?";

TEST_F(SqlStatementCacheTest, ATextIsPreparedOnceAndComesBackWithoutItsValues) {
  sqlite3_stmt* first = nullptr;
  {
    SqlStatement query(0, kByName);
    ASSERT_TRUE(query.Prepared());
    first = query.handle();
    ASSERT_EQ(query.BindText(1, "egy"), 0);
    ASSERT_EQ(query.Step(), SQLITE_ROW);  // left in the middle of its rows
    EXPECT_EQ(query.ColumnInt(0), 1);
  }
  EXPECT_EQ(SqlStatementCacheSize(0), 1);
  {
    SqlStatement again(0, kByName);
    EXPECT_EQ(again.handle(), first);
    EXPECT_EQ(SqlStatementCacheSize(0), 0);
    // Nothing bound: the old value is gone, NAME=NULL matches no row.
    EXPECT_EQ(again.Step(), SQLITE_DONE);
    // Two users of one text at once: the second gets a statement of its own.
    SqlStatement other(0, kByName);
    EXPECT_NE(other.handle(), first);
    ASSERT_EQ(other.BindText(1, "ketto"), 0);
    ASSERT_EQ(other.Step(), SQLITE_ROW);
    EXPECT_EQ(other.ColumnInt(0), 2);
  }
  EXPECT_EQ(SqlStatementCacheSize(0), 2);
  // A statement on a bare connection is not kept.
  { SqlStatement bare(SqlSlot(0)->connection, kByName); }
  EXPECT_EQ(SqlStatementCacheSize(0), 2);
  // Closing finalises the kept statements; otherwise the connection would stay open.
  EXPECT_EQ(SqlClose(0), SQLITE_OK);
  EXPECT_EQ(SqlStatementCacheSize(0), 0);
}

// The values a user leaves behind are not cleared when the statement goes back: the next
// user binds over them, and what it leaves unbound is NULL when it steps, a text the last
// user bound in place (gone since) included; its own values stay across a reset.
TEST_F(SqlStatementCacheTest, WhatTheNextUserLeavesUnboundIsNullNotTheLastUsersValue) {
  constexpr char kPair[] = "SELECT ?1 IS NULL, ?2 IS NULL, ?3 IS NULL, ?2, ?3";
  sqlite3_stmt* first = nullptr;
  {
    auto gone = std::make_unique<std::string>("hatter");  // bound in place, freed before the next use
    SqlStatement query(0, kPair);
    first = query.handle();
    ASSERT_EQ(query.BindTextKept(1, *gone), 0);
    ASSERT_EQ(query.BindInt(2, 7), 0);
    ASSERT_EQ(query.BindDouble(3, 2.5), 0);
    ASSERT_EQ(query.Step(), SQLITE_ROW);
    gone.reset();
  }
  struct Case {
    const char* what;
    bool bindSecond, bindThird;
    int firstNull, secondNull, thirdNull;
  };
  const Case cases[] = {
      {"nothing bound", false, false, 1, 1, 1},
      {"the second bound", true, false, 1, 0, 1},
      {"the second and third bound", true, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqlStatement again(0, kPair);
    ASSERT_EQ(again.handle(), first);
    if (c.bindSecond) {
      ASSERT_EQ(again.BindInt(2, 11), 0);
    }
    if (c.bindThird) {
      ASSERT_EQ(again.BindText(3, "\xE1rok"), 0);  // a text with an accent
    }
    for (int run = 0; run < 2; ++run) {  // a reset keeps this user's values and NULLs
      ASSERT_EQ(again.Step(), SQLITE_ROW);
      EXPECT_EQ(again.ColumnInt(0), c.firstNull);
      EXPECT_EQ(again.ColumnInt(1), c.secondNull);
      EXPECT_EQ(again.ColumnInt(2), c.thirdNull);
      if (c.bindSecond) {
        EXPECT_EQ(again.ColumnInt(3), 11);
      }
      if (c.bindThird) {
        EXPECT_EQ(again.ColumnText(4), "\xE1rok");
      }
      ASSERT_EQ(again.Reset(), SQLITE_OK);
    }
    // Leave a value in the first parameter for the next case to find gone.
    ASSERT_EQ(again.BindText(1, "marad"), 0);
  }
}

// Texts bound through one statement keep their bytes until it has run, however many
// there are and however long, plain or with accents, and across a reset; the texts they
// came from may change meanwhile.
TEST_F(SqlStatementCacheTest, EveryTextBoundKeepsItsBytesUntilTheStatementHasRun) {
  constexpr int kTexts = 16;
  std::string sql = "SELECT ?1";
  for (int i = 2; i <= kTexts; ++i) sql += ",?" + std::to_string(i);
  const std::string accented = "á"_cp.c_str();
  std::vector<std::string> texts;
  for (int i = 0; i < kTexts; ++i) {
    const size_t length = i == 5 ? 700 : static_cast<size_t>(i) * 13;  // past the room too
    std::string text(length, i % 2 ? accented[0] : 'a');
    if (i % 3 == 0) text += "vége"_cp.c_str();
    texts.push_back(text);
  }
  SqlStatement query(0, sql);
  ASSERT_TRUE(query.Prepared());
  for (int i = 0; i < kTexts; ++i) {
    std::string changed = texts[static_cast<size_t>(i)];
    ASSERT_EQ(query.BindText(i + 1, changed), 0) << i;
    changed.assign(changed.size(), 'x');
  }
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(query.Step(), SQLITE_ROW);
    for (int i = 0; i < kTexts; ++i) EXPECT_EQ(query.ColumnText(i), texts[static_cast<size_t>(i)]) << "text " << i;
    ASSERT_EQ(query.Reset(), SQLITE_OK);
  }
}

TEST_F(SqlStatementCacheTest, AKeptStatementHoldsNoLockAndAChangedSchemaFailsAtPreparation) {
  {
    SqlStatement query(0, "SELECT NAME FROM T");
    ASSERT_EQ(query.Step(), SQLITE_ROW);
  }
  // A statement left stepping would lock the table against its removal.
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "DROP TABLE T"), 0);
  SqlStatement gone(0, "SELECT NAME FROM T");
  EXPECT_FALSE(gone.Prepared());
  EXPECT_EQ(gone.PrepareResult(), SQLITE_ERROR);
  // Another connection changes the schema: the kept statements are not used either.
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "CREATE TABLE U (A)"), 0);
  { SqlStatement kept(0, "SELECT A FROM U"); ASSERT_TRUE(kept.Prepared()); }
  { SqlStatement kept(0, "SELECT 1"); ASSERT_TRUE(kept.Prepared()); }
  EXPECT_EQ(SqlStatementCacheSize(0), 2);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(drive_.Linux("C.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE U", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // As with a statement prepared afresh, the change is seen when the statement runs.
  SqlStatement dropped(0, "SELECT A FROM U");
  EXPECT_EQ(SqlStatementCacheSize(0), 0);  // all kept statements went with the old schema
  EXPECT_EQ(dropped.Prepared() ? dropped.Step() : dropped.PrepareResult(), SQLITE_ERROR);
}

// Inside a transaction the schema version is not read at every take; a change of the
// schema must still be seen at the next take, whoever made it and however it came.
TEST_F(SqlStatementCacheTest, InsideATransactionEveryWayOfChangingTheSchemaIsSeenAtTheNextTake) {
  constexpr char kNames[] = "SELECT NAME FROM T";
  auto keptThenGone = [&](const char* what, auto change) {
    SCOPED_TRACE(what);
    sqlite3_stmt* first = nullptr;
    {
      SqlStatement query(0, kNames);
      ASSERT_EQ(query.Step(), SQLITE_ROW);
      first = query.handle();
    }
    { SqlStatement again(0, kNames); EXPECT_EQ(again.handle(), first); }  // kept
    change();
    SqlStatement gone(0, kNames);
    EXPECT_EQ(gone.PrepareResult(), SQLITE_ERROR);
  };
  auto recreate = [] {
    ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT)"), 0);
    ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "INSERT INTO T VALUES (1, 'egy')"), 0);
  };

  // A definition run by the connection itself in the open transaction.
  ASSERT_EQ(SqlBegin(0), 0);
  keptThenGone("own definition", [] { ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "DROP TABLE T"), 0); });
  ASSERT_EQ(SqlRollback(0), 0);

  // A definition prepared before a take and run after it.
  ASSERT_EQ(SqlBegin(0), 0);
  {
    SqlStatement drop(0, "DROP TABLE T");
    ASSERT_TRUE(drop.Prepared());
    keptThenGone("definition held", [&] { ASSERT_EQ(drop.Run(), SQLITE_DONE); });
  }
  ASSERT_EQ(SqlRollback(0), 0);

  // A rollback to a savepoint takes back a definition of the transaction.
  ASSERT_EQ(SqlBegin(0), 0);
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "DROP TABLE T"), 0);
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "SAVEPOINT s"), 0);
  recreate();
  keptThenGone("savepoint", [] { ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "ROLLBACK TO s"), 0); });
  ASSERT_EQ(SqlRollback(0), 0);

  // Another connection's change between two reads of a statement held by this one.
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "CREATE TABLE W (A)"), 0);
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "INSERT INTO W VALUES (1)"), 0);
  SqlStatement held(0, "SELECT A FROM W");
  ASSERT_EQ(held.Step(), SQLITE_ROW);  // a read transaction open
  keptThenGone("another connection", [&] {
    held.Reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(drive_.Linux("C.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE T", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(held.Step(), SQLITE_ROW);  // and open again
  });
}

// A statement its user keeps across many uses asks whether a take would still hand it
// out. Once the schema changed it is not current, and the cache has let go of what the
// old schema prepared: a take after that prepares afresh, and the kept one is never
// handed back.
TEST_F(SqlStatementCacheTest, AStatementKeptByItsUserSeesASchemaChangeAsATakeDoes) {
  constexpr char kNames[] = "SELECT NAME FROM T";
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "outside one");
    if (inTransaction) {
      ASSERT_EQ(SqlBegin(0), 0);
    }
    { SqlStatement other(0, kNames); }  // left free in the cache
    {
      SqlStatement kept(0, kByName);
      for (const char* name : {"egy", "ketto"}) {
        EXPECT_TRUE(kept.SchemaCurrent());
        ASSERT_EQ(kept.BindText(1, name), 0);
        EXPECT_EQ(kept.Step(), SQLITE_ROW);
        kept.Reset();
      }
      EXPECT_EQ(SqlStatementCacheSize(0), 1);
      ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "CREATE TABLE U (A)"), 0);
      EXPECT_FALSE(kept.SchemaCurrent());
      EXPECT_EQ(SqlStatementCacheSize(0), 0);  // the free one went with the old schema
      SqlStatement afresh(0, kNames);
      EXPECT_TRUE(afresh.SchemaCurrent());
      EXPECT_EQ(afresh.Step(), SQLITE_ROW);
    }
    EXPECT_EQ(SqlStatementCacheSize(0), 1);  // the one prepared afresh, not the old kept one
    ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "DROP TABLE U"), 0);
    if (inTransaction) {
      ASSERT_EQ(SqlCommit(0), 0);
    }
    { SqlStatement emptied(0, kNames); }
  }
  // A statement no cache keeps is never current.
  SqlStatement bare(SqlSlot(0)->connection, kByName);
  EXPECT_FALSE(bare.SchemaCurrent());
}

TEST_F(SqlStatementCacheTest, AKeptStatementIsRenewedForEachRunAndFreedWhenItsSlotCloses) {
  constexpr char kInsert[] = "INSERT INTO T (NAME) VALUES (?)";
  constexpr char kLookup[] = "SELECT ID FROM T WHERE NAME IS ? AND ? IS NULL";
  sqlite3_stmt* first = nullptr;
  // Every run binds its text into the room again, in place of the text before: far more
  // texts over the runs than the room holds, each run seeing only its own.
  for (int run = 0; run < 200; ++run) {
    const SqlKeptStatement kept(0, kLookup);
    ASSERT_NE(kept.statement(), nullptr);
    if (run == 0) first = kept.statement()->handle();
    EXPECT_EQ(kept.statement()->handle(), first) << run;
    ASSERT_EQ(kept.statement()->BindText(1, run % 2 ? "ketto" : "egy"), 0);
    ASSERT_EQ(kept.statement()->Step(), SQLITE_ROW) << run;
    EXPECT_EQ(kept.statement()->ColumnInt(0), run % 2 ? 2 : 1);
  }
  EXPECT_EQ(SqlKeptStatementCount(0), 1);
  EXPECT_EQ(SqlStatementCacheSize(0), 0);
  {
    // What a run does not bind is NULL, not the value of the run before.
    const SqlKeptStatement kept(0, kLookup);
    ASSERT_EQ(kept.statement()->BindText(2, "x"), 0);
    EXPECT_EQ(kept.statement()->Step(), SQLITE_DONE);
    // A second user of the text meanwhile (another thread) gets one of its own.
    const SqlKeptStatement other(0, kLookup);
    ASSERT_NE(other.statement(), nullptr);
    EXPECT_NE(other.statement(), kept.statement());
    ASSERT_EQ(other.statement()->BindText(1, "egy"), 0);
    EXPECT_EQ(other.statement()->Step(), SQLITE_ROW);
  }
  EXPECT_EQ(SqlKeptStatementCount(0), 2);
  for (const char* name : {"három", "négy"}) {
    const SqlKeptStatement insert(0, kInsert);
    ASSERT_NE(insert.statement(), nullptr);
    ASSERT_EQ(insert.statement()->BindText(1, cp1250::FromUtf8(name)), 0);
    ASSERT_EQ(insert.statement()->Step(), SQLITE_DONE);
  }
  {
    SqlStatement names(0, "SELECT NAME FROM T WHERE ID > 2 ORDER BY ID");
    std::vector<std::string> read;
    while (names.Step() == SQLITE_ROW) read.push_back(names.ColumnText(0));
    EXPECT_EQ(read, (std::vector<std::string>{cp1250::FromUtf8("három"), cp1250::FromUtf8("négy")}));
  }
  // A changed schema makes the kept statement afresh at its next take.
  ASSERT_EQ(SqlExecuteQueryLine(nullptr, 0, "CREATE TABLE U (A)"), 0);
  {
    const SqlKeptStatement kept(0, kLookup);
    ASSERT_NE(kept.statement(), nullptr);
    EXPECT_TRUE(kept.statement()->SchemaCurrent());
    ASSERT_EQ(kept.statement()->BindText(1, "ketto"), 0);
    ASSERT_EQ(kept.statement()->Step(), SQLITE_ROW);
  }
  // Nothing that may change the schema is kept; it runs as a statement of its own would.
  EXPECT_EQ(SqlKeptStatement(0, "DROP TABLE U").statement(), nullptr);
  // Closing the slot finalises and frees the kept statements, or the connection would
  // stay open (and the leak checker finds what was left); one a user runs meanwhile
  // goes when handed back.
  {
    const SqlKeptStatement running(0, kInsert);
    ASSERT_NE(running.statement(), nullptr);
    EXPECT_EQ(SqlKeptStatementCount(0), 3);
    SqlStatementCacheClear(0);
    EXPECT_EQ(SqlKeptStatementCount(0), 0);
  }
  EXPECT_EQ(SqlClose(0), SQLITE_OK);
  EXPECT_EQ(SqlKeptStatement(0, kInsert).statement(), nullptr);  // no connection
  ASSERT_TRUE(SqlOpenDatabase(nullptr, "C:\\C.sqlite", "C:\\", "cache", 0, 1));
  EXPECT_EQ(SqlKeptStatementCount(0), 0);
}

// Past its few places the slot keeps the texts taken last; one making way goes back
// among the free statements, prepared, for its next take.
TEST_F(SqlStatementCacheTest, AKeptStatementMakingWayIsKeptFreeAsAnyOther) {
  std::vector<sqlite3_stmt*> made;
  for (int n = 0; n < 6; ++n) {
    const SqlKeptStatement kept(0, "SELECT " + std::to_string(n));
    ASSERT_NE(kept.statement(), nullptr);
    made.push_back(kept.statement()->handle());
    EXPECT_EQ(kept.statement()->Step(), SQLITE_ROW);
  }
  EXPECT_EQ(SqlKeptStatementCount(0), 4);
  EXPECT_EQ(SqlStatementCacheSize(0), 2);
  const SqlKeptStatement again(0, "SELECT 0");
  ASSERT_NE(again.statement(), nullptr);
  EXPECT_EQ(again.statement()->handle(), made[0]);
  EXPECT_EQ(SqlKeptStatementCount(0), 4);
  EXPECT_EQ(SqlStatementCacheSize(0), 2);
}

// A module's unload closes the connection it opened; at the end of the process that
// runs after the static destructors, as this does.
bool closeAtUnload = false;
[[gnu::destructor]] void SlotClosedAtUnload() {
  if (!closeAtUnload) return;
  const int closed = SqlClose(0);
  _exit(closed == SQLITE_OK && SqlStatementCacheSize(0) == 0 ? 3 : 4);
}

TEST_F(SqlStatementCacheTest, ASlotClosedAtTheEndOfTheProcessFinalisesWhatItKept) {
  EXPECT_EXIT(
      {
        alarm(20);  // a walk of a destroyed cache would not end
        { SqlStatement query(0, kByName); }
        if (SqlStatementCacheSize(0) != 1) _exit(5);
        closeAtUnload = true;
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
