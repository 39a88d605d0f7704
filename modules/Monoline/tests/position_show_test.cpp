// Where a device's single-line symbol lies, as the device dialogs show it: no page, a
// page of the current plan kind (whose symbol the show-on-page button can show) and a
// cover page seen from a single-line page (which it cannot), in the dialogs and in the
// device list's position column.
#include <gtest/gtest.h>

#include <string>

#include "devices/device_dialog_controls.h"
#include "devices/device_rows.h"
#include "cp1250.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr int kPage = 22053, kPoint = 22054, kShow = 10414;
constexpr uint8_t kSingleLineKind = 6, kCoverPageKind = 1;

class PositionShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
    for (int id : {kPage, kPoint})
      CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 100, 10, dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                      nullptr, nullptr);
    CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 100, 10, dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(kShow)),
                    nullptr, nullptr);
    CurrentFieldState().pageKind = kSingleLineKind;
    Apparatus().record = ApparatusRecord{};
  }
  void TearDown() override { DestroyWindow(dialog_); }
  std::string Text(int id) {
    char text[160] = "";
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return text;
  }
  bool ShowEnabled() { return IsWindowEnabled(GetDlgItem(dialog_, kShow)) != FALSE; }
  HWND dialog_ = nullptr;
};

TEST_F(PositionShowTest, TheSymbolsPageDecidesTheTextsAndTheShowButton) {
  struct Case {
    int16_t page;
    uint8_t kind;
    const char* pageText;
    const char* pointText;
    bool show;
  };
  const Case cases[] = {
      {0, kSingleLineKind, "Nincs elhelyezve!...", "-", false},
      {2, kSingleLineKind, " -Egyvonalas- .... :2.lap.. ", "X= 280.6, Y= 90.0 mm Fi=90.0 ", true},
      {1, kCoverPageKind, " -Fedőlap- .... :1.lap.. ", "X= 280.6, Y= 90.0 mm Fi=90.0 ", false},
  };
  for (const Case& c : cases) {
    EnableWindow(GetDlgItem(dialog_, kShow), c.show ? FALSE : TRUE);
    ApparatusRecord& r = Apparatus().record;
    r.singleLinePage = c.page;
    r.singleLinePageKind = c.kind;
    r.singleLineX = 280.614;
    r.singleLineY = 90.0;
    SingleLinePositionShow(dialog_, 270.0);
    EXPECT_EQ(cp1250::ToUtf8(Text(kPage)), c.pageText) << c.page;
    EXPECT_EQ(Text(kPoint), c.pointText) << c.page;
    EXPECT_EQ(ShowEnabled(), c.show) << c.page;
  }
}

// The device list's position column says the same in its own words.
TEST_F(PositionShowTest, TheListsPositionColumnFollowsThePageKind) {
  const struct {
    int16_t page;
    uint8_t kind;
    const char* text;
  } cases[] = {
      {0, kSingleLineKind, ""},
      {2, kSingleLineKind, "2.lap..: X= 280.61,  Y=  90.00 mm"},
      {1, kCoverPageKind, " -Fedőlap- ...."},
  };
  for (const auto& c : cases) {
    ApparatusRecord r{};
    r.singleLinePage = c.page;
    r.singleLinePageKind = c.kind;
    r.singleLineX = 280.614;
    r.singleLineY = 90.0;
    EXPECT_EQ(cp1250::ToUtf8(SingleLineSymbolPositionText(r)), c.text) << c.page;
  }
}

}  // namespace
