// The walk through the page titles' pool of `Ell`, shared by the page tool's tip and the
// renewal of a page's title after a marker command.
#include "title_pool.h"

#include "packed_field.h"

namespace volmark {
namespace {

// The title load steps through the pool at most this many characters a title.
constexpr int32_t kTitleStep = 256;

}  // namespace

int32_t PageTitleStep(const char* pool, int32_t length, int32_t at) {
  for (int32_t n = 0; n < kTitleStep - 1 && at < length && pool[at] != '\n' && pool[at] != 0; ++n) ++at;
  if (at < length && pool[at] == '\n') ++at;
  return at;
}

int32_t PageTitleStartOf(const char* pool, int32_t length, const void* starts, int32_t indexed, int32_t page) {
  if (!pool || !starts || indexed < 1 || page < 1 || length <= 0) return -1;
  const auto start = [starts](int32_t k) {
    return PackedLoad<int32_t>(static_cast<const char*>(starts) + k * sizeof(int32_t));
  };
  if (page <= indexed) return start(page - 1);
  int32_t at = start(indexed - 1);
  if (at < 0) return -1;
  for (int32_t entry = indexed; entry < page && at < length; ++entry) at = PageTitleStep(pool, length, at);
  return at;
}

int32_t PageTitleCount(const char* pool, int32_t length) {
  int32_t count = 0;
  for (int32_t at = 0; pool && at < length; ++count) {
    const int32_t next = PageTitleStep(pool, length, at);
    // A NUL ends the pool's text: nothing after it is a title.
    if (next == at) break;
    at = next;
  }
  return count;
}

}  // namespace volmark
