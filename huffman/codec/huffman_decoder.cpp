// Node table check, the lookup table built from it and the decoding loops.
#include "huffman_decoder.h"

#include <cstring>

namespace {

bool IsLeaf(const HuffDecoder* decoder, int node) { return decoder->child[1][node] == 0; }

// Decodes up to four whole codes from every prefix of kHuffTableBits bits.
void FillTable(HuffDecoder* decoder) {
  for (unsigned prefix = 0; prefix < (1u << kHuffTableBits); ++prefix) {
    HuffTableEntry entry{};
    int used = 0;
    while (entry.count < 4) {
      int node = 0;
      int at = used;
      while (at < kHuffTableBits && !IsLeaf(decoder, node))
        node = decoder->child[(prefix >> (kHuffTableBits - 1 - at++)) & 1u][node];
      if (!IsLeaf(decoder, node)) {
        if (entry.count == 0) {
          entry.symbols[0] = static_cast<uint8_t>(node);
          entry.symbols[1] = static_cast<uint8_t>(node >> 8);
          used = kHuffTableBits;
        }
        break;
      }
      entry.symbols[entry.count++] = decoder->symbol[node];
      if (entry.count == 1) entry.firstLength = static_cast<uint8_t>(at);
      used = at;
    }
    entry.length = static_cast<uint8_t>(used);
    decoder->table[prefix] = entry;
  }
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
  FillTable(decoder);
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
  const HuffTableEntry* table = decoder->table;
  while (stored < want) {
    // At the root with room for sixteen bytes and eight input bytes ahead: one top-up
    // (to at least 56 pending bits) serves four lookups of at most 11 bits each.
    while (node == 0 && want - stored >= 16 && size - at >= 8) {
      uint64_t word = 0;
      for (int i = 0; i < 8; ++i) word = (word << 8) | input[at + i];
      bits |= word >> count;
      at += static_cast<size_t>((63 - count) >> 3);
      count |= 56;
      bits &= ~(~uint64_t{0} >> count);
      for (int lookup = 0; lookup < 4; ++lookup) {
        const HuffTableEntry& entry = table[bits >> (64 - kHuffTableBits)];
        if (entry.count == 0) break;
        // All four bytes are written; only those of whole codes are kept.
        std::memcpy(out + stored, entry.symbols, 4);
        stored += entry.count;
        bits <<= entry.length;
        count -= entry.length;
      }
      if (table[bits >> (64 - kHuffTableBits)].count == 0) break;
    }
    if (stored == want) break;
    if (node == 0) {
      if (count < kHuffTableBits) Refill(input, size, at, bits, count);
      if (count >= kHuffTableBits) {
        const HuffTableEntry& entry = table[bits >> (64 - kHuffTableBits)];
        if (entry.count != 0) {
          if (want - stored >= 4) {
            std::memcpy(out + stored, entry.symbols, 4);
            stored += entry.count;
            bits <<= entry.length;
            count -= entry.length;
          } else {
            out[stored++] = entry.symbols[0];
            bits <<= entry.firstLength;
            count -= entry.firstLength;
          }
          continue;
        }
        // A code longer than the table: its walk goes on below the prefix.
        node = entry.symbols[0] | (entry.symbols[1] << 8);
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
