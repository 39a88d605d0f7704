// The heading a generation run writes into its log for every place it works on: which
// place, and which of the generation jobs the run's choice and the settings switch on.

#include <cstdio>
#include <cstring>
#include <string>

#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

std::string Electrical(int32_t id) {
  char text[260] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

}  // namespace

std::vector<int32_t> GenerationJobTexts(int32_t choice, const FittingStepOptions& o) {
  const bool all = choice == kFitGenerateAll;
  struct Job {
    int32_t text;
    bool on;
  };
  const Job jobs[] = {
      {218, choice == kFitGenerateDevices || (all && o.devices)},
      {219, choice == kFitGenerateStripReport || (all && o.stripReport)},
      {220, choice == kFitGenerateCables || (all && o.cables)},
      {244, choice == kFitGenerateConnectionList || choice == kFitGenerateWireListDbase ||
                (all && (o.connectionList || o.wireListDbase))},
      {245, choice == kFitGenerateCircuitWires || (all && o.circuitWires)},
      {250, choice == kFitGenerateChainingList || (all && o.chainingList)},
      {246, choice == kFitGenerateConnectionList || (all && o.connectionList)},
      {247, choice == kFitGenerateWireListDbase || (all && o.wireListDbase)},
      {248, choice == kFitGenerateJob106},
  };
  std::vector<int32_t> texts;
  for (const Job& j : jobs)
    if (j.on) texts.push_back(j.text);
  return texts;
}

void WriteGenerationJobList() {
  const FittingGenerationState& g = FittingGeneration();
  std::string field;
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  const std::string name = g.currentPlace > 0 ? FittingFieldName(g.currentFieldIndex + 1) : std::string();
  field = std::string(prefix) + (name.empty() ? "ME??" : name);
  char sign[64] = "";
  if (g.currentPlace > 0) PlaceSignText(1, g.currentPlace, CurrentFieldState().placeMark, sign);
  char title[34] = {};
  if (g.places && g.currentPlace > 0 && g.currentPlace <= g.placeCount)
    std::memcpy(title, g.places[g.currentPlace - 1].description, sizeof g.places->description);
  ErrorLogHeaderLine((std::string(8, ' ') + Electrical(113) + " " + field + sign + " - " + title).c_str());
  ErrorLogHeaderLine(("  " + Electrical(115) + " ").c_str());
  const FittingStepOptions options = g.choice == kFitGenerateAll ? FittingStepOptionsRead() : FittingStepOptions{};
  for (int32_t text : GenerationJobTexts(g.choice, options))
    ErrorLogHeaderLine((std::string(24, ' ') + Electrical(text)).c_str());
}

}  // namespace fittingplans
