// The wire point rule of the sign point command: which cells take a sign, which are
// refused with the message and which only beep.
#include "potnumbering/sign_point_commands.h"

#include "potential_fixture.h"

namespace {

using namespace potnumbering;

class SignPointRule : public PotentialDbTest {
 protected:
  static void Across(int32_t row, int32_t first, int32_t last) {
    for (int32_t c = first; c < last; ++c) *logical::LogicalWordRef(2, c, row) |= 2;
  }
  static void Down(int32_t column, int32_t first, int32_t last) {
    for (int32_t r = first; r < last; ++r) *logical::LogicalWordRef(2, column, r) |= 1;
  }
};

TEST_F(SignPointRule, WireCellsTakeASignCrossingsAndEmptyCellsDoNot) {
  Across(10, 5, 20);
  Down(30, 2, 20);
  Across(10, 25, 35);  // crosses the vertical wire at (30, 10)
  *logical::LogicalWordRef(1, 8, 10) |= 1 << 16;  // a stop mark on the wire
  *logical::LogicalWordRef(2, 40, 40) |= 1 << 4;  // a run-on cell
  *logical::LogicalWordRef(1, 50, 5) |= 1;        // an occupied cell of a symbol
  *logical::LogicalWordRef(3, 50, 5) = 7 << 1;
  *logical::LogicalWordRef(1, 52, 5) |= 1;        // an occupied cable mark cell
  *logical::LogicalWordRef(3, 52, 5) = 252 << 1;
  struct Case {
    int32_t column, row;
    bool element;
    WirePointVerdict verdict;
  } cases[] = {
      {12, 10, false, WirePointVerdict::Accepted},   // the middle of a horizontal wire
      {20, 10, false, WirePointVerdict::Accepted},   // its right end
      {30, 5, false, WirePointVerdict::Accepted},    // a vertical wire
      {30, 10, false, WirePointVerdict::Beep},       // a full crossing
      {60, 40, false, WirePointVerdict::Beep},       // nothing there
      {60, 40, true, WirePointVerdict::Accepted},    // a drawn wire element at the point
      {8, 10, false, WirePointVerdict::Refused},     // stop-marked
      {40, 40, false, WirePointVerdict::Refused},    // run-on
      {41, 40, false, WirePointVerdict::Refused},    // right of a run-on cell
      {50, 5, false, WirePointVerdict::Refused},     // a symbol's cell
      {52, 5, false, WirePointVerdict::Accepted},    // a cable mark cell
  };
  for (const Case& c : cases)
    EXPECT_EQ(WirePointCheck(c.column, c.row, c.element), c.verdict) << c.column << "," << c.row;
}

}  // namespace
