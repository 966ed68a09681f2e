// For the fuzz drivers: a fresh headless kit whose file root is a temporary
// folder, removed when the object goes. Header-only, because the fuzz
// executables link none of the test support sources.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "kit/files.h"
#include "kit/headless/headless_backend.h"

namespace test {

class FuzzRoot {
 public:
  explicit FuzzRoot(const std::string& name) : hb_(kit::useHeadlessBackend()) {
    path_ = (std::filesystem::temp_directory_path() / ("hakoniwa-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(path_.data())) std::abort();
    kit::setFileRoot(path_);
  }
  ~FuzzRoot() {
    kit::setFileRoot(".");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  FuzzRoot(const FuzzRoot&) = delete;
  FuzzRoot& operator=(const FuzzRoot&) = delete;

  kit::HeadlessBackend& hb() { return hb_; }
  const std::string& path() const { return path_; }

  // Writes a file below the root (an ASCII path), making its folders; written
  // plainly, without a flush to disk, since it is read back at once.
  void put(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path host = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }

 private:
  kit::HeadlessBackend& hb_;
  std::string path_;
};

}  // namespace test
