#include "support/other_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "data/sqlite_db.h"

namespace veldor::testing {

namespace {

bool ReadAll(int fd, std::string& text) {
  char chunk[256];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) return true;
    text.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace

OtherProgram::OtherProgram(const std::string& path, const std::string& sqlText) {
  if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    close(toChild_[1]);
    char done = 0;
    {
      sql::Database db(path, sql::OpenMode::ReadWrite);
      db.Execute(sqlText);
      done = 1;
      if (write(fromChild_[1], &done, 1) != 1) _exit(1);
      // What to run at the end comes whole, once the test closes the pipe.
      std::string finishing;
      if (!ReadAll(toChild_[0], finishing)) _exit(1);
      try {
        if (!finishing.empty()) db.Execute(finishing);
      } catch (const sql::Error&) {
        done = 0;
      }
    }
    if (write(fromChild_[1], &done, 1) != 1) _exit(1);
    _exit(0);
  }
  close(toChild_[0]);
  toChild_[0] = -1;
  char ready = 0;
  if (pid_ < 0 || read(fromChild_[0], &ready, 1) != 1) throw std::runtime_error("the other program did not start");
}

bool OtherProgram::Finish(const std::string& sqlText) {
  if (pid_ <= 0) return false;
  const bool sent = write(toChild_[1], sqlText.data(), sqlText.size()) == static_cast<ssize_t>(sqlText.size());
  close(toChild_[1]);
  toChild_[1] = -1;
  char done = 0;
  const bool finished = sent && read(fromChild_[0], &done, 1) == 1 && done == 1;
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
  return finished;
}

void OtherProgram::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

OtherProgram::~OtherProgram() {
  Kill();
  for (int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]}) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace veldor::testing
