// Field group order: only the used fields after the given one in the same group with the
// same order number move one place on.
#include "../field_group_order.h"

#include <cstring>

#include <gtest/gtest.h>

#include "stores/project_data.h"

using namespace modulekit;

namespace {

void Entry(int index, int16_t order, int16_t group) {
  std::memcpy(ProjectFieldNames().entry[index], &order, 2);
  std::memcpy(ProjectFieldNames().entry[index] + 2, &group, 2);
  ProjectFieldTitles().flag[index] = 2;
}

int16_t Order(int index) {
  int16_t order;
  std::memcpy(&order, ProjectFieldNames().entry[index], 2);
  return order;
}

TEST(FieldGroupOrder, OnlyLaterUsedFieldsOfTheGroupWithThatOrderMoveOn) {
  std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
  std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
  Entry(1, 3, 5);
  Entry(2, 3, 5);   // the field that took order 3
  Entry(4, 3, 5);   // after it, same group and order: moves
  Entry(6, 3, 6);   // another group
  Entry(7, 4, 5);   // another order
  Entry(9, 3, 5);
  ProjectFieldTitles().flag[9] = 0;  // not in use
  Entry(254, 3, 5);  // the common part never moves
  FieldGroupOrderShift(2, 5, 3);
  EXPECT_EQ(Order(1), 3);
  EXPECT_EQ(Order(2), 3);
  EXPECT_EQ(Order(4), 4);
  EXPECT_EQ(Order(6), 3);
  EXPECT_EQ(Order(7), 4);
  EXPECT_EQ(Order(9), 3);
  EXPECT_EQ(Order(254), 3);
}

}  // namespace
