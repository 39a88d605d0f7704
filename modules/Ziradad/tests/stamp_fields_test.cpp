// The stamp kinds and fields: the page class of each kind, the codes of the 105 fields
// (each code 0..104 once), their texts from the module's string table, and the field
// list of the fitting and layout kinds with the selection carried between them.
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "stamp/stamp_fields.h"
#include "win32.h"

using namespace modulekit;

namespace {

class StampFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = LoadLibraryA(ZIRADAD_RC);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
  }
  void TearDown() override {
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  HINSTANCE resources_ = nullptr;
};

TEST(StampKinds, EachKindHasItsPageClassAndFile) {
  const int classes[kStampKinds] = {1, 2, 2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  for (int kind = 1; kind <= kStampKinds; ++kind) EXPECT_EQ(StampPageClass(kind), classes[kind - 1]) << kind;
}

TEST(StampFieldCodes, EveryCodeIsUsedOnce) {
  std::set<int32_t> codes;
  for (int i = 0; i < kStampFields; ++i) codes.insert(StampFieldCode(i));
  EXPECT_EQ(codes.size(), 105u);
  EXPECT_EQ(*codes.begin(), 0);
  EXPECT_EQ(*codes.rbegin(), 104);
  const struct {
    int position;
    int32_t code;
  } cases[] = {{0, 0}, {2, 103}, {12, 55}, {41, 71}, {42, 23}, {45, 72}, {46, 73}, {47, 26},
               {48, 27}, {89, 54}, {90, 88}, {95, 93}, {96, 94}, {104, 102}};
  for (const auto& c : cases) EXPECT_EQ(StampFieldCode(c.position), c.code) << c.position;
}

TEST_F(StampFieldsTest, TheTextsComeFromTheStringTable) {
  LoadStampFieldTexts();
  const StampFieldTexts& t = StampFieldTable();
  const struct {
    int position;
    const char* name;
    const char* placeholder;
  } cases[] = {
      {0, "Létesítménynév I.sor", "<Létesítménynév I.sor>"},
      {29, "Utolsó terv változási jel", "<x>"},
      {30, "Méretarány", "<M x:y>"},
      {42, "1. változás jel", "<1>"},
      {43, "1. változás dátum", "<1. dátum>"},
      {89, "8. változás tartalom", "<8. változás tartalom>"},
      {90, "Utolsó változás jel", "<x>"},
      {93, "Utolsó változás osztályvezető", "<x. o.vezető>"},
      {102, "Vonatkozó elrendezés tervszám", "<Vonatkozó elrendezés tervszám>"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(t.fields[c.position].name, cp1250::FromUtf8(c.name).c_str()) << c.position;
    EXPECT_STREQ(t.fields[c.position].placeholder, cp1250::FromUtf8(c.placeholder).c_str()) << c.position;
    EXPECT_EQ(t.fields[c.position].code, StampFieldCode(c.position)) << c.position;
  }
  EXPECT_STREQ(t.descriptions[0], cp1250::FromUtf8("Áramútterv első lap formátuma.").c_str());
  EXPECT_STREQ(t.toolLabel, cp1250::FromUtf8("Pecsét felirat:.....").c_str());
}

// The fitting kinds list the circuit and layout references, the layout kinds the circuit
// and fitting ones; list position 99 of a fitting kind is field 102.
TEST(StampFieldList, TheKindDecidesTheReferenceFields) {
  EXPECT_EQ(StampFieldListOf(1).count, 96);
  EXPECT_EQ(StampFieldListOf(7).count, 102);
  EXPECT_EQ(StampFieldListOf(9).count, 102);
  EXPECT_EQ(StampFieldOfListPosition(7, 99), 102);
  EXPECT_EQ(StampFieldOfListPosition(9, 99), 99);
  EXPECT_EQ(StampFieldOfListPosition(1, 96), -1);
  EXPECT_EQ(StampFieldOfListPosition(1, -1), -1);
  const struct {
    int kind, selected, kept;
  } cases[] = {{7, 100, 103}, {8, 103, 103}, {9, 103, 100}, {10, 99, 99}, {1, 100, 95}, {1, 200, 95}, {3, -4, 0}};
  for (const auto& c : cases) EXPECT_EQ(StampFieldClamp(c.kind, c.selected), c.kept) << c.kind << " " << c.selected;
}

}  // namespace
