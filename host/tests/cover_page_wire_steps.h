// Test support: a function wire of the IEC 61850 edition drawn on the sample's =J01 cover
// page through the cover page module's menu commands, from Q1's line of the contents to
// F1's, with a page connect at each end pointing at the other.
#pragma once

#include <string>

#include "cover_page_connects.h"
#include "cover_page_goose_input.h"

// Page 1 of the cover pages shown, the field's wire list given the kind "Kioldás", the
// wire of that kind drawn from Q1's line to F1's, a page connect made at its end beside
// F1 and its partner at the end beside Q1.
inline std::string FunctionWireWithConnectsSteps(const ContentsWire& wire) {
  std::string steps = std::string(kCoverPageOneShown) + kTripKindListed + "command 14628\nwait idle\n" + wire.clicks;
  steps += "key escape\nwait idle\n"
           "answer dialog MadeOperatePageConncet_Box click 32102 click 1819\n"
           "command 14639\nwait idle\n";
  steps += Click(wire.f1x, wire.f1y);  // the end beside F1: the dialog, then the partner's pick
  steps += Click(wire.q1x, wire.q1y);  // the partner at the end beside Q1
  return steps;
}
