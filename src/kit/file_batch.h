// More of the file layer (kit/files.h): a file's size, and several files
// written as one set. Paths are CP932 as there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The size in bytes of a regular file; -1 when there is none at the path.
long long fileSize(std::string_view cp932Path);

// Several files written as one set: stage() writes each file whole to a
// temporary file beside its target and flushes it; commit() then renames them
// all over their targets and syncs their folders, so that a kill can fall only
// between two renames, never while a file is being written. A failed stage
// leaves its target untouched; discard() (and the destructor, for whatever
// was not committed) removes the temporary files and changes no target.
class FileBatch {
 public:
  FileBatch() = default;
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  bool stage(std::string_view cp932Path, std::string_view data);
  // False when a rename failed: that target keeps its old file, the later
  // ones are renamed all the same, and no temporary file stays behind.
  // unreplaced, when given, receives the paths (as staged) of every target
  // that kept its old file, so a box can name them all.
  bool commit(std::vector<std::string>* unreplaced = nullptr);
  void discard();
  bool empty() const { return staged_.empty(); }

 private:
  struct Staged {
    std::string path, host, temp;
  };
  std::vector<Staged> staged_;
};

}  // namespace kit
