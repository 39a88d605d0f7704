// The zlib anchor of the codec benchmarks: gzip -1 done in-process, file to file
// through 16 KB pieces of read and write, as a plain program moves its bytes. Linux
// paths.
#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zlib_anchor {

constexpr size_t kPiece = 16384;

// Runs the stream over in to out; false on any failure. The output goes out in whole
// pieces (the last one shorter), as the QvHuf functions write theirs: a piece written
// each time the stream stops at the end of an input piece would cost the page cache
// more than the same bytes in whole pieces.
template <typename Step, typename End>
bool Pump(z_stream& z, int in, int out, Step step, End end) {
  unsigned char source[kPiece], target[kPiece];
  bool inputDone = false;
  z.next_out = target;
  z.avail_out = sizeof target;
  for (;;) {
    if (z.avail_in == 0 && !inputDone) {
      const ssize_t got = read(in, source, sizeof source);
      if (got < 0) return false;
      inputDone = got == 0;
      z.next_in = source;
      z.avail_in = static_cast<uInt>(got);
    }
    const uInt room = z.avail_out;
    const int r = step(z, inputDone);
    const bool made = z.avail_out != room;
    const size_t have = sizeof target - z.avail_out;
    if ((z.avail_out == 0 || r == Z_STREAM_END) && have > 0) {
      if (write(out, target, have) != static_cast<ssize_t>(have)) return false;
      z.next_out = target;
      z.avail_out = sizeof target;
    }
    if (r == Z_STREAM_END) return true;
    if (r != Z_OK && r != Z_BUF_ERROR) return false;
    if (inputDone && z.avail_in == 0 && !made && end(z)) return false;
  }
}

// gzip -1 of source into target (a gzip file).
inline bool Compress(const std::string& source, const std::string& target) {
  const int in = open(source.c_str(), O_RDONLY);
  const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  z_stream z{};
  bool ok = in >= 0 && out >= 0 &&
            deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  if (ok) {
    ok = Pump(
        z, in, out, [](z_stream& s, bool last) { return deflate(&s, last ? Z_FINISH : Z_NO_FLUSH); },
        [](z_stream&) { return false; });
    deflateEnd(&z);
  }
  if (in >= 0) close(in);
  if (out >= 0) ok = close(out) == 0 && ok;
  return ok;
}

// gzip -d of source into target. An earlier target is written over and cut at the
// end of the output, as QvExpandFileRename replaces its own: what the kernel does to a
// file emptied when opened (ext4 writes it back when it is closed, and the next
// emptying waits for those pages) is the replacing, not the decoding, so both sides
// replace the same way and the ratio compares their decoding and their pieces.
inline bool Expand(const std::string& source, const std::string& target) {
  const int in = open(source.c_str(), O_RDONLY);
  const int out = open(target.c_str(), O_WRONLY | O_CREAT, 0644);
  z_stream z{};
  bool ok = in >= 0 && out >= 0 && inflateInit2(&z, 15 + 16) == Z_OK;
  if (ok) {
    // A stream that stops giving output before its end is damaged.
    ok = Pump(
        z, in, out, [](z_stream& s, bool) { return inflate(&s, Z_NO_FLUSH); },
        [](z_stream&) { return true; });
    inflateEnd(&z);
    const off_t end = ok ? lseek(out, 0, SEEK_CUR) : -1;
    ok = end >= 0 && ftruncate(out, end) == 0;
  }
  if (in >= 0) close(in);
  if (out >= 0) ok = close(out) == 0 && ok;
  return ok;
}

// The bytes of a file, empty when it cannot be read: the benchmarks compare each
// side's output with its source after the timed loop, so that their times stand for
// the same work.
inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Order-0 entropy in bits per byte, printed beside the figures so that a reader sees
// what kind of data was measured.
inline double Entropy(const std::vector<uint8_t>& bytes) {
  double counts[256] = {};
  for (uint8_t b : bytes) counts[b] += 1;
  double bits = 0;
  for (double c : counts)
    if (c > 0) bits -= c * std::log2(c / static_cast<double>(bytes.size()));
  return bits / static_cast<double>(bytes.size());
}

}  // namespace zlib_anchor
