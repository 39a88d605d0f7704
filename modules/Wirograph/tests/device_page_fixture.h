// A writable field with its page 1 loaded as the current circuit page, the drawing
// system started and the module's dialogs loaded: the ground of the tests that drive the
// device dialogs over placed parts.
#pragma once

#include <cstring>
#include <memory>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

class DevicePageTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    modulekit::FieldUnit().fieldWritable = 1;
    modulekit::CurrentFieldState().pageNumber = 1;
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    resources_.reset();
    LogicalPageFieldTest::TearDown();
  }
  // The current apparatus cleared to device "K1" of code K with `symbols` symbol parts,
  // none placed yet.
  static modulekit::ApparatusStore& DeviceK1(int16_t symbols) {
    modulekit::ApparatusStore& s = modulekit::Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    modulekit::RecordTextSet(s.record.letterCode, "K");
    modulekit::RecordTextSet(s.record.designation, "K1");
    s.record.symbolCount = symbols;
    return s;
  }
  std::unique_ptr<WirographResources> resources_;
};
