// The codec core on memory: tree and node table of known sources, bit packing,
// codes held to 31 bits on skewed sources, and refusal of damaged node tables.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "bit_packer.h"
#include "huffman_decoder.h"
#include "huffman_tree.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool AppendTo(void* context, const uint8_t* bytes, size_t size) {
  static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
  return true;
}

struct Packed {
  HuffCodeBook book;
  Bytes stream;
};

Packed Pack(const Bytes& source) {
  Packed packed{};
  uint32_t counts[256] = {};
  for (uint8_t b : source) ++counts[b];
  EXPECT_TRUE(HuffCodeBookBuild(counts, &packed.book));
  HuffBitPacker packer(AppendTo, &packed.stream);
  bool sinkFailed = false;
  EXPECT_EQ(HuffEncode(packed.book, source.data(), source.size(), packer, &sinkFailed),
            source.size());
  EXPECT_TRUE(packer.Finish());
  return packed;
}

// Decodes in pieces of the given size, as a stream reader does.
Bytes Unpack(const Packed& packed, size_t length, size_t piece) {
  HuffDecoder decoder;
  EXPECT_TRUE(HuffDecoderLoad(&decoder, packed.book.nodes, packed.book.nodeCount));
  Bytes out(length);
  size_t pos = 0;
  size_t done = 0;
  while (done < length) {
    const size_t n = HuffDecode(&decoder, packed.stream.data(), packed.stream.size(), &pos,
                                out.data() + done, std::min(piece, length - done));
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
  return out;
}

Bytes TableBytes(const HuffCodeBook& book) {
  const auto* p = reinterpret_cast<const uint8_t*>(book.nodes);
  return Bytes(p, p + 6 * (book.nodeCount + 1));
}

TEST(HuffmanCodec, KnownSourcesGiveTheDocumentedTableAndStream) {
  struct Case {
    Bytes source;
    Bytes table;
    Bytes stream;
  } cases[] = {
      // A, A, B: codes 1, 1, 0 and five closing 1-bits.
      {{0x41, 0x41, 0x42},
       {0x40, 0, 1, 0, 2, 0, 0x41, 0, 0, 0, 0, 0, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0xDF}},
      // One value: a dummy leaf 0 takes code 1, the value code 0; no closing byte.
      {Bytes(8, 0x41),
       {0x40, 0, 1, 0, 2, 0, 0x00, 0, 0, 0, 0, 0, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0x00}},
  };
  for (const Case& c : cases) {
    const Packed packed = Pack(c.source);
    EXPECT_EQ(packed.book.nodeCount, 3);
    EXPECT_EQ(TableBytes(packed.book), c.table);
    EXPECT_EQ(packed.stream, c.stream);
    EXPECT_EQ(Unpack(packed, c.source.size(), 1), c.source);
  }
}

int DistinctValues(const Bytes& source) {
  bool seen[256] = {};
  int k = 0;
  for (uint8_t b : source) {
    k += seen[b] ? 0 : 1;
    seen[b] = true;
  }
  return k;
}

TEST(HuffmanCodec, RoundTripsInAnyPieceSize) {
  std::mt19937 random(7);
  Bytes text;
  for (const char* p = "Tervjegyzek 0x40 @@@ kapocs sorkapocs "; text.size() < 5000; ++p) {
    if (*p == 0) p = "Tervjegyzek 0x40 @@@ kapocs sorkapocs ";
    text.push_back(static_cast<uint8_t>(*p));
  }
  Bytes noise(70000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  Bytes every(256);
  for (int i = 0; i < 256; ++i) every[i] = static_cast<uint8_t>(i);
  Bytes two = {0x40, 0x00};

  for (const Bytes* source : {&text, &noise, &every, &two}) {
    const Packed packed = Pack(*source);
    EXPECT_EQ(packed.book.nodeCount, 2 * DistinctValues(*source) - 1);
    for (size_t piece : {size_t{1}, size_t{3}, size_t{14}, size_t{40}, size_t{16384}, source->size()})
      EXPECT_EQ(Unpack(packed, source->size(), piece), *source) << "piece " << piece;
  }
}

TEST(HuffmanCodec, SkewedCountsKeepCodesWithin31Bits) {
  // Counts along the Fibonacci numbers give a tree one level deeper per value: 34
  // values (15 MB of source) would need a 33-bit code.
  uint32_t counts[256] = {};
  uint32_t a = 1, b = 1;
  Bytes source;
  for (int s = 0; s < 34; ++s) {
    counts[s] = a;
    source.insert(source.end(), a, static_cast<uint8_t>(s));
    const uint32_t next = a + b;
    a = b;
    b = next;
  }
  HuffCodeBook book;
  ASSERT_TRUE(HuffCodeBookBuild(counts, &book));
  EXPECT_LE(book.longestCode, 31);
  for (int s = 0; s < 34; ++s) EXPECT_GT(book.codes[s].length, 0) << s;

  const Packed packed = Pack(source);
  EXPECT_EQ(Unpack(packed, source.size(), 16384), source);
}

TEST(HuffmanCodec, NoCountsGiveNoCode) {
  uint32_t counts[256] = {};
  HuffCodeBook book;
  EXPECT_FALSE(HuffCodeBookBuild(counts, &book));
}

TEST(HuffmanCodec, DamagedNodeTablesAreRefused) {
  struct Case {
    const char* what;
    std::vector<HuffmanNode> nodes;
  } cases[] = {
      {"too few nodes", {{0x40, 0, 1, 0}, {0x41, 0, 0, 0}}},
      {"leaf at the root", {{0x41, 0, 0, 0}, {0x41, 0, 0, 0}, {0x42, 0, 0, 0}}},
      {"left child not the next", {{0x40, 0, 2, 1}, {0x41, 0, 0, 0}, {0x42, 0, 0, 0}}},
      {"right child outside", {{0x40, 0, 1, 3}, {0x41, 0, 0, 0}, {0x42, 0, 0, 0}}},
      {"right child negative", {{0x40, 0, 1, -2}, {0x41, 0, 0, 0}, {0x42, 0, 0, 0}}},
      {"right child back to the root",
       {{0x40, 0, 1, 2}, {0x40, 0, 2, 0}, {0x42, 0, 0, 0}, {0x43, 0, 0, 0}, {0x44, 0, 0, 0}}},
      {"right child equal to left", {{0x40, 0, 1, 1}, {0x41, 0, 0, 0}, {0x42, 0, 0, 0}}},
      {"last node inner", {{0x40, 0, 1, 2}, {0x41, 0, 0, 0}, {0x40, 0, 3, 4}}},
  };
  HuffDecoder decoder;
  for (const Case& c : cases)
    EXPECT_FALSE(HuffDecoderLoad(&decoder, c.nodes.data(), static_cast<int>(c.nodes.size())))
        << c.what;

  std::vector<HuffmanNode> large(512);
  for (int i = 0; i < 511; i += 2) large[i] = {0x40, 0, static_cast<int16_t>(i + 1),
                                               static_cast<int16_t>(i + 2)};
  EXPECT_FALSE(HuffDecoderLoad(&decoder, large.data(), 512));
}

TEST(HuffmanCodec, StreamEndingEarlyStopsTheDecode) {
  const Bytes source(1000, 0x41);
  Packed packed = Pack(source);
  packed.stream.resize(packed.stream.size() / 2);
  const Bytes out = Unpack(packed, source.size(), 100);
  EXPECT_EQ(out.size(), 8 * packed.stream.size());
}

}  // namespace
