// The paste scale keeper on the host's base state: the designer's factors come back
// after a block and after a run held by two calls, a second hold of a run does not take
// the held value for the designer's, and nothing is written where nothing was held.
#include "frame/paste_scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_globals.h"

using namespace modulekit;

namespace {

class PasteScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_->BaseStateRecord = base_.get();
    ModuleGlobalsRecord().host = host_.get();
    Set(0.25, 4.0);
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  void Set(double x, double y) {
    const double factors[2] = {x, y};
    std::memcpy(base_->PasteFactors, factors, sizeof factors);  // the base state lies packed
  }
  double Factor(int i) const {
    double factors[2];
    std::memcpy(factors, base_->PasteFactors, sizeof factors);
    return factors[i];
  }
  void ExpectFactors(double x, double y) const {
    EXPECT_EQ(Factor(0), x);
    EXPECT_EQ(Factor(1), y);
  }

  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<BaseState> base_ = std::make_unique<BaseState>();
};

TEST_F(PasteScaleTest, BlockKeepersGiveBackInTheirOrder) {
  {
    const PasteScaleKept outer(0.5);
    ExpectFactors(0.5, 0.5);
    {
      const PasteScaleKept inner(1.0);
      ExpectFactors(1.0, 1.0);
    }
    ExpectFactors(0.5, 0.5);
  }
  ExpectFactors(0.25, 4.0);
}

TEST_F(PasteScaleTest, RunHeldTwiceGivesTheDesignersFactorsBackOnce) {
  PasteScaleKept run;
  run.Hold(1.0);
  run.Hold(2.0);
  ExpectFactors(2.0, 2.0);
  run.GiveBack();
  ExpectFactors(0.25, 4.0);
  Set(3.0, 3.0);
  run.GiveBack();
  ExpectFactors(3.0, 3.0);
}

TEST_F(PasteScaleTest, NothingHeldWritesNothing) {
  { const PasteScaleKept never; }
  ExpectFactors(0.25, 4.0);
  // Without a host at the start nothing is kept, so a host at the end gets nothing.
  ModuleGlobalsRecord().host = nullptr;
  {
    const PasteScaleKept keeper(1.0);
    ModuleGlobalsRecord().host = host_.get();
  }
  ExpectFactors(0.25, 4.0);
}

}  // namespace
