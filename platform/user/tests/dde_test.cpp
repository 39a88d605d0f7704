// Atoms name DDE applications, topics and items; the DDE parameters carry two values.
#include <gtest/gtest.h>

#include "win32.h"

TEST(Dde, AtomsAreSharedCountedAndCaseInsensitive) {
  const ATOM a = GlobalAddAtomA("TarvoWin");
  ASSERT_GE(a, 0xC000);
  EXPECT_EQ(GlobalAddAtomA("TARVOWIN"), a);
  char name[16];
  EXPECT_EQ(GlobalGetAtomNameA(a, name, sizeof name), 8u);
  EXPECT_STREQ(name, "TarvoWin");
  EXPECT_EQ(GlobalGetAtomNameA(a, name, 4), 3u);   // cut to the buffer
  EXPECT_STREQ(name, "Tar");
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomA("tarvowin"), a);        // one reference left
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomA("TarvoWin"), 0);
  EXPECT_EQ(GlobalGetAtomNameA(a, name, sizeof name), 0u);
  EXPECT_EQ(GlobalAddAtomA(""), 0);
}

TEST(Dde, PackedParametersUnpackToBothHalves) {
  const LPARAM p = PackDDElParam(WM_DDE_REQUEST, CF_TEXT, 0xC123);
  UINT_PTR lo = 0, hi = 0;
  ASSERT_TRUE(UnpackDDElParam(WM_DDE_REQUEST, p, &lo, &hi));
  EXPECT_EQ(lo, static_cast<UINT_PTR>(CF_TEXT));
  EXPECT_EQ(hi, 0xC123u);
  EXPECT_TRUE(FreeDDElParam(WM_DDE_REQUEST, p));
}
