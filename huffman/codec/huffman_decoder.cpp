// Node table check and the decoding walk.
#include "huffman_decoder.h"

bool HuffDecoderLoad(HuffDecoder* decoder, const HuffmanNode* nodes, int nodeCount) {
  if (nodeCount < 3 || nodeCount > kHuffMaxNodes) return false;
  if (nodes[0].left == 0) return false;
  for (int i = 0; i < nodeCount; ++i) {
    const int left = nodes[i].left;
    const int right = nodes[i].right;
    if (left == 0) {
      // A leaf: its right index is never followed.
      decoder->child[1][i] = 0;
      decoder->child[0][i] = 0;
    } else {
      // Every step goes to a higher index, so no walk can loop or leave the table.
      if (left != i + 1 || right <= left || right >= nodeCount) return false;
      decoder->child[1][i] = static_cast<int16_t>(left);
      decoder->child[0][i] = static_cast<int16_t>(right);
    }
    decoder->symbol[i] = nodes[i].symbol;
  }
  decoder->node = 0;
  decoder->currentByte = 0;
  decoder->usedBits = 0;
  return true;
}

size_t HuffDecode(HuffDecoder* decoder, const uint8_t* input, size_t size, size_t* pos,
                  uint8_t* out, size_t want) {
  size_t stored = 0;
  size_t at = *pos;
  int node = decoder->node;
  unsigned current = decoder->currentByte;
  int used = decoder->usedBits;
  const int16_t* left = decoder->child[1];
  while (stored < want) {
    if (used == 0) {
      if (at == size) break;
      current = input[at++];
    }
    const unsigned bit = (current >> (7 - used)) & 1u;
    used = (used + 1) & 7;
    node = decoder->child[bit][node];
    if (left[node] == 0) {
      out[stored++] = decoder->symbol[node];
      node = 0;
    }
  }
  decoder->node = node;
  decoder->currentByte = static_cast<uint8_t>(current);
  decoder->usedBits = used;
  *pos = at;
  return stored;
}
