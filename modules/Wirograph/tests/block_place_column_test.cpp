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

}  // namespace
