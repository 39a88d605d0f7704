// The codec core on memory: tree and node table of known sources, bit packing,
// codes held to 31 bits on skewed sources, refusal of damaged node tables, and the
// table decoder checked against the bit-by-bit walk on any table a file may hold.
#include <gtest/gtest.h>

#include <algorithm>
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

using DecodeFn = size_t (*)(HuffDecoder*, const uint8_t*, size_t, size_t*, uint8_t*, size_t);

// Feeds the stream in input chunks of chunk bytes and asks for pieces of piece bytes,
// as the file reader does: a new chunk only once a call ends short of its piece.
Bytes DecodeInChunks(DecodeFn decode, const std::vector<HuffmanNode>& nodes,
                     const Bytes& stream, size_t chunk, size_t piece, int* endNode) {
  HuffDecoder decoder;
  EXPECT_TRUE(HuffDecoderLoad(&decoder, nodes.data(), static_cast<int>(nodes.size())));
  Bytes out;
  Bytes buffer(piece);
  size_t start = 0;
  size_t fill = std::min(chunk, stream.size());
  size_t pos = 0;
  for (;;) {
    const size_t n = decode(&decoder, stream.data() + start, fill, &pos, buffer.data(), piece);
    out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
    if (n == piece) continue;
    start += fill;
    if (start == stream.size()) break;
    fill = std::min(chunk, stream.size() - start);
    pos = 0;
  }
  *endNode = decoder.node;
  return out;
}

// Any table the loader takes: the root inner, the last node a leaf, each inner node's
// left child next and its right child anywhere later, so subtrees may be shared and
// codes run from 1 bit to hundreds.
std::vector<HuffmanNode> RandomTable(std::mt19937& random, int count, double leafChance) {
  std::vector<HuffmanNode> nodes(static_cast<size_t>(count));
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  for (int i = 0; i < count; ++i) {
    HuffmanNode& node = nodes[static_cast<size_t>(i)];
    const bool leaf = i == count - 1 || (i > 0 && chance(random) < leafChance) || i == count - 2;
    if (leaf) {
      node = {static_cast<uint8_t>(random()), 0, 0, 0};
    } else {
      const int right = i + 2 + static_cast<int>(random() % static_cast<unsigned>(count - i - 2));
      node = {kHuffInnerSymbol, 0, static_cast<int16_t>(i + 1), static_cast<int16_t>(right)};
    }
  }
  return nodes;
}

TEST(HuffmanCodec, TableDecoderMatchesTheBitWalk) {
  std::mt19937 random(20261218);
  struct Shape {
    int count;
    double leafChance;
  } shapes[] = {{3, 0.5}, {5, 0.5}, {31, 0.5}, {63, 0.1}, {255, 0.5}, {511, 0.5},
                {511, 0.05}, {101, 0.02}, {200, 0.3}};
  for (int round = 0; round < 40; ++round) {
    const Shape shape = shapes[static_cast<size_t>(round) % std::size(shapes)];
    const int count = std::min(shape.count, kHuffMaxNodes);
    const std::vector<HuffmanNode> nodes = RandomTable(random, count, shape.leafChance);
    Bytes stream(random() % 4000);
    for (uint8_t& b : stream) b = static_cast<uint8_t>(random());
    int referenceNode = 0;
    const Bytes reference =
        DecodeInChunks(HuffDecodeByBits, nodes, stream, stream.size() + 1, 1 << 20, &referenceNode);
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{9}, size_t{64}, size_t{16384}}) {
      const size_t piece = 1 + random() % 300;
      int endNode = 0;
      EXPECT_EQ(DecodeInChunks(HuffDecode, nodes, stream, chunk, piece, &endNode), reference)
          << "round " << round << " chunk " << chunk << " piece " << piece;
      EXPECT_EQ(endNode, referenceNode) << "round " << round;
    }
  }
}

// A comb: each inner node's left child is a leaf, so the codes are 1, 01, 001, ...
// of every length from 1 to leaves - 1, and the last value is coded by leaves - 1
// 0-bits.
std::vector<HuffmanNode> CombTable(int leaves) {
  std::vector<HuffmanNode> nodes;
  for (int i = 0; i < leaves - 1; ++i) {
    const auto at = static_cast<int16_t>(nodes.size());
    nodes.push_back({kHuffInnerSymbol, 0, static_cast<int16_t>(at + 1), static_cast<int16_t>(at + 2)});
    nodes.push_back({static_cast<uint8_t>(i), 0, 0, 0});
  }
  nodes.push_back({static_cast<uint8_t>(leaves - 1), 0, 0, 0});
  return nodes;
}

// The comb's codes of values, the last byte filled with 0-bits (no code ends in them).
Bytes CombStream(const Bytes& values, int leaves) {
  std::vector<bool> bits;
  for (uint8_t v : values) {
    for (int z = 0; z < v; ++z) bits.push_back(false);
    if (v < leaves - 1) bits.push_back(true);
  }
  Bytes stream((bits.size() + 7) / 8, 0);
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) stream[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return stream;
}

// Long pieces go through the lanes: a text-like source of the compressor (whole, and
// cut and damaged), random bits under random tables (codes the lanes meet again late
// or never), and a comb stream with codes longer than the table among short ones,
// each asked for in large pieces and fed in input chunks as the file reader does,
// against the bit walk.
TEST(HuffmanCodec, LongPiecesDecodeAsTheBitWalk) {
  std::mt19937 random(20270101);
  Bytes text;
  const char* words[] = {"KAPCSOLO ", "X1:12 ", "0.5mm ", "\r\n", "-K3 ", "230V "};
  while (text.size() < 300000) {
    const char* w = words[random() % std::size(words)];
    text.insert(text.end(), w, w + std::strlen(w));
    if (random() % 5 == 0) text.push_back(static_cast<uint8_t>(random()));
    if (random() % 3 == 0) text.insert(text.end(), random() % 12, uint8_t{0});
  }
  const Packed packed = Pack(text);
  const std::vector<HuffmanNode> textNodes(packed.book.nodes, packed.book.nodes + packed.book.nodeCount);
  struct Case {
    std::vector<HuffmanNode> nodes;
    Bytes stream;
  };
  // The same stream cut short, with bytes damaged before the cut.
  Bytes damaged(packed.stream.begin(), packed.stream.begin() + static_cast<long>(packed.stream.size() * 2 / 5));
  for (size_t at = 777; at < damaged.size(); at += 10007) damaged[at] ^= 0x5A;
  std::vector<Case> cases = {{textNodes, packed.stream}, {textNodes, damaged}};
  for (const auto& [count, leafChance] : {std::pair{511, 0.5}, std::pair{101, 0.02}, std::pair{31, 0.5}}) {
    Bytes stream(120000);
    for (uint8_t& b : stream) b = static_cast<uint8_t>(random());
    cases.push_back({RandomTable(random, count, leafChance), stream});
  }
  Bytes combValues;
  for (int n = 0; n < 60000; ++n) combValues.push_back(static_cast<uint8_t>(n % 97 == 0 ? 15 + n % 20 : random() % 4));
  cases.push_back({CombTable(41), CombStream(combValues, 41)});
  for (const Case& c : cases) {
    int referenceNode = 0;
    const Bytes reference =
        DecodeInChunks(HuffDecodeByBits, c.nodes, c.stream, c.stream.size() + 1, 1 << 20, &referenceNode);
    ASSERT_GT(reference.size(), 50000u);
    for (const auto& [chunk, piece] : {std::pair{size_t{16384}, size_t{16384}}, std::pair{size_t{16384}, size_t{32767}},
                                       std::pair{size_t{4096}, size_t{9000}}, std::pair{c.stream.size(), size_t{1} << 20}}) {
      int endNode = 0;
      EXPECT_EQ(DecodeInChunks(HuffDecode, c.nodes, c.stream, chunk, piece, &endNode), reference)
          << "nodes " << c.nodes.size() << " chunk " << chunk << " piece " << piece;
      EXPECT_EQ(endNode, referenceNode);
    }
  }
}

TEST(HuffmanCodec, TableDecoderTakesEveryCodeLength) {
  // Codes of every length from 1 to 40, around the table width and far beyond it.
  constexpr int kLeaves = 41;
  const std::vector<HuffmanNode> nodes = CombTable(kLeaves);
  std::mt19937 random(41);
  Bytes expected;
  for (int n = 0; n < 3000; ++n) expected.push_back(static_cast<uint8_t>(random() % kLeaves));
  const Bytes stream = CombStream(expected, kLeaves);
  for (size_t chunk : {size_t{1}, size_t{5}, size_t{16384}}) {
    int endNode = 0;
    EXPECT_EQ(DecodeInChunks(HuffDecode, nodes, stream, chunk, 97, &endNode), expected) << chunk;
  }
}

TEST(HuffmanCodec, LongCodeEndsTheInput) {
  // Runs of 1-bit codes keep the decoder on its fast lookups up to the last bytes;
  // the last code is about as long as the table or longer. Cut inside that code, the
  // input gives every code before it and leaves the walk standing inside it.
  constexpr int kLeaves = 41;
  const std::vector<HuffmanNode> nodes = CombTable(kLeaves);
  for (int last : {kHuffTableBits - 2, kHuffTableBits - 1, kHuffTableBits, kHuffTableBits + 1,
                   2 * kHuffTableBits + 1, kLeaves - 1}) {
    Bytes values(600, 0);
    for (size_t i = 0; i < values.size(); i += 7) values[i] = static_cast<uint8_t>(1 + i % 6);
    values.push_back(static_cast<uint8_t>(last));
    const Bytes whole = CombStream(values, kLeaves);
    const Bytes before(values.begin(), values.end() - 1);
    // Up to the byte where the codes before the last end: it holds the last code's
    // first bits too.
    size_t bitsBefore = 0;
    for (uint8_t v : before) bitsBefore += v + 1u;
    ASSERT_NE(bitsBefore % 8, 0u);
    const size_t cut = CombStream(before, kLeaves).size();
    const Bytes cutStream(whole.begin(), whole.begin() + static_cast<long>(cut));
    for (size_t chunk : {size_t{1}, size_t{8}, size_t{9}, whole.size()}) {
      for (size_t piece : {size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{4096}}) {
        int endNode = 0;
        EXPECT_EQ(DecodeInChunks(HuffDecode, nodes, whole, chunk, piece, &endNode), values)
            << "last " << last << " chunk " << chunk << " piece " << piece;
        EXPECT_EQ(DecodeInChunks(HuffDecode, nodes, cutStream, chunk, piece, &endNode), before)
            << "cut, last " << last << " chunk " << chunk << " piece " << piece;
        EXPECT_NE(endNode, 0) << "cut, last " << last;
      }
    }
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
