// A field database on unit 1 with the logical page allocated and cleared, the module's
// records set for a writable project and an editable circuit diagram page; the test's
// own places are set after `SetUp`.
#pragma once

#include <cstring>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "stores/field_unit.h"
#include "stores/places.h"

class LogicalPageFieldTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    int16_t sizes[5] = {12, 255, 255, 255, 600};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().unit = 1;
    std::memset(pageRecord_, 0, sizeof pageRecord_);
    pageRecord_[7] = 2;  // a circuit diagram page
    std::memset(&ell_, 0, sizeof ell_);
    ell_.ProjectWritable = 1;
    std::memset(&host_, 0, sizeof host_);
    host_.EditAllowed = 1;
    modulekit::ModuleGlobals& g = modulekit::ModuleGlobalsRecord();
    g.pageField = pageRecord_;
    g.ell = &ell_;
    g.host = &host_;
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    modulekit::ModuleGlobals& g = modulekit::ModuleGlobalsRecord();
    g.pageField = nullptr;
    g.ell = nullptr;
    g.host = nullptr;
    SegbaseTest::TearDown();
  }
  uint8_t pageRecord_[55];
  modulekit::Ell ell_;
  ApplDllVezMu host_;
};
