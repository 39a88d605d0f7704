// A catalogue element priced at 12.50 Ft in its cost record, and the cost entry answered
// as a user answers it: what it showed when it opened, and a new price typed and
// confirmed with OK.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "segbase.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"

constexpr double kStoredPrice = 12.5;
constexpr char kStoredListingText[] = "Sorkapocs 2,5 mm2";

// The element's cost record with the price, in the segment every catalogue keeps it in
// (the element is given that many segments when it has fewer).
inline void CostRecordStore(int unit, int level, int element, double price = kStoredPrice) {
  int count = 0;
  int lengths[16] = {};
  DataBaseGetSegmens(unit, level, element, &count, lengths, 16);
  if (count < terminalcatalogue::kCostDataSegment) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, terminalcatalogue::kCostDataSegment), 0);
  }
  modulekit::CostDataRecord r{};
  std::strcpy(r.version, "CostData_V10.0");
  std::strcpy(r.text, kStoredListingText);
  r.values[0] = price;
  std::strcpy(r.unit, "db");
  r.flag = 1;
  ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, terminalcatalogue::kCostDataSegment, &r, sizeof r), 0);
}

// The price the element's cost record holds now (-1 when it cannot be read).
inline double CostRecordPrice(int unit, int level, int element) {
  modulekit::CostDataRecord r{};
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, terminalcatalogue::kCostDataSegment, &r, sizeof r, &read) != 0 ||
      read != static_cast<int>(sizeof r))
    return -1;
  return r.values[0];
}

struct CostEntrySeen {
  bool opened = false;
  std::string price, text;
};

// From now on the cost entry notes what it shows, gets `typed` as its price and is
// confirmed; what it saw is kept in the record returned.
inline CostEntrySeen& CostEntryAnswerWith(const char* typed) {
  static CostEntrySeen seen;
  static std::string price;
  seen = CostEntrySeen{};
  price = typed;
  AutomationAnswerDialog(
      "KoltsegMegadasBox",
      [](HWND dialog, const char*, void*) {
        char text[1024] = {};
        AutomationGetText(dialog, 1221, text, sizeof text);
        seen.price = text;
        AutomationGetText(dialog, 1220, text, sizeof text);
        seen.text = text;
        seen.opened = true;
        AutomationSetText(dialog, 1221, price.c_str());
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  return seen;
}

// The cost entry showed the stored record and the typed price reached the record.
inline void ExpectPriceTaken(const CostEntrySeen& seen, int unit, int level, int element, double typed) {
  EXPECT_TRUE(seen.opened);
  EXPECT_EQ(seen.price.rfind("12.50", 0), 0u) << seen.price;
  EXPECT_EQ(seen.text, kStoredListingText);
  EXPECT_DOUBLE_EQ(CostRecordPrice(unit, level, element), typed);
}
