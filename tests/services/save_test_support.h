// Shared fixture pieces for the save-file tests: a private data folder per test, captured
// log lines, and file helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/storage/file_faults.h"
#include "platform/storage/write_access.h"
#include "services/ads.h"
#include "tests/platform/storage/storage_test_support.h"
#include "tests/temp_folder.h"

namespace save_test {

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Points the persistent data folder at a fresh temporary folder, records log lines and puts
// the progress state back to its start values before and after.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("resortera-save-");
    ASSERT_FALSE(dir_.empty());
    Application::SetPersistentDataPath(dir_);
    Ads::ResetProgressState();
    SetLogSink([this](LogLevel, const std::string& line) { logLines_.push_back(line); });
  }

  void TearDown() override {
    Ads::ResetProgressState();
    SetFileFaultHook({});
    ReleaseDataFolderLock();
    AllowProgressWrites();
    SetLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string SavePath() const { return dir_ + "/12122.yin"; }

  bool LogHas(const std::string& text) const {
    for (const std::string& line : logLines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string dir_;
  std::vector<std::string> logLines_;
};

}  // namespace save_test
