// The name check of the IEC name dialogs: a typed name against its siblings, with the
// minimum length, the object's own name in modify mode and the order the two refusals
// take; the siblings are asked for only when the check needs them.
#include "iec/iec_name_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modulelib;

namespace {

struct Case {
  const char* what;
  std::string name;
  bool modify;
  std::string own;
  IecNameRule rule;
  IecNameOutcome expected;
  bool siblingsAsked;
};

TEST(IecNameCheck, RefusesUsedAndShortNamesInTheDialogsOrder) {
  const std::vector<std::string> siblings = {"LD0", "PROT", "Abc", "x"};
  const IecNameRule device{3, true};    // logical devices: the siblings first
  const IecNameRule block{2, false};    // control blocks, data sets, data
  const IecNameRule attribute{1, false};
  const Case cases[] = {
      {"free name", "CTRL", false, "", device, IecNameOutcome::Accepted, true},
      {"sibling's name", "PROT", false, "", device, IecNameOutcome::Used, true},
      {"own name in modify mode", "PROT", true, "PROT", device, IecNameOutcome::Accepted, true},
      {"own name outside modify mode", "PROT", false, "PROT", device, IecNameOutcome::Used, true},
      {"another sibling's name in modify mode", "LD0", true, "PROT", device, IecNameOutcome::Used, true},
      {"case differs", "abc", false, "", device, IecNameOutcome::Accepted, true},
      {"short", "AB", false, "", device, IecNameOutcome::TooShort, true},
      {"short and used, siblings first", "x", false, "", device, IecNameOutcome::Used, true},
      {"short and used, length first", "x", false, "", block, IecNameOutcome::TooShort, false},
      {"one character, control block", "Q", false, "", block, IecNameOutcome::TooShort, false},
      {"one character, data attribute", "Q", false, "", attribute, IecNameOutcome::Accepted, true},
      {"empty, data attribute", "", false, "", attribute, IecNameOutcome::TooShort, false},
  };
  for (const Case& c : cases) {
    bool asked = false;
    const auto names = [&] {
      asked = true;
      return siblings;
    };
    EXPECT_EQ(IecNameCheck(c.name, names, c.modify, c.own, c.rule), c.expected) << c.what;
    EXPECT_EQ(asked, c.siblingsAsked) << c.what;
  }
}

}  // namespace
