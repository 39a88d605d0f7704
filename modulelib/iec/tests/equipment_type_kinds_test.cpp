// The equipment type codes of the device types: the code between its tags in segment 6
// of the type element, read and written through Segbase, and the combo box of the 29
// codes with the type's code selected.
#include "iec/equipment_type_kinds.h"

#include <cstring>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/ell.h"
#include "frame/module_globals.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kUnit = 2;

class EquipmentTypeKindsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(kUnit, "Keszulek.Msf", {4, 4, 16});
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 2, 5, 3), 0);
  }
  void Segment6(const std::string& text) {
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 2, 5, 6), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 2, 5, 6, text.data(), static_cast<int>(text.size())), 0);
  }
  std::string Stored() {
    char text[64] = {};
    int length = -1;
    EXPECT_EQ(DataBaseSegmensRead(kUnit, 2, 5, 6, text, sizeof text, &length), 0);
    return std::string(text, static_cast<size_t>(length));
  }
  std::string Read() {
    char code[4] = {};
    EXPECT_EQ(TypeKindCodeRead(kUnit, 5, code), 0);
    return code;
  }
};

TEST_F(EquipmentTypeKindsTest, TheCodeIsReadFromBetweenItsTags) {
  const struct {
    const char* segment;
    const char* code;
  } cases[] = {
      {"<Type>PTW</Type>", "PTW"},
      {"<Type>CBRX</Type>", "CBR"},    // three characters at most
      {"<Type>CB</Type>", "CB"},       // stops at the end tag
      {"<Type>CBR", ""},               // no end tag: no code
      {"CBR</Type>", ""},              // no start tag
      {"", ""},
  };
  for (const auto& c : cases) {
    Segment6(c.segment);
    EXPECT_EQ(Read(), c.code) << c.segment;
  }
  char code[4] = {};
  EXPECT_EQ(TypeKindCodeRead(kUnit, 0, code), -1);
  EXPECT_EQ(TypeKindCodeWrite(kUnit, 0, 1), -1);
}

TEST_F(EquipmentTypeKindsTest, WritingStoresTheCodeOfItsNumberOrEmptiesTheSegment) {
  int count = 0;
  ASSERT_EQ(DataBaseGetSegmens(kUnit, 2, 5, &count, nullptr, 0), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(TypeKindCodeWrite(kUnit, 5, 5), 0);
  ASSERT_EQ(DataBaseGetSegmens(kUnit, 2, 5, &count, nullptr, 0), 0);
  EXPECT_EQ(count, 6);  // raised to reach segment 6
  EXPECT_EQ(Stored(), "<Type>PTW</Type>");
  EXPECT_EQ(Read(), "PTW");
  EXPECT_EQ(TypeKindCodeWrite(kUnit, 5, 29), 0);
  EXPECT_EQ(Read(), "IFL");
  for (int number : {0, 30, -1}) {
    ASSERT_EQ(TypeKindCodeWrite(kUnit, 5, 5), 0);
    EXPECT_EQ(TypeKindCodeWrite(kUnit, 5, number), 0) << number;
    EXPECT_EQ(Stored(), "") << number;
    EXPECT_EQ(Read(), "") << number;
  }
}

class EquipmentTypeComboTest : public EquipmentTypeKindsTest {
 protected:
  void SetUp() override {
    EquipmentTypeKindsTest::SetUp();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    combo_ = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, dialog_,
                             reinterpret_cast<HMENU>(32110), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    ModuleGlobalsRecord().ell = nullptr;
    EquipmentTypeKindsTest::TearDown();
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageA(combo_, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      SendMessageA(combo_, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }
  int Selected() { return static_cast<int>(SendMessageA(combo_, CB_GETCURSEL, 0, 0)); }
  HWND dialog_ = nullptr;
  HWND combo_ = nullptr;
};

TEST_F(EquipmentTypeComboTest, TheComboListsTheCodesAndSelectsTheTypesOwn) {
  static Ell ell{};
  static uint8_t block[ELL_TEXT_BLOCK_SIZE] = {};
  std::strcpy(reinterpret_cast<char*>(block) + 6070, "-- nincs --");
  ell.TextBlock = block;
  ModuleGlobalsRecord().ell = &ell;
  TypeKindCodeWrite(kUnit, 5, 5);
  EXPECT_EQ(TypeKindComboFill(dialog_, 32110, kUnit, 5, 1), 5);
  const std::vector<std::string> expected = {
      "-- nincs --",
      "CBR  -Circuit Breaker",
      "DIS  -Disconnector or earthing switch",
      "VTR  -Voltage Transformer",
      "CTR  -Current Transformer",
      "PTW  -Power Transformer Winding",
      "PTR  -Power Transformer Implicits",
      "LTC  -Load Tap Changer Part of winding",
      "GEN  -Generator",
      "CAP  -Capacitor bank",
      "REA  -Reactor",
      "CON  -Converter",
      "MOT  -Motor",
      "FAN  -Fan",
      "EFN  -Earth Fault Neutralizer",
      "PSH  -Power Shunt",
      "AXN  -Auxiliary Network",
      "BAT  -Battery",
      "BSH  -Bushing ",
      "CAB  -Power cable",
      "GIL  -Gas Insulated Line",
      "LIN  -Power overhead line",
      "RES  -Neutral resistor",
      "RRC  -Rotating reactive component",
      "SAR  -Surge arrestor",
      "SCR  -Semiconductor controlled rectifier",
      "SMC  -Synchronous Machine",
      "TCF  -Thyristor controlled frequency converter ",
      "TCR  -Thyristor controlled reactive component",
      "IFL  -Infeeding line",
  };
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(Selected(), 5);
  EXPECT_TRUE(IsWindowEnabled(combo_));
  EXPECT_STREQ(kPowerTransformerTypeCode, EquipmentTypeKinds[4].code);
}

TEST_F(EquipmentTypeComboTest, ATypeWithoutACodeOfTheTableShowsTheFirstLine) {
  // Without the shell's text block the line is our own.
  for (const char* segment : {"<Type>XYZ</Type>", ""}) {
    Segment6(segment);
    EXPECT_EQ(TypeKindComboFill(dialog_, 32110, kUnit, 5, 0), 0) << segment;
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Entries().size(), 30u);
    EXPECT_EQ(Entries()[0], "nincs IEC-típus"_cp.view());
    EXPECT_FALSE(IsWindowEnabled(combo_));
  }
}

}  // namespace
