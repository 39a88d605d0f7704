// Test support: the caller's records that one call of the page print library takes
// over, on a drive of the test's own with the title block base started, and their take.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "docoutput/bus_wire_names.h"
#include "frame/ell.h"
#include "leafprint_page_context.h"
#include "plandata/field_groups.h"
#include "stores/field_records.h"
#include "temp_drive.h"
#include "title_blocks.h"

class LeafprintRecordsTest : public ::testing::Test {
 protected:
  // The base is started on a drive of the test's own: it writes its main ini file there.
  TempDrive drive_;
  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
  std::vector<uint8_t> settings_ = std::vector<uint8_t>(8192, 0);
  std::vector<uint8_t> pageField_ = std::vector<uint8_t>(64, 0);
  modulekit::BusWireRecord busWires_{};
  modulekit::TerminalTypesRecord terminals_{};
  modulekit::FieldGroupState groups_{};

  void Take(void* groups, void* terminals, void* busWires) {
    int32_t* const planes[5] = {};
    LeafContextTake(TitleBlockHost(), ell_.get(), 0, nullptr, nullptr, RecordBufferDesc{}, nullptr, settings_.data(),
                    pageField_.data(), planes, nullptr, nullptr, groups, terminals, busWires, nullptr, 1, 0, nullptr,
                    1, 0);
  }
};
