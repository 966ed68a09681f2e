/*
 * Gives each kit test the headless backend and a fresh temporary folder as the file root, and puts
 * the root and the write-failure setting back afterwards. TempDir turns CP932 relative paths into
 * UTF-8 names before touching the disk.
 */
#include "support/kit_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/encoding.h"
#include "kit/files.h"
#include "kit/system.h"
#include "shell/data_warnings.h"

namespace test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hakoniwa-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern then names the created folder.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

namespace {
std::filesystem::path hostName(std::string_view cp932) {
  return std::filesystem::path(kit::toUtf8(cp932));
}
}  // namespace

void TempDir::write(std::string_view relative, std::string_view bytes) const {
  std::filesystem::path p = path_ / hostName(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(std::string_view relative) const {
  std::ifstream in(path_ / hostName(relative), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::exists(std::string_view relative) const {
  return std::filesystem::exists(path_ / hostName(relative));
}

void KitTest::SetUp() {
  backend_ = &kit::useHeadlessBackend();
  dir_ = std::make_unique<TempDir>();
  kit::setFileRoot(dir_->path().string());
  // Each test's files are new: a warning about a file is shown afresh.
  forgetFileWarnings();
}

void KitTest::TearDown() {
  kit::setFileRoot(".");
  // So a write-failure setting made by one test does not carry into the next.
  kit::setWriteFailureAfter(-1);
  dir_.reset();
}

std::string utf8(std::string_view cp932) { return kit::toUtf8(cp932); }

}  // namespace test
