// Golden images of the render tests: a device context's picture compared with its PNG
// under fixtures/. A golden image is written once and reviewed; a missing one fails
// and leaves the candidate in /tmp for review, and a changed one is never rewritten by
// the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_drive.h"
#include "win32.h"
#include "win32_gdi_capture.h"

inline std::string GoldenFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void ExpectGolden(HDC dc, const TempDrive& drive, const char* name) {
  const std::string candidate = drive.Linux(name);
  ASSERT_TRUE(GdiSaveDcPng(dc, candidate.c_str()));
  const std::string golden = std::string(TARVO_TEST_FIXTURES) + "/" + name;
  const std::string expected = GoldenFileBytes(golden);
  const std::string review = "/tmp/" + std::string(name);
  if (expected.empty()) {
    std::filesystem::copy_file(candidate, review, std::filesystem::copy_options::overwrite_existing);
    FAIL() << "no golden image " << golden << "; candidate in " << review;
  }
  if (expected != GoldenFileBytes(candidate)) {
    std::filesystem::copy_file(candidate, review, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "image differs from " << golden << "; the drawing is in " << review;
  }
}
