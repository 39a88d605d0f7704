// The plan graphics block of the project settings record: the line, text and fill
// attributes the electrical plan pages are drawn with, the four line-spacing reals and
// the four-way grid reference choice, with their defaults.
#pragma once

#include <cstdint>

#include "stores/project_settings.h"

namespace modulekit {

enum PlanGraphicsAttribKind { kPlanGraphicsLine, kPlanGraphicsText, kPlanGraphicsFill };

// The attributes the box edits; each preview's fill has two buttons.
struct PlanGraphicsAttribute {
  int32_t button;    // of the plan graphics box
  int32_t offset;    // in "Project.Sta"
  PlanGraphicsAttribKind kind;
};
constexpr int kPlanGraphicsAttributeCount = 33;
extern const PlanGraphicsAttribute kPlanGraphicsAttributes[kPlanGraphicsAttributeCount];

constexpr int kPlanGraphicsRealCount = 4;
constexpr int32_t kPlanGraphicsRealOffsets[kPlanGraphicsRealCount] = {998, 1006, 1014, 1022};
constexpr double kPlanGraphicsRealDefaults[kPlanGraphicsRealCount] = {0.75, 0.675, 0.675, 1.245};
constexpr double kPlanGraphicsRealMinimum = 0.1;
constexpr double kPlanGraphicsRealMaximum = 3.0;
constexpr int32_t kPlanGraphicsChoiceOffset = 3929;

// The text attribute a settings block starts with: colour 1, alignment 3, paper size,
// width 1.0 and height 3.0, the rest 0.
void SettingsBlockInit(TextAttrib& text);

// The line attributes of the table (the wire and bus-wire pens among them) get their
// default pen; a record made from nothing has these pens.
void PlanGraphicsLineDefaults(ProjectSettingsRecord& record);

// Resets every attribute of the table, the reals and the choice; the rest of the record
// stays as it is.
void PlanGraphicsDefaults(ProjectSettingsRecord& record);
double PlanGraphicsRealGet(const ProjectSettingsRecord& record, int index);
void PlanGraphicsRealSet(ProjectSettingsRecord& record, int index, double value);

}  // namespace modulekit
