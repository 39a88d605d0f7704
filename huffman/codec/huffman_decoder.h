// Decoding the bit stream of a stored node table: bit 1 goes to the left child, bit 0
// to the right, a leaf gives its byte and the walk restarts at the root. A lookup
// table indexed by the next kHuffTableBits bits gives every whole code (up to eight)
// that those bits hold in one step; a longer code continues from the node the table
// names, one bit at a time.
//
// A long piece is decoded in kHuffLanes lanes at once: the first from where the
// stream stands, each other one from a byte further on, as if a code began there,
// into a side buffer. The codes find their own boundaries again after a few codes, so
// the true decoding, once it reaches a lane's part, soon stands at a bit where that
// lane began a lookup; from that bit on the lane's bytes are the true ones and are
// taken whole. A lane the true decoding does not meet is dropped and the part is
// decoded again. The lanes wait on one another only at the end of a piece, so their
// lookups run side by side.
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

inline constexpr int kHuffLanes = 2;
// The bytes one side lane may decode, and the lookups of four it may take.
inline constexpr size_t kHuffLaneBytes = 16384;
inline constexpr size_t kHuffLaneGroups = kHuffLaneBytes / 4 + 2;
// The groups of lookups the lanes take between two checks.
inline constexpr size_t kHuffLaneTurn = 2;

// Where a side lane began a group of lookups: the bit of the input, the byte of its
// buffer.
struct HuffLaneMark {
  uint32_t bit;
  uint32_t byte;
};

struct HuffDecoder {
  int16_t child[2][kHuffMaxNodes];  // [0] right, [1] left; left 0 marks a leaf
  uint8_t symbol[kHuffMaxNodes];
  HuffTable table;
  int node;         // where a code in progress stands; 0 is the root
  uint64_t bits;    // bits taken from the input but not decoded yet, first at the top
  int bitCount;
  // The mean length of the first code over all table prefixes, in 1/256 bits: about
  // the mean code length of the data the code was made for.
  uint32_t meanBits256;
  // Room past the lane's bytes for a last turn of groups of lookups and a long code
  // after it.
  uint8_t laneBytes[kHuffLanes - 1][kHuffLaneBytes + 32 * kHuffLaneTurn + 8];
  HuffLaneMark laneMarks[kHuffLanes - 1][kHuffLaneGroups + 1];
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
