// The codes of the deviation register's tree nodes.
#include "deviation_register.h"

int& DeviationWalkGroup() {
  static int group = 0;
  return group;
}

uint32_t PageTreeItemCode(int field, int treeCode, int sub) {
  return (static_cast<uint32_t>(field) & 0xFF) | (static_cast<uint32_t>(sub) & 0xFF) << 8 |
         (static_cast<uint32_t>(treeCode) & 0x1F) << 16 | (static_cast<uint32_t>(DeviationWalkGroup()) & 0x7F) << 21;
}
