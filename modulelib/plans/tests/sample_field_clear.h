// The sample project's field 1 as the page tests start from it: without the circuit
// pages the sample ships (their files, counts and titles), since these tests make,
// walk and move pages of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "segbase.h"

// `folder`: the field's folder on the Linux side; `unit`: its data file, open for writing.
inline void SampleFieldPagesClear(const std::string& folder, int unit) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".Grf") std::filesystem::remove(entry.path());
  const int16_t counts[5] = {};
  DataBaseSegmensWrite(unit, 0, 5, 2, counts, sizeof counts);
  const int32_t none = 0;
  for (int segment : {3, 5}) DataBaseSegmensWrite(unit, 0, 5, segment, &none, sizeof none);
}
