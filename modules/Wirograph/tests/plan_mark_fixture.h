// Test support for the plan-mark renumbering: a field data file with devices of the
// letter K, each listed in the letter's number list with its place and its first
// symbol placed where the case needs it, and place 2 before place 1 in the place order
// (place 3 not in it).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "templates/plan_mark_order.h"
#include "typechange/plan_mark_renumber.h"

// A device of the fixture: its designation in the list and in its record, its place and
// where its first symbol lies.
struct PlanMarkDevice {
  int number;
  const char* listed;
  const char* stored;
  int16_t place;
  int16_t page, column, row;
};

class PlanMarkFieldTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 20, 40, 0});
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().unit = 1;
    modulekit::FieldUnit().currentField = 255;
    modulekit::PageList().firstPage = 0;
    PlanSignOrder() = PlanSignOrderSettings{};
    circuit::PlanMarkStopWordSet(0);
    circuit::PlanMarkList().clear();
    modulekit::PlaceStore& places = modulekit::Places();
    places.records.assign(4, modulekit::PlaceRecord{});
    // Place 2 comes before place 1 in the place order; place 3 is not in it.
    for (int i = 0; i < 3; ++i) modulekit::PlaceRecordDefault(places.records[i], 1);
    places.records[0].order = 2;
    places.records[1].order = 1;
    places.records[2].order = 0;
    places.count = 3;
  }
  static void Write(const std::vector<PlanMarkDevice>& devices) {
    modulekit::LetterListStore& lists = modulekit::LetterLists();
    std::memset(lists.numbers, 0, sizeof lists.numbers);
    lists.numberCount = 0;
    for (const PlanMarkDevice& d : devices) {
      modulekit::ApparatusStore& a = modulekit::Apparatus();
      std::memset(&a.record, 0, sizeof a.record);
      std::memset(&a.symbols, 0, sizeof a.symbols);
      std::snprintf(a.record.designation, sizeof a.record.designation, "%s", d.stored);
      std::snprintf(a.record.letterCode, sizeof a.record.letterCode, "K");
      a.record.place = d.place;
      a.record.symbolCount = 1;
      modulekit::ApparatusSymbolRecord& s = a.symbols.symbol[0];
      s.symbolNumber = 3;
      s.placed = d.page > 0 ? 1 : 0;
      s.page = d.page;
      s.column = d.column;
      s.row = d.row;
      ASSERT_EQ(modulekit::ApparatusRecordWrite(1, d.number, 1, 1, 0), 0);
      modulekit::SignNumberEntry& e = lists.numbers[lists.numberCount++];
      e.apparatus = d.number;
      e.place = d.place;
      std::snprintf(e.designation, sizeof e.designation, "%s", d.listed);
    }
  }
  static std::string Stored(int number) {
    EXPECT_GE(modulekit::ApparatusRecordRead(1, number, 0, 0), 0);
    return modulekit::Apparatus().record.designation;
  }
  // The rebuilt list as "device:designation" in list order.
  static std::vector<std::string> Listed() {
    std::vector<std::string> rows;
    for (int i = 0; i < modulekit::LetterLists().numberCount; ++i)
      rows.push_back(std::to_string(modulekit::LetterLists().numbers[i].apparatus) + ":" + modulekit::LetterLists().numbers[i].designation);
    return rows;
  }
};
