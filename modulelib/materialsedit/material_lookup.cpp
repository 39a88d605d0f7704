// The material lookup by number in the caller's open catalogue.
#include "material_lookup.h"

#include <cstring>

#include "segbase.h"
#include "stores/catalogues.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kMaterialUnit = 10;
constexpr int kMaterialLevel = 3;
constexpr int kNumberSize = 15;

}  // namespace

int MaterialFindByName(const char* number, int32_t* element) {
  if (*element > 0) {
    char stored[kNumberSize + 1] = {};
    int read = 0;
    if (DataBaseSegmensRead(kMaterialUnit, kMaterialLevel, *element, 1, stored, kNumberSize, &read) == 0 &&
        std::strcmp(stored, number) == 0)
      return 0;
  }
  *element = 0;
  int found = 0;
  if (!MaterialIndexFind(number, &found)) return 1;
  *element = found;
  return 0;
}

}  // namespace materialsedit
