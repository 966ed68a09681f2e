// The fixture for tests that use the kit: a fresh headless backend, random
// sources at their start, and an empty temporary folder as the file root.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/headless/headless_backend.h"

namespace test {

// A temporary folder removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Paths below the folder are CP932, as the game writes them; names on disk
  // are UTF-8, as the file wrapper maps them.
  // Writes bytes to a path below the folder, making folders.
  void write(std::string_view relative, std::string_view bytes) const;
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  kit::HeadlessBackend& hb() { return *backend_; }
  TempDir& dir() { return *dir_; }

 private:
  kit::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<TempDir> dir_;
};

// CP932 text as UTF-8, for readable failure messages.
std::string utf8(std::string_view cp932);

}  // namespace test
