// The function wires' "PlanwiseSystem" settings: read once per module run, each written
// back only when it changed since it was read.
#include "logicalnodes/function_wire_settings.h"

#include "frame/user_settings.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

constexpr char kSection[] = "PlanwiseSystem";

struct SettingsState {
  FunctionWireSettings current;
  FunctionWireSettings saved;
  bool read = false;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

}  // namespace

FunctionWireSettings& FunctionWireSettingsCurrent() { return State().current; }

void FunctionWireSettingsRead() {
  SettingsState& s = State();
  if (s.read) return;
  s.read = true;
  s.current = FunctionWireSettings{};
  s.saved = s.current;
  SettingTextRead(kSection, "CoverLayerFirst", s.current.CoverLayerFirst, s.saved.CoverLayerFirst,
                  sizeof s.current.CoverLayerFirst);
  SettingTextRead(kSection, "CoverLayerNext", s.current.CoverLayerNext, s.saved.CoverLayerNext,
                  sizeof s.current.CoverLayerNext);
  SettingIntRead(kSection, "ConnectColor", &s.current.ConnectColor, &s.saved.ConnectColor, 0, 1);
  SettingIntRead(kSection, "NewConenctName", &s.current.NewConenctName, &s.saved.NewConenctName, 0, 1);
}

void FunctionWireSettingsWrite() {
  SettingsState& s = State();
  if (!s.read) return;
  SettingTextWrite(kSection, "CoverLayerFirst", s.saved.CoverLayerFirst, s.current.CoverLayerFirst);
  SettingTextWrite(kSection, "CoverLayerNext", s.saved.CoverLayerNext, s.current.CoverLayerNext);
  SettingIntWrite(kSection, "ConnectColor", s.saved.ConnectColor, s.current.ConnectColor);
  SettingIntWrite(kSection, "NewConenctName", s.saved.NewConenctName, s.current.NewConenctName);
}

void PlanwiseSystemSettingsExchange(int write) {
  if (write) FunctionWireSettingsWrite();
  else FunctionWireSettingsRead();
}

}  // namespace logicalnodes
