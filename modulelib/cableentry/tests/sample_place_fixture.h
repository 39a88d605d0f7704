// Test support: the sample project's first field opened for writing, as a mounting
// place's stored lists need it, with two places in the field's table (elements 4 and 7,
// named "P1" and "P2"), the first of them current.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/ell.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "stores/places.h"

class SamplePlaceTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(SampleProjectOpenWritable(*ell_), 0);
    ASSERT_EQ(modulekit::FieldUnit().currentField, 1);
    modulekit::PlaceStore& store = modulekit::Places();
    store.count = 2;
    store.records.assign(3, modulekit::PlaceRecord{});
    store.records[0].valueA = 4;
    std::memcpy(store.records[0].name, "P1", 2);
    store.records[1].valueA = 7;
    std::memcpy(store.records[1].name, "P2", 2);
    store.currentPlace = 1;
  }
  void TearDown() override {
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }

  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
};
