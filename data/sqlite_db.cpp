#include "data/sqlite_db.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace veldor::sql {

namespace {

// The errno of the system call under the connection's latest failure.
// SQLite notes one for some failures only (not for a sync that fails as a
// change is committed, nor for a failed read that it takes for damage); the
// database file itself keeps the errno of its last failed call.
int SystemErrorOf(sqlite3* db) {
  int error = sqlite3_system_errno(db);
  if (error == 0 && sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error) != SQLITE_OK) error = 0;
  return error;
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  if (!db) throw Error(what + ": out of memory", SQLITE_NOMEM);
  throw Error(what + ": " + sqlite3_errmsg(db), sqlite3_errcode(db) & 0xff, SystemErrorOf(db));
}

// "file:" URI of `path` with the given parameter.
std::string Uri(const std::string& path, const char* parameter) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = path.rfind('/', 0) == 0 ? "file://" : "file:";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + parameter;
}

}  // namespace

std::string PlainReason(const Error& failure) {
  switch (failure.code()) {
    case SQLITE_NOTADB:
      return "not a SQLite database";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
      return kFileInUse;
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_NOMEM:
      return "out of memory";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
      if (failure.systemError() != 0) return std::strerror(failure.systemError());
      return sqlite3_errstr(failure.code());
    default:
      // What the game's own statements meet in a file that opens: a damaged
      // page, a catalogue that cannot be parsed, a value that breaks the
      // file's own rules.
      return "the file is damaged";
  }
}

bool FromTheSystem(const Error& failure) {
  switch (failure.code()) {
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOLFS:
      return true;
    default:
      return failure.systemError() != 0;
  }
}

Database::Database(const std::string& path, OpenMode mode) {
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = path;
  switch (mode) {
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::Immutable:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      name = Uri(path, "immutable=1");
      break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Private:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
      name = Uri(path, "nolock=1");
      break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
  }
  errno = 0;
  const int opened = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  const int openingError = errno;
  if (opened != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
    const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error("cannot open " + path + ": " + message, code, systemError);
  }
  // A file that SQLite cannot open for writing it opens for reading only,
  // and it keeps no reason: the errno of that refused opening is the last
  // one set when it returns, the calls after it having succeeded.
  if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(db_, "main") == 1) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error("cannot open " + path + " for writing", SQLITE_CANTOPEN, openingError);
  }
  sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() { sqlite3_close(db_); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    sqlite3_close(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

void Database::Execute(const std::string& sqlText) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sqlText.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw Error(text, sqlite3_errcode(db_) & 0xff, SystemErrorOf(db_));
  }
}

Statement Database::Prepare(const std::string& sqlText) { return Statement(db_, sqlText); }

bool Database::HasTable(const std::string& table) {
  Statement query(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  query.Bind(1, table);
  return query.Step();
}

std::vector<std::string> Database::ColumnsOf(const std::string& table) {
  // One query for the whole table, its name bound, never spliced. Only a
  // table counts: a view of that name has no columns here.
  Statement query(db_,
                  "SELECT c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                  "WHERE m.type = 'table' AND m.name = ? ORDER BY c.cid");
  query.Bind(1, table);
  std::vector<std::string> columns;
  while (query.Step()) columns.push_back(query.Text(0));
  return columns;
}

std::vector<std::string> Database::TablesWithoutRowid() {
  // A table without row ids keeps its rows in the index of its primary key,
  // and that index holds no row id; the index of the primary key of an
  // ordinary table ends with the row id, its column -1.
  Statement query(db_,
                  "SELECT m.name FROM sqlite_master AS m, pragma_index_list(m.name) AS i "
                  "WHERE m.type = 'table' AND i.origin = 'pk' AND NOT EXISTS "
                  "(SELECT 1 FROM pragma_index_xinfo(i.name) AS x WHERE x.cid = -1) ORDER BY m.rowid");
  std::vector<std::string> tables;
  while (query.Step()) tables.push_back(query.Text(0));
  return tables;
}

Statement::Statement(sqlite3* db, const std::string& sqlText) : db_(db) {
  if (sqlite3_prepare_v2(db_, sqlText.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Fail(db_, "cannot prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind");
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail(db_, "cannot bind");
  return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
  if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "cannot bind");
  }
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "cannot bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, "cannot step");
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? name : "";
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
int Statement::TypeOf(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
}

Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.Execute("ROLLBACK");
    } catch (const Error&) {
      // Nothing more can be done: the connection is closed right after.
    }
  }
}

void Transaction::Commit() {
  db_.Execute("COMMIT");
  done_ = true;
}

}  // namespace veldor::sql
