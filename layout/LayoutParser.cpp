// SPDX-License-Identifier: MIT
#include "layout/LayoutParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "layout/LayoutTable.h"

namespace tesmo {
namespace {

constexpr std::int64_t kMaxMagnitude = std::int64_t{1} << 31;

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

struct Operand {
  bool constant = false;
  std::int32_t value = 0;  // the tag, or the constant
  std::uint8_t slot = kSlotTag;
};

// Walks one line. Letters are compared in upper case as they are met, so the line is never
// copied, however long it is.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Current() const { return Upper(text_[pos_]); }

  // An optional "-" directly before a run of digits. Values beyond 32 bits stay at the limit so
  // that a long run of digits cannot wrap a level or a tag into a different one.
  std::int32_t ReadNumber() {
    bool negative = false;
    if (!AtEnd() && text_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    std::int64_t magnitude = 0;
    for (; !AtEnd() && IsDigit(text_[pos_]); ++pos_) {
      magnitude = std::min(magnitude * 10 + (text_[pos_] - '0'), kMaxMagnitude);
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min<std::int64_t>(magnitude, kMaxMagnitude - 1));
  }

  // Passes over everything that cannot start an operand. False when the line ends first.
  bool SkipToOperand() {
    while (!AtEnd()) {
      const char c = Current();
      if (c == 'T' || c == '-' || IsDigit(c)) return true;
      ++pos_;
    }
    return false;
  }

  // "T<tag>.<letter>" or a constant. A tag reference needs a full stop and a letter after it.
  bool ReadOperand(Operand& operand) {
    if (Current() != 'T') {
      operand.constant = true;
      operand.value = ReadNumber();
      return true;
    }
    ++pos_;
    operand.value = ReadNumber();
    const std::size_t dot = text_.find('.', pos_);
    if (dot == std::string_view::npos || dot + 1 >= text_.size()) return false;
    operand.slot = LayoutSlotOfLetter(text_[dot + 1]);
    pos_ = dot + 2;
    return true;
  }

  // The first "+=", "-=" or "=", trying them in that order at each position.
  bool ReadOperator(LayoutOp& op) {
    for (; !AtEnd(); ++pos_) {
      const char c = text_[pos_];
      const bool equalsNext = pos_ + 1 < text_.size() && text_[pos_ + 1] == '=';
      if ((c == '+' || c == '-') && equalsNext) {
        op = c == '+' ? LayoutOp::Add : LayoutOp::Subtract;
        pos_ += 2;
        return true;
      }
      if (c == '=') {
        op = LayoutOp::Assign;
        ++pos_;
        return true;
      }
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

LayoutLineRead ReadLayoutLine(std::string_view line) {
  LayoutLineRead read;
  LineCursor cursor(line);
  if (!line.empty() && IsDigit(line.front())) read.line.level = cursor.ReadNumber();

  Operand target;
  if (!cursor.SkipToOperand() || !cursor.ReadOperand(target)) return read;
  // A constant target keeps tag 0, which no statement ever writes through.
  if (!target.constant) {
    read.line.targetTag = target.value;
    read.line.targetProperty = target.slot;
  }

  if (!cursor.ReadOperator(read.line.op)) return read;

  Operand source;
  if (!cursor.SkipToOperand() || !cursor.ReadOperand(source)) return read;
  read.line.sourceProperty = source.constant ? kConstantSource : source.slot;
  read.line.source = source.value;
  read.complete = true;
  return read;
}

std::vector<std::string_view> SplitLayoutText(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

}  // namespace tesmo
