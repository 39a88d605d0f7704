// Node table check, the lookup table built from it and the decoding loops.
#include "huffman_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

bool IsLeaf(const HuffDecoder* decoder, int node) { return decoder->child[1][node] == 0; }

constexpr unsigned kTableMask = kHuffTableSize - 1;
constexpr int kIndexShift = 64 - kHuffTableBits;
// Lookups one top-up to at least 56 pending bits serves.
constexpr int kLookupsPerTopUp = 56 / kHuffTableBits;

// The first code of every prefix below node, reached by depth bits that read code: a
// leaf fills the prefixes it begins; an inner node at the table's depth is where a
// longer code goes on.
void FillFirst(HuffDecoder* decoder, int node, int depth, unsigned code) {
  HuffTable& table = decoder->table;
  if (IsLeaf(decoder, node)) {
    const int free = kHuffTableBits - depth;
    std::fill_n(table.first + (code << free), 1u << free,
                static_cast<uint16_t>(decoder->symbol[node] | depth << 8));
  } else if (depth == kHuffTableBits) {
    table.first[code] = 0;
    table.symbols[code] = static_cast<uint64_t>(node);
  } else {
    FillFirst(decoder, decoder->child[1][node], depth + 1, code << 1 | 1u);
    FillFirst(decoder, decoder->child[0][node], depth + 1, code << 1);
  }
}

// Up to eight whole codes of every prefix, each found by the first-code table on the
// bits after the codes before it: a code is whole when all its bits are the prefix's.
void FillTable(HuffDecoder* decoder) {
  HuffTable& table = decoder->table;
  FillFirst(decoder, 0, 0, 0);
  for (unsigned prefix = 0; prefix < kHuffTableSize; ++prefix) {
    if ((table.first[prefix] >> 8) == 0) {
      table.steps[prefix] = 0;  // symbols holds the node of the longer code
      continue;
    }
    uint64_t bytes = 0;
    int used = 0;
    int count = 0;
    while (count < 8) {
      const unsigned first = table.first[(prefix << used) & kTableMask];
      const int length = static_cast<int>(first >> 8);
      if (length == 0 || length > kHuffTableBits - used) break;
      bytes |= static_cast<uint64_t>(first & 0xFFu) << (8 * count++);
      used += length;
    }
    table.steps[prefix] = static_cast<uint16_t>(used | count << 8);
    table.symbols[prefix] = bytes;
  }
}

// Eight input bytes, the first at the top.
inline uint64_t LoadBigEndian(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Tops up the pending bits from the input, whole bytes at a time.
inline void Refill(const uint8_t* input, size_t size, size_t& at, uint64_t& bits, int& count) {
  if (size - at >= 8) {
    const uint64_t word = LoadBigEndian(input + at);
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
  const HuffTable& table = decoder->table;
  while (stored < want) {
    // At the root with room for 32 bytes and eight input bytes ahead: one top-up (to
    // at least 56 pending bits) serves four lookups of at most 14 bits each. A lookup
    // that meets a longer code takes no bits, so the ones after it stand still too.
    while (node == 0 && want - stored >= 32 && size - at >= 8) {
      // The bits below the whole bytes taken are the next ones of the stream: the next
      // top-up reads them again and sets them as they are.
      bits |= LoadBigEndian(input + at) >> count;
      at += static_cast<size_t>((63 - count) >> 3);
      count |= 56;
      for (int lookup = 0; lookup < kLookupsPerTopUp; ++lookup) {
        const unsigned index = static_cast<unsigned>(bits >> kIndexShift);
        const unsigned step = table.steps[index];
        // All eight bytes are written; only those of whole codes are kept.
        std::memcpy(out + stored, &table.symbols[index], 8);
        stored += step >> 8;
        bits <<= step & 63u;
        count -= static_cast<int>(step & 63u);
      }
      if (table.steps[bits >> kIndexShift] == 0) break;
    }
    if (stored == want) break;
    if (node == 0) {
      if (count < kHuffTableBits) Refill(input, size, at, bits, count);
      if (count >= kHuffTableBits) {
        const unsigned index = static_cast<unsigned>(bits >> kIndexShift);
        const unsigned step = table.steps[index];
        if (step != 0) {
          if (want - stored >= 8) {
            std::memcpy(out + stored, &table.symbols[index], 8);
            stored += step >> 8;
            bits <<= step & 63u;
            count -= static_cast<int>(step & 63u);
          } else {
            const unsigned first = table.first[index];
            out[stored++] = static_cast<uint8_t>(first);
            bits <<= first >> 8;
            count -= static_cast<int>(first >> 8);
          }
          continue;
        }
        // A code longer than the table: its walk goes on below the prefix.
        node = static_cast<int>(table.symbols[index]);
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
