// Small old plotter drawings made in memory for the conversion's tests and fuzz seeds:
// records as block chains (129-blocks while more than 128 bytes are left), as the old
// version wrote them, of little-endian int16 and single-precision fields.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

struct PloFields {
  std::vector<uint8_t> b;
  PloFields& I16(int v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    return *this;
  }
  PloFields& F(float v) {
    uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
    return *this;
  }
};

class PloFileBuilder {
 public:
  PloFileBuilder() { bytes_.push_back(0); }
  PloFileBuilder& Record(const std::vector<uint8_t>& data) {
    size_t at = 0;
    while (data.size() - at > 128) {
      bytes_.push_back(129);
      bytes_.insert(bytes_.end(), data.begin() + at, data.begin() + at + 128);
      bytes_.push_back(0);
      at += 128;
    }
    bytes_.push_back(static_cast<uint8_t>(data.size() - at));
    bytes_.insert(bytes_.end(), data.begin() + at, data.end());
    bytes_.push_back(0);
    return *this;
  }
  PloFileBuilder& Raw(std::initializer_list<uint8_t> raw) {
    bytes_.insert(bytes_.end(), raw);
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  void Write(const std::string& path) const {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes_.data()),
                                                static_cast<std::streamsize>(bytes_.size()));
  }

 private:
  std::vector<uint8_t> bytes_;
};
