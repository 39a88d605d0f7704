// The exchange classes of a device's slots over a small symbol database: a symbol of the
// same catalogue id counts as the picked one, a symbol of the same frame or of a frame
// with the same surface and connection points gets its own class, and the mismatch
// question says which.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "devices/type_change_match.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "win32_automation.h"
#include "parts/part_exchange.h"
#include "stores/apparatus.h"

using namespace modulekit;

namespace {

constexpr int kSymbols = 4;

SymbolDataRecord Frame(float half, float point) {
  SymbolDataRecord r{};
  r.terminalCount = 1;
  for (int v = 0; v < 4; ++v) {
    r.x1[v] = r.y1[v] = -half;
    r.x2[v] = r.y2[v] = half;
    r.terminal[0].point[v][0] = point;
    r.terminal[0].point[v][1] = half;
  }
  return r;
}

class PartExchangeClasses : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    Create(kSymbols, "Rezevovo.Msf", {4, 40, 20, 0, 0});
    CatalogueIdCachesClear();
    TypeChangeMatchState() = TypeChangeMatch{};
    PartExchange() = PartExchangeState{};
  }
  static void Symbol(int number, int frame, int qualified = 0) {
    ASSERT_EQ(DataBaseSetSegmens(kSymbols, 1, number, qualified > 0 ? 4 : 1), 0);
    const int16_t value = static_cast<int16_t>(frame);
    ASSERT_EQ(DataBaseJellemzoWrite(kSymbols, 1, number, &value, 1), 0);
    if (qualified > 0) {
      uint8_t segment[28] = {'V', '1', '0', '.', '0', 0};
      const int32_t ids[2] = {1, qualified};
      std::memcpy(segment + 6, ids, sizeof ids);
      ASSERT_EQ(DataBaseSegmensWrite(kSymbols, 1, number, 4, segment, sizeof segment), 0);
    }
  }
  static void Class(int frame, const SymbolDataRecord& record) {
    ASSERT_EQ(DataBaseSetSegmens(kSymbols, 2, frame, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kSymbols, 2, frame, 1, &record, sizeof record), 0);
  }
  // A device of the symbols given, none placed.
  static void Device(std::initializer_list<int16_t> symbols) {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    s.record.symbolCount = static_cast<int16_t>(symbols.size());
    s.record.typeNumber = 10;
    int i = 0;
    for (const int16_t symbol : symbols) s.symbols.symbol[i++].symbolNumber = symbol;
  }
};

TEST_F(PartExchangeClasses, SlotsAreClassedByCatalogueIdFrameAndFrameSurface) {
  Class(1, Frame(5, 0));
  Class(2, Frame(5, 0));  // another frame of the same surface and connection point
  Class(3, Frame(5, 2.5f));
  Symbol(5, 1, 40);  // the picked symbol, the qualified symbol 40 its catalogue id
  Symbol(6, 1);      // the same frame
  Symbol(7, 2);      // the same surface
  Symbol(8, 3, 40);  // the same catalogue id
  Symbol(9, 3);      // another frame with its connection elsewhere
  Device({5, 6, 7, 8, 9});
  PartExchange().symbol = 5;
  PartExchange().exchangeSlot = 0;
  ExchangeCandidatesPrepare(nullptr);
  const PartExchangeState& x = PartExchange();
  EXPECT_EQ(+x.classes[0], kExchangeSameSymbol);
  EXPECT_EQ(+x.classes[1], kExchangeSameFrame);
  EXPECT_EQ(+x.classes[2], kExchangeSameSurface);
  EXPECT_EQ(+x.classes[3], kExchangeSameSymbol);
  EXPECT_EQ(+x.classes[4], kExchangeNone);

  // The question for a slot of the same frame offers to exchange anyway: Yes goes on, No
  // chooses another slot; for an unrelated one Yes chooses another slot.
  struct Case {
    int32_t slot;
    int answer;
    int32_t result;
    const char* says;
  };
  const Case cases[] = {{1, IDYES, IDYES, "keretei azonosak"}, {1, IDNO, 4, "keretei azonosak"},
                        {2, IDYES, IDYES, "felülete"},         {4, IDYES, 4, "Új készülék választása"},
                        {4, IDNO, IDNO, "Új készülék választása"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    AutomationReset();
    AutomationAnswerMessageBox("NEM azonos", c.answer);
    EXPECT_EQ(ExchangeMismatchQuestion(nullptr, c.slot), c.result);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.says, 0), 0);
  }
}

TEST_F(PartExchangeClasses, WithoutTheFrameSettingOnlyTheSameSymbolCounts) {
  Class(1, Frame(5, 0));
  Symbol(5, 1);
  Symbol(6, 1);
  Device({5, 6});
  TypeChangeSettingsRead();
  TypeChangeMatchState().settings &= ~kMatchFrameId;
  PartExchange().symbol = 5;
  ExchangeCandidatesPrepare(nullptr);
  EXPECT_EQ(+PartExchange().classes[0], kExchangeSameSymbol);
  EXPECT_EQ(+PartExchange().classes[1], kExchangeNone);
}

}  // namespace
