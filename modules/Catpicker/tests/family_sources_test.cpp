// What the catalogue lists keep of a source they open: the state a source starts from
// (its state file's, or the caller's preset in the caller's source) and the state kept
// for the chosen source.
#include "catpicker_fixture.h"

#include <string>

#include "dialogs/family_sources.h"
#include "volmarkmain.h"

using namespace catpicker_test;

namespace {

struct [[gnu::packed]] ItemState {
  uint8_t changed;
  int16_t item;
};
struct ItemRow {};
struct ItemFilters {};
using Sources = FamilySources<ItemRow, ItemState, ItemFilters>;

constexpr ItemState kEmpty{255, -1};
constexpr ItemState kPreset{255, 9};
constexpr char kStateFile[] = "C:\\Kozponti\\Proba.Sta";

class FamilySourcesTest : public CatpickerTest {};

TEST_F(FamilySourcesTest, OnlyTheCallersSourceStartsFromThePresetAndOnlyWhenTheRunStartsFromIt) {
  ItemState stored{1, 5};
  ASSERT_EQ(SaveDataState(kStateFile, &stored, sizeof stored), 0);
  struct Case {
    bool startFromMarked, markedSource;
    const char* file;
    int16_t fromFile, working;
  } cases[] = {
      {true, true, kStateFile, 5, 9},
      {true, false, kStateFile, 5, 5},
      {false, true, kStateFile, 5, 5},
      {true, true, "C:\\Kozponti\\Nincs.Sta", -1, 9},
      {false, false, "C:\\Kozponti\\Nincs.Sta", -1, -1},
  };
  for (const Case& c : cases) {
    Sources sources;
    Selection().run.startFromMarked = c.startFromMarked;
    ListSlot slot;
    slot.markedSource = c.markedSource;
    const Sources::Source& source = sources.StatesRead(3, slot, c.file, kEmpty, kPreset);
    const std::string what = std::to_string(c.startFromMarked) + std::to_string(c.markedSource) + c.file;
    EXPECT_EQ(&source, &sources.sources[3]) << what;
    const int16_t fromFile = source.fromFile.item, working = source.working.item;
    EXPECT_EQ(fromFile, c.fromFile) << what;
    EXPECT_EQ(working, c.working) << what;
  }
}

// The file keeps the state marked unchanged; the state handed back to the family keeps
// its mark, and the source's own state is not touched.
TEST_F(FamilySourcesTest, TheChosenSourcesStateIsWrittenAndHandedBackMarkedChanged) {
  Sources sources;
  sources.sources[2].working = ItemState{255, 7};
  const ItemState kept = sources.Kept(2, kStateFile);
  const int16_t keptItem = kept.item;
  EXPECT_EQ(kept.changed, 1);
  EXPECT_EQ(keptItem, 7);
  EXPECT_EQ(sources.sources[2].working.changed, 255);
  ItemState read{};
  ASSERT_GT(LoadDataState(kStateFile, &read, sizeof read), 0);
  const int16_t readItem = read.item;
  EXPECT_EQ(read.changed, 255);
  EXPECT_EQ(readItem, 7);
}

}  // namespace
