/*
 * Small file-system helpers for tests: read a file's bytes, list or read a folder's direct
 * entries, and wake a process that is blocked opening a FIFO for reading.
 */
#include "support/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace veldor::testing {

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // If the file could not be opened, or it is empty, there is nothing to copy, and the result is
  // an empty string.
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
  }
  return contents;
}

void ReleaseReaderOf(const std::string& fifo) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    // With O_NONBLOCK, opening a FIFO for writing fails while no reader has it open, so this
    // retries every 10 ms until a reader appears, or returns silently after 5 s.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace veldor::testing
