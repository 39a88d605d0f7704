// Prepared statements with bound parameters over the connection slots.
#include "frame/sql_statement.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <new>
#include <vector>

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

namespace {

// Beyond this many free statements a slot finalises what comes back: texts built with
// values in them would otherwise pile up.
constexpr size_t kCachedPerSlot = 256;

struct StatementCache {
  SqlStatementFreeList free;
  // The schema the free statements were prepared against; a change of it (by this
  // connection or another) empties the cache, so that a statement that no longer fits
  // the schema fails at its preparation, as a fresh one does.
  int64_t schema = -1;
  sqlite3_stmt* schemaQuery = nullptr;
};

// Workers run queries on their own threads: the caches are shared under one lock.
std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

// Never destroyed: a module's unload closes the connections it opened, and at the end
// of the process that comes after the static destructors have run; a destroyed cache
// would be walked there.
StatementCache& Cache(int slot) {
  alignas(StatementCache) static unsigned char storage[kSqlSlotCount][sizeof(StatementCache)];
  static StatementCache* caches = [] {
    for (auto& place : storage) new (place) StatementCache();
    return reinterpret_cast<StatementCache*>(storage);
  }();
  return caches[slot];
}

void FinaliseAll(std::vector<sqlite3_stmt*>& statements) {
  for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
  statements.clear();
}

// Under the lock: the free statements and the schema query leave the cache.
void CacheEmpty(StatementCache& cache, std::vector<sqlite3_stmt*>& out) {
  for (auto& entry : cache.free) out.push_back(entry.second);
  cache.free.clear();
  if (cache.schemaQuery) out.push_back(cache.schemaQuery);
  cache.schemaQuery = nullptr;
  cache.schema = -1;
}

// Under the lock: the connection's schema version, -1 when it cannot be read.
int64_t SchemaVersion(StatementCache& cache, sqlite3* connection) {
  if (cache.schemaQuery && sqlite3_db_handle(cache.schemaQuery) != connection) return -1;
  if (!cache.schemaQuery &&
      sqlite3_prepare_v2(connection, "PRAGMA schema_version", -1, &cache.schemaQuery, nullptr) != SQLITE_OK) {
    sqlite3_finalize(cache.schemaQuery);
    cache.schemaQuery = nullptr;
    return -1;
  }
  int64_t version = -1;
  if (sqlite3_step(cache.schemaQuery) == SQLITE_ROW) version = sqlite3_column_int64(cache.schemaQuery, 0);
  sqlite3_reset(cache.schemaQuery);
  return version;
}

// A free statement of the text on the connection, with its entry, or an empty entry;
// `schema` gets the version the statement is taken under (-1: the statement is not to
// be kept). The cache of a replaced connection or of an older schema is finalised on
// the way.
SqlStatementFreeList::node_type CacheTake(int slot, sqlite3* connection, std::string_view sql,
                                          int64_t& schema) {
  std::vector<sqlite3_stmt*> stale;
  SqlStatementFreeList::node_type found;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot);
    if (cache.schemaQuery && sqlite3_db_handle(cache.schemaQuery) != connection) CacheEmpty(cache, stale);
    schema = SchemaVersion(cache, connection);
    if (schema < 0 || schema != cache.schema) {
      sqlite3_stmt* query = cache.schemaQuery;
      cache.schemaQuery = nullptr;
      CacheEmpty(cache, stale);
      cache.schemaQuery = query;
      cache.schema = schema;
    }
    if (schema >= 0) {
      auto [first, last] = cache.free.equal_range(sql);
      while (first != last) {
        auto entry = cache.free.extract(first++);
        if (sqlite3_db_handle(entry.mapped()) == connection) {
          found = std::move(entry);
          break;
        }
        stale.push_back(entry.mapped());
      }
    }
  }
  FinaliseAll(stale);
  return found;
}

}  // namespace

SqlStatement::SqlStatement(int slot, std::string_view sql) {
  SqlConnectionSlot* s = SqlSlot(slot);
  sqlite3* connection = s ? s->connection : nullptr;
  if (connection == nullptr) {
    prepared_ = SQLITE_MISUSE;
    return;
  }
  entry_ = CacheTake(slot, connection, sql, schema_);
  if (entry_) statement_ = entry_.mapped();
  if (statement_ == nullptr) {
    prepared_ = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (prepared_ != SQLITE_OK) {
      sqlite3_finalize(statement_);
      statement_ = nullptr;
      return;
    }
  }
  // A text holding no statement prepares to nothing: there is nothing to keep.
  if (statement_ != nullptr && schema_ >= 0) {
    slot_ = slot;
    if (!entry_) text_.assign(sql);
  }
}

SqlStatement::~SqlStatement() {
  if (statement_ == nullptr) return;
  SqlConnectionSlot* s = slot_ >= 0 ? SqlSlot(slot_) : nullptr;
  if (s != nullptr && s->connection == sqlite3_db_handle(statement_)) {
    // Reset ends the statement's read of the database: a kept statement holds no lock.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot_);
    if (cache.schema == schema_ && cache.free.size() < kCachedPerSlot) {
      if (entry_) cache.free.insert(std::move(entry_));
      else cache.free.emplace(std::move(text_), statement_);
      return;
    }
  }
  sqlite3_finalize(statement_);
}

void SqlStatementCacheClear(int slot) {
  if (SqlSlot(slot) == nullptr) return;
  std::vector<sqlite3_stmt*> taken;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    CacheEmpty(Cache(slot), taken);
  }
  FinaliseAll(taken);
}

int SqlStatementCacheSize(int slot) {
  if (SqlSlot(slot) == nullptr) return 0;
  std::lock_guard<std::mutex> guard(CacheLock());
  return static_cast<int>(Cache(slot).free.size());
}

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
  // SQLite takes its own copy of the value, so the UTF-8 form needs no text of its own:
  // plain ASCII is bound as it stands, anything else through a buffer of the call (a
  // thread-local one, having a destructor, would keep the module from unloading).
  // An empty text stays an empty text, never NULL.
  if (IsAsciiText(cp1250Text))
    return sqlite3_bind_text(statement_, index, cp1250Text.empty() ? "" : cp1250Text.data(),
                             static_cast<int>(cp1250Text.size()), SQLITE_TRANSIENT);
  std::string utf8;
  AnsiToUtf8Append(cp1250Text, utf8);
  return sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                           SQLITE_TRANSIENT);
}

int SqlStatement::BindTextKept(int index, const std::string& cp1250Text) {
  if (!statement_ || !IsAsciiText(cp1250Text)) return BindText(index, cp1250Text);
  return sqlite3_bind_text(statement_, index, cp1250Text.c_str(),
                           static_cast<int>(cp1250Text.size()), SQLITE_STATIC);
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
  std::string out;
  ColumnTextTo(column, out);
  return out;
}

void SqlStatement::ColumnTextTo(int column, std::string& out) const {
  const auto* text = statement_ ? sqlite3_column_text(statement_, column) : nullptr;
  if (text == nullptr) {
    out.clear();
    return;
  }
  const int bytes = sqlite3_column_bytes(statement_, column);
  Utf8ToAnsiAssign(std::string_view(reinterpret_cast<const char*>(text), bytes), out);
}

bool SqlStatement::ColumnIsNull(int column) const {
  return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
