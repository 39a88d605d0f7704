// The target column of a block's mounting places: a chosen place, a found one that
// differs, a found one that matches whole, and a new place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "blockfiles/block_redirect.h"
#include "blocks/block_place_column.h"
#include "cp1250.h"
#include "stores/places.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;

using namespace circuit;

namespace {

PlaceRecord Place(uint8_t field, const char* name, const char* description) {
  PlaceRecord p{};
  p.field = field;
  std::strcpy(p.name, name);
  std::strcpy(p.description, description);
  return p;
}

TEST(BlockPlaceColumn, TargetTextFollowsTheChoiceThenTheMatch) {
  PlaceStore& places = Places();
  places.records = {Place(1, "H01", "Vezérlés"_cp), Place(1, "H02", ""), Place(2, "H03", "Mérés"_cp)};
  places.count = 3;
  BlockRedirectState& b = BlockRedirect();
  PlaceRecord own[] = {Place(1, "X1", "Vezérlés"_cp), Place(1, "X2", "Tápegység"_cp), Place(1, "X3", ""),
                       Place(1, "X4", "")};
  b.places = own;
  b.placeCount = 4;
  const int32_t chosen[] = {1, 0, 0, 0}, match[] = {2, 1, 3, 0};
  std::copy(std::begin(chosen), std::end(chosen), b.placeTarget);
  std::copy(std::begin(match), std::end(match), b.placeMatch);
  char text[160];
  BlockPlaceTargetText(0, text, sizeof text);
  EXPECT_STREQ(text, "---> +H01 (Vezérlés)"_cp) << "the choice wins over the match";
  BlockPlaceTargetText(1, text, sizeof text);
  EXPECT_STREQ(text, "!!! [+H01 (Vezérlés)]"_cp);
  own[1] = Place(1, "X2", "Vezérlés"_cp);
  BlockPlaceTargetText(1, text, sizeof text);
  EXPECT_STREQ(text, "") << "same field, same description";
  BlockPlaceTargetText(2, text, sizeof text);
  EXPECT_EQ(std::strncmp(text, "!!! [=", 6), 0) << "another field's place names its field";
  EXPECT_NE(std::strstr(text, "+H03 (Mérés)]"_cp), nullptr);
  BlockPlaceTargetText(3, text, sizeof text);
  EXPECT_STREQ(text, "Új szereléshely!...."_cp);
  places = PlaceStore{};
  b = BlockRedirectState{};
}

// Ink only in the target column: from the item rectangle's right edge, the list's target
// column width wide; a place that matches whole leaves the column blank.
TEST(BlockPlaceColumn, TargetIsDrawnInTheColumnAfterTheItem) {
  PlaceStore& places = Places();
  places.records = {Place(1, "H01", "")};
  places.count = 1;
  BlockRedirectState& b = BlockRedirect();
  PlaceRecord own[] = {Place(1, "X1", ""), Place(1, "X2", "")};
  b.places = own;
  b.placeCount = 2;
  b.placeTarget[0] = 0, b.placeMatch[0] = 0;  // a new place
  b.placeTarget[1] = 0, b.placeMatch[1] = 1;  // found whole
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const int32_t width = BlockPlaceListRecord().currentWidths[6];
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 100 + width + 40, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto inked = [&](int32_t from, int32_t to) {
    int32_t count = 0;
    for (int32_t x = from; x < to; ++x)
      for (int32_t y = 0; y < 20; ++y) count += GetPixel(dc, x, y) == RGB(0, 0, 0);
    return count;
  };
  auto draw = [&](int32_t index) {
    RECT all = {0, 0, 100 + width + 40, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const RECT item = {0, 0, 100, 20};
    BlockPlaceTargetDraw(dc, &item, index);
  };
  draw(0);
  EXPECT_EQ(inked(0, 100), 0) << "nothing over the item";
  EXPECT_GT(inked(100, 100 + width), 0) << "the new-place text in the target column";
  EXPECT_EQ(inked(100 + width, 100 + width + 40), 0) << "fitted into the column";
  draw(1);
  EXPECT_EQ(inked(0, 100 + width + 40), 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  places = PlaceStore{};
  b = BlockRedirectState{};
}

}  // namespace
