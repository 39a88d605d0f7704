// Node table check, the lookup table built from it and the decoding loops.
#include "huffman_decoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
  uint64_t lengths = 0;
  for (unsigned prefix = 0; prefix < kHuffTableSize; ++prefix) {
    const unsigned length = table.first[prefix] >> 8;
    lengths += length != 0 ? length : kHuffTableBits + 2;
  }
  decoder->meanBits256 = static_cast<uint32_t>(lengths * 256 / kHuffTableSize);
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

// The decoding at the root: the pending bits, the input byte they reach to and the
// bytes stored so far.
struct Cursor {
  uint64_t bits;
  int count;
  size_t at;
  size_t stored;
};

// The input bit the cursor stands at; below 0 while it holds bits of an earlier piece.
inline int64_t BitOf(const Cursor& c) { return 8 * static_cast<int64_t>(c.at) - c.count; }

// One top-up and four lookups (see HuffDecode); needs eight input bytes at c.at and
// room for 32 bytes at out + c.stored.
inline void Lookups(const HuffTable& table, const uint8_t* input, Cursor& c, uint8_t* out) {
  c.bits |= LoadBigEndian(input + c.at) >> c.count;
  c.at += static_cast<size_t>((63 - c.count) >> 3);
  c.count |= 56;
  for (int lookup = 0; lookup < kLookupsPerTopUp; ++lookup) {
    const unsigned index = static_cast<unsigned>(c.bits >> kIndexShift);
    const unsigned step = table.steps[index];
    std::memcpy(out + c.stored, &table.symbols[index], 8);
    c.stored += step >> 8;
    c.bits <<= step & 63u;
    c.count -= static_cast<int>(step & 63u);
  }
}

inline bool NextIsShort(const HuffTable& table, const Cursor& c) {
  return table.steps[c.bits >> kIndexShift] != 0;
}

// Groups of four lookups while there is room, input and no long code, and the bits a
// group may take stay below stopBit.
inline void RunLookups(const HuffTable& table, const uint8_t* input, size_t size, Cursor& c,
                       uint8_t* out, size_t want, int64_t stopBit) {
  while (want - c.stored >= 32 && size - c.at >= 8 && BitOf(c) + 56 <= stopBit) {
    Lookups(table, input, c, out);
    if (!NextIsShort(table, c)) break;
  }
}

// One code through the first-code table; false (nothing taken) for a code longer than
// the table or the last bits of the input.
inline bool OneCode(const HuffTable& table, const uint8_t* input, size_t size, Cursor& c, uint8_t* out) {
  if (c.count < kHuffTableBits) Refill(input, size, c.at, c.bits, c.count);
  if (c.count < kHuffTableBits) return false;
  const unsigned first = table.first[c.bits >> kIndexShift];
  const int length = static_cast<int>(first >> 8);
  if (length == 0) return false;
  out[c.stored++] = static_cast<uint8_t>(first);
  c.bits <<= length;
  c.count -= length;
  return true;
}

// The next code when it is longer than the table, walked bit by bit from the node the
// table names; false (nothing taken) unless the input holds the longest code a table
// can have, so that the walk always ends at a leaf. After four lookups fewer than 14
// of the top bits may be read yet: then, or when the code is short after all, it is
// left to the next lookups, whose top-up reads them.
inline bool LongCode(const HuffDecoder* decoder, const uint8_t* input, size_t size, Cursor& c, uint8_t* out) {
  if (8 * static_cast<int64_t>(size - c.at) + c.count < kHuffMaxNodes + kHuffTableBits) return false;
  if (c.count < kHuffTableBits) return true;
  const unsigned index = static_cast<unsigned>(c.bits >> kIndexShift);
  if (decoder->table.steps[index] != 0) return true;
  int node = static_cast<int>(decoder->table.symbols[index]);
  c.bits <<= kHuffTableBits;
  c.count -= kHuffTableBits;
  while (node != 0) {
    if (c.count == 0) Refill(input, size, c.at, c.bits, c.count);
    WalkBit(decoder, c.bits, c.count, node, out, c.stored);
  }
  return true;
}

// The cursor standing at the root on input bit `bit`, holding the rest of its byte
// (fewer than 64 bits, as a top-up of four lookups expects).
inline void StandAt(const uint8_t* input, size_t size, Cursor& c, uint32_t bit) {
  c.at = bit / 8;
  c.bits = 0;
  c.count = 0;
  if (c.at == size) return;
  c.bits = static_cast<uint64_t>(input[c.at++]) << (56 + bit % 8);
  c.count = 8 - static_cast<int>(bit % 8);
}

// Codes the true decoding takes one by one looking for a side lane's mark.
constexpr int kMeetCodes = 256;
// Pieces worth the lanes: the room asked for and the input bits of one lane.
constexpr size_t kLaneMinWant = 1024 * kHuffLanes;
constexpr int64_t kLaneMinBits = 8 * 256;

// The true decoding c goes on until it stands on a mark of the side lane (marks,
// count of them, its bytes) and then takes the lane's bytes from there, as far as
// want allows; or it passes the lane, takes kMeetCodes codes without meeting it, or
// meets a long code near the end of the input, and the lane is dropped.
void MeetLane(const HuffDecoder* decoder, const uint8_t* input, size_t size, Cursor& c, uint8_t* out,
              size_t want, const HuffLaneMark* marks, size_t count, const uint8_t* bytes) {
  const HuffTable& table = decoder->table;
  RunLookups(table, input, size, c, out, want, marks[0].bit);
  size_t k = 0;
  for (int codes = 0; codes <= kMeetCodes && c.stored < want; ++codes) {
    const int64_t bit = BitOf(c);
    while (k < count && marks[k].bit < bit) ++k;
    if (k == count) return;
    if (marks[k].bit == bit) {
      size_t last = k;
      while (last + 1 < count && c.stored + (marks[last + 1].byte - marks[k].byte) <= want) ++last;
      const size_t taken = marks[last].byte - marks[k].byte;
      std::memcpy(out + c.stored, bytes + marks[k].byte, taken);
      c.stored += taken;
      StandAt(input, size, c, marks[last].bit);
      return;
    }
    if (!OneCode(table, input, size, c, out) && !(c.count >= kHuffTableBits && LongCode(decoder, input, size, c, out)))
      return;
  }
}

// Decodes from the root in kHuffLanes lanes side by side over the input the room asked
// for should take (from the mean code length), then joins them; c is the true decoding.
void DecodeInLanes(HuffDecoder* decoder, const uint8_t* input, size_t size, Cursor& c, uint8_t* out,
                   size_t want) {
  const HuffTable& table = decoder->table;
  const int64_t begin = BitOf(c);
  const int64_t inputEnd = 8 * (static_cast<int64_t>(size) - 8);
  // A side lane decodes at most its buffer, so a large room is taken a lane's buffer
  // at a time: a lane started further on would leave the true decoding alone up to it.
  const size_t room = std::min(want - c.stored, kHuffLanes * kHuffLaneBytes);
  const int64_t wanted = static_cast<int64_t>(room * decoder->meanBits256 / 256 * 7 / 8);
  const int64_t part = std::min(inputEnd - begin, wanted) / kHuffLanes;
  if (part < kLaneMinBits) return;
  Cursor lane[kHuffLanes];
  int64_t stop[kHuffLanes];
  lane[0] = c;
  for (int k = 1; k < kHuffLanes; ++k) {
    lane[k] = Cursor{0, 0, static_cast<size_t>((begin + k * part) / 8), 0};
    stop[k - 1] = 8 * static_cast<int64_t>(lane[k].at);
  }
  stop[kHuffLanes - 1] = inputEnd + 56;
  uint8_t* laneOut[kHuffLanes];
  laneOut[0] = out;
  for (int k = 1; k < kHuffLanes; ++k) laneOut[k] = decoder->laneBytes[k - 1];
  // kHuffLaneTurn groups of lookups a turn, the checks made once for all: a group
  // takes at most 56 bits and seven input bytes and stores at most 32 bytes.
  size_t groups = 0;
  for (;;) {
    bool go = want - lane[0].stored >= 32 * kHuffLaneTurn && groups + kHuffLaneTurn <= kHuffLaneGroups;
    for (int k = 0; k < kHuffLanes; ++k)
      go &= size - lane[k].at >= 8 + 7 * (kHuffLaneTurn - 1) && BitOf(lane[k]) + static_cast<int64_t>(56 * kHuffLaneTurn) <= stop[k];
    for (int k = 1; k < kHuffLanes; ++k) go &= lane[k].stored <= kHuffLaneBytes;
    if (!go) break;
    for (size_t g = 0; g < kHuffLaneTurn; ++g) {
      for (int k = 1; k < kHuffLanes; ++k)
        decoder->laneMarks[k - 1][groups] = {static_cast<uint32_t>(BitOf(lane[k])),
                                             static_cast<uint32_t>(lane[k].stored)};
      ++groups;
      for (int k = 0; k < kHuffLanes; ++k) Lookups(table, input, lane[k], laneOut[k]);
    }
    // Every lane walks a code longer than the table where the input holds the longest
    // code a table can have (the lookups after one take no bits); a side lane that
    // cannot stands still there, and the true lane stops.
    for (int k = 1; k < kHuffLanes; ++k)
      if (!NextIsShort(table, lane[k])) LongCode(decoder, input, size, lane[k], laneOut[k]);
    if (!NextIsShort(table, lane[0]) && !(lane[0].stored < want && LongCode(decoder, input, size, lane[0], out)))
      break;
  }
  for (int k = 1; k < kHuffLanes; ++k)
    decoder->laneMarks[k - 1][groups] = {static_cast<uint32_t>(BitOf(lane[k])),
                                         static_cast<uint32_t>(lane[k].stored)};
  c = lane[0];
  for (int k = 1; k < kHuffLanes && c.stored < want; ++k)
    MeetLane(decoder, input, size, c, out, want, decoder->laneMarks[k - 1], groups + 1, decoder->laneBytes[k - 1]);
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
  Cursor c{decoder->bits, decoder->bitCount, *pos, 0};
  int node = decoder->node;
  const HuffTable& table = decoder->table;
  // The lanes' marks count input bits in 32 bits.
  const bool lanes = size < (size_t{1} << 28);
  while (c.stored < want) {
    if (lanes && node == 0 && want - c.stored >= kLaneMinWant) {
      const size_t before = c.stored;
      DecodeInLanes(decoder, input, size, c, out, want);
      if (c.stored != before) continue;
    }
    // At the root with room for 32 bytes and eight input bytes ahead: one top-up (to
    // at least 56 pending bits) serves four lookups of at most 14 bits each. A lookup
    // that meets a longer code takes no bits, so the ones after it stand still too.
    // All eight bytes of an entry are written; only those of whole codes are kept.
    // The bits below the whole bytes taken are the next ones of the stream: the next
    // top-up reads them again and sets them as they are.
    if (node == 0) RunLookups(table, input, size, c, out, want, INT64_MAX);
    if (c.stored == want) break;
    if (node == 0) {
      if (c.count < kHuffTableBits) Refill(input, size, c.at, c.bits, c.count);
      if (c.count >= kHuffTableBits) {
        const unsigned index = static_cast<unsigned>(c.bits >> kIndexShift);
        const unsigned step = table.steps[index];
        if (step != 0) {
          if (want - c.stored >= 8) {
            std::memcpy(out + c.stored, &table.symbols[index], 8);
            c.stored += step >> 8;
            c.bits <<= step & 63u;
            c.count -= static_cast<int>(step & 63u);
          } else {
            OneCode(table, input, size, c, out);
          }
          continue;
        }
        // A code longer than the table: its walk goes on below the prefix.
        node = static_cast<int>(table.symbols[index]);
        c.bits <<= kHuffTableBits;
        c.count -= kHuffTableBits;
      }
    }
    // Bit by bit: the rest of a long code, or the last bits of the input.
    if (c.count == 0) {
      Refill(input, size, c.at, c.bits, c.count);
      if (c.count == 0) break;
    }
    WalkBit(decoder, c.bits, c.count, node, out, c.stored);
  }
  decoder->node = node;
  decoder->bits = c.bits;
  decoder->bitCount = c.count;
  *pos = c.at;
  return c.stored;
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
