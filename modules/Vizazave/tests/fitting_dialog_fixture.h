// Test support for the fitting module's dialogs: field 1 of the sample with a place, the
// module's resource library loaded and its default texts replaced.
#pragma once

#include <gtest/gtest.h>

#include "../../../modulelib/fittingplans/tests/fitting_fixture.h"
#include "vizazave_frame.h"

namespace fitting_test {

class FittingDialogTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
    LoadFittingTexts();
  }
  void TearDown() override {
    FittingResourcesFree(resources_);
    FittingFieldTest::TearDown();
  }
  HMODULE resources_ = nullptr;
};

}  // namespace fitting_test
