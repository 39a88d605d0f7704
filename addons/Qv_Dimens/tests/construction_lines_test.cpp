// The construction line commands and the array dialogs on a started base: angle fields
// show the degree unit text of the host's text table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_actions.h"
#include "dimens_fixture.h"

namespace {

class ConstructionLineTest : public DimensTest {
 protected:
  void SetUp() override {
    DimensTest::SetUp();
    std::memcpy(texts_ + 3059, "fok", 4);
    host_->BaseTextTable = texts_;
  }
  void TearDown() override {
    for (const char* name : {"BoxSzogDialog", "BoxMatrixIvDialog"}) AutomationAnswerDialog(name, nullptr, nullptr);
    host_->BaseTextTable = nullptr;
    DimensTest::TearDown();
  }
  char texts_[3808] = {};
};

TEST_F(ConstructionLineTest, AngleFieldsEndInTheHostsDegreeText) {
  struct Case {
    int32_t command;
    const char* dialog;
    int field;
  } const cases[] = {
      {19040, "BoxSzogDialog", 32001},
      {19082, "BoxMatrixIvDialog", 32009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    state().CurrentAngle = 45;
    std::string shown;
    DialogAction read = [&](HWND dialog) { shown = ControlText(dialog, c.field); };
    AnswerWith(c.dialog, read);
    qvdimens::DimensionCommandStart(host_.get(), c.command);
    EXPECT_EQ(shown.substr(shown.size() - 3), "fok") << shown;
    EXPECT_EQ(shown.find('\xB0'), std::string::npos) << "no degree sign of its own";
    if (c.command == 19040) {
      EXPECT_EQ(shown, "45.00  fok");
    }
    DrainMessages();
  }
}

}  // namespace
