/*
 * Maps CP932 paths, relative to a root folder, onto host UTF-8 paths, and does every file read and
 * write through them. resolvePath is the shared entry point: it tries each component's exact name
 * first, then a match that ignores ASCII case. Reads accept only regular files and can cap the
 * size. Writes go to a flushed temporary file that is renamed over the target, after which the
 * folder is synced. FileBatch reuses the same temporary-file and rename steps for several files at
 * once. The two test hooks and the set of notices shown are process-wide state that persists
 * across calls.
 */
#include "kit/files.h"
#include "kit/file_batch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <set>

#include "kit/encoding.h"
#include "kit/message_box.h"

namespace kit {
namespace {

// Every resolved path starts here; setFileRoot strips trailing slashes so that joining with "/"
// never doubles one.
std::string gRoot = ".";
std::function<void(WriteStep, const std::string&)> gWriteSteps;

// fsync of a written file or folder; the step is told to the test hook.
int syncTo(int fd, WriteStep step, const std::string& hostPath) {
  // The hook is told after the flush is attempted, whether or not it succeeded.
  const int result = ::fsync(fd);
  if (gWriteSteps) gWriteSteps(step, hostPath);
  return result;
}
// -1 is off. Otherwise writeAll fails with ENOSPC once one call has written this many bytes of its
// data.
long long gWriteFailureAfter = -1;

// Only A-Z are folded, so bytes of UTF-8 characters must match exactly. For example, "Save0.CSV"
// matches "save0.csv".
bool asciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

bool entryExists(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0;
}

bool isDirectory(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Finds an entry of dir whose name equals name without regard to ASCII case;
// the alphabetically first one when several do.
bool findNoCase(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // Keeping the smallest name by byte order makes the choice independent of the order readdir
    // returns entries in.
    if (asciiEqualNoCase(entry, name) && (!any || entry < found)) {
      found = entry;
      any = true;
    }
  }
  ::closedir(d);
  return any;
}

bool writeAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    size_t chunk = data.size() - done;
    if (gWriteFailureAfter >= 0) {
      // Example: with a limit of 10 and 25 bytes of data, the first write is capped at 10 bytes;
      // on the next pass done is 10, so the call fails.
      if (static_cast<long long>(done) >= gWriteFailureAfter) {
        errno = ENOSPC;
        return false;
      }
      chunk = std::min<size_t>(chunk, gWriteFailureAfter - done);
    }
    ssize_t n = ::write(fd, data.data() + done, chunk);
    if (n < 0) {
      // A write interrupted by a signal is retried; any other error ends the write.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool isRegularFile(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only regular files are read: opening a named pipe or a device for reading
// can block for ever. The path is checked before it is opened, and it is
// opened without blocking in case it was swapped in between; the descriptor
// is checked again. A file longer than maxBytes is refused from its size
// before anything is allocated (*tooLarge set), and so is one that grows past
// it while being read.
bool readAll(const std::string& hostPath, std::string& out, long long maxBytes, bool* tooLarge) {
  out.clear();
  if (tooLarge) *tooLarge = false;
  if (!isRegularFile(hostPath)) return false;
  // O_NONBLOCK keeps the open from waiting if a FIFO was put at the path after the stat above.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  auto refuse = [&] {
    ::close(fd);
    out.clear();
    out.shrink_to_fit();
    if (tooLarge) *tooLarge = true;
    return false;
  };
  // The size is refused before reserve, so a huge file causes no allocation.
  if (st.st_size > maxBytes) return refuse();
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // This counts bytes actually read, so a file that grows after fstat is still capped. Example:
    // with a maxBytes of 100, once 90 bytes are read a further 20 gives 110, and the file is
    // refused.
    if (static_cast<long long>(out.size()) + n > maxBytes) return refuse();
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string parentOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  // Resolved host paths always contain a "/" (root + "/" + part), so "." is returned only for
  // other input.
  return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

// The temporary files writeFileAtomic makes for a target: its name, ".tmp-"
// and the six characters mkstemp fills in.
bool isTemporaryOf(std::string_view entry, std::string_view target) {
  constexpr std::string_view kTag = ".tmp-";
  constexpr size_t kRandom = 6;
  // Example: for the target "save0.csv" (9 bytes), an entry must be exactly 20 bytes:
  // "save0.csv.tmp-" followed by 6 letters or digits.
  if (entry.size() != target.size() + kTag.size() + kRandom) return false;
  if (entry.substr(0, target.size()) != target || entry.substr(target.size(), kTag.size()) != kTag)
    return false;
  for (char c : entry.substr(target.size() + kTag.size())) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

// Removes what an earlier write of this target left when the program was
// killed between making its temporary file and renaming it. Only regular
// files of exactly that naming go; anything else in the folder stays.
void removeStaleTemporaries(const std::string& dir, std::string_view target) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    if (!isTemporaryOf(e->d_name, target)) continue;
    const std::string path = dir + "/" + e->d_name;
    struct stat st;
    // lstat is used, so a symbolic link with such a name is neither followed nor removed.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(d);
}

void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    // Syncing the folder itself is what makes a rename inside it durable; a folder that cannot be
    // opened is skipped without error.
    syncTo(fd, WriteStep::FolderSynced, dir);
    ::close(fd);
  }
}

}  // namespace

void setFileRoot(std::string hostDir) {
  // An empty root becomes "."; a root of "/" alone keeps its slash.
  if (hostDir.empty()) hostDir.push_back('.');
  while (hostDir.size() > 1 && hostDir.back() == '/') hostDir.pop_back();
  gRoot = std::move(hostDir);
}

const std::string& fileRoot() { return gRoot; }

std::string normalizeSlashes(std::string_view path) {
  std::string out(path);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = out[i];
    if (isLeadByte(c) && i + 1 < out.size()) {
      ++i;  // the trail byte may be 0x5C and is part of the character
    } else if (c == '\\') {
      out[i] = '/';
    }
  }
  return out;
}

bool splitPath(std::string_view cp932Path, std::vector<std::string>& parts) {
  parts.clear();
  std::string path = normalizeSlashes(cp932Path);
  if (path.empty() || path[0] == '/') return false;
  size_t start = 0;
  // Using <= also processes the last component when there is no trailing slash. For example,
  // "a\\.\\b\\" becomes "a/./b/" and gives the parts "a" and "b".
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string_view comp(path.data() + start, slash - start);
    start = slash + 1;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") return false;
    if (comp.find('\0') != std::string_view::npos) return false;
    std::string utf8;
    if (!toUtf8Strict(comp, utf8)) return false;
    parts.push_back(std::move(utf8));
  }
  // A path made only of "." components or slashes gives no parts and is refused.
  return !parts.empty();
}

bool resolvePath(std::string_view cp932Path, PathUse use, std::string& hostPath) {
  std::vector<std::string> parts;
  if (!splitPath(cp932Path, parts)) return false;
  std::string current = gRoot;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string candidate = current + "/" + parts[i];
    // A case-insensitive search happens only when the exact name is missing. Under Create, a
    // missing last component keeps the spelling given.
    if (!entryExists(candidate)) {
      std::string found;
      if (findNoCase(current, parts[i], found)) {
        candidate = current + "/" + found;
      } else if (!(last && use == PathUse::Create && isDirectory(current))) {
        return false;
      }
    }
    current = std::move(candidate);
  }
  hostPath = std::move(current);
  return true;
}

bool readBinaryFile(std::string_view cp932Path, std::string& out) {
  return readBinaryFile(cp932Path, out, std::numeric_limits<long long>::max(), nullptr);
}

bool readBinaryFile(std::string_view cp932Path, std::string& out, long long maxBytes,
                    bool* tooLarge) {
  std::string host;
  if (!resolvePath(cp932Path, PathUse::Existing, host)) {
    out.clear();
    // readAll is not reached on this path, so the outputs are reset here.
    if (tooLarge) *tooLarge = false;
    return false;
  }
  return readAll(host, out, maxBytes, tooLarge);
}

namespace {
std::set<std::string>& noticesShown() {
  static auto* shown = new std::set<std::string>;  // never destroyed, as the state
  return *shown;
}
}  // namespace

bool firstNotice(std::string_view cp932Path, std::string_view content) {
  std::string key;
  // Keying on the resolved host path lets different spellings of one existing file share a notice;
  // an unresolvable path falls back to its slash-normalized text. The NUL byte keeps the path and
  // the content from running together.
  if (!resolvePath(cp932Path, PathUse::Existing, key)) key = normalizeSlashes(cp932Path);
  key += '\0';
  key += content;
  return noticesShown().insert(std::move(key)).second;
}

void forgetNotices() { noticesShown().clear(); }

void reportFileTooLarge(std::string_view cp932Path, long long maxBytes) {
  // The content key holds the current size (-1 when the file is missing), so a file whose size
  // changes is reported again.
  if (!firstNotice(cp932Path, "too large " + std::to_string(fileSize(cp932Path)))) return;
  // The limit is shown in whole megabytes, rounded down: 8388608 >> 20 is 8.
  showOkBox("エラー", std::string(cp932Path) + "\nは大きすぎるので読み込みません（" +
                          std::to_string(maxBytes >> 20) + "MBまで）。");
}

bool readTextFile(std::string_view cp932Path, std::string& out) {
  if (!readBinaryFile(cp932Path, out)) return false;
  // Windows text mode: CR LF reads as LF; a lone CR stays.
  size_t w = 0;
  // The text is compacted in place, since w never passes r. For example, "a\r\nb\r" becomes
  // "a\nb\r".
  for (size_t r = 0; r < out.size(); ++r) {
    if (out[r] == '\r' && r + 1 < out.size() && out[r + 1] == '\n') continue;
    out[w++] = out[r];
  }
  out.resize(w);
  return true;
}

namespace {

// Writes data to a new temporary file beside the target and flushes it to
// disk; on success *temp names it. Nothing is left behind on failure.
bool writeTemporary(std::string_view cp932Path, std::string_view data, std::string& host,
                    std::string& temp) {
  if (!resolvePath(cp932Path, PathUse::Create, host)) return false;
  // A folder in the target's place is refused before any temporary file is made.
  if (isDirectory(host)) return false;
  removeStaleTemporaries(parentOf(host), std::string_view(host).substr(host.rfind('/') + 1));
  temp = host + ".tmp-XXXXXX";
  // mkstemp fills the XXXXXX in place, so temp then names the file it created.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // Keep the permissions a plain fopen would give.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool ok = writeAll(fd, data) && syncTo(fd, WriteStep::FileSynced, temp) == 0;
  // The descriptor is closed even after a failed write, and a failed close also counts as a
  // failure.
  ok = (::close(fd) == 0) && ok;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool renameOver(const std::string& temp, const std::string& host) {
  if (::rename(temp.c_str(), host.c_str()) != 0) return false;
  if (gWriteSteps) gWriteSteps(WriteStep::Renamed, host);
  return true;
}

}  // namespace

bool writeFileAtomic(std::string_view cp932Path, std::string_view data) {
  std::string host, temp;
  if (!writeTemporary(cp932Path, data, host, temp)) return false;
  // When the rename fails, the temporary file is removed and the target keeps its old content.
  if (!renameOver(temp, host)) {
    ::unlink(temp.c_str());
    return false;
  }
  // The folder sync's result is not checked; once the rename has succeeded the write counts as
  // done.
  syncDirectory(parentOf(host));
  return true;
}

FileBatch::~FileBatch() { discard(); }

bool FileBatch::stage(std::string_view cp932Path, std::string_view data) {
  Staged s;
  s.path = cp932Path;
  // A failed stage adds nothing to the batch, and files staged earlier stay staged.
  if (!writeTemporary(cp932Path, data, s.host, s.temp)) return false;
  staged_.push_back(std::move(s));
  return true;
}

bool FileBatch::commit(std::vector<std::string>* unreplaced) {
  if (unreplaced) unreplaced->clear();
  bool all = true;
  std::vector<std::string> folders;
  // A failed rename stops nothing: each target is tried.
  for (const Staged& s : staged_) {
    if (!renameOver(s.temp, s.host)) {
      ::unlink(s.temp.c_str());
      all = false;
      if (unreplaced) unreplaced->push_back(s.path);
      continue;
    }
    // Each folder is recorded once and synced after all the renames, instead of once per file.
    const std::string folder = parentOf(s.host);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  // Every temporary file has by now been renamed or removed, so clearing the list leaves nothing
  // for discard or the destructor to unlink.
  staged_.clear();
  for (const std::string& folder : folders) syncDirectory(folder);
  return all;
}

void FileBatch::discard() {
  // Only temporary files are removed; no target is touched.
  for (const Staged& s : staged_) ::unlink(s.temp.c_str());
  staged_.clear();
}

bool fileExists(std::string_view cp932Path) {
  std::string host;
  // resolvePath also succeeds for folders, so those are filtered out here.
  return resolvePath(cp932Path, PathUse::Existing, host) && isRegularFile(host);
}

long long fileSize(std::string_view cp932Path) {
  std::string host;
  struct stat st;
  if (!resolvePath(cp932Path, PathUse::Existing, host) || ::stat(host.c_str(), &st) != 0 ||
      !S_ISREG(st.st_mode))
    return -1;
  return static_cast<long long>(st.st_size);
}

bool directoryExists(std::string_view cp932Path) {
  std::string host;
  return resolvePath(cp932Path, PathUse::Existing, host) && isDirectory(host);
}

bool copyFile(std::string_view srcPath, std::string_view dstPath) {
  std::string data;
  // The whole source is read into memory with no size cap.
  if (!readBinaryFile(srcPath, data)) return false;
  return writeFileAtomic(dstPath, data);
}

bool removeFile(std::string_view cp932Path) {
  std::string host;
  if (!resolvePath(cp932Path, PathUse::Existing, host)) return false;
  // A folder is refused here instead of being passed to unlink.
  if (isDirectory(host)) return false;
  return ::unlink(host.c_str()) == 0;
}

bool makeDirectory(std::string_view cp932Path) {
  std::string host;
  if (!resolvePath(cp932Path, PathUse::Create, host)) return false;
  // An existing folder, including one matched regardless of case, counts as success; a file
  // already at the path makes mkdir fail.
  if (isDirectory(host)) return true;
  return ::mkdir(host.c_str(), 0777) == 0;
}

bool listDirectory(std::string_view cp932Path, std::vector<std::string>& names) {
  names.clear();
  std::string host;
  if (!resolvePath(cp932Path, PathUse::Existing, host)) return false;
  DIR* d = ::opendir(host.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // Any name containing ".tmp-" is left out, not only the exact names that isTemporaryOf
    // matches.
    if (entry.find(".tmp-") != std::string_view::npos) continue;  // a write in progress
    std::string cp;
    // Names that cannot be converted to CP932 are dropped without error.
    if (toCp932Strict(entry, cp)) names.push_back(std::move(cp));
  }
  ::closedir(d);
  // The list is sorted by its CP932 bytes, after conversion.
  std::sort(names.begin(), names.end());
  return true;
}

void setWriteFailureAfter(long long bytes) { gWriteFailureAfter = bytes; }

void setWriteStepObserver(std::function<void(WriteStep, const std::string&)> observer) {
  // The observer is called by syncTo and renameOver; an empty function turns it off.
  gWriteSteps = std::move(observer);
}

}  // namespace kit
