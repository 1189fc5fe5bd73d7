#include "support/other_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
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

// An answer to the test: '1' when done, else '0' and the reason.
void Tell(int fd, bool done, const std::string& reason = "") {
  const std::string answer = (done ? "1" : "0") + reason;
  for (size_t sent = 0; sent < answer.size();) {
    const ssize_t wrote = write(fd, answer.data() + sent, answer.size() - sent);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

// The other program, in the forked copy of the test program. It never
// returns: whatever happens, the copy ends here, so that none of the test
// program runs on in it, and the test hears why.
[[noreturn]] void Run(const std::string& path, const std::string& sqlText, int fromTest, int toTest) {
  try {
    bool finished = false;
    std::string reason;
    {
      sql::Database db(path, sql::OpenMode::ReadWrite);
      db.Execute(sqlText);
      Tell(toTest, true);
      // What to run at the end comes whole, once the test closes the pipe.
      std::string finishing;
      if (!ReadAll(fromTest, finishing)) _exit(1);
      try {
        if (!finishing.empty()) db.Execute(finishing);
        finished = true;
      } catch (const std::exception& error) {
        reason = error.what();
      }
    }
    Tell(toTest, finished, reason);
    _exit(0);
  } catch (const std::exception& error) {
    Tell(toTest, false, error.what());
  } catch (...) {
    Tell(toTest, false, "an exception of no known kind");
  }
  _exit(1);
}

}  // namespace

OtherProgram::OtherProgram(const std::string& path, const std::string& sqlText) {
  if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) {
    CloseAll();
    throw std::runtime_error("the other program cannot be started: no pipe");
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(toChild_[1]);
    close(fromChild_[0]);
    Run(path, sqlText, toChild_[0], fromChild_[1]);
  }
  // Only the other program keeps these ends, so that its end is seen here
  // as the end of what it says.
  close(toChild_[0]);
  toChild_[0] = -1;
  close(fromChild_[1]);
  fromChild_[1] = -1;
  std::string reason = "it cannot be started";
  if (pid_ < 0 || !Answer(reason)) {
    Kill();
    CloseAll();
    throw std::runtime_error("the other program failed on " + path + ": " + reason);
  }
}

bool OtherProgram::Answer(std::string& reason) {
  char done = 0;
  if (read(fromChild_[0], &done, 1) != 1) {
    reason = "it ended without an answer";
    return false;
  }
  if (done == '1') return true;
  reason.clear();
  ReadAll(fromChild_[0], reason);
  return false;
}

bool OtherProgram::Finish(const std::string& sqlText) {
  if (pid_ <= 0) return false;
  const bool sent = write(toChild_[1], sqlText.data(), sqlText.size()) == static_cast<ssize_t>(sqlText.size());
  close(toChild_[1]);
  toChild_[1] = -1;
  std::string reason;
  const bool finished = sent && Answer(reason);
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

void OtherProgram::CloseAll() {
  for (int* fd : {&toChild_[0], &toChild_[1], &fromChild_[0], &fromChild_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

OtherProgram::~OtherProgram() {
  Kill();
  CloseAll();
}

}  // namespace veldor::testing
