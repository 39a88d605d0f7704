// Test support: a picture compared with its reviewed golden image under fixtures/; a
// missing or changed one leaves the candidate in the temporary folder (TMPDIR, so each
// build tree keeps its own) for review.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_contents.h"

// Where a changed picture is left for review.
inline std::filesystem::path ReviewCandidatePath(const std::string& name) {
  return std::filesystem::temp_directory_path() / name;
}

// Bytes made by the test against their reviewed golden file under fixtures/.
inline void ExpectGoldenBytes(const std::string& candidate, const std::string& name) {
  const std::string golden = std::string(TARVO_TEST_FIXTURES) + "/" + name;
  if (candidate == FileBytes(golden)) return;
  const std::filesystem::path review = ReviewCandidatePath(name);
  std::ofstream(review, std::ios::binary) << candidate;
  ADD_FAILURE() << "differs from " << golden << "; the new one is " << review;
}

inline void ExpectGoldenPng(const std::filesystem::path& candidate, const std::string& name) {
  const std::string golden = std::string(TARVO_TEST_FIXTURES) + "/" + name;
  const std::string bytes = FileBytes(candidate);
  ASSERT_FALSE(bytes.empty()) << candidate;
  if (bytes != FileBytes(golden)) {
    const std::filesystem::path review = ReviewCandidatePath(name);
    std::filesystem::copy_file(candidate, review, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "picture differs from " << golden << "; the new one is " << review;
  }
}
