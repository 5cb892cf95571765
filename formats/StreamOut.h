// SPDX-License-Identifier: MIT
#pragma once
// The buffer every writer puts its bytes into: a fixed kStreamBufferBytes that goes to the
// sink whenever it is full, and numbers formatted straight into it, since an export runs to
// millions of them and a string made for each would cost more than the writing.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "formats/PaletteStream.h"

namespace tesmo::formats {

class StreamOut {
 public:
  explicit StreamOut(ByteSink& sink)
      : sink_(sink), buffer_(std::make_unique<char[]>(kStreamBufferBytes)) {}
  StreamOut(const StreamOut&) = delete;
  StreamOut& operator=(const StreamOut&) = delete;

  void Put(std::string_view bytes) {
    while (bytes.size() > kStreamBufferBytes - used_) {
      const std::size_t room = kStreamBufferBytes - used_;
      std::memcpy(buffer_.get() + used_, bytes.data(), room);
      used_ += room;
      bytes.remove_prefix(room);
      Flush();
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void Put(char c) {
    if (used_ == kStreamBufferBytes) Flush();
    buffer_[used_++] = c;
  }
  // The shortest text that reads back as the same double (FormatNumber's).
  void PutNumber(double value) {
    char text[64];
    Put(std::string_view(
        text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)));
  }
  void PutUnsigned(std::uint64_t value) {
    char text[24];
    Put(std::string_view(
        text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)));
  }
  // FormatChannel(value).
  void PutChannel(std::uint8_t value);
  // HexColour(word): "#rrggbb".
  void PutHexColour(std::uint32_t word) {
    static constexpr char kDigits[] = "0123456789abcdef";
    char text[7] = {'#'};
    for (int i = 0; i < 6; ++i) text[1 + i] = kDigits[(word >> (20 - 4 * i)) & 0xFu];
    Put(std::string_view(text, 7));
  }

  // Hands what is gathered to the sink.
  void Flush() {
    if (used_ == 0) return;
    const std::size_t n = used_;
    used_ = 0;
    sink_.Write(std::string_view(buffer_.get(), n));
  }

 private:
  ByteSink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace tesmo::formats
