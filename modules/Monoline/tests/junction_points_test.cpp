// The attributes a junction point starts from: the user's, the kept set, or the dot that
// shows on the black page.
#include <gtest/gtest.h>

#include "grafik_record.h"
#include "junction_points.h"

namespace {

// Kind, number, line type, colour, width and the two sizes.
SymbolAttrib Attrib(int32_t kind, int32_t number, int32_t color, double size) {
  return SymbolAttrib{kind, number, 0, color, 0, size, size};
}

TEST(SingleLineJunctionPoints, StartFromTheUsersAttributesThenTheKeptSetThenALightDot) {
  struct Case {
    SymbolAttrib work, kept;
    int32_t kind, number, color;
    double size;
  };
  const Case cases[] = {
      // The user's own symbol, even in colour 0, stays the user's choice.
      {Attrib(2, 5, 0, 2.0), Attrib(1, 3, 4, 1.5), 2, 5, 0, 2.0},
      // A state never given symbol attributes takes the set the settings record kept.
      {Attrib(0, 0, 0, 0.0), Attrib(1, 3, 4, 1.5), 1, 3, 4, 1.5},
      // With neither, the filled dot in the page's text colour.
      {Attrib(0, 0, 0, 0.0), Attrib(0, 0, 0, 0.0), 0, 14, 7, 1.0},
  };
  for (const Case& c : cases) {
    const SymbolAttrib a = JunctionSymbolClamped(JunctionSymbolStart(c.work, c.kept));
    EXPECT_EQ(+a.kind, c.kind);
    EXPECT_EQ(+a.number, c.number);
    EXPECT_EQ(+a.color, c.color);
    EXPECT_EQ(+a.sizeX, c.size);
    EXPECT_EQ(+a.sizeY, c.size);
  }
}

}  // namespace
