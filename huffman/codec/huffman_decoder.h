// Decoding the bit stream of a stored node table: bit 1 goes to the left child, bit 0
// to the right, a leaf gives its byte and the walk restarts at the root. A lookup
// table indexed by the next kHuffTableBits bits decodes every code of up to that
// length in one step; longer codes continue from the node the table names, one bit
// at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "huffman_file.h"

inline constexpr int kHuffTableBits = 11;

struct HuffDecoder {
  int16_t child[2][kHuffMaxNodes];  // [0] right, [1] left; left 0 marks a leaf
  uint8_t symbol[kHuffMaxNodes];
  // Per kHuffTableBits-bit prefix from the root: the code length in the top bits and
  // the byte, or length 0 and the node the walk reaches after the whole prefix.
  uint16_t table[1u << kHuffTableBits];
  int node;         // where a code in progress stands; 0 is the root
  uint64_t bits;    // bits taken from the input but not decoded yet, first at the top
  int bitCount;
};

// Takes a node table read from a file. Refuses (false) a table that could lead the
// walk outside itself or back to an earlier node: fewer than 3 or more than 511
// nodes, a leaf at the root, an inner node whose left child is not the next index or
// whose right child is not a later index inside the table.
bool HuffDecoderLoad(HuffDecoder* decoder, const HuffmanNode* nodes, int nodeCount);

// Decodes input[*pos, size) into out until want bytes are stored or the input is used
// up; advances *pos and returns the bytes stored. A code in progress and the bits not
// decoded yet carry over to the next call.
size_t HuffDecode(HuffDecoder* decoder, const uint8_t* input, size_t size, size_t* pos,
                  uint8_t* out, size_t want);

// The walk one bit at a time, with the same contract and state: the reference the
// table is checked against.
size_t HuffDecodeByBits(HuffDecoder* decoder, const uint8_t* input, size_t size, size_t* pos,
                        uint8_t* out, size_t want);
