// Node table check, the lookup table built from it and the decoding loops.
#include "huffman_decoder.h"

namespace {

constexpr int kLengthShift = 9;
constexpr uint16_t kValueMask = (1u << kLengthShift) - 1;

bool IsLeaf(const HuffDecoder* decoder, int node) { return decoder->child[1][node] == 0; }

// Fills the entries of every prefix that starts with the depth bits of path and
// reaches node. Depth stays within kHuffTableBits, so at most 2^kHuffTableBits calls
// are made even where children are shared.
void FillTable(HuffDecoder* decoder, int node, int depth, unsigned path) {
  if (IsLeaf(decoder, node)) {
    const int spare = kHuffTableBits - depth;
    const auto entry = static_cast<uint16_t>((depth << kLengthShift) | decoder->symbol[node]);
    const unsigned first = path << spare;
    for (unsigned i = 0; i < (1u << spare); ++i) decoder->table[first + i] = entry;
    return;
  }
  if (depth == kHuffTableBits) {
    decoder->table[path] = static_cast<uint16_t>(node);
    return;
  }
  FillTable(decoder, decoder->child[1][node], depth + 1, (path << 1) | 1u);
  FillTable(decoder, decoder->child[0][node], depth + 1, path << 1);
}

// Tops up the pending bits from the input, whole bytes at a time.
inline void Refill(const uint8_t* input, size_t size, size_t& at, uint64_t& bits, int& count) {
  if (size - at >= 8) {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word = (word << 8) | input[at + i];
    const int take = (64 - count) >> 3;
    bits |= word >> count;
    at += static_cast<size_t>(take);
    count += take * 8;
    // Keep only whole bytes taken: the rest is read again by the next top-up.
    if (count < 64) bits &= ~(~uint64_t{0} >> count);
    return;
  }
  while (count <= 56 && at < size) {
    bits |= static_cast<uint64_t>(input[at++]) << (56 - count);
    count += 8;
  }
}

// One step of the walk on the first pending bit; a leaf gives its byte and the next
// code starts at the root.
inline void WalkBit(const HuffDecoder* decoder, uint64_t& bits, int& count, int& node, uint8_t* out,
                    size_t& stored) {
  const unsigned bit = static_cast<unsigned>(bits >> 63);
  bits <<= 1;
  --count;
  node = decoder->child[bit][node];
  if (IsLeaf(decoder, node)) {
    out[stored++] = decoder->symbol[node];
    node = 0;
  }
}

}  // namespace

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
  FillTable(decoder, 0, 0, 0);
  decoder->node = 0;
  decoder->bits = 0;
  decoder->bitCount = 0;
  return true;
}

size_t HuffDecode(HuffDecoder* decoder, const uint8_t* input, size_t size, size_t* pos,
                  uint8_t* out, size_t want) {
  size_t stored = 0;
  size_t at = *pos;
  int node = decoder->node;
  uint64_t bits = decoder->bits;
  int count = decoder->bitCount;
  const uint16_t* table = decoder->table;
  while (stored < want) {
    if (node == 0) {
      if (count < kHuffTableBits) Refill(input, size, at, bits, count);
      if (count >= kHuffTableBits) {
        const uint16_t entry = table[bits >> (64 - kHuffTableBits)];
        const int length = entry >> kLengthShift;
        if (length != 0) {
          out[stored++] = static_cast<uint8_t>(entry);
          bits <<= length;
          count -= length;
          continue;
        }
        // A code longer than the table: its walk goes on below the prefix.
        node = entry & kValueMask;
        bits <<= kHuffTableBits;
        count -= kHuffTableBits;
      }
    }
    // Bit by bit: the rest of a long code, or the last bits of the input.
    if (count == 0) {
      Refill(input, size, at, bits, count);
      if (count == 0) break;
    }
    WalkBit(decoder, bits, count, node, out, stored);
  }
  decoder->node = node;
  decoder->bits = bits;
  decoder->bitCount = count;
  *pos = at;
  return stored;
}

size_t HuffDecodeByBits(HuffDecoder* decoder, const uint8_t* input, size_t size, size_t* pos,
                        uint8_t* out, size_t want) {
  size_t stored = 0;
  size_t at = *pos;
  int node = decoder->node;
  uint64_t bits = decoder->bits;
  int count = decoder->bitCount;
  while (stored < want) {
    if (count == 0) {
      if (at == size) break;
      bits = static_cast<uint64_t>(input[at++]) << 56;
      count = 8;
    }
    WalkBit(decoder, bits, count, node, out, stored);
  }
  decoder->node = node;
  decoder->bits = bits;
  decoder->bitCount = count;
  *pos = at;
  return stored;
}
