#pragma once

// A PNG file of chunks written by the test, each with a right checksum, so that CheckPng passes
// it and only a decoder can find what is wrong.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

class PngChunkWriter {
 public:
  PngChunkWriter() { bytes_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }
  void Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t type,
              std::uint8_t interlace = 0) {
    std::vector<std::uint8_t> data;
    Put32(&data, width);
    Put32(&data, height);
    data.insert(data.end(), {depth, type, 0, 0, interlace});
    Chunk("IHDR", data);
  }
  void Chunk(const char* type, const std::vector<std::uint8_t>& data) {
    Put32(&bytes_, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = bytes_.size();
    bytes_.insert(bytes_.end(), type, type + 4);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    Put32(&bytes_, static_cast<std::uint32_t>(
                       crc32(0, bytes_.data() + start, static_cast<uInt>(bytes_.size() - start))));
  }
  // The zlib stream of `raw` (filter bytes and samples).
  static std::vector<std::uint8_t> Compressed(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    return packed;
  }
  // One IDAT chunk of the zlib stream of `raw`, cut to `keep` bytes when given.
  void Pixels(const std::vector<std::uint8_t>& raw, std::size_t keep = SIZE_MAX) {
    std::vector<std::uint8_t> packed = Compressed(raw);
    packed.resize(std::min(packed.size(), keep));
    Chunk("IDAT", packed);
  }
  std::vector<std::uint8_t> End() {
    Chunk("IEND", {});
    return bytes_;
  }

 private:
  static void Put32(std::vector<std::uint8_t>* out, std::uint32_t v) {
    out->insert(out->end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace test_support
