// The sign dialog's indicator: how the name agrees with the other signs of its
// equipotential and with the names of other equipotentials, the bus-wire switch, and
// the status line.
#include "potnumbering/sign_status.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "potential_fixture.h"
#include "potnumbering/potential_tables.h"

using namespace modulekit;

namespace {

using namespace potnumbering;

class SignStatusTest : public PotentialDbTest {
 protected:
  static logical::Potencial Row(int32_t id, const char* name, int32_t main) {
    logical::Potencial p;
    p.ID = id;
    p.SetName(name);
    p.MAIN_GROUP_ID = main;
    return p;
  }
  static int32_t Stored(const char* name, int32_t equal, int32_t main) {
    logical::Potencial p;
    p.SetName(name);
    p.POT_EQUAL_ID = equal;
    p.MAIN_GROUP_ID = main;
    p.Insert();
    return p.ID;
  }
  SignStatusKind Of(const logical::PotentialDisplayRecord& r, const SignEditFlowState& flow, bool* ok) {
    return SignStatusOf(nullptr, r, flow, ok);
  }
};

TEST_F(SignStatusTest, TheNameAgainstItsEquipotentialAndTheProject) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = kMainDc;
  r.equalId = 5;
  r.id = 1;
  std::strcpy(r.name, "O'12");
  SignEditFlowState flow;
  bool ok = false;
  EXPECT_EQ(Of(r, flow, &ok), kStatusOk);
  EXPECT_TRUE(ok);

  flow.equalSigns = {Row(1, "other", kMainDc), Row(2, "O'12", kMainDc)};
  EXPECT_EQ(Of(r, flow, &ok), kStatusOk);  // its own row and equal names pass
  flow.equalSigns.push_back(Row(3, "13", kMainDc));
  EXPECT_EQ(Of(r, flow, &ok), kStatusWarning);
  flow.equalSigns.back().MAIN_GROUP_ID = kMainAc;
  EXPECT_EQ(Of(r, flow, &ok), kStatusConflict);

  flow.equalSigns.clear();
  Stored("O'12", 5, kMainAc);  // the same equipotential: no conflict
  EXPECT_EQ(Of(r, flow, &ok), kStatusOk);
  Stored("O'12", 6, kMainAc);
  EXPECT_EQ(Of(r, flow, &ok), kStatusWarning);
  Raw("UPDATE POT_POTENTIAL SET MAIN_GROUP_ID=2 WHERE POT_EQUAL_ID=6");
  EXPECT_EQ(Of(r, flow, &ok), kStatusConflict);
  EXPECT_TRUE(ok);

  r.equalId = 0;  // outside any equipotential nothing is compared
  EXPECT_EQ(Of(r, flow, &ok), kStatusUnchecked);
  r.mainGroup = 7;
  EXPECT_EQ(Of(r, flow, &ok), kStatusUnchecked);
}

TEST_F(SignStatusTest, BusWireSignsNeedTheNumberedOption) {
  ApplDllVezMu host{};
  ModuleGlobalsRecord().host = &host;
  logical::PotentialDisplayRecord r{};
  SignEditFlowState flow;
  bool ok = true;
  struct Case { int32_t saved, main; uint32_t options; int32_t number; SignStatusKind kind; bool ok; } cases[] = {
      {kMainBusWire, kMainBusWire, 0, 0, kStatusOk, true},
      {kMainBusWire, kMainAc, 0, 0, kStatusConflict, false},
      {kMainBusWire, kMainAc, 0x10000, 0, kStatusOk, true},
      {kMainAc, kMainBusWire, 0, 0, kStatusConflict, false},
      {kMainAc, kMainBusWire, 0x10000, 0, kStatusOk, true},
      {kMainAc, kMainBusWire, 0x10000, 3, kStatusConflict, false},
  };
  for (const Case& c : cases) {
    flow.saved.mainGroup = c.saved;
    r.mainGroup = c.main;
    r.busNumber = c.number;
    host.SystemOptionBits = static_cast<int32_t>(c.options);
    EXPECT_EQ(Of(r, flow, &ok), c.kind) << c.saved << " " << c.main << " " << c.options;
    EXPECT_EQ(ok, c.ok);
  }
  ModuleGlobalsRecord().host = nullptr;
}

TEST_F(SignStatusTest, StatusLine) {
  char text[96];
  SignStatusText(kSignDerived, text, sizeof text);
  EXPECT_STREQ(text, "Új ---> Származtatott!"_cp);
  SignStatusText(kSignExisting, text, sizeof text);
  EXPECT_STREQ(text, "Meglévő"_cp);
  SignStatusText(0, text, sizeof text);
  EXPECT_STREQ(text, "-");
}

}  // namespace
