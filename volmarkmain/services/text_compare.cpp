// Hungarian-aware comparison of texts, the difference-display query and a guarded
// block fill: small services that every module uses.
#include <cstring>
#include <string>

#include "cp1250.h"
#include "records/records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

// Only these 35 letters fold; every other byte, other accented letters included, stays.
const char* const kLower = "aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz"_cp.c_str();
const char* const kUpper = "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ"_cp.c_str();

std::string Folded(const char* text) {
  std::string out(text ? text : "");
  for (char& c : out)
    if (const char* at = c ? std::strchr(kLower, c) : nullptr) c = kUpper[at - kLower];
  return out;
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t IsTextIndentical(const char* a, const char* b, int32_t exact) {
  if (!a || !b) return 0;
  if (exact) return std::strcmp(a, b) == 0 ? 1 : 0;
  return Folded(a) == Folded(b) ? 1 : 0;
}

TARVO_EXPORT int32_t IsTextInText(const char* text, const char* pattern, int32_t exact) {
  if (!pattern || !pattern[0]) return 0;
  if (!text) return 1;
  if (exact) return std::strstr(text, pattern) ? 0 : 1;
  return Folded(text).find(Folded(pattern)) != std::string::npos ? 0 : 1;
}

TARVO_EXPORT int32_t IsDiffrent(int32_t query) {
  const int32_t word = DifferenceWord();
  const bool shared = (query & word & 0x10000) != 0;
  if ((word & 0x3) != 0x3) return shared ? 1 : 0;
  if (query & 0x4) return (word & 0x4) || shared ? 1 : 0;
  return query == 0 || shared ? 1 : 0;
}

TARVO_EXPORT void FillBytesChecked(void* block, int32_t value, int32_t length) {
  if (block && length > 0) std::memset(block, value, static_cast<size_t>(length));
}
