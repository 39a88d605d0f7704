// Block and symbol placement with the position dialog: the copies marked in the paste
// buffer, the angle typed, chosen or stepped in the dialog, the close button that
// places nothing, and the scale factors kept through mirroring.
#include "command_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "db_elem.h"
#include "dialog_actions.h"
#include "placement_commands.h"
#include "user_state.h"
#include "work_area.h"

namespace {

class PlacementTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The position dialog on, as the user state keeps it.
    FILE* ini = std::fopen(drive_.Linux("TarvoWin32/Q_win.ini").c_str(), "ab");
    std::fputs("\r\n[UserState]\r\nBlokkPozSupport=1\r\nBlokkRotation=0\r\n", ini);
    std::fclose(ini);
    UserStateSync(0);
    host_->GorgetoKerekZoom = 0;
    host_->MouseModeBits = 0;
    host_->DrawingSettingsRecord->ActiveLayer = 1;
    host_->DrawingSettingsRecord->Layers.States[0] = 1;
    host_->BlockMirrorFlags = 0;
    host_->BlockLayerPairingMode = 1;
    state().PasteFactors[0] = state().PasteFactors[1] = 1.0;
  }
  void TearDown() override {
    AutomationAnswerDialog("SzimbolPozicioBox", nullptr, nullptr);
    CommandTest::TearDown();
  }
  void Respond(DialogAction action) {
    action_ = std::move(action);
    AnswerWith("SzimbolPozicioBox", action_);
  }
  void PasteText(const char* text, int32_t graphicType) {
    TextAttrib attrib{};
    attrib.color = 2;
    attrib.width = attrib.height = 3;
    const double at[2] = {5, 5};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    SetWriteGrafikType(graphicType);
    SetWriteLayer_KeepGType(1);
    record_write(REC_TEXT);
  }
  void PasteLine(int32_t graphicType) {
    const LineAttrib attrib{0, 1, 0};
    const double points[4] = {0, 0, 10, 0};
    SetLine(&attrib, 2, points);
    SetWriteGrafikType(graphicType);
    SetWriteLayer_KeepGType(1);
    record_write(REC_POLYLINE);
  }
  // The paste buffer's records: type, graphic type, text and colour of texts.
  struct Rec {
    uint8_t type;
    int32_t graphicType;
    std::string text;
    int32_t color;
  };
  std::vector<Rec> Buffer(int32_t which) {
    DrawingDataAdress(which);
    std::vector<Rec> out;
    for (int32_t address : Walk()) {
      set_record_adress(address);
      const uint8_t type = get_record_type(address);
      record_data_read(type);
      Rec r{type, GetGrafikType(), {}, 0};
      if (type == REC_TEXT) {
        TextAttrib a{};
        int32_t n = 0;
        double at[2];
        char chars[MAX_TEXT_CHARS] = {};
        GetText(&a, &n, at, chars);
        r.text.assign(chars, static_cast<size_t>(n));
        r.color = a.color;
      }
      out.push_back(r);
    }
    DrawingDataAdress(1);
    return out;
  }
  double LastSymbolAngle() {
    double angle = 0;
    for (int32_t address : Walk()) {
      set_record_adress(address);
      if (get_record_type(address) != REC_SYMBOL) continue;
      record_data_read(REC_SYMBOL);
      SymbolAttrib a{};
      double at[2];
      GetSymbol(&a, at, &angle);
    }
    return angle;
  }

  DialogAction action_;
};

TEST_F(PlacementTest, CopiesLoseTheirIdentityAndTheirGraphicTypeMarksThemAsCopies) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  PasteText("=AB", 641022);
  PasteText("M", 641022);
  PasteText("+K1", 0);
  PasteLine(640000);
  PasteLine(0);
  DrawingDataAdress(1);
  PasteCopyMark();
  std::vector<Rec> records = Buffer(0);
  ASSERT_EQ(records.size(), 5u);
  // Untouched records keep their place; the rewritten ones follow in their order.
  EXPECT_EQ(records[0].text, "+K1");
  EXPECT_EQ(records[0].color, 2);
  EXPECT_EQ(records[1].graphicType, 0);
  EXPECT_EQ(records[2].text, "=??");
  EXPECT_EQ(records[2].color, 7);
  EXPECT_EQ(records[3].text, "M");
  EXPECT_EQ(records[3].color, 7);
  EXPECT_EQ(records[4].graphicType, 200000);
}

TEST_F(PlacementTest, ABlockIsPlacedAtTheDialogsAngleAndTheCloseButtonPlacesNothing) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  PasteLine(0);
  PasteText("=AB", 641022);
  DrawingDataAdress(1);
  host_->BlockMirrorFlags = 3;
  state().PasteFactors[0] = 2.0;
  state().PasteFactors[1] = -2.0;

  BlockPlaceCommand();
  // Mirrored both ways while placing.
  EXPECT_EQ(+state().PasteFactors[0], -2.0);
  EXPECT_EQ(+state().PasteFactors[1], -2.0);
  CommandProcessing();
  std::string shown;
  Respond([&shown](HWND dialog) {
    shown = ControlText(dialog, 32026);
    AutomationSetText(dialog, 32026, "90");
    AutomationClick(dialog, IDOK);
  });
  ClickAt(50, 40);
  std::vector<Rec> placed = Buffer(1);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].text, "=??");
  EXPECT_EQ(shown.rfind("0.0", 0), 0u) << shown;
  // The command goes on with the next click, the scale factors restored between.
  EXPECT_EQ(IsPointInputFlag(), 1);

  Respond([](HWND dialog) { AutomationClick(dialog, 307); });
  ClickAt(20, 20);
  EXPECT_EQ(Buffer(1).size(), 2u);
  EXPECT_EQ(IsPointInputFlag(), 1);

  // Cancel ends the command and gives the factors back without the mirroring.
  Respond([](HWND dialog) { AutomationClick(dialog, IDCANCEL); });
  ClickAt(20, 20);
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_EQ(+state().PasteFactors[0], 2.0);
  EXPECT_EQ(+state().PasteFactors[1], 2.0);
}

TEST_F(PlacementTest, TypedAnglesComeIntoAFullTurnAndListAnglesStayAsTheyAre) {
  struct Case {
    const char* typed;  // nullptr: the list row
    int row;
    double placed;      // the placement angle, the negated dialog angle
  };
  const Case cases[] = {{"-30", 0, -330}, {"725", 0, -5}, {"360", 0, -360}, {nullptr, 8, 30}};
  state().SymbolAttribSetting = SymbolAttrib{0, 1, 0, 1, 0, 5, 5};
  for (const Case& c : cases) {
    Respond([c](HWND dialog) {
      if (c.typed) AutomationSetText(dialog, 32026, c.typed);
      else AutomationSelect(dialog, 32026, c.row);
      AutomationClick(dialog, IDOK);
    });
    SymbolPlaceCommand();
    CommandProcessing();
    ClickAt(50, 40);
    EXPECT_DOUBLE_EQ(LastSymbolAngle(), c.placed) << (c.typed ? c.typed : "row");
    Answer(POINT_RESULT_CANCEL);
  }
}

}  // namespace

namespace {

// The group's member keeps graphic type 0: moving the rewritten records one by one
// would take the group's start and end away from it.
TEST_F(PlacementTest, ACopiedGroupIsMarkedInItsNameAndStaysWhole) {
  const std::string longName(49, 'N');
  for (const std::string& name : {std::string("X"), longName}) {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    PasteLine(0);
    DbElemHeaderReset();
    DbElemNamesSet(name.c_str(), "", "");
    RecordsToDbElem(642000);
    DrawingDataAdress(1);
    PasteCopyMark();
    const std::vector<Rec> records = Buffer(0);
    ASSERT_EQ(records.size(), 3u) << name;
    EXPECT_EQ(records[0].type, REC_GROUP_START);
    EXPECT_EQ(records[1].type, REC_POLYLINE);
    EXPECT_EQ(records[2].type, REC_GROUP_END);
    EXPECT_EQ(records[0].graphicType, 642010);
    DrawingDataAdress(0);
    const std::vector<int32_t> all = Walk();
    set_record_adress(all[0]);
    record_data_read(REC_GROUP_START);
    char stored[51] = {};
    DbElemNamesGet(stored, nullptr, nullptr);
    DrawingDataAdress(1);
    const std::string marked = stored;
    if (name == "X") {
      EXPECT_EQ(marked, "X-Copyd");
    } else {
      // The mark always shows: the name gives up its last characters for it.
      EXPECT_EQ(marked.size(), 49u);
      EXPECT_EQ(marked.substr(43), "-Copyd");
    }
  }
}

}  // namespace
