// The start picture's place and its option-dependent texts, apart from any window.
#include "splash_about.h"

namespace volmark {

SplashBrand SplashBrandTexts(int32_t options, const std::string& edition) {
  SplashBrand brand;
  const bool iec = (options & 0x400) != 0;
  brand.edition = iec ? "+*Planwise Baylogic System" : edition;
  brand.version = iec ? "V10.1.S" : "V10.1";
  brand.corner = iec;
  return brand;
}

RECT SplashArea(const RECT& saved, const RECT& workArea, int32_t frameX, int32_t frameY, int32_t screenX,
                int32_t screenY) {
  const POINT probe{saved.left + 2 * frameX + 1, saved.top + 2 * frameY + 1};
  const bool inside = probe.x >= workArea.left && probe.x < workArea.right && probe.y >= workArea.top &&
                      probe.y < workArea.bottom;
  if (inside && saved.right - saved.left > 200 && saved.bottom - saved.top > 200) return saved;
  return RECT{-2 * frameX, -2 * frameY, screenX - 2 * frameX, screenY - 2 * frameY};
}

}  // namespace volmark
