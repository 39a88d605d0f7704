// The user's redirections of the page append: what the panels of the circuit wires,
// terminal types and wire types say about the selected source object, and the circuit
// wire dialog, whose Cancel puts every redirection and match back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "append/append_redirect.h"
#include "append/append_redirect_dialogs.h"
#include "append/append_state.h"
#include "append/append_target_rows.h"
#include "cp1250.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "temp_drive.h"
#include "wirograph_resources.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::map<int32_t, std::string> Panel(AppendKind kind) {
  std::map<int32_t, std::string> texts;
  for (const AppendPanelField& field : AppendPanelFields(kind))
    texts[field.control] = field.check >= 0 ? std::to_string(field.check) : field.text;
  return texts;
}

class AppendRedirectPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    PageAppend() = PageAppendState{};
    FieldUnit().currentField = 1;
    PageAppendState& s = PageAppend();
    s.sourceField = 3;
    // The target: "L1-L2-L3" in its group "Fo" (own line); the source: "A-B-C" in a
    // group of the same name, "N" without a group.
    BusWireRecord& own = FieldRecords().busWires;
    own = BusWireRecord{};
    std::snprintf(own.name[0], 11, "%s", "L1-L2-L3");
    std::snprintf(own.text[0], 33, "%s", "400 V");
    own.order[0] = 1;
    own.group[0] = 1;
    own.groupOrder[0] = 1;
    own.groupOptions[0] = 1;
    std::snprintf(own.groupName[0], 33, "%s", "Fo");
    BusWireRecord& source = s.sourceBusWiresRead;
    source = BusWireRecord{};
    std::snprintf(source.name[0], 11, "%s", "A-B-C");
    std::snprintf(source.name[1], 11, "%s", "N");
    source.order[0] = 1;
    source.order[1] = 2;
    source.group[0] = 1;
    source.groupOrder[0] = 1;
    std::snprintf(source.groupName[0], 33, "%s", "Fo");
    s.busWires.Reset(kBusWires);
    s.busWires.used[0] = s.busWires.used[1] = 1;
    s.terminalTypes.Reset(kTerminalTypes);
    s.wireTypes.Reset(kWireTypesMaximum);
    s.places.Reset(kPlaceMaximum);
  }
  void TearDown() override {
    FieldRecords().busWires = BusWireRecord{};
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    FieldRecords().wireTypes = WireTypeList{};
    PageAppend() = PageAppendState{};
  }
};

TEST_F(AppendRedirectPanels, ACircuitWireShowsItsResolutionAndTheGroupItWillBelongTo) {
  PageAppendState& s = PageAppend();
  AppendUsedListsBuild();
  ASSERT_EQ(s.busWires.list.size(), 2u);
  ASSERT_EQ(s.busWires.selected, 0);
  // Nothing resolves it: a new wire in a new group, the source's own group shown.
  std::map<int32_t, std::string> panel = Panel(AppendKind::BusWire);
  EXPECT_EQ(panel[10033], "A-B-C");
  EXPECT_EQ(panel[1516], AppendTargetTexts().newBusWire);
  EXPECT_EQ(panel[32110], "Fo");
  EXPECT_EQ(panel[32114], cp1250::FromUtf8("Új körvezeték csoport!"));
  // The group of the same name matches: the wire stays new, its group goes there.
  AppendBusWiresMatch(false, true);
  panel = Panel(AppendKind::BusWire);
  EXPECT_EQ(panel[32114], "[Fo] ---> Fo");
  EXPECT_EQ(panel[32111], "1");
  // Redirected to the target's wire: its name and text, its group.
  ASSERT_EQ(AppendRedirectSet(AppendKind::BusWire, 0, 0), 0);
  EXPECT_EQ(Panel(AppendKind::BusWire)[1516], "---> L1-L2-L3 (400 V)");
  // A wire without a group that is redirected into one.
  s.busWires.selected = 1;
  ASSERT_EQ(AppendRedirectSet(AppendKind::BusWire, 1, 0), 0);
  EXPECT_EQ(Panel(AppendKind::BusWire)[32114], cp1250::FromUtf8("(Csoport nélkül) ---> Fo"));
  // Without a source nothing can be said; with an empty list nothing is selected.
  s.sourceField = 0;
  for (const auto& [control, text] : Panel(AppendKind::BusWire)) EXPECT_EQ(text, "!!!") << control;
  s.sourceField = 3;
  s.busWires.list.clear();
  for (const auto& [control, text] : Panel(AppendKind::BusWire)) EXPECT_EQ(text, "-") << control;
}

TEST_F(AppendRedirectPanels, ATerminalTypeAndAWireTypeSayNewOnlyWhenNothingResolvesThem) {
  PageAppendState& s = PageAppend();
  TerminalTypesRecord& own = FieldRecords().terminalTypes;
  own = TerminalTypesRecord{};
  own.typeNumber[0] = 1;
  own.secondNumber[0] = 2;
  own.catalogueId1[0] = 5;
  own.catalogueId2[0] = 6;
  std::snprintf(own.name[0], 21, "%s", "UK 5");
  std::snprintf(own.article[0], 21, "%s", "3004362");
  std::snprintf(own.manufacturer[0], 33, "%s", "Gyarto");
  s.sourceTerminalTypes.typeNumber[0] = 1;
  s.sourceTerminalTypes.secondNumber[0] = 2;
  s.terminalTypes.used[0] = 1;
  WireTypeList& wires = FieldRecords().wireTypes;
  wires = WireTypeList{};
  wires.count = 1;
  wires.entry[0].number = 1;
  std::snprintf(wires.entry[0].name, 33, "%s", "H07V-K 1,5");
  s.sourceWireTypes.count = 1;
  s.sourceWireTypes.entry[0].number = 1;
  std::snprintf(s.sourceWireTypes.entry[0].name, 33, "%s", "H07V-K 1,5");
  s.wireTypes.used[0] = 1;
  AppendUsedListsBuild();

  std::map<int32_t, std::string> terminal = Panel(AppendKind::TerminalType);
  EXPECT_EQ(terminal[1690], "Nincs tipusa");  // the source type has no catalogue type
  EXPECT_EQ(terminal[10305], "Nincs...  ");
  EXPECT_EQ(terminal[1516], AppendTargetTexts().newTerminal);
  ASSERT_EQ(AppendRedirectSet(AppendKind::TerminalType, 0, 0), 0);
  EXPECT_EQ(Panel(AppendKind::TerminalType)[1516], "---> 2.  Gyarto  UK 5   3004362");

  EXPECT_EQ(Panel(AppendKind::WireType)[32104], AppendTargetTexts().newWireType);
  // Matched by its name and not redirected: nothing to say.
  AppendWireTypesMatch(false, true);
  ASSERT_EQ(s.wireTypes.match[0], 1);
  EXPECT_EQ(Panel(AppendKind::WireType)[32104], "");
  // A redirection to the matched type itself is none.
  ASSERT_EQ(AppendRedirectSet(AppendKind::WireType, 0, 0), 0);
  EXPECT_EQ(s.wireTypes.redirect[0], 0);
}

// The circuit wire dialog with the module's resources.
class AppendRedirectDialog : public AppendRedirectPanels {
 protected:
  void SetUp() override {
    AppendRedirectPanels::SetUp();
    ASSERT_TRUE(resources_.loaded());
  }
  void TearDown() override {
    AutomationAnswerDialog("KorvezetekAtiranyitBox", nullptr, nullptr);
    AppendRedirectPanels::TearDown();
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
};

struct Answer {
  int32_t button;
  std::string resolution;
};

int UndoAllThen(HWND dialog, const char*, void* context) {
  auto* answer = static_cast<Answer*>(context);
  char text[200] = "";
  AutomationGetText(dialog, 1516, text, sizeof text);
  answer->resolution = text;
  AutomationClick(dialog, 1513);
  AutomationClick(dialog, answer->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendRedirectDialog, CancelPutsBackWhatTheDialogUndidAndOkKeepsIt) {
  PageAppendState& s = PageAppend();
  AppendUsedListsBuild();
  ASSERT_EQ(AppendRedirectSet(AppendKind::BusWire, 0, 0), 0);
  ASSERT_EQ(AppendRedirectSet(AppendKind::BusWire, 1, 0), 0);
  const std::vector<int32_t> matches = s.busWires.match;
  Answer answer{IDCANCEL, ""};
  AutomationAnswerDialog("KorvezetekAtiranyitBox", UndoAllThen, &answer);
  BusWireRedirectBox(resources_.owner());
  EXPECT_EQ(answer.resolution, "---> L1-L2-L3 (400 V)");
  EXPECT_EQ(s.busWires.redirect[0], 1);
  EXPECT_EQ(s.busWires.redirect[1], 1);
  EXPECT_EQ(s.busWires.match, matches);
  answer.button = IDOK;
  BusWireRedirectBox(resources_.owner());
  EXPECT_EQ(s.busWires.redirect[0], 0);
  EXPECT_EQ(s.busWires.redirect[1], 0);
}

}  // namespace
