// The label presets of a multi-part row: which preset each part of the row takes in
// each direction, and what a preset writes into a part.
#include "devices/multi_part_preview.h"

#include <gtest/gtest.h>

#include <cstring>

#include "devices/device_edit_state.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "symbols/symbol_graphics.h"
#include "templates/multi_part_settings.h"
#include "templates/part_label_sync.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(MultiPartPresets, TheFirstAndLastPresetsSwapWhereTheRowRunsBackwards) {
  struct Case {
    int32_t n, direction;
    int32_t presets[4];
  };
  // Directions 1 and 2 place the last rank first: it takes the last part's preset.
  const Case cases[] = {{1, 0, {0}},          {1, 2, {0}},          {2, 0, {0, 2}},
                        {2, 2, {2, 0}},       {3, 1, {2, 1, 0}},    {3, 3, {0, 1, 2}},
                        {4, 0, {0, 1, 1, 2}}, {4, 2, {2, 1, 1, 0}}};
  for (const Case& c : cases)
    for (int32_t i = 0; i < c.n; ++i)
      EXPECT_EQ(PartLabelPresetOf(i, c.n, c.direction), c.presets[i]) << c.n << " parts, direction " << c.direction
                                                                      << ", part " << i;
}

TEST(MultiPartPresets, APresetSetsTheLabelAndMirrorsOnlyTheOuterPartsPositions) {
  MultiDevicePartSettings& s = MultiDeviceParts();
  const MultiDevicePartSettings kept = s;
  s.LabelSets[0] = PartLabelSet{1, 3, 2, 1, "ELSO"};
  s.LabelSets[1] = PartLabelSet{2, 0, 2, 0, "BELSO"};
  s.LabelSets[2] = PartLabelSet{3, 5, 2, 0, "UTOLSO"};
  for (int32_t preset = 0; preset < 3; ++preset) {
    SCOPED_TRACE(preset);
    ApparatusSymbolRecord part{};
    std::memset(part.nominalText, 'x', sizeof part.nominalText);
    PartLabelPresetApply(part, preset, 1);
    const PartLabelSet& set = s.LabelSets[preset];
    EXPECT_EQ(part.designationMark, set.Set & 1);
    EXPECT_EQ(part.pageNumberMark, (set.Set & 2) ? 0 : 1);
    NominalTextBlock label{};
    std::memcpy(&label, part.nominalText, sizeof label);
    EXPECT_STREQ(label.text, set.PartName);
    EXPECT_EQ(label.flags, set.From);
    EXPECT_FLOAT_EQ(label.vertical, set.Rotate ? 90.0f : 0.0f);
    EXPECT_EQ(label.position, preset == 1 ? set.Poz : MirroredLabelPosition(set.Poz, 1));
  }
  s = kept;
}

// The preview draws each part with the label the placing dialog holds now, not the one
// the part was stored with; placed together, the preset goes over that label.
TEST(MultiPartPreviewParts, EachPartShowsThePlacingDialogsCurrentLabel) {
  MultiDevicePartSettings& s = MultiDeviceParts();
  const MultiDevicePartSettings kept = s;
  s.LabelSets[2] = PartLabelSet{3, 5, 1, 0, "UTOLSO"};
  ApparatusSymbolRecord& stored = Apparatus().symbols.symbol[4];
  const ApparatusSymbolRecord storedKept = stored;
  std::memset(stored.nominalText, 'x', sizeof stored.nominalText);
  stored.symbolNumber = 12;
  stored.page = 3;
  circuit::PartLabelBlock& work = circuit::DeviceEdit().label;
  const circuit::PartLabelBlock workKept = work;
  std::memset(&work, 0, sizeof work);
  std::strcpy(work.text, "K7 szivattyu");
  work.rest[0] = 0x5A;
  modulelib::DeviceEdit().displayOptions[8] = 1;

  s.PlaceMode = 0;
  ApparatusSymbolRecord one = MultiPartPreviewRecord(4, 1, 2, 0);
  EXPECT_EQ(one.symbolNumber, 12);
  EXPECT_EQ(one.page, 0);
  EXPECT_EQ(std::memcmp(one.nominalText, &work, sizeof work), 0) << "one at a time: the dialog's label as it is";
  EXPECT_EQ(one.designationMark, 1) << "and the dialog's designation choice";

  s.PlaceMode = 1;
  ApparatusSymbolRecord last = MultiPartPreviewRecord(4, 1, 2, 0);
  NominalTextBlock label{};
  std::memcpy(&label, last.nominalText, sizeof label);
  EXPECT_STREQ(label.text, "UTOLSO") << "the last part's preset";
  EXPECT_EQ(label.kept80, 0x5A) << "over the dialog's label";

  modulelib::DeviceEdit().displayOptions[8] = 0;
  work = workKept;
  stored = storedKept;
  s = kept;
}

}  // namespace
