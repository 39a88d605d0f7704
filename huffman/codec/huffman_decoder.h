// Decoding the bit stream by walking the stored node table: bit 1 goes to the left
// child, bit 0 to the right, a leaf gives its byte and the walk restarts at the root.
#pragma once

#include <cstddef>
#include <cstdint>

#include "huffman_file.h"

struct HuffDecoder {
  int16_t child[2][kHuffMaxNodes];  // [0] right, [1] left; left 0 marks a leaf
  uint8_t symbol[kHuffMaxNodes];
  int node;             // where the walk stands; 0 is the root
  uint8_t currentByte;  // the input byte being used
  int usedBits;         // bits of it already used; 0: the next bit starts a fresh byte
};

// Takes a node table read from a file. Refuses (false) a table that could lead the
// walk outside itself or back to an earlier node: fewer than 3 or more than 511
// nodes, a leaf at the root, an inner node whose left child is not the next index or
// whose right child is not a later index inside the table.
bool HuffDecoderLoad(HuffDecoder* decoder, const HuffmanNode* nodes, int nodeCount);

// Decodes input[*pos, size) into out until want bytes are stored or the input is used
// up; advances *pos and returns the bytes stored. The walk position and the current
// byte carry over to the next call.
size_t HuffDecode(HuffDecoder* decoder, const uint8_t* input, size_t size, size_t* pos,
                  uint8_t* out, size_t want);
