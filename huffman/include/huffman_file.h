// The QvHuf compressed file: its fixed header and the node table entries, as
// Qv_Compress writes them and Qv_Expand reads them. All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The header; the node table of nodeCount entries and a closing zero entry follow it,
// then the bit stream.
struct [[gnu::packed]] HuffmanFile {
  char magic[6];            // "QvHuf" and a NUL
  int16_t symbolCount;      // always 256
  char sourceName[13];      // base name cut to 8 characters, then ".ext"
  int16_t nodeCount;        // N, at most 511
  uint32_t length;          // bytes of the uncompressed source
};
static_assert(sizeof(HuffmanFile) == 27);
static_assert(offsetof(HuffmanFile, symbolCount) == 6);
static_assert(offsetof(HuffmanFile, sourceName) == 8);
static_assert(offsetof(HuffmanFile, nodeCount) == 21);
static_assert(offsetof(HuffmanFile, length) == 23);

// One tree node in pre-order: an inner node's left child is always the next entry, so
// a left index of 0 marks a leaf.
struct [[gnu::packed]] HuffmanNode {
  uint8_t symbol;  // a leaf's byte value; 0x40 for an inner node, never read there
  uint8_t zero;
  int16_t left;
  int16_t right;
};
static_assert(sizeof(HuffmanNode) == 6);
static_assert(offsetof(HuffmanNode, left) == 2);
static_assert(offsetof(HuffmanNode, right) == 4);

#pragma pack(pop)

inline constexpr char kHuffMagic[] = "QvHuf";
inline constexpr int kHuffSymbolCount = 256;
inline constexpr int kHuffMaxNodes = 511;
inline constexpr uint8_t kHuffInnerSymbol = 0x40;
// The part of the header read before the node count: magic, symbol count, name.
inline constexpr size_t kHuffNamedHeaderSize = offsetof(HuffmanFile, nodeCount);
// Sources and compressed streams pass through buffers of this size.
inline constexpr size_t kHuffBufferSize = 16384;
// Longest codes the compressor writes; its code words are 32-bit.
inline constexpr int kHuffMaxCodeLength = 31;
