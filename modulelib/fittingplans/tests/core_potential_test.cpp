// A cable core's potential text: the prefix of a potential by its prefix code, and a
// core outside the cable answered "Not Found" without a query.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "logical/potential.h"
#include "stores/cable_file.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

TEST(CorePotential, ThePrefixStandsWhereItsCodeSays) {
  std::vector<uint8_t> names(6 + 17 * 3, 0);
  std::memcpy(names.data() + 6, "J01", 3);
  std::memcpy(names.data() + 6 + 17 * 2, "N01", 3);
  fittingplans::FittingGeneration().fieldNames = names.data();
  CurrentProjectSettings().currentField = 3;
  const struct {
    int code, field;
    const char* prefix;
    const char* text;
  } cases[] = {
      {1, 0, "", "N01-12"}, {1, 1, "", "J01-12"}, {2, 1, "", "12-J01"}, {1 | 8, 1, "X", "X-12"}, {0, 1, "X", "12"},
  };
  for (const auto& c : cases) {
    logical::Potencial p;
    p.NAME = "12";
    p.PREFIX_CODE = c.code;
    p.PREFIX_FIELD = c.field;
    p.PREFIX = c.prefix;
    EXPECT_EQ(fittingplans::PotencialText(p), c.text) << c.code << "/" << c.field;
  }
  fittingplans::FittingGeneration().fieldNames = nullptr;
}

TEST(CorePotential, ACoreOutsideTheCableIsNotFound) {
  Cables().record.coreCount = 2;
  char text[260] = "";
  EXPECT_EQ(fittingplans::GetCableCorePotencial(1, -1, -1, 2, text, 1), 0);
  EXPECT_STREQ(text, "Not Found");
  EXPECT_EQ(fittingplans::GetCableCorePotencial(1, -1, -1, -1, text, 1), 0);
}

}  // namespace
