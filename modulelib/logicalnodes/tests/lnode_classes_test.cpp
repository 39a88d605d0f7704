// The logical-node class check over the sixteen groups: a class gives its description,
// a text of no group or of no class of its group gives the reason, compared exactly.
#include <string>

#include <gtest/gtest.h>

#include "logicalnodes/lnode_classes.h"

namespace {

TEST(LNodeClasses, EachTextGivesTheDescriptionOrTheReason) {
  const logicalnodes::LNodeClassMessages& texts = logicalnodes::LNodeClassTexts();
  const struct {
    const char* text;
    int result;
    std::string description;
  } cases[] = {
      {"XCBR", 0, "Circuit breaker"},
      {"ATCC", 0, "Automatic tap changer controller"},
      {"LLN0", 0, "Logical node zero"},
      {"ZTCR", 0, "Thyristor controlled reactive component"},
      {"XCB", 1, texts.noClass},
      {"XCBRX", 1, texts.noClass},  // the whole text is the name
      {"xcbr", 1, texts.noGroup},
      {"BXYZ", 1, texts.noGroup},
      {"", 0, texts.noNode},
  };
  for (const auto& c : cases) {
    std::string description;
    EXPECT_EQ(logicalnodes::LNodeClassCheck(c.text, &description), c.result) << c.text;
    EXPECT_EQ(description, c.description) << c.text;
  }
}

TEST(LNodeClasses, TheGroupsHoldTheirClassesUnderTheirLetter) {
  const logicalnodes::LNodeClassGroup* groups = logicalnodes::LNodeClassGroups();
  int total = 0;
  std::string letters;
  for (int g = 0; g < logicalnodes::kLNodeClassGroupCount; ++g) {
    letters += groups[g].letter;
    total += groups[g].count;
    for (int i = 0; i < groups[g].count; ++i) {
      const std::string name = groups[g].classes[i].name;
      EXPECT_EQ(name.size(), 4u) << name;
      EXPECT_EQ(name[0], groups[g].letter) << name;
    }
  }
  EXPECT_EQ(letters, "ACFGIKLMPQRSTXYZ");
  EXPECT_EQ(total, 153);
}

}  // namespace
