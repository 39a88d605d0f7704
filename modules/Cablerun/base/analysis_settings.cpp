// The built-in defaults of the analysis and planning settings.
#include "base/analysis_settings.h"

#include <cstdio>
#include <cstring>

#include "base/network_texts.h"

namespace {

constexpr int32_t kLogNameText = 439;

// Copies bytes rather than assigning through a cast pointer, since the packed records put numbers
// at odd offsets such as 229. T sets how many bytes are written, and offset plus that size must
// stay inside the record.
template <typename T>
void Put(uint8_t* record, size_t offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

}  // namespace

// A nonzero set byte keeps the user's entries. Otherwise colour and width are overwritten and set
// stays 0, so a later call writes them again.
void AnalyzeSubrecordDefaults(SectionAttribs& sections) {
  if (sections.set) return;
  for (int k = 0; k < 5; ++k) {
    sections.entry[k].outline.color = k;
    sections.entry[k].outline.width = 2;
  }
}

const RouteTableSettings& RouteTableDefaults() {
  static const RouteTableSettings defaults = [] {
    RouteTableSettings r;
    std::memset(&r, 0, sizeof r);
    r.RouteLayoutFlags = 0x8B;
    r.RouteColumnFlags = 0x31;
    r.RouteStatusFlags = 0x01;
    const struct {
      TextAttrib* text;
      int32_t colour;
      double width;
    } texts[] = {{&r.NumberTextAttrib, 2, 2.0}, {&r.CellTextAttrib, 0, 1.5}, {&r.HeaderTextAttrib, 1, 2.0},
                 {&r.CombTextAttrib, 1, 2.0}};
    for (const auto& t : texts) {
      t.text->color = t.colour;
      t.text->alignment = 3;
      t.text->paperSize = 1;
      t.text->keepUpsideDown = 1;
      t.text->width = t.width;
      t.text->height = 5.0;
    }
    r.TableLineAttrib = LineAttrib{0, 0, 0};
    r.RouteLineAttrib = LineAttrib{0, 2, 7};
    r.RowHeight = 5.0;
    r.RowTextOffset = 2.5;
    r.PageWidening = 50.0;
    r.SubduedColour = 12;
    return r;
  }();
  return defaults;
}

void ChannelAnalyzeDefaults(ChanelAnalyzeSettings& record) {
  // Clearing has to come first: AnalyzeSubrecordDefaults reads sections.set, which is
  // indeterminate in the fresh local passed by ChannelAnalyzeSettingsRecord.
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.version, "TarvoCAD V9.11", 15);
  AnalyzeSubrecordDefaults(record.sections);
  record.MinChannelPages = 2;
  record.PageTitleTexts = 1;
  record.PageTitleList = 1;
  record.ContentsThirdOption = 1;
}

void ChannelPlaningDefaults(ChanelPlanningSettings& record) {
  std::memset(&record, 0, sizeof record);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
  std::memcpy(record.version, "TarvoCAD V9.10", 15);
  // A name longer than 20 characters is cut so that its terminator still fits.
  std::snprintf(record.AnalysisLogName, sizeof record.AnalysisLogName, "%s", NetworkString(kLogNameText).c_str());
  // Each offset starts a pair of int32 position values: 36 and 44 the two box positions, 56 and 64
  // dialogPositions1, 76 to 100 dialogPositions2, 229 sourcePickPos. The switches at 52 and 72 are
  // skipped.
  for (size_t offset : {36u, 44u, 56u, 64u, 76u, 84u, 92u, 100u, 229u}) {
    Put<int32_t>(bytes, offset, 76);
    Put<int32_t>(bytes, offset + 4, 82);
  }
  record.HideDialogWhileRunning = 1;
  record.PhaseFlags = 511;
  const double steps[5] = {0.5, 0.5, 5.0, 5.0, 0.5};
  // The five doubles fill spinSteps, bytes 156 to 195, and end just before reserved.
  std::memcpy(bytes + 156, steps, sizeof steps);
  Put<int32_t>(bytes, 237, 306);
  Put<int32_t>(bytes, 241, -22);
}

ChanelAnalyzeSettings& ChannelAnalyzeSettingsRecord() {
  static ChanelAnalyzeSettings record = [] {
    ChanelAnalyzeSettings r;
    ChannelAnalyzeDefaults(r);
    return r;
  }();
  return record;
}

ChanelPlanningSettings& ChannelPlanningSettingsRecord() {
  static ChanelPlanningSettings record = [] {
    ChanelPlanningSettings r;
    ChannelPlaningDefaults(r);
    return r;
  }();
  return record;
}

RouteTableSettings& RouteTableSettingsRecord() {
  // A copy, so edits to the live record leave RouteTableDefaults unchanged.
  static RouteTableSettings record = RouteTableDefaults();
  return record;
}
