// Decoding the bit stream of a stored node table: bit 1 goes to the left child, bit 0
// to the right, a leaf gives its byte and the walk restarts at the root. A lookup
// table indexed by the next kHuffTableBits bits gives every whole code (up to eight)
// that those bits hold in one step; a longer code continues from the node the table
// names, one bit at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "huffman_file.h"

inline constexpr int kHuffTableBits = 14;
inline constexpr unsigned kHuffTableSize = 1u << kHuffTableBits;

// The lookup table, in three arrays indexed by the next kHuffTableBits bits from the
// root. The decoding loop waits only on `steps`; the bytes are stored beside it.
struct HuffTable {
  // Low byte: the bits of the whole codes those bits hold (0 when the first code is
  // longer than the table); high byte: how many codes, at most eight.
  uint16_t steps[kHuffTableSize];
  // The bytes of those codes, first in the low byte; when there is none, the node
  // where the walk stands after all the table's bits.
  uint64_t symbols[kHuffTableSize];
  // The first code alone: its byte in the low byte, its length in the high byte (0
  // when it is longer than the table).
  uint16_t first[kHuffTableSize];
};

struct HuffDecoder {
  int16_t child[2][kHuffMaxNodes];  // [0] right, [1] left; left 0 marks a leaf
  uint8_t symbol[kHuffMaxNodes];
  HuffTable table;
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
