// The designation group change: the old pattern's expected characters, the new
// pattern's replacements and the number written into a run of '?', and the numbering
// switch on the new pattern.
#include "cablelist/cable_group_change.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace circuit;

TEST(CableDesignationRewrite, PatternsKeepReplaceAndNumber) {
  struct Case {
    const char *oldIndent, *newIndent, *designation;
    int numbering, number;
    bool valid;
    const char* result;
  } const cases[] = {
      {"W*", "K", "W12", 0, 1, true, "K12"},
      {"X", "K", "W12", 0, 1, true, "W12"},         // no match: the designation stays
      {"", "**K", "W12", 0, 1, true, "W1K"},        // any character, replaced where fixed
      {"", "*", "W12", 0, 1, false, "W12"},         // nothing fixed: no rewrite
      {"", "", "W12", 0, 1, false, "W12"},
      {"", "W??", "A", 1, 7, true, "W07"},
      {"", "W??", "A", 1, 123, true, "W23"},        // the last digits of a long number
      {"", "W?\?-A", "B1234567", 1, 5, true, "W05"}, // nothing after the run remains
      {"", "W", "A1", 1, 5, true, "W1"},            // no '?': numbering off
  };
  for (const Case& c : cases) {
    char result[kIndentSize];
    EXPECT_EQ(CableDesignationRewrite(c.oldIndent, c.newIndent, c.designation, c.numbering, c.number, result), c.valid)
        << c.newIndent << " " << c.designation;
    EXPECT_STREQ(result, c.result) << c.newIndent << " " << c.designation << " " << c.number;
  }
}

TEST(CableNumberingPattern, SwitchingOnAddsARunAndSwitchingOffCutsIt) {
  struct Case {
    const char* before;
    int numbering;
    const char* after;
    bool changed;
  } const cases[] = {
      {"ABCDEFGHIJKLMNOP", 1, "ABCDEFGHIJKL????", true},
      {"W", 1, "W????", true},
      {"W??", 1, "W??", false},
      {"W?\?-A", 0, "W", true},
      {"W-A", 0, "W-A", false},
  };
  for (const Case& c : cases) {
    char pattern[kIndentSize] = {};
    std::strcpy(pattern, c.before);
    EXPECT_EQ(CableNumberingPatternApply(pattern, c.numbering), c.changed) << c.before;
    EXPECT_STREQ(pattern, c.after) << c.before;
  }
}

}  // namespace
