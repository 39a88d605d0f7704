// Packing codes into the bit stream: most significant bit first, bytes filled from
// bit 7 down, full buffers handed to a sink (a file or memory).
#pragma once

#include <cstddef>
#include <cstdint>

#include "huffman_file.h"
#include "huffman_tree.h"

class HuffBitPacker {
 public:
  // Takes size bytes; false when they could not be stored.
  using Sink = bool (*)(void* context, const uint8_t* bytes, size_t size);

  HuffBitPacker(Sink sink, void* context) : sink_(sink), context_(context) {}

  // Appends a code of up to 31 bits; false when the sink failed.
  bool Put(uint32_t bits, int length) {
    acc_ = (acc_ << length) | bits;
    accBits_ += length;
    while (accBits_ >= 8) {
      accBits_ -= 8;
      buffer_[fill_++] = static_cast<uint8_t>(acc_ >> accBits_);
      if (fill_ == sizeof buffer_ && !Flush()) return false;
    }
    return true;
  }

  // Closes the stream with seven 1-bits, of which only those completing the last byte
  // are written, and hands over what is left.
  bool Finish() {
    if (accBits_ > 0) {
      const int pad = 8 - accBits_;
      buffer_[fill_++] = static_cast<uint8_t>((acc_ << pad) | ((1u << pad) - 1));
      accBits_ = 0;
    }
    return Flush();
  }

  // Bytes handed to the sink so far.
  uint64_t written() const { return written_; }

 private:
  bool Flush() {
    if (fill_ == 0) return true;
    const bool ok = sink_(context_, buffer_, fill_);
    written_ += fill_;
    fill_ = 0;
    return ok;
  }

  Sink sink_;
  void* context_;
  uint64_t acc_ = 0;
  int accBits_ = 0;
  size_t fill_ = 0;
  uint64_t written_ = 0;
  uint8_t buffer_[kHuffBufferSize];
};

// Appends the codes of size source bytes. Returns the number of bytes encoded: fewer
// than size when a byte has no code (the source is not the one counted) or the sink
// failed (sinkFailed tells which).
inline size_t HuffEncode(const HuffCodeBook& book, const uint8_t* source, size_t size,
                         HuffBitPacker& packer, bool* sinkFailed) {
  *sinkFailed = false;
  for (size_t i = 0; i < size; ++i) {
    const HuffCode code = book.codes[source[i]];
    if (code.length == 0) return i;
    if (!packer.Put(code.bits, code.length)) {
      *sinkFailed = true;
      return i;
    }
  }
  return size;
}
