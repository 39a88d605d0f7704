// The plan-nature record's defaults.
#include "moduleentry/plan_nature_defaults.h"

#include <cstring>
#include <initializer_list>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kDrawingLayerText = 75;    // of the graphic base
constexpr int kFittingLayerText = 1614;  // of the shell

void TextLoad(HINSTANCE instance, int id, char (&out)[32]) {
  std::memset(out, 0, sizeof out);
  if (instance) LoadStringA(instance, static_cast<UINT>(id), out, static_cast<int>(sizeof out));
}

void PlanSet(PlanNaturePlan& plan, uint8_t set, const char (&layer)[32]) {
  plan.Set = set;
  std::memcpy(plan.LayerName, layer, sizeof plan.LayerName);
}

// Both methods alike but for their colour and the last plan kind.
void MethodSet(PlanNatureMethod& m, int32_t colour, int32_t fillColour, uint8_t disposition,
               const char (&drawingLayer)[32], const char (&fittingLayer)[32]) {
  m.Line = LineAttrib{0, colour, 5};
  m.Brush = BrushAttrib{2, fillColour, 11, 0};
  m.Wire = 2.5;
  m.Elem = 2.5;
  m.CrossLine = LineAttrib{0, colour, 5};
  m.Rail = m.RailFitting = m.ShortCut = m.ShortCutFitting = 1;
  m.Long = 30.0;
  m.ContextRefresh = 1;
  m.SameDevice = 1;
  PlanSet(m.Circuit, 1, drawingLayer);
  PlanSet(m.Fitting, 1, fittingLayer);
  PlanSet(m.Disposition, disposition, drawingLayer);
}

}  // namespace

void PlanNatureDefaultsSet(PlanNatureRecord& record) {
  std::memset(&record, 0, sizeof record);
  char drawingLayer[32], fittingLayer[32];
  const ApplDllVezMu* host = ModuleHost();
  const Ell* ell = ModuleEll();
  TextLoad(host ? host->BaseResourceInstance : nullptr, kDrawingLayerText, drawingLayer);
  TextLoad(ell ? ell->ResourceInstance : nullptr, kFittingLayerText, fittingLayer);
  MethodSet(record.BreakDown, 18, 16, 1, drawingLayer, fittingLayer);
  MethodSet(record.Construction, 24, 24, 0, drawingLayer, fittingLayer);
}

void RealizationDefaultsSet(PlanNatureRealization& block) {
  std::memset(&block, 0, sizeof block);
  for (int plan : {1, 2, 3}) block.Plans[plan] = 1;
  for (int mark = 0; mark < 5; ++mark) block.SignDelete[mark] = 1;
  std::memset(block.CostCode, 1, sizeof block.CostCode);
  std::memset(block.Fixed, 1, sizeof block.Fixed);
  block.DataSet = 1;
  block.DeleteSet = 1;
}

}  // namespace modulelib
