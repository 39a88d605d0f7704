// The catalogue's class and common-data-class tables: their sizes, the lookups by exact
// name, the names that fit their fields, and that every data object's CDC is there.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "../lnode_catalogue_tables.h"

namespace {

TEST(LNodeCatalogueTables, TheTablesHoldEveryClassAndCommonDataClass) {
  int32_t classes = 0, cdcs = 0;
  const logicalnodes::LNodeClassEntry* table = logicalnodes::LNodeClassTable(&classes);
  const logicalnodes::CommonDataClassEntry* cdcTable = logicalnodes::CommonDataClassTable(&cdcs);
  EXPECT_EQ(classes, 149);
  EXPECT_EQ(cdcs, 38);
  int32_t objects = 0, attributes = 0, largest = 0;
  std::string largestName;
  for (int32_t i = 0; i < classes; ++i) {
    objects += table[i].count;
    if (table[i].count > largest) largest = table[i].count, largestName = table[i].name;
    EXPECT_EQ(std::strlen(table[i].name), 4u);
    for (int32_t k = 0; k < table[i].count; ++k) {
      const logicalnodes::DataObjectEntry& o = table[i].objects[k];
      EXPECT_LE(std::strlen(o.name), 12u) << o.name;
      EXPECT_LE(std::strlen(o.cdc), 6u) << o.name;
      EXPECT_GT(std::strlen(o.description), 0u) << o.name;
      EXPECT_LE(std::strlen(o.description), 127u) << o.name;
      EXPECT_GE(o.group, 0);
      EXPECT_LE(o.group, 5);
      EXPECT_NE(logicalnodes::CommonDataClassFind(o.cdc), nullptr) << table[i].name << " " << o.name << " " << o.cdc;
    }
  }
  for (int32_t i = 0; i < cdcs; ++i) attributes += cdcTable[i].count;
  EXPECT_EQ(objects, 1579);
  EXPECT_EQ(attributes, 552);
  EXPECT_EQ(largestName, "CSYN");
  EXPECT_EQ(largest, 65);
}

TEST(LNodeCatalogueTables, ClassesAreFoundByTheirExactName) {
  const struct {
    const char* name;
    int32_t count;
  } cases[] = {{"ATCC", 41}, {"CILO", 2}, {"FCSD", 2}, {"RDRS", 2}, {"PTOC", 14}, {"XCBR", 14}, {"LLN0", 7}};
  for (const auto& c : cases) {
    const logicalnodes::LNodeClassEntry* e = logicalnodes::LNodeClassEntryFind(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->count, c.count) << c.name;
  }
  EXPECT_EQ(logicalnodes::LNodeClassEntryFind("LPHD"), nullptr) << "a system class the table does not list";
  EXPECT_EQ(logicalnodes::LNodeClassEntryFind("xcbr"), nullptr);
  EXPECT_EQ(logicalnodes::LNodeClassEntryFind(nullptr), nullptr);
  const logicalnodes::LNodeClassEntry* ptoc = logicalnodes::LNodeClassEntryFind("PTOC");
  EXPECT_STREQ(ptoc->objects[0].name, "Str");
  EXPECT_STREQ(ptoc->objects[0].description, "Start");
  EXPECT_EQ(ptoc->objects[0].flags & logicalnodes::kCatalogueMandatory, logicalnodes::kCatalogueMandatory);
  EXPECT_STREQ(logicalnodes::LNodeClassEntryFind("ANCR")->objects[4].name, "TapChg ") << "the name keeps its trailing blank";
  EXPECT_STREQ(logicalnodes::LNodeClassEntryFind("ATCC")->objects[4].name, "TapChg");
}

TEST(LNodeCatalogueTables, OnlyLplLacksTheClosingAttributes) {
  int32_t cdcs = 0;
  const logicalnodes::CommonDataClassEntry* table = logicalnodes::CommonDataClassTable(&cdcs);
  for (int32_t i = 0; i < cdcs; ++i) {
    const logicalnodes::CommonDataClassEntry& c = table[i];
    const bool tail = c.count >= 5 && std::strcmp(c.attributes[c.count - 1].name, "dataNs") == 0 &&
                      std::strcmp(c.attributes[c.count - 5].name, "d") == 0;
    EXPECT_EQ(tail, std::strcmp(c.name, "LPL") != 0) << c.name;
  }
  for (const char* name : {"WYE", "DEL"}) {
    const logicalnodes::CommonDataClassEntry* c = logicalnodes::CommonDataClassFind(name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 6);
    EXPECT_STREQ(c->attributes[0].name, "angRef");
  }
  EXPECT_STREQ(logicalnodes::CommonDataClassFind("MV")->attributes[9].name, "unitsd");
}

TEST(LNodeCatalogueTables, IndicesOutsideTheirRangesReadAsQuestionMarks) {
  EXPECT_STREQ(logicalnodes::DataObjectGroupName(0), "Main Data Objects");
  EXPECT_STREQ(logicalnodes::DataObjectGroupName(5), "Measured Values");
  EXPECT_STREQ(logicalnodes::DataObjectGroupName(6), "?????");
  EXPECT_STREQ(logicalnodes::AttributeGroupName(4), "Configuration, description and extension");
  EXPECT_STREQ(logicalnodes::AttributeGroupName(-1), "?????");
  EXPECT_STREQ(logicalnodes::DataTypeName(30), "Originator");
  EXPECT_STREQ(logicalnodes::DataTypeName(31), "?????");
}

}  // namespace
