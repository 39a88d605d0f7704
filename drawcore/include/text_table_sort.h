// The collating sort of the text tables: Hungarian texts with numbers in them, letters
// by the Hungarian alphabet (accented vowels after their base letters, either case the
// same), digit runs by value, sorted through an index over a table of fixed-width
// entries, with progress on a progress bar and an early end on the text services' stop.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// Sorts index (count entry numbers) by the entries (entry k at table + k x width).
// Direction 1 ascending, -1 descending; equal entries keep their order. 0 sorted, -1
// refused (null table or index, width <= 0, other direction) or stopped, -2 fewer than
// two entries.
TARVO_EXPORT int32_t TextTableSort(const uint8_t* table, int32_t* index, int32_t count,
                                   int32_t width, int32_t direction, HWND progressBar);
// The sort of the index that TextTableSort set up, with the entries' lengths.
TARVO_EXPORT int32_t IndexShakerSort(const uint8_t* table, const int32_t* lengths, int32_t count,
                                     int32_t direction, HWND progressBar);
// Compares the entries at index positions a and b: 1 first before, -1 after, 2 equal.
TARVO_EXPORT int32_t TextTableEntryCompare(const uint8_t* table, const int32_t* lengths,
                                           int32_t a, int32_t b);
TARVO_EXPORT void TextTableIndexSwap(const uint8_t* table, int32_t a, int32_t b);
// x and y zero-padded up to position n: 1 x before y, -1 after, 2 equal over n.
TARVO_EXPORT int32_t NaturalTextCompare(const uint8_t* x, const uint8_t* y, int32_t n);
// 0 the same weight, 1 first weighs less, -1 more.
TARVO_EXPORT int32_t CollateCharCompare(uint8_t first, uint8_t second);
}
