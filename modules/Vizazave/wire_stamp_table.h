// The wire stamp table of the fitting plans (command 10554): the legend of the field's
// wire types with each type's fitting mark, set in "VezetekBelyegBox" and placed with
// one point.
#pragma once

#include "singleline/wire_table.h"

// The table's kind: its settings in "MountingWireTable" and four attribute sections, the
// mark column 30 wide, and the switch that lists only the types used at the place.
const singleline::WireTableKind& WireStampTableKind();
void WireStampTableCommand();
