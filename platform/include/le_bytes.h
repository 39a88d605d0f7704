// Little-endian field readers and writers for file formats: every on-disk integer
// goes through these, never through a cast of a byte pointer.
#pragma once

#include <cstdint>
#include <cstring>

namespace le {

inline uint16_t U16(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
inline int16_t I16(const void* p) { return static_cast<int16_t>(U16(p)); }
inline uint32_t U32(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
inline int32_t I32(const void* p) { return static_cast<int32_t>(U32(p)); }
inline uint64_t U64(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint64_t>(U32(b)) | (static_cast<uint64_t>(U32(b + 4)) << 32);
}
inline double F64(const void* p) {
  const uint64_t v = U64(p);
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}
inline float F32(const void* p) {
  const uint32_t v = U32(p);
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

inline void PutU16(void* p, uint16_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutI16(void* p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }
inline void PutU32(void* p, uint32_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
  b[2] = static_cast<uint8_t>(v >> 16);
  b[3] = static_cast<uint8_t>(v >> 24);
}
inline void PutI32(void* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }
inline void PutU64(void* p, uint64_t v) {
  auto* b = static_cast<uint8_t*>(p);
  PutU32(b, static_cast<uint32_t>(v));
  PutU32(b + 4, static_cast<uint32_t>(v >> 32));
}
inline void PutF64(void* p, double d) {
  uint64_t v;
  std::memcpy(&v, &d, sizeof v);
  PutU64(p, v);
}
inline void PutF32(void* p, float f) {
  uint32_t v;
  std::memcpy(&v, &f, sizeof v);
  PutU32(p, v);
}

}  // namespace le

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "packed file records are read in place: little-endian hosts only");
