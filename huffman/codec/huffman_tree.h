// Building the static Huffman code of one source from its byte counts: the codes the
// compressor writes and the pre-order node table stored in the file.
#pragma once

#include <cstdint>

#include "huffman_file.h"

struct HuffCode {
  uint32_t bits;    // right-aligned, first step most significant
  int16_t length;   // 0: the byte value does not occur
};

struct HuffCodeBook {
  HuffCode codes[kHuffSymbolCount];
  HuffmanNode nodes[kHuffMaxNodes + 1];  // nodeCount entries and the closing zero entry
  int16_t nodeCount;
  int16_t longestCode;
};

// Fills book for a source with these byte counts. A tree whose deepest code would not
// fit in 31 bits is rebuilt from flattened counts, so every code fits. Returns false
// when every count is 0.
bool HuffCodeBookBuild(const uint32_t counts[kHuffSymbolCount], HuffCodeBook* book);
