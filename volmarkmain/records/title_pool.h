// The page titles' pool of `Ell`: one title per page, each up to its line feed, and the
// index of the first titles' starts, walked as the title load walks it.
#pragma once

#include <cstdint>

namespace volmark {

// Where the title that begins at `at` ends, with its line feed: at most 255 characters,
// then past the line feed, as the load indexes the titles.
int32_t PageTitleStep(const char* pool, int32_t length, int32_t at);

// Where the title of `page` (1-based) begins in the title pool of `length` characters,
// -1 for none. `starts` indexes the first `indexed` of them, as the title load left
// them. A later page's title is found by stepping on from the last indexed one, so that
// every page a list may have shows its title, not only the indexed ones. The index may
// lie packed in its record.
int32_t PageTitleStartOf(const char* pool, int32_t length, const void* starts, int32_t indexed, int32_t page);

// How many titles the pool holds, stepped through from its start.
int32_t PageTitleCount(const char* pool, int32_t length);

}  // namespace volmark
