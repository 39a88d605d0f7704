// The element tool window's rows on a layout page: the qualified symbols' kind, the
// cabinet view row, a single-line symbol's own colour, a terminal row outside the
// place's rails, and a device the place's layout table cannot tell about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1250.h"
#include "layout_element_info.h"
#include "symbols/symbol_place.h"

namespace {

const LayoutInfoRow* Row(const std::vector<LayoutInfoRow>& rows, const char* caption) {
  for (const LayoutInfoRow& row : rows)
    if (row.caption == cp1250::FromUtf8(caption)) return &row;
  return nullptr;
}

ElemToolElement Symbol(int32_t kind, int32_t number) {
  ElemToolElement e;
  e.recordKind = 248;
  e.graphicType = kElemToolCircuitSymbols;
  e.symbolKind = kind;
  e.number = number;
  e.layer = 2;
  e.layerName = "Rajz";
  return e;
}

TEST(LayoutElementInfo, AQualifiedSymbolIsToldByItsNumber) {
  struct Case {
    int32_t number;
    const char* kind;
    int32_t code;
  };
  for (const Case& c : {Case{2049, "Minősített áramutas szimbólum", kInfoRowSymbol}, Case{2048, "Áramutas szimbólum", 0}}) {
    const std::vector<LayoutInfoRow> rows = LayoutElementInfoRowsOf(Symbol(kSymbolCircuit, c.number), 248,
                                                                    kElemToolCircuitSymbols, nullptr);
    const LayoutInfoRow* kind = Row(rows, "Fajta:");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->value, cp1250::FromUtf8(c.kind)) << c.number;
    EXPECT_EQ(kind->code, c.code) << c.number;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().value, "2. Rajz") << "the layer row comes last";
    EXPECT_EQ(rows.back().code, kInfoRowDatabase);
  }
}

TEST(LayoutElementInfo, ACabinetsFirstViewHasNoViewRowAndAColouredSymbolItsColourNumber) {
  ElemToolElement cabinet = Symbol(kSymbolCabinet, 3);
  cabinet.view = 1;
  EXPECT_EQ(Row(LayoutElementInfoRowsOf(cabinet, 248, kElemToolCatalogueSymbols, nullptr), "Nézet:"), nullptr);
  cabinet.view = 3;
  const std::vector<LayoutInfoRow> later = LayoutElementInfoRowsOf(cabinet, 248, kElemToolCatalogueSymbols, nullptr);
  const LayoutInfoRow* view = Row(later, "Nézet:");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->value, "2.");

  ElemToolElement single = Symbol(kSymbolSingleLine, 12);
  single.colourOverride = 1;
  single.colourIndex = 4;
  const std::vector<LayoutInfoRow> singleRows = LayoutElementInfoRowsOf(single, 248, kElemToolCircuitSymbols, nullptr);
  const LayoutInfoRow* colour = Row(singleRows, "Szín:");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->code, kInfoRowColour);
  EXPECT_NE(colour->value.find("(5.)"), std::string::npos) << colour->value;
}

TEST(LayoutElementInfo, ATerminalRowOutsideTheRailsAndAnUnknownDeviceSayTheyHaveNoData) {
  ElemToolElement row;
  row.recordKind = kElemToolTerminalRow;
  row.rowNumbers[0] = 62;
  const std::vector<LayoutInfoRow> rows = LayoutElementInfoRowsOf(row, kElemToolTerminalRow, 0, nullptr);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().value, " -???");
  EXPECT_EQ(rows.front().code, kInfoRowKind);

  // No layout table to be read: the no-data row, the symbol's rows, the details row and
  // the layer row.
  ElemToolElement device;
  device.recordKind = 248;
  LayoutGroupData group{};
  group.item = 17;
  group.groupFlag = 1;
  group.kind = 6;
  const std::vector<LayoutInfoRow> deviceRows =
      LayoutElementInfoRowsOf(device, 248, kElemToolPlaceKindGroup, &group);
  std::vector<int32_t> codes;
  for (const LayoutInfoRow& r : deviceRows) codes.push_back(r.code);
  EXPECT_EQ(codes, (std::vector<int32_t>{kInfoRowNoData, kInfoRowDatabase, kInfoRowPlain, kInfoRowDetailsOn,
                                         kInfoRowDatabase}));
}

}  // namespace
