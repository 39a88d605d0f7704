// The rows of the comparison window over a resting cable row: an unchanged cable shows
// only the values as read; a changed one its edited values beside them; an assigned end
// that is not confirmed is marked faulty even unchanged; a measured length in force is
// told beside the length; the optical section only for optical cables and the end blocks
// only for patch cords.
#include "cablelist/cable_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "cablelist/cable_changes.h"

namespace {

using namespace circuit;

std::unique_ptr<CableEditEntry> Cable() {
  auto e = std::make_unique<CableEditEntry>();
  e->entryState = kEntryCable;
  e->current.coreCount = 4;
  std::strcpy(e->current.fieldText, "W1");
  e->current.length = 12;
  e->asRead = e->current;
  CableCoreOrderReset(*e);
  return e;
}

std::vector<ComparisonRow> Rows(CableEditEntry& e) {
  e.changeFlags = CableEntryChanges(e);
  return CableComparisonRows(e, CableListFilter{});
}

const ComparisonRow* Find(const std::vector<ComparisonRow>& rows, const std::string& oldValue) {
  for (const ComparisonRow& r : rows)
    if (r.oldValue == oldValue) return &r;
  return nullptr;
}

TEST(CableComparison, UnchangedValuesStandAloneAndChangedOnesGetTheirNewValue) {
  auto e = Cable();
  std::vector<ComparisonRow> rows = Rows(*e);
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const ComparisonRow& r) { return r.changed; }));
  const size_t plain = rows.size();
  std::strcpy(e->current.fieldText, "K1");
  rows = Rows(*e);
  const ComparisonRow* designation = Find(rows, "W1");
  ASSERT_NE(designation, nullptr);
  EXPECT_TRUE(designation->changed);
  EXPECT_EQ(designation->newValue, "K1");
  EXPECT_EQ(rows.size(), plain);
  std::swap(e->coreOrder[0], e->coreOrder[1]);
  e->current.core[0].inUse = e->current.core[1].inUse = 1;
  e->asRead.core[0].inUse = e->asRead.core[1].inUse = 1;
  rows = Rows(*e);
  EXPECT_EQ(rows.size(), plain + 1) << "the core order row";
  EXPECT_EQ(rows.back().newValue, " !!!");
}

TEST(CableComparison, AnUnconfirmedEndAndAMeasuredLengthAreToldAsRead) {
  auto e = Cable();
  e->asRead.end1Defined = e->current.end1Defined = 1;
  e->asRead.end1State = e->current.end1State = 2;
  e->asRead.lengthSource = 1;
  e->asRead.measuredLength = 13.5;
  e->current.lengthSource = 1;
  e->current.measuredLength = 13.5;
  const std::vector<ComparisonRow> rows = Rows(*e);
  const auto faulty = std::find_if(rows.begin(), rows.end(), [](const ComparisonRow& r) { return r.oldFaulty; });
  ASSERT_NE(faulty, rows.end());
  EXPECT_FALSE(faulty->changed);
  const auto length = std::find_if(rows.begin(), rows.end(),
                                   [](const ComparisonRow& r) { return r.oldValue.find("12.00 m [13.50 m") == 0; });
  ASSERT_NE(length, rows.end());
  EXPECT_EQ(length->oldValue.back(), ']');
}

TEST(CableComparison, TheOpticalSectionAndThePatchCordsEndBlocks) {
  auto e = Cable();
  e->current.flags = e->asRead.flags = 1;
  const size_t optical = Rows(*e).size();
  e->current.flags = e->asRead.flags = 3;
  const size_t patch = Rows(*e).size();
  auto plain = Cable();
  const size_t none = Rows(*plain).size();
  EXPECT_EQ(optical, none + 5) << "a line, the optical flag and the three fibre rows";
  EXPECT_GT(patch, optical + 2) << "the patch row and the two end blocks";
}

}  // namespace
