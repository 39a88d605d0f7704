// A comb moved by its arm end: a new end too near the anchor is refused with the comb
// kept as it was; a sound end has the comb written anew and the old one gone.
#include <cmath>
#include <vector>

#include "pick/cable_pick_command.h"
#include "combs/comb_command.h"
#include "combs/comb_element.h"
#include "command_sequencer.h"
#include "drawing_fixture.h"
#include "base/state_files.h"

namespace {

// The comb groups of the drawing, with what they store.
std::vector<CombAttributes> DrawnCombs(std::vector<int32_t>* addresses = nullptr) {
  std::vector<int32_t> found;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1))
    if (t == REC_GROUP_START && GetGrafikType() == kCombGroupType) found.push_back(get_record_adress(1002));
  std::vector<CombAttributes> combs;
  for (int32_t address : found) {
    DrawingDataAdress(1);
    CombAttributes a{};
    if (DbElemReadAt(address) != 1 || ReadCombElementData(a) != 1) continue;
    combs.push_back(a);
    if (addresses) addresses->push_back(address);
  }
  DrawingDataAdress(1);
  return combs;
}

using CombArmEndMove = DrawingTest;

TEST_F(CombArmEndMove, ATooShortArmKeepsTheCombAndASoundOneReplacesIt) {
  CombCommandState& c = CombCommand();
  CombSettingsDefaults(c.settings);
  c.channelPoint[0] = 1000;
  c.channelPoint[1] = 0;
  ASSERT_TRUE(PlaceComb(1000, 500));
  std::vector<int32_t> addresses;
  ASSERT_EQ(DrawnCombs(&addresses).size(), 1u);

  const double arm[2] = {1000, 500};
  CombArmPick(arm, addresses[0]);
  PointAnswer(1000, 5);  // within 10 of the anchor: no drawing can be made
  std::vector<CombAttributes> kept = DrawnCombs(&addresses);
  ASSERT_EQ(kept.size(), 1u) << "the refused move lost the comb";
  EXPECT_DOUBLE_EQ(kept[0].offsetY, 500);

  ProcessClear();
  CombArmPick(arm, addresses[0]);
  PointAnswer(1000, 800);
  const std::vector<CombAttributes> moved = DrawnCombs();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_DOUBLE_EQ(moved[0].offsetX, 0);
  EXPECT_DOUBLE_EQ(moved[0].offsetY, 800);
}

}  // namespace
