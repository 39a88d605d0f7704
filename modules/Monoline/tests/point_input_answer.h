// Test support: the answer of the running point input, as the user's point or abort.
#pragma once

#include <gtest/gtest.h>

#include "point_input.h"
#include "point_input_state.h"

inline void PointInputAnswer(int32_t result, double x = 0, double y = 0) {
  ASSERT_EQ(IsPointInputFlag(), 1);
  PointInputState* input = PointInputStateRecord();
  input->ComputedPoint[0] = x;
  input->ComputedPoint[1] = y;
  input->PointResult = result;
  PointInputFinish();
}
