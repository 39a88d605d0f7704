// The order number checks over a field's bus wires and terminal types.
#include "../order_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stores/field_records.h"

using namespace modulekit;

namespace {

struct Wire {
  int group;  // group byte: 0 none, g + 1 group g
  int order;
};

int BusWiresChecked(const std::vector<Wire>& wires, std::vector<int> groupOrders) {
  BusWireRecord& r = FieldRecords().busWires;
  std::memset(&r, 0, sizeof r);
  for (size_t g = 0; g < groupOrders.size(); ++g) r.groupOrder[g] = static_cast<uint8_t>(groupOrders[g]);
  for (size_t w = 0; w < wires.size(); ++w) {
    r.group[w] = static_cast<uint8_t>(wires[w].group);
    r.order[w] = static_cast<uint8_t>(wires[w].order);
  }
  const BusWireRecord before = r;
  const int result = settings::BusWireOrderCheck();
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);  // the numbering stays as it was
  return result;
}

TEST(OrderChecks, BusWireNumberingsAreConsistentOnlyWithoutRepeatsAndGaps) {
  struct Case {
    const char* what;
    std::vector<Wire> wires;
    std::vector<int> groupOrders;
    int expected;
  } cases[] = {
      {"none numbered", {{0, 0}, {0, 0}}, {}, 0},
      {"1 2 3", {{0, 3}, {0, 1}, {0, 2}}, {}, 0},
      {"1 2 4", {{0, 1}, {0, 2}, {0, 4}}, {}, 1},
      {"repeated", {{0, 1}, {0, 2}, {0, 2}}, {}, 1},
      {"restarting in each group", {{1, 1}, {1, 2}, {2, 2}, {2, 1}}, {1, 2}, 0},
      {"gap in a group", {{1, 1}, {1, 3}, {2, 1}}, {1, 2}, 1},
      {"repeat in a group", {{1, 1}, {2, 1}, {2, 1}}, {1, 2}, 1},
      {"without group 2 but no 1", {{1, 1}, {0, 2}}, {1}, 1},
      {"without group 1 2", {{1, 1}, {0, 2}, {0, 1}}, {1}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BusWiresChecked(c.wires, c.groupOrders), c.expected) << c.what;
}

TEST(OrderChecks, TerminalTypeNumberingsIgnoreUnusedPlaces) {
  struct Case {
    std::vector<int> numbers;
    int expected;
  } cases[] = {{{}, 0}, {{1, 2}, 0}, {{1, 3}, 1}, {{2, 1, 2}, 1}, {{0, -1, 1, -3, 2}, 0}, {{-1, 2}, 1}};
  for (const Case& c : cases) {
    TerminalTypesRecord& r = FieldRecords().terminalTypes;
    std::memset(&r, 0, sizeof r);
    for (size_t i = 0; i < c.numbers.size(); ++i) r.typeNumber[i] = static_cast<uint8_t>(static_cast<int8_t>(c.numbers[i]));
    EXPECT_EQ(settings::TerminalListOrderCheck(), c.expected) << ::testing::PrintToString(c.numbers);
  }
}

}  // namespace
