// Reading files and listing folders, for tests that check what a step left
// on the disk.
#pragma once

#include <map>
#include <set>
#include <string>

namespace veldor::testing {

std::string ReadWholeFile(const std::string& path);

// The names of the entries of a folder.
std::set<std::string> FilesIn(const std::string& folder);

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder);

// Opens the FIFO `fifo` for writing and closes it again, which ends the wait
// of whoever opened it for reading; gives up after a few seconds.
void ReleaseReaderOf(const std::string& fifo);

}  // namespace veldor::testing
