// The plan graphics block's attribute table and defaults.
#include "stores/plan_graphics_defaults.h"

#include <cstddef>
#include <cstring>

#include "grafik_record.h"

namespace modulekit {

const PlanGraphicsAttribute kPlanGraphicsAttributes[kPlanGraphicsAttributeCount] = {
    {15301, 318, kPlanGraphicsLine},  {15302, 330, kPlanGraphicsText},  {15303, 446, kPlanGraphicsLine},
    {15304, 458, kPlanGraphicsLine},  {15305, 470, kPlanGraphicsLine},  {15306, 482, kPlanGraphicsText},
    {15307, 550, kPlanGraphicsLine},  {15308, 582, kPlanGraphicsText},  {15309, 634, kPlanGraphicsText},
    {15310, 562, kPlanGraphicsLine},  {15311, 686, kPlanGraphicsText},  {15312, 738, kPlanGraphicsText},
    {15313, 881, kPlanGraphicsText},  {15314, 829, kPlanGraphicsText},  {15315, 986, kPlanGraphicsLine},
    {15316, 1030, kPlanGraphicsLine}, {15317, 1118, kPlanGraphicsLine}, {15318, 1106, kPlanGraphicsLine},
    {15319, 1042, kPlanGraphicsFill}, {15320, 1058, kPlanGraphicsFill}, {15321, 1074, kPlanGraphicsFill},
    {15322, 1090, kPlanGraphicsFill},
    {15335, offsetof(ProjectSettingsRecord, pageConnectLine), kPlanGraphicsLine},
    {15336, offsetof(ProjectSettingsRecord, pageConnectText), kPlanGraphicsText},
    {15337, 1218, kPlanGraphicsLine}, {15338, 4845, kPlanGraphicsText}, {15339, 6256, kPlanGraphicsLine},
    {15340, 6244, kPlanGraphicsLine}, {15341, 6268, kPlanGraphicsFill}, {32105, 3778, kPlanGraphicsFill},
    {32106, 3778, kPlanGraphicsFill}, {32107, 3794, kPlanGraphicsFill}, {32108, 3794, kPlanGraphicsFill},
};

namespace {

uint8_t* Bytes(ProjectSettingsRecord& record) { return reinterpret_cast<uint8_t*>(&record); }

}  // namespace

void SettingsBlockInit(TextAttrib& text) {
  text = TextAttrib{};
  text.color = 1;
  text.alignment = 3;
  text.paperSize = 1;
  text.width = 1.0;
  text.height = 3.0;
}

// Solid, thinnest, in colour 7: a pen that shows on the dark work area and on paper alike.
void PlanGraphicsLineDefaults(ProjectSettingsRecord& record) {
  const LineAttrib line = {0, 7, 0};
  for (const PlanGraphicsAttribute& a : kPlanGraphicsAttributes)
    if (a.kind == kPlanGraphicsLine) std::memcpy(Bytes(record) + a.offset, &line, sizeof line);
}

void PlanGraphicsDefaults(ProjectSettingsRecord& record) {
  PlanGraphicsLineDefaults(record);
  TextAttrib text;
  SettingsBlockInit(text);
  const BrushAttrib fill = {0, 1, 0, 0};
  for (const PlanGraphicsAttribute& a : kPlanGraphicsAttributes) {
    uint8_t* at = Bytes(record) + a.offset;
    switch (a.kind) {
      case kPlanGraphicsLine: break;
      case kPlanGraphicsText: std::memcpy(at, &text, sizeof text); break;
      case kPlanGraphicsFill: std::memcpy(at, &fill, sizeof fill); break;
    }
  }
  for (int i = 0; i < kPlanGraphicsRealCount; ++i) PlanGraphicsRealSet(record, i, kPlanGraphicsRealDefaults[i]);
  const int32_t choice = 0;
  std::memcpy(Bytes(record) + kPlanGraphicsChoiceOffset, &choice, sizeof choice);
}

double PlanGraphicsRealGet(const ProjectSettingsRecord& record, int index) {
  double value = 0.0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + kPlanGraphicsRealOffsets[index], sizeof value);
  return value;
}

void PlanGraphicsRealSet(ProjectSettingsRecord& record, int index, double value) {
  std::memcpy(Bytes(record) + kPlanGraphicsRealOffsets[index], &value, sizeof value);
}

}  // namespace modulekit
