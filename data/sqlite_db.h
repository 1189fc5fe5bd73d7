// A thin RAII layer over the SQLite C API: a connection, prepared statements
// with bound values, and a transaction guard. No text is ever spliced into SQL.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veldor::sql {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& what, int code = 0, int systemError = 0)
      : std::runtime_error(what), code_(code), systemError_(systemError) {}
  // SQLite's primary result code (SQLITE_NOTADB, SQLITE_FULL ...), 0 if none.
  int code() const { return code_; }
  // The errno of the system call that failed under it, 0 if none is known.
  int systemError() const { return systemError_; }

 private:
  int code_ = 0;
  int systemError_ = 0;
};

// Why SQLite cannot have a file that another connection holds, or that a
// program left in the middle of a write.
inline constexpr char kFileInUse[] = "the file is in use by another program or was not closed properly";

// What went wrong, in words a player can read after the name of the file:
// never SQLite's own message, which can hold SQL, a file's path or bytes
// read from a damaged file.
std::string PlainReason(const Error& failure);

// Whether the failure comes from the system, which refused a call under it
// (a disk error, a full disk, no memory, a file that cannot be opened),
// rather than from what the file holds or its own rules.
bool FromTheSystem(const Error& failure);

// Immutable is ReadOnly for a file that the caller knows no one changes
// while it is open: SQLite then takes no lock and creates no file beside it,
// and it reads neither a journal nor a log that may stand there. Private is
// ReadWrite for a file of the game's own that no other program opens:
// SQLite takes no lock on it, as none is needed. A file opened to be written
// is refused (an Error) when SQLite could open it for reading only.
enum class OpenMode { ReadOnly, Immutable, ReadWrite, Private, Create };

class Statement;

class Database {
 public:
  Database(const std::string& path, OpenMode mode);  // throws Error
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;

  void Execute(const std::string& sqlText);  // statements without parameters
  Statement Prepare(const std::string& sqlText);
  bool HasTable(const std::string& table);
  // The columns of `table` in declared order; none when there is no such table.
  std::vector<std::string> ColumnsOf(const std::string& table);
  // The tables declared WITHOUT ROWID, in the order of the file's catalogue.
  std::vector<std::string> TablesWithoutRowid();
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sqlText);  // throws Error
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, const std::string& value);
  Statement& BindNull(int index);

  // Steps once: true while a row is available, false when done. Throws Error.
  bool Step();
  void Reset();

  int ColumnCount() const;
  std::string ColumnName(int column) const;
  bool IsNull(int column) const;
  // The column's storage class: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT,
  // SQLITE_BLOB or SQLITE_NULL.
  int TypeOf(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace veldor::sql
