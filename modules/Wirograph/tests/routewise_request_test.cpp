// The Routewise requests read into their tokens: the general form with its optional
// parts, the messages of a request that lacks what it must name, and the refusal of a
// token longer than its room, which would otherwise be cut into another name.
#include <gtest/gtest.h>

#include <string>

#include "frame/routewise_request.h"

namespace {

TEST(RoutewiseRequest, TheGeneralFormIsReadPartByPart) {
  RoutewiseRequest r;
  char what[64];
  ASSERT_EQ(RoutewiseRequestParse("Mintaprojekt =H01 =T01 +H01  -Q1 :13", &r, what), 0);
  EXPECT_STREQ(r.project, "Mintaprojekt");
  EXPECT_STREQ(r.field, "H01");
  EXPECT_EQ(r.hasSecondField, 1);
  EXPECT_STREQ(r.secondField, "T01");
  EXPECT_EQ(r.hasPlace, 1);
  EXPECT_STREQ(r.place, "H01");
  EXPECT_STREQ(r.device, "Q1");
  EXPECT_STREQ(r.terminal, "13");

  RoutewiseRequest shortForm;
  ASSERT_EQ(RoutewiseRequestParse("  P =F -K2", &shortForm, what), 0);
  EXPECT_EQ(shortForm.hasSecondField, 0);
  EXPECT_EQ(shortForm.hasPlace, 0);
  EXPECT_STREQ(shortForm.device, "K2");
  EXPECT_STREQ(shortForm.terminal, "");
}

TEST(RoutewiseRequest, ARequestThatLacksWhatItMustNameIsRefusedWithItsMessage) {
  const std::string longest17(17, 'A'), longest33(33, 'P'), longest9(9, 'T');
  struct Case {
    std::string text;
    int32_t message;
  } const cases[] = {
      {"", kRequestNoProject},
      {".rejtett =F -K1", kRequestNoProject},
      {"P -K1", kRequestNoField},
      {"P = -K1", kRequestNoField},
      {"P =F +H1", kRequestDeviceUnknown},
      {"P =F - :1", kRequestDeviceUnknown},
      // The tokens at their limits fit.
      {longest33 + " =" + longest17 + " +" + longest17 + " -" + longest17 + " :" + longest9, 0},
      // One character more refuses the request instead of cutting the token.
      {longest33 + "P =F -K1", kRequestTooLong},
      {"P =" + longest17 + "A -K1", kRequestTooLong},
      {"P =F =" + longest17 + "A -K1", kRequestTooLong},
      {"P =F +" + longest17 + "A -K1", kRequestTooLong},
      {"P =F -" + longest17 + "A", kRequestTooLong},
      {"P =F -K1 :" + longest9 + "T", kRequestTooLong},
  };
  for (const Case& c : cases) {
    RoutewiseRequest r;
    char what[64];
    EXPECT_EQ(RoutewiseRequestParse(c.text.c_str(), &r, what), c.message) << c.text;
  }
}

TEST(RoutewiseRequest, TheDeviceSearchFormTakesFourNumbers) {
  struct Case {
    const char* text;
    int32_t message, field, device, symbol, terminal;
  } const cases[] = {
      {"0 5 0 2", 0, 0, 5, 0, 2},
      {"254 9999 1 1", 0, 254, 9999, 1, 1},
      {"255 5 0 2", kRequestNoField, 255, 0, 0, 0},
      {"-1 5 0 2", kRequestNoField, -1, 0, 0, 0},
      {"1000 5 0 2", kRequestTooLong, -1, 0, 0, 0},
      {"1 12345 0 2", kRequestTooLong, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DeviceSearchRequest r;
    char what[64];
    EXPECT_EQ(DeviceSearchParse(c.text, &r, what), c.message) << c.text;
    if (c.message == 0 || c.message == kRequestNoField) {
      EXPECT_EQ(r.field, c.field) << c.text;
    }
    if (c.message == 0) {
      EXPECT_EQ(r.device, c.device) << c.text;
      EXPECT_EQ(r.symbol, c.symbol) << c.text;
      EXPECT_EQ(r.terminal, c.terminal) << c.text;
    }
  }
}

}  // namespace
