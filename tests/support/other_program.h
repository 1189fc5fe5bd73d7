// Another program working on a game file at the same time as the game: it
// runs in a process of its own, as file locks are held per process.
#pragma once

#include <sys/types.h>

#include <string>

namespace veldor::testing {

class OtherProgram {
 public:
  // Opens the file at `path`, runs `sqlText` on it, and keeps its connection
  // open until it is told to finish, or is killed. When it cannot open the
  // file or run `sqlText`, it ends, and this throws std::runtime_error with
  // its reason.
  OtherProgram(const std::string& path, const std::string& sqlText);
  ~OtherProgram();  // kills it, if it still runs
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Runs `sqlText` (none by default), then closes its connection the proper
  // way and ends. False when that SQL failed, or the program had ended.
  bool Finish(const std::string& sqlText = "");

  // Ends at once, as a program killed in the middle of writing.
  void Kill();

 private:
  // What the program answers: true when it did what it was asked; else
  // false, with its reason.
  bool Answer(std::string& reason);
  void CloseAll();

  pid_t pid_ = 0;
  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
};

}  // namespace veldor::testing
