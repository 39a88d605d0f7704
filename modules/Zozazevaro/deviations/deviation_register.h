// The deviation register of the documentation module: the tables of the deviation
// lists' library, and the codes of the register's tree nodes.
#pragma once

#include <cstdint>

#include "deviationlists/deviation_records.h"

// The field number, tree code and sub value of a tree node, with the walk's current
// field group in bits 21-27.
uint32_t PageTreeItemCode(int field, int treeCode, int sub);
int& DeviationWalkGroup();
