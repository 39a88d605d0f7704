// Test support: a file's bytes, and a picture compared with its reviewed golden image
// under fixtures/; a missing or changed one leaves the candidate in /tmp for review.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void ExpectGoldenPng(const std::filesystem::path& candidate, const std::string& name) {
  const std::string golden = std::string(TARVO_TEST_FIXTURES) + "/" + name;
  const std::string bytes = FileBytes(candidate);
  ASSERT_FALSE(bytes.empty()) << candidate;
  if (bytes != FileBytes(golden)) {
    std::filesystem::copy_file(candidate, "/tmp/" + name, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "picture differs from " << golden << "; the new one is in /tmp/" << name;
  }
}
