// The one way the program touches files. Paths are CP932 text as the data and
// the code write them ("GameData\\save\\save0.csv", "GameData/system/KZ_HIRA.bmp"):
// backslashes become slashes (a Shift-JIS trail byte 0x5C is left alone), each
// component is converted to its UTF-8 name on disk and matched without regard
// to ASCII case when the exact name does not exist. Paths are relative to the
// file root (the working directory unless a test sets another); absolute paths
// and ".." components are refused, so nothing outside the root is reachable.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Sets the folder every relative path is resolved against (UTF-8 host path).
void setFileRoot(std::string hostDir);
const std::string& fileRoot();

// Backslash to slash, stepping over the second byte of two-byte characters.
std::string normalizeSlashes(std::string_view cp932Path);

// Splits a normalized path into components; false for an empty or absolute
// path, a ".." component or a component that is not valid CP932.
bool splitPath(std::string_view cp932Path, std::vector<std::string>& utf8Components);

enum class PathUse { Existing, Create };

// The host path (UTF-8, root included) of a CP932 path. Existing: every
// component must exist. Create: the folders must exist; the last component may
// be new (an existing entry that matches without case is reused). Returns false
// when the path cannot be mapped.
bool resolvePath(std::string_view cp932Path, PathUse use, std::string& hostPath);

// Only regular files are read: a named pipe, a device or a folder in a file's
// place is refused at once, never waited on.
// Reads a file whole in text mode: a CR right before an LF is dropped.
bool readTextFile(std::string_view cp932Path, std::string& out);
// Reads a file whole, bytes unchanged.
bool readBinaryFile(std::string_view cp932Path, std::string& out);
// As above for a file of at most maxBytes: a longer one is refused from its
// size, unread, and *tooLarge (when given) tells it from a file that cannot be
// read at all.
bool readBinaryFile(std::string_view cp932Path, std::string& out, long long maxBytes,
                    bool* tooLarge);

// True the first time a box names this file (however its path is spelt:
// case, backslashes) for this content key (what was wrong, its size or
// bytes) since forgetNotices. A map loads its pictures and music at every
// entry: a refused file is named once, and named anew once it changes.
bool firstNotice(std::string_view cp932Path, std::string_view content);
// Forgets every notice (the kit opened anew).
void forgetNotices();

// Shows the error box that names a file refused for its size (more than
// maxBytes), so an author learns why a picture or sound did not load; once
// per file and size.
void reportFileTooLarge(std::string_view cp932Path, long long maxBytes);

// Writes a file whole, safely: a temporary file in the same folder is written,
// flushed to disk, renamed over the target and the folder synced. On any
// failure the old file is untouched and false is returned. Temporary files
// that earlier writes of the same target left behind (the program killed
// before its rename) are removed first.
bool writeFileAtomic(std::string_view cp932Path, std::string_view data);

bool fileExists(std::string_view cp932Path);
bool directoryExists(std::string_view cp932Path);
// Copies src over dst (dst is replaced if it exists), atomically.
bool copyFile(std::string_view srcPath, std::string_view dstPath);
bool removeFile(std::string_view cp932Path);
bool makeDirectory(std::string_view cp932Path);
// Names (CP932) of the entries of a folder, sorted; false when it cannot be read.
bool listDirectory(std::string_view cp932Path, std::vector<std::string>& names);

// Test hook: makes writeFileAtomic fail after writing this many bytes, as a
// full disk would (-1 turns it off).
void setWriteFailureAfter(long long bytes);

// Test hook: the steps of a safe write as they are taken (the temporary file
// flushed to disk, renamed over its target, the folder flushed), each with
// the host path it was taken on. An empty function turns it off.
enum class WriteStep { FileSynced, Renamed, FolderSynced };
void setWriteStepObserver(std::function<void(WriteStep, const std::string&)> observer);

}  // namespace kit
