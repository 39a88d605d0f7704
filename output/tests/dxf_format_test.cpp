// The DXF writer's number format and character conversion, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "output_engine.h"

namespace {

// Each case prepares its input, runs a conversion from the output engine and compares the result
// exactly. Number trimming works in place on the shared DxfWriter.line, so the text is copied in
// before the call and taken out as a string after it.
std::string Trimmed(const char* printed) {
  std::strcpy(DxfWriter.line, printed);
  TrimDxfNumber();
  return DxfWriter.line;
}

TEST(DxfNumberFormat, TrailingZerosGoTheDecimalPointStays) {
  EXPECT_EQ(Trimmed("10.50000000000000"), "10.5");
  EXPECT_EQ(Trimmed("10.00000000000000"), "10.");
  EXPECT_EQ(Trimmed("0.00000000000000"), "0.");
  EXPECT_EQ(Trimmed("-0.12500000000000"), "-0.125");
  EXPECT_EQ(Trimmed("1****"), "1****");
  // Without a decimal point the zeros carry value, so 100 must not shrink to 1.
  EXPECT_EQ(Trimmed("100"), "100");
}

TEST(DxfCharacterConversion, CyrillicAndGreekBecomeEscapes) {
  char out[64];
  ConvertDxfText(out, sizeof out, "A\xC0", 2, 204);
  EXPECT_STREQ(out, "A\\U+0410");
  ConvertDxfText(out, sizeof out, "\xC1", 1, 161);
  EXPECT_STREQ(out, "\\U+0391");
  // The literal is split because a hex escape would otherwise swallow the following "be".
  ConvertDxfText(out, sizeof out, "K\xE1" "bel", 5, 238);
  EXPECT_STREQ(out, "K\xE1" "bel");
  // An escape that would not fit whole is left out.
  char small[9];
  // Two letters, a seven-character escape and the terminator need 10 bytes; the buffer has 9.
  ConvertDxfText(small, sizeof small, "AB\xC0", 3, 204);
  EXPECT_STREQ(small, "AB");
}

TEST(DxfColours, AciPaletteRowsAndShades) {
  EXPECT_EQ(DxfAciColor(1), RGB(255, 0, 0));
  EXPECT_EQ(DxfAciColor(21), RGB(255, 191, 170));
  EXPECT_EQ(DxfAciColor(143), RGB(126, 173, 189));
  EXPECT_EQ(DxfAciColor(254), RGB(190, 190, 190));
}

}  // namespace
