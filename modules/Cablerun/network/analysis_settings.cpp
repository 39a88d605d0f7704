// The built-in defaults of the analysis and planning settings.
#include "network/analysis_settings.h"

#include <cstdio>
#include <cstring>

#include "network/network_texts.h"

namespace {

constexpr int32_t kLogNameText = 439;

template <typename T>
void Put(uint8_t* record, size_t offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

}  // namespace

void ChannelAnalyzeDefaults(ChanelAnalyzeSettings& record) {
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.version, "TarvoCAD V9.11", 15);
  // The five cross-section elements: line type 0, colour k, width 2, no fill.
  for (int k = 0; k < 5; ++k) {
    uint8_t* entry = record.SectionAttribs + 1 + 29 * k;
    Put<int32_t>(entry, 0, 0);
    Put<int32_t>(entry, 4, k);
    Put<int32_t>(entry, 8, 2);
  }
  record.MinChannelPages = 2;
  record.PageTitleTexts = 1;
  record.PageTitleList = 1;
  record.ContentsThirdOption = 1;
}

void ChannelPlaningDefaults(ChanelPlanningSettings& record) {
  std::memset(&record, 0, sizeof record);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
  std::memcpy(record.version, "TarvoCAD V9.10", 15);
  std::snprintf(record.AnalysisLogName, sizeof record.AnalysisLogName, "%s", NetworkString(kLogNameText).c_str());
  for (size_t offset : {36u, 44u, 56u, 64u, 76u, 84u, 92u, 100u, 229u}) {
    Put<int32_t>(bytes, offset, 76);
    Put<int32_t>(bytes, offset + 4, 82);
  }
  record.HideDialogWhileRunning = 1;
  record.PhaseFlags = 511;
  const double steps[5] = {0.5, 0.5, 5.0, 5.0, 0.5};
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
