// The specification's quantity columns (one per field or mounting place and one for the
// project-wide lists), the captions of its fixed columns, from the plan texts or, in the
// Russian edition, fixed texts in code page 1251, and the header's measures.
#pragma once

#include <cstdint>

namespace materialsedit {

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
// The columns of one field (0-based) of the selected field groups: one per selected
// mounting place when the list groups by place, else one for the field when a place of
// it is selected. 1 stops the walk.
int FieldSpecificationColumnsAdd(int fieldIndex);

// The fixed captions in the order of their turned flags.
enum SpecificationCaption { kNumberCaption, kMaterialNumberCaption, kNameCaption, kTypeCaption, kMakerCaption,
                            kTotalCaption, kCommentCaption, kFixedCaptions };
// The table header's measures: its height and which captions are drawn turned (one flag
// per fixed caption, one for every quantity column).
struct SpecificationHeader {
  double height = 0;
  int32_t turned[kFixedCaptions] = {};
  int32_t quantityTurned = 0;
};
SpecificationHeader& HeaderMeasures();
// A table run's start: twice the first line distance, nothing turned.
void SpecificationHeaderReset();
// Every shown caption and the quantity columns' lines measured in the header's text
// style against their column widths: a longer one is turned and may raise the height.
void SpecificationCaptionsFit();

}  // namespace materialsedit
