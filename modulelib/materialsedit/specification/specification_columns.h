// The specification's quantity columns (one per field or mounting place and one for the
// project-wide lists) and the captions of its fixed columns, from the plan texts or, in
// the Russian edition, fixed texts in code page 1251.
#pragma once

#include <cstdint>

namespace materials {

constexpr int kCaptionSize = 37;

struct SpecificationCaptions {
  char number[kCaptionSize];
  char name[kCaptionSize];
  char type[2][kCaptionSize];
  char maker[2][kCaptionSize];
  char total[kCaptionSize];
  char comment[kCaptionSize];
  char exportColumn[4][kCaptionSize];   // unit price, price total, unit time, time total
  char materialNumber[kCaptionSize];
};
SpecificationCaptions& Captions();
// Set until the captions are loaded for the first time in the module's life.
int32_t& CaptionsToLoad();
void SpecificationCaptionsLoad();

// The column list and, while the keep-running word holds, the captions when not loaded.
void SpecificationColumnsPrepare();
void SpecificationColumnsBuild();
// The column of the project-wide lists, when one of them takes part.
void CommonColumnAdd();

}  // namespace materials
