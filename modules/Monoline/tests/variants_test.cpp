// The decisions of the single-line module that depend only on its settings: the variant
// with its dialog templates and help file, the menu and about box of the start, where a
// symbol number's graphics lie, the stored angle, the designation number typed, the
// title block change of a page jump and the commands the module keeps for itself.
#include <cmath>

#include <gtest/gtest.h>

#include "frame/monoline_commands.h"
#include "dbf_reader.h"
#include "devices/device_enter.h"
#include "frame/monoline_frame.h"
#include "base/variants.h"
#include "win32_automation.h"

using namespace modulelib;

namespace {

TEST(SingleLineVariants, TheProjectLevelAloneTakesTheUtilityAndIecVariants) {
  struct Case {
    SingleLineVariantInputs in;
    SingleLineVariant variant;
    const char* enter;
    const char* help;
  };
  const Case cases[] = {
      {{255, 1, 0}, SingleLineVariant::kBelix, "BELIXMegadasBox", "BELIX-SingleLine"},
      {{255, 2, 1}, SingleLineVariant::kQxv, "QXVMegadasBox", "PELO-QXV-SingleLine"},
      {{255, 0, 1}, SingleLineVariant::kIec, "IECSetDeviceBox", "Baylogic-SingleLine"},
      {{255, 0, 0}, SingleLineVariant::kBase, "MonolineasMegadBox", "SingleLine"},
      // In a field the IEC option and a utility mode leave the base variant.
      {{3, 0, 1}, SingleLineVariant::kBase, "MonolineasMegadBox", "SingleLine"},
      {{3, 2, 0}, SingleLineVariant::kBase, "MonolineasMegadBox", "SingleLine"},
  };
  for (const Case& c : cases) {
    const SingleLineVariant v = SingleLineVariantOf(c.in);
    EXPECT_EQ(v, c.variant) << c.enter;
    EXPECT_STREQ(SingleLineDialogTemplate(SingleLineDialog::kEnter, v), c.enter);
    EXPECT_STREQ(SingleLineHelpName(c.in), c.help) << c.enter;
  }
  EXPECT_STREQ(SingleLineDialogTemplate(SingleLineDialog::kDeviceList, SingleLineVariant::kIec), "IECSingleListBox");
  EXPECT_STREQ(SingleLineDialogTemplate(SingleLineDialog::kModify, SingleLineVariant::kQxv), "QXVModositasBox");
}

TEST(SingleLineVariants, MenuAndAboutBoxFollowTheStartSettings) {
  EXPECT_STREQ(SingleLineMenuChoiceOf(1, true, false, false, true).name, "ModulMenuBELIX");
  EXPECT_EQ(SingleLineMenuChoiceOf(2, false, true, true, true).number, 19);
  EXPECT_STREQ(SingleLineMenuChoiceOf(0, false, false, true, true).name, "ModulMenuIEC61850");
  EXPECT_STREQ(SingleLineMenuChoiceOf(0, false, false, true, false).name, "ModulMenu");
  EXPECT_EQ(SingleLineMenuChoiceOf(0, false, false, false, true).number, 6);
  EXPECT_EQ(SingleLineAboutTitleId(1, true, true), 1999);
  EXPECT_EQ(SingleLineAboutTitleId(2, false, true), 3000);
  EXPECT_EQ(SingleLineAboutTitleId(0, true, true), 999);
  EXPECT_EQ(SingleLineAboutTitleId(0, true, false), 1);
}

TEST(SingleLineSymbols, NumbersAbove2048LieInTheQualifiedDatabase) {
  EXPECT_FALSE(SingleLineSymbolSourceOf(2048).qualified);
  EXPECT_EQ(SingleLineSymbolSourceOf(2048).element, 2048);
  EXPECT_TRUE(SingleLineSymbolSourceOf(2049).qualified);
  EXPECT_EQ(SingleLineSymbolSourceOf(2049).element, 1);
  EXPECT_EQ(SingleLineSymbolSourceOf(0).element, 0);
  EXPECT_EQ(SingleLineSymbolSourceOf(-3).element, 0);
}

TEST(SingleLineDevices, AnglesAreStoredWithin0To360AndNumbersWithin1To256) {
  EXPECT_DOUBLE_EQ(SingleLineAngleNormalised(370), 10);
  EXPECT_DOUBLE_EQ(SingleLineAngleNormalised(-30), 330);
  EXPECT_DOUBLE_EQ(SingleLineAngleNormalised(-90), 270);
  EXPECT_DOUBLE_EQ(SingleLineAngleNormalised(360), 0);
  EXPECT_FALSE(std::signbit(SingleLineAngleNormalised(-0.0))) << "shown as -0";
  for (const char* refused : {"", "0", "257", "x", "3a", "-1"}) EXPECT_EQ(SingleLineDesignationNumber(refused), 0) << refused;
  EXPECT_EQ(SingleLineDesignationNumber("1"), 1);
  EXPECT_EQ(SingleLineDesignationNumber("256"), 256);
  // A device has one single-line symbol at most: one on a page blocks another.
  EXPECT_TRUE(SingleLineSymbolElsewhere(8, 3));
  EXPECT_FALSE(SingleLineSymbolElsewhere(8, 0));
  EXPECT_FALSE(SingleLineSymbolElsewhere(0, 3));
}

TEST(SingleLinePages, TheTitleBlockChangesBetweenTheFirstPageAndTheOthers) {
  EXPECT_TRUE(SingleLineTitleBlockChanges(1, 3));
  EXPECT_TRUE(SingleLineTitleBlockChanges(3, 1));
  EXPECT_FALSE(SingleLineTitleBlockChanges(3, 2));
  EXPECT_FALSE(SingleLineTitleBlockChanges(1, 1));
}

TEST(SingleLineCommands, TheModuleKeepsItsOwnIdsAndPassesTheOthersOn) {
  ASSERT_NE(SingleLineCommandOf(13601), nullptr);
  EXPECT_EQ(SingleLineCommandOf(13601)->pattern(), SingleLinePreparation::kCommandStart);
  EXPECT_EQ(SingleLineCommandOf(13004)->pattern(), SingleLinePreparation::kPageTool);
  EXPECT_EQ(SingleLineCommandOf(10034)->pattern(), SingleLinePreparation::kDialogStart);
  for (int32_t id : {13605, 13610, 13614, 31727, 31733}) EXPECT_NE(SingleLineCommandOf(id), nullptr) << id;
  for (int32_t id : {13600, 13615, 13019, 31730 + 10, 1002}) EXPECT_EQ(SingleLineCommandOf(id), nullptr) << id;
}

// The IEC single-line dialog only at the project level with the IEC 61850 option, the
// enclosed devices only in utility mode 1: elsewhere the first does nothing, the second
// beeps.
TEST(SingleLineCommands, TheModeBoundCommandsAreRefusedOutsideTheirMode) {
  SingleLineModule().utilityMode = 0;
  for (int32_t id : {14620, 14660, 14659}) {
    AutomationLogClear();
    const ModuleCommand* command = SingleLineCommandOf(id);
    ASSERT_NE(command, nullptr) << id;
    ModuleCommandRun(*command, nullptr, id, 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "", 0), -1) << id;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0, id == 14659) << id;
  }
}

TEST(SingleLineUtilityData, TheTeronisTablesComeFromTheUtilityProjectsFolder) {
  const struct {
    const char* given;
    const char* folder;
  } cases[] = {{"C:\\Kozpont", "C:\\Kozpont\\"}, {"C:\\Kozpont\\", "C:\\Kozpont\\"}, {"", ""}};
  for (const auto& c : cases) {
    SingleLineUtilityDataOpen(c.given);
    EXPECT_STREQ(DbfReader().catalogueFolder, c.folder);
  }
}

}  // namespace
