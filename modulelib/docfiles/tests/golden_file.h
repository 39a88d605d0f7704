// Test support for the golden files of the stored formats: a golden file of the test's
// fixtures folder, and where a written image parts from it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> Golden(const std::string& name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "equal", or the sizes and the first differing byte; with a block size (a plane, a
// table entry) also the block and the offset in it.
inline std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want,
                                   size_t block = 0) {
  if (got == want) return "equal";
  const size_t common = std::min(got.size(), want.size());
  size_t at = 0;
  while (at < common && got[at] == want[at]) ++at;
  char text[192];
  int length = std::snprintf(text, sizeof text, "sizes %zu / %zu, first difference at byte %zu (%d / %d)", got.size(),
                             want.size(), at, at < got.size() ? got[at] : -1, at < want.size() ? want[at] : -1);
  if (block > 0)
    std::snprintf(text + length, sizeof text - static_cast<size_t>(length), ", block %zu byte %zu", at / block,
                  at % block);
  return text;
}

#define EXPECT_BYTES(got, want, what) \
  EXPECT_TRUE((got) == (want)) << (what) << ": " << FirstDifference((got), (want))
