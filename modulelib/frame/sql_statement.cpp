// Prepared statements with bound parameters over the connection slots.
#include "frame/sql_statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "frame/sql_access.h"
#include "sql_text.h"

namespace modulekit {

namespace {

// Beyond this many free statements a slot finalises what comes back: texts built with
// values in them would otherwise pile up.
constexpr size_t kCachedPerSlot = 256;

struct StatementCache {
  SqlStatementFreeList free;
  // The statements handed back last, outside the list: the few statements run for every
  // row (a bulk insert, the lookups and the insert of a sign) are taken and handed back
  // here without a search of the list; when all are taken, one in turn makes way into
  // the list.
  static constexpr size_t kRecent = 8;
  SqlStatementFreeList::node_type recent[kRecent];
  // The lengths of their texts, beside them: a take passes over the texts of another
  // length without reaching into their nodes, which lie apart from each other.
  size_t recentLength[kRecent] = {};
  size_t recentNext = 0;
  // The schema the free statements were prepared against; a change of it (by this
  // connection or another) empties the cache, so that a statement that no longer fits
  // the schema fails at its preparation, as a fresh one does.
  int64_t schema = -1;
  sqlite3_stmt* schemaQuery = nullptr;
  // The connection opened on the slot (`SqlStatementWatchSchema`), whose preparations
  // of statements that may change the schema are counted; how many such statements are
  // alive; and the count and the main file's data version when `schema` was read.
  // Inside a transaction no other connection changes the schema, so while none of them
  // has moved the version read last still holds and the pragma is not stepped again.
  sqlite3* watched = nullptr;
  std::atomic<uint64_t> schemaPreparations{0};
  int liveSchemaStatements = 0;
  uint64_t preparationsAtCheck = 0;
  unsigned dataVersionAtCheck = 0;
  bool checkNoted = false;
  bool explicitAtCheck = false;  // read inside a transaction begun by a statement
  // The statements kept for their users (`SqlKeptStatement`), owned here, and whether a
  // user runs each now; a few texts run for every row, so a few places.
  static constexpr size_t kKept = 4;
  SqlStatement* kept[kKept] = {};
  size_t keptLength[kKept] = {};  // the lengths of their texts: one of another length is passed over
  bool keptTaken[kKept] = {};
  size_t keptNext = 0;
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

// Set by the authorizer of a watched connection while this thread prepares a statement
// that may change the schema.
thread_local bool preparedSchemaChange = false;

bool MayChangeSchema(int action) {
  switch (action) {
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE: case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER: case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW: case SQLITE_PRAGMA: case SQLITE_TRANSACTION: case SQLITE_ATTACH:
    case SQLITE_DETACH: case SQLITE_ALTER_TABLE: case SQLITE_REINDEX: case SQLITE_ANALYZE:
    case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE: case SQLITE_SAVEPOINT:
      return true;
    default:
      return false;
  }
}

// Called by SQLite while it prepares a statement of a watched connection (a definition,
// a pragma, an attach, a transaction or savepoint statement: a rollback takes
// definitions back); it refuses nothing.
int NoteSchemaPreparation(void* cache, int action, const char*, const char*, const char*, const char*) {
  if (MayChangeSchema(action)) {
    static_cast<StatementCache*>(cache)->schemaPreparations.fetch_add(1, std::memory_order_acq_rel);
    preparedSchemaChange = true;
  }
  return SQLITE_OK;
}

// Under the lock: the cache watching the connection, or none.
StatementCache* WatchingCache(sqlite3* connection) {
  for (int slot = 0; slot < kSqlSlotCount; ++slot)
    if (Cache(slot).watched == connection) return &Cache(slot);
  return nullptr;
}

void FinaliseAll(std::vector<sqlite3_stmt*>& statements) {
  for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
  statements.clear();
}

// Under the lock: the free statements and the schema query leave the cache.
void CacheEmpty(StatementCache& cache, std::vector<sqlite3_stmt*>& out) {
  for (auto& entry : cache.free) out.push_back(entry.second);
  cache.free.clear();
  for (auto& entry : cache.recent) {
    if (entry) out.push_back(entry.mapped());
    entry = {};
  }
  if (cache.schemaQuery) out.push_back(cache.schemaQuery);
  cache.schemaQuery = nullptr;
  cache.schema = -1;
  cache.checkNoted = false;
}

// The data version of the connection's main file: it moves with every commit of this
// connection and, when a transaction starts, with any change another one made.
bool DataVersion(sqlite3* connection, unsigned& version) {
  return sqlite3_file_control(connection, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
}

// Under the lock: the version read last is still the connection's schema version. It
// is while the connection is inside a transaction on its main file, has committed
// nothing and seen no change of another connection since, and has prepared or holds no
// statement that may change the schema. The connection's own calls come first: they
// wait for a statement another thread runs on it through `sqlite3_exec`.
bool SchemaUnchanged(StatementCache& cache, sqlite3* connection) {
  if (!cache.checkNoted || cache.watched != connection || cache.liveSchemaStatements != 0 ||
      cache.schemaQuery == nullptr || sqlite3_db_handle(cache.schemaQuery) != connection)
    return false;
  // Still in the transaction begun by a statement in which the version was read: it
  // keeps its read of the file to its end, and ending it or beginning another is a
  // preparation counted.
  if (cache.explicitAtCheck && sqlite3_get_autocommit(connection) == 0)
    return cache.schemaPreparations.load(std::memory_order_acquire) == cache.preparationsAtCheck;
  if (sqlite3_txn_state(connection, "main") < SQLITE_TXN_READ) return false;
  unsigned version = 0;
  if (!DataVersion(connection, version) || version != cache.dataVersionAtCheck) return false;
  return cache.schemaPreparations.load(std::memory_order_acquire) == cache.preparationsAtCheck;
}

// Under the lock: the connection's schema version, -1 when it cannot be read. For a
// watched connection what `SchemaUnchanged` compares is noted, the count before the
// step: a preparation after it is seen at the next take.
int64_t SchemaVersion(StatementCache& cache, sqlite3* connection) {
  cache.checkNoted = false;
  if (cache.schemaQuery && sqlite3_db_handle(cache.schemaQuery) != connection) return -1;
  if (!cache.schemaQuery &&
      sqlite3_prepare_v2(connection, "PRAGMA schema_version", -1, &cache.schemaQuery, nullptr) != SQLITE_OK) {
    sqlite3_finalize(cache.schemaQuery);
    cache.schemaQuery = nullptr;
    return -1;
  }
  const uint64_t preparations = cache.schemaPreparations.load(std::memory_order_acquire);
  int64_t version = -1;
  if (sqlite3_step(cache.schemaQuery) == SQLITE_ROW) version = sqlite3_column_int64(cache.schemaQuery, 0);
  sqlite3_reset(cache.schemaQuery);
  unsigned dataVersion = 0;
  if (version >= 0 && cache.watched == connection && DataVersion(connection, dataVersion)) {
    cache.preparationsAtCheck = preparations;
    cache.dataVersionAtCheck = dataVersion;
    cache.explicitAtCheck = sqlite3_get_autocommit(connection) == 0 &&
                            sqlite3_txn_state(connection, "main") >= SQLITE_TXN_READ;
    cache.checkNoted = true;
  }
  return version;
}

// A free statement of the text on the connection, with its entry, or an empty entry;
// `schema` gets the version the statement is taken under (-1: the statement is not to
// be kept). The cache of a replaced connection or of an older schema is finalised on
// the way.
// Under the lock: the connection's schema version now (-1 when it cannot be read); the
// free statements of a replaced connection or of an older schema go to `stale`.
int64_t CacheSchemaNow(StatementCache& cache, sqlite3* connection, std::vector<sqlite3_stmt*>& stale) {
  if (cache.schemaQuery && sqlite3_db_handle(cache.schemaQuery) != connection) CacheEmpty(cache, stale);
  const int64_t schema = SchemaUnchanged(cache, connection) ? cache.schema : SchemaVersion(cache, connection);
  if (schema < 0 || schema != cache.schema) {
    sqlite3_stmt* query = cache.schemaQuery;
    const bool noted = cache.checkNoted;
    cache.schemaQuery = nullptr;
    CacheEmpty(cache, stale);
    cache.schemaQuery = query;
    cache.schema = schema;
    cache.checkNoted = noted;
  }
  return schema;
}

SqlStatementFreeList::node_type CacheTake(int slot, sqlite3* connection, std::string_view sql,
                                          int64_t& schema) {
  std::vector<sqlite3_stmt*> stale;
  SqlStatementFreeList::node_type found;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot);
    schema = CacheSchemaNow(cache, connection, stale);
    for (size_t place = 0; place < StatementCache::kRecent; ++place) {
      auto& entry = cache.recent[place];
      if (schema < 0 || !entry || cache.recentLength[place] != sql.size() || entry.key() != sql) continue;
      if (sqlite3_db_handle(entry.mapped()) == connection) found = std::move(entry);
      else stale.push_back(entry.mapped());
      entry = {};
      if (found) break;
    }
    if (schema >= 0 && !found) {
      for (auto first = cache.free.lower_bound(sql); first != cache.free.end() && first->first == sql;) {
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

int SqlStatement::PrepareAfresh(sqlite3* connection, std::string_view sql) {
  preparedSchemaChange = false;
  int result = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
  // One that may change the schema is never kept, and the schema version is read at
  // every take while it lives and at the next after it.
  if (statement_ != nullptr && preparedSchemaChange) {
    std::lock_guard<std::mutex> guard(CacheLock());
    if (StatementCache* cache = WatchingCache(connection)) {
      ++cache->liveSchemaStatements;
      watched_ = connection;
    }
  }
  preparedSchemaChange = false;
  return result;
}

SqlStatement::SqlStatement(sqlite3* connection, std::string_view sql) {
  if (connection == nullptr) {
    prepared_ = SQLITE_MISUSE;
    return;
  }
  prepared_ = PrepareAfresh(connection, sql);
}

SqlStatement::SqlStatement(int slot, std::string_view sql) {
  SqlConnectionSlot* s = SqlSlot(slot);
  sqlite3* connection = s ? s->connection : nullptr;
  if (connection == nullptr) {
    prepared_ = SQLITE_MISUSE;
    return;
  }
  entry_ = CacheTake(slot, connection, sql, schema_);
  if (entry_) {
    statement_ = entry_.mapped();
    // What the last user bound stays until it is bound again or the first step makes it
    // NULL; past 64 parameters the values were cleared when the statement came back.
    const int parameters = sqlite3_bind_parameter_count(statement_);
    if (parameters > 0 && parameters <= 64) stale_ = ~uint64_t{0} >> (64 - parameters);
  }
  if (statement_ == nullptr) {
    prepared_ = PrepareAfresh(connection, sql);
    if (prepared_ != SQLITE_OK) return;
  }
  // A text holding no statement prepares to nothing: there is nothing to keep.
  if (statement_ != nullptr && schema_ >= 0 && watched_ == nullptr) {
    slot_ = slot;
    if (!entry_) text_.assign(sql);
  }
}

SqlStatement::~SqlStatement() {
  if (statement_ == nullptr) return;
  if (watched_ != nullptr) {
    sqlite3_finalize(statement_);
    std::lock_guard<std::mutex> guard(CacheLock());
    if (StatementCache* cache = WatchingCache(watched_)) {
      --cache->liveSchemaStatements;
      cache->schemaPreparations.fetch_add(1, std::memory_order_acq_rel);
    }
    return;
  }
  SqlConnectionSlot* s = slot_ >= 0 ? SqlSlot(slot_) : nullptr;
  if (s != nullptr && s->connection == sqlite3_db_handle(statement_)) {
    // Reset ends the statement's read of the database: a kept statement holds no lock.
    // Its values stay for the next user to bind over (a text bound in place is never
    // read again: the next user's first step makes what it did not bind NULL).
    sqlite3_reset(statement_);
    if (sqlite3_bind_parameter_count(statement_) > 64) sqlite3_clear_bindings(statement_);
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot_);
    if (cache.schema == schema_ && cache.free.size() < kCachedPerSlot) {
      if (entry_) {
        size_t place = 0;
        while (place < StatementCache::kRecent && cache.recent[place]) ++place;
        if (place == StatementCache::kRecent) {
          place = cache.recentNext;
          cache.recentNext = (cache.recentNext + 1) % StatementCache::kRecent;
          cache.free.insert(std::move(cache.recent[place]));
        }
        cache.recentLength[place] = entry_.key().size();
        cache.recent[place] = std::move(entry_);
      } else {
        cache.free.emplace(std::move(text_), statement_);
      }
      return;
    }
  }
  sqlite3_finalize(statement_);
}

bool SqlStatement::SchemaCurrent() {
  if (statement_ == nullptr || slot_ < 0 || schema_ < 0) return false;
  SqlConnectionSlot* s = SqlSlot(slot_);
  if (s == nullptr || s->connection != sqlite3_db_handle(statement_)) return false;
  std::vector<sqlite3_stmt*> stale;
  bool current = false;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    current = CacheSchemaNow(Cache(slot_), s->connection, stale) == schema_;
  }
  FinaliseAll(stale);
  return current;
}

void SqlStatementWatchSchema(int slot) {
  SqlConnectionSlot* s = SqlSlot(slot);
  if (s == nullptr || s->connection == nullptr) return;
  std::lock_guard<std::mutex> guard(CacheLock());
  StatementCache& cache = Cache(slot);
  if (sqlite3_set_authorizer(s->connection, NoteSchemaPreparation, &cache) != SQLITE_OK) return;
  cache.watched = s->connection;
  cache.liveSchemaStatements = 0;
  cache.schemaPreparations.fetch_add(1, std::memory_order_acq_rel);
}

void SqlStatementCacheClear(int slot) {
  if (SqlSlot(slot) == nullptr) return;
  std::vector<sqlite3_stmt*> taken;
  std::vector<SqlStatement*> kept;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot);
    CacheEmpty(cache, taken);
    cache.watched = nullptr;
    // A kept statement its user runs now leaves the slot too: it is freed when handed back.
    for (size_t place = 0; place < StatementCache::kKept; ++place) {
      if (SqlStatement* statement = std::exchange(cache.kept[place], nullptr)) {
        statement->Disown();
        if (!cache.keptTaken[place]) kept.push_back(statement);
      }
      cache.keptTaken[place] = false;
    }
  }
  FinaliseAll(taken);
  for (SqlStatement* statement : kept) delete statement;
}

int SqlStatementCacheSize(int slot) {
  if (SqlSlot(slot) == nullptr) return 0;
  std::lock_guard<std::mutex> guard(CacheLock());
  const StatementCache& cache = Cache(slot);
  size_t size = cache.free.size();
  for (const auto& entry : cache.recent) size += entry ? 1 : 0;
  return static_cast<int>(size);
}

int SqlKeptStatementCount(int slot) {
  if (SqlSlot(slot) == nullptr) return 0;
  std::lock_guard<std::mutex> guard(CacheLock());
  const StatementCache& cache = Cache(slot);
  int count = 0;
  for (const SqlStatement* statement : cache.kept) count += statement != nullptr;
  return count;
}

// A kept statement is reset when handed back, so a take finds it reset.
void SqlStatement::Renew() {
  const int parameters = sqlite3_bind_parameter_count(statement_);
  stale_ = parameters > 0 ? ~uint64_t{0} >> (64 - std::min(parameters, 64)) : 0;
  if (parameters > 64) sqlite3_clear_bindings(statement_);
  textRoomUsed_ = 0;
}

namespace {

// Of a statement whose text is as long as `sql`.
bool KeptFor(const SqlStatement& statement, std::string_view sql) {
  const char* text = sqlite3_sql(statement.handle());
  return text != nullptr && std::memcmp(text, sql.data(), sql.size()) == 0;
}

}  // namespace

SqlKeptStatement::SqlKeptStatement(int slot, std::string_view sql) : slot_(slot) {
  SqlConnectionSlot* s = SqlSlot(slot);
  sqlite3* connection = s ? s->connection : nullptr;
  if (connection == nullptr) return;
  std::vector<sqlite3_stmt*> stale;
  SqlStatement* outdated = nullptr;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot);
    const int64_t schema = CacheSchemaNow(cache, connection, stale);
    for (size_t place = 0; place < StatementCache::kKept; ++place) {
      SqlStatement* kept = cache.kept[place];
      if (kept == nullptr || cache.keptTaken[place] || cache.keptLength[place] != sql.size() || !KeptFor(*kept, sql))
        continue;
      if (schema >= 0 && kept->schema_ == schema && sqlite3_db_handle(kept->handle()) == connection) {
        cache.keptTaken[place] = true;
        statement_ = kept;
      } else {
        kept->Disown();
        outdated = kept;
        cache.kept[place] = nullptr;
      }
      break;
    }
  }
  FinaliseAll(stale);
  delete outdated;
  if (statement_ != nullptr) {
    statement_->Renew();
    return;
  }
  auto made = std::make_unique<SqlStatement>(slot, sql);
  // Only one the cache could have kept (prepared, of the schema read now, changing none).
  if (!made->Prepared() || made->handle() == nullptr || made->slot_ != slot) return;
  SqlStatement* evicted = nullptr;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot);
    size_t place = 0;
    while (place < StatementCache::kKept && cache.kept[place] != nullptr) ++place;
    if (place == StatementCache::kKept) {
      // All places held: the next one in turn that no user runs makes way.
      for (size_t tried = 0; tried < StatementCache::kKept && place == StatementCache::kKept; ++tried) {
        const size_t next = (cache.keptNext + tried) % StatementCache::kKept;
        if (!cache.keptTaken[next]) place = next;
      }
      if (place == StatementCache::kKept) return;  // every one in use: this one goes back to the cache
      cache.keptNext = (place + 1) % StatementCache::kKept;
      evicted = cache.kept[place];  // goes back among the free statements
    }
    statement_ = made.release();
    cache.kept[place] = statement_;
    cache.keptLength[place] = std::strlen(sqlite3_sql(statement_->handle()));
    cache.keptTaken[place] = true;
  }
  delete evicted;
}

SqlKeptStatement::~SqlKeptStatement() {
  if (statement_ == nullptr) return;
  statement_->Reset();
  bool held = false;
  {
    std::lock_guard<std::mutex> guard(CacheLock());
    StatementCache& cache = Cache(slot_);
    for (size_t place = 0; place < StatementCache::kKept && !held; ++place) {
      if (cache.kept[place] != statement_) continue;
      cache.keptTaken[place] = false;
      held = true;
    }
  }
  // The slot closed while it ran: it is no longer the slot's.
  if (!held) delete statement_;
}

int SqlStatement::BindInt(int index, int32_t value) {
  return statement_ ? Checked(index, sqlite3_bind_int(statement_, index, value)) : SQLITE_MISUSE;
}

int SqlStatement::BindInt64(int index, int64_t value) {
  return statement_ ? Checked(index, sqlite3_bind_int64(statement_, index, value)) : SQLITE_MISUSE;
}

int SqlStatement::BindDouble(int index, double value) {
  return statement_ ? Checked(index, sqlite3_bind_double(statement_, index, value)) : SQLITE_MISUSE;
}

int SqlStatement::BindText(int index, std::string_view cp1250Text) {
  if (!statement_) return SQLITE_MISUSE;
  return IsAsciiText(cp1250Text) ? BindAscii(index, cp1250Text) : BindConverted(index, cp1250Text);
}

// Plain ASCII is its own UTF-8 form. A text bound from the room needs no copy of
// SQLite's (an allocation for every text bound); one that does not fit is copied by
// SQLite. An empty text stays an empty text, never NULL.
int SqlStatement::BindAscii(int index, std::string_view text) {
  if (text.size() <= kTextRoom - textRoomUsed_) {
    char* room = textRoom_ + textRoomUsed_;
    if (!text.empty()) std::memcpy(room, text.data(), text.size());
    textRoomUsed_ += text.size();
    return Checked(index, sqlite3_bind_text(statement_, index, room, static_cast<int>(text.size()), SQLITE_STATIC));
  }
  return Checked(index, sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                          SQLITE_TRANSIENT));
}

// A text with accents is turned into UTF-8 in the room (at most three bytes a byte)
// when it fits, otherwise through a buffer on the stack or, when long, a text of its own,
// which SQLite copies.
int SqlStatement::BindConverted(int index, std::string_view cp1250Text) {
  if (cp1250Text.size() * 3 <= kTextRoom - textRoomUsed_) {
    char* room = textRoom_ + textRoomUsed_;
    const size_t n = AnsiToUtf8Into(cp1250Text, room);
    textRoomUsed_ += n;
    return Checked(index, sqlite3_bind_text(statement_, index, room, static_cast<int>(n), SQLITE_STATIC));
  }
  constexpr size_t kShort = 128;
  if (cp1250Text.size() <= kShort) {
    char utf8[kShort * 3];
    const size_t n = AnsiToUtf8Into(cp1250Text, utf8);
    return Checked(index, sqlite3_bind_text(statement_, index, utf8, static_cast<int>(n), SQLITE_TRANSIENT));
  }
  std::string utf8;
  AnsiToUtf8Append(cp1250Text, utf8);
  return Checked(index, sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                                          SQLITE_TRANSIENT));
}

int SqlStatement::BindTextKept(int index, const std::string& cp1250Text) {
  if (!statement_) return SQLITE_MISUSE;
  if (!IsAsciiText(cp1250Text)) return BindConverted(index, cp1250Text);
  return Checked(index, sqlite3_bind_text(statement_, index, cp1250Text.c_str(),
                                          static_cast<int>(cp1250Text.size()), SQLITE_STATIC));
}

int SqlStatement::BindNull(int index) {
  return statement_ ? Checked(index, sqlite3_bind_null(statement_, index)) : SQLITE_MISUSE;
}

int SqlStatement::Checked(int index, int result) {
  if (result == SQLITE_OK) Bound(index);
  return result;
}

void SqlStatement::StaleToNull() {
  for (uint64_t left = stale_; left != 0; left &= left - 1)
    sqlite3_bind_null(statement_, __builtin_ctzll(left) + 1);
  stale_ = 0;
}

int SqlStatement::Step() {
  if (prepared_ != SQLITE_OK) return prepared_;
  if (statement_ == nullptr) return SQLITE_DONE;
  if (stale_ != 0) StaleToNull();
  return sqlite3_step(statement_);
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

}  // namespace modulekit
