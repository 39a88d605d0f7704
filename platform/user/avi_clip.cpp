// The clip reader of the animation control: the RIFF chunks of an AVI file walked with
// every size checked against what is left, the first video stream's format (8-bit
// frames with their palette) and its frames, RLE8 ones drawn over the frame before
// them as the codec defines.
#include "avi_clip.h"

#include <cstring>
#include <string_view>

namespace platform::user {
namespace {

constexpr int kLargestSide = 2048;
constexpr uint64_t kLargestPixelCount = 16u * 1024u * 1024u;  // all frames together
constexpr uint32_t kRgb = 0, kRle8 = 1;

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Span {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// One chunk or list of a RIFF span: its four-character code, its list type (lists
// only) and its body.
struct Chunk {
  std::string_view id;
  std::string_view listType;
  Span body;
};

// Walks the chunks of a span one by one; false at the end or at a chunk that runs past
// the span (the walk then reports the damage through damaged()).
class ChunkWalk {
 public:
  explicit ChunkWalk(Span span) : span_(span) {}
  bool Next(Chunk& chunk) {
    if (at_ + 8 > span_.size) {
      damaged_ = at_ != span_.size && at_ + 1 != span_.size;
      return false;
    }
    const uint8_t* p = span_.data + at_;
    const uint32_t size = U32(p + 4);
    if (size > span_.size - at_ - 8) {
      damaged_ = true;
      return false;
    }
    chunk.id = std::string_view(reinterpret_cast<const char*>(p), 4);
    chunk.listType = {};
    chunk.body = Span{p + 8, size};
    if (chunk.id == "LIST" || chunk.id == "RIFF") {
      if (size < 4) {
        damaged_ = true;
        return false;
      }
      chunk.listType = std::string_view(reinterpret_cast<const char*>(p + 8), 4);
      chunk.body = Span{p + 12, size - 4};
    }
    at_ += 8 + static_cast<size_t>(size) + (size & 1);
    return true;
  }
  bool damaged() const { return damaged_; }

 private:
  Span span_;
  size_t at_ = 0;
  bool damaged_ = false;
};

struct Format {
  int width = 0, height = 0;
  bool topDown = false;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;
  char stream[2] = {};  // the two digits of the video stream's chunk ids
};

bool ReadFormat(Span strf, Format& f) {
  if (strf.size < 40) return false;
  const uint8_t* p = strf.data;
  const uint32_t headerSize = U32(p);
  const int32_t width = static_cast<int32_t>(U32(p + 4));
  const int32_t height = static_cast<int32_t>(U32(p + 8));
  const uint16_t bits = U16(p + 14);
  f.compression = U32(p + 16);
  uint32_t colours = U32(p + 32);
  if (headerSize < 40 || headerSize > strf.size || bits != 8) return false;
  if (f.compression != kRgb && f.compression != kRle8) return false;
  if (width <= 0 || width > kLargestSide || height == 0 || height < -kLargestSide || height > kLargestSide)
    return false;
  if (height < 0 && f.compression != kRgb) return false;  // RLE runs bottom up only
  if (colours == 0) colours = 256;
  if (colours > 256 || (strf.size - headerSize) / 4 < colours) return false;
  f.width = width;
  f.height = height < 0 ? -height : height;
  f.topDown = height < 0;
  f.palette.resize(colours);
  for (uint32_t i = 0; i < colours; ++i) {
    const uint8_t* q = p + headerSize + 4 * i;  // blue, green, red, reserved
    f.palette[i] = (static_cast<uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0];
  }
  return true;
}

// Palette indices of one frame, top row first.
using Indices = std::vector<uint8_t>;

bool DecodeRgb(Span data, const Format& f, Indices& out) {
  const size_t stride = (static_cast<size_t>(f.width) + 3) & ~size_t{3};
  if (data.size < stride * static_cast<size_t>(f.height)) return false;
  for (int y = 0; y < f.height; ++y) {
    const int row = f.topDown ? y : f.height - 1 - y;
    std::memcpy(&out[static_cast<size_t>(y) * f.width], data.data + stride * row, static_cast<size_t>(f.width));
  }
  return true;
}

// RLE8 over the previous frame: runs, absolute runs, end of line, end of frame and
// moves, every one of them kept inside the frame.
bool DecodeRle8(Span data, const Format& f, Indices& out) {
  size_t at = 0;
  int x = 0, y = 0;  // y counts from the bottom row
  auto put = [&](uint8_t v) {
    if (x >= f.width || y >= f.height) return false;
    out[static_cast<size_t>(f.height - 1 - y) * f.width + x++] = v;
    return true;
  };
  while (at + 2 <= data.size) {
    const uint8_t count = data.data[at], value = data.data[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        if (!put(value)) return false;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of frame
      return true;
    } else if (value == 2) {  // move right and up
      if (at + 2 > data.size) return false;
      x += data.data[at];
      y += data.data[at + 1];
      at += 2;
      if (x > f.width || y > f.height) return false;
    } else {  // an absolute run of `value` indices, padded to a word
      if (at + value > data.size) return false;
      for (int i = 0; i < value; ++i)
        if (!put(data.data[at + i])) return false;
      at += value + (value & 1);
    }
  }
  return true;  // a frame may end without its end mark
}

}  // namespace

bool AviClipRead(const uint8_t* data, size_t size, AviClip& clip) {
  clip = AviClip{};
  if (!data || size < 12) return false;
  ChunkWalk file(Span{data, size});
  Chunk riff;
  if (!file.Next(riff) || riff.id != "RIFF" || riff.listType != "AVI ") return false;
  Format format;
  bool haveFormat = false;
  uint32_t microseconds = 0;
  Span movi;
  ChunkWalk top(riff.body);
  for (Chunk c; top.Next(c);) {
    if (c.id == "LIST" && c.listType == "hdrl") {
      ChunkWalk header(c.body);
      int stream = 0;
      for (Chunk h; header.Next(h);) {
        if (h.id == "avih" && h.body.size >= 4) microseconds = U32(h.body.data);
        if (h.id != "LIST" || h.listType != "strl") continue;
        bool video = false;
        ChunkWalk streamList(h.body);
        for (Chunk s; streamList.Next(s);) {
          if (s.id == "strh" && s.body.size >= 4) video = std::memcmp(s.body.data, "vids", 4) == 0;
          if (s.id == "strf" && video && !haveFormat) {
            if (!ReadFormat(s.body, format)) return false;
            format.stream[0] = static_cast<char>('0' + stream / 10);
            format.stream[1] = static_cast<char>('0' + stream % 10);
            haveFormat = true;
          }
        }
        if (streamList.damaged()) return false;
        ++stream;
      }
      if (header.damaged()) return false;
    } else if (c.id == "LIST" && c.listType == "movi") {
      movi = c.body;
    }
  }
  if (top.damaged() || !haveFormat || !movi.data) return false;

  const size_t pixels = static_cast<size_t>(format.width) * static_cast<size_t>(format.height);
  Indices current(pixels, 0);
  uint64_t total = 0;
  auto frameOf = [&](const Chunk& c) -> bool {
    if (c.id.size() != 4 || c.id[0] != format.stream[0] || c.id[1] != format.stream[1]) return true;
    const std::string_view kind = c.id.substr(2);
    if (kind != "db" && kind != "dc") return true;
    if (c.body.size > 0) {  // an empty chunk shows the frame before once more
      const bool decoded = format.compression == kRle8 ? DecodeRle8(c.body, format, current)
                                                       : DecodeRgb(c.body, format, current);
      if (!decoded) return false;
    }
    total += pixels;
    if (total > kLargestPixelCount) return false;
    std::vector<uint32_t> frame(pixels);
    for (size_t i = 0; i < pixels; ++i) {
      if (current[i] >= format.palette.size()) return false;
      frame[i] = format.palette[current[i]];
    }
    clip.frames.push_back(std::move(frame));
    return true;
  };
  ChunkWalk frames(movi);
  for (Chunk c; frames.Next(c);) {
    if (c.id == "LIST" && c.listType == "rec ") {
      ChunkWalk record(c.body);
      for (Chunk r; record.Next(r);)
        if (!frameOf(r)) return false;
      if (record.damaged()) return false;
    } else if (!frameOf(c)) {
      return false;
    }
  }
  if (frames.damaged() || clip.frames.empty()) return false;
  clip.width = format.width;
  clip.height = format.height;
  clip.microsecondsPerFrame = microseconds;
  clip.clearColour = clip.frames.front().front();
  return true;
}

}  // namespace platform::user
