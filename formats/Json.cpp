// SPDX-License-Identifier: MIT
#include "formats/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "formats/Common.h"

namespace tesmo::formats {

class JsonParser {
 public:
  JsonParser(JsonDocument& doc, std::string_view text) : doc_(doc), text_(text) {}

  // Requires one value with only white space after it. A leading UTF-8 byte order mark is stepped
  // over, not cut off, so string offsets still count from the start of the full text.
  void Document() {
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    Value(0);
    SkipSpace();
    if (pos_ != text_.size()) Error("text after the JSON value");
  }

 private:
  [[noreturn]] void Error(const std::string& reason) { Fail(line_, reason); }

  // The only place that counts lines. That suffices because a raw newline is legal only between
  // tokens: inside a string it is rejected as a control character.
  void SkipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++pos_;
    }
  }

  // Consumes word only when it comes next and otherwise leaves the position alone, so callers can
  // try alternatives in turn. It does not check what follows: in "truex" the x is rejected by
  // whoever parses next.
  bool Take(std::string_view word) {
    if (text_.substr(pos_).starts_with(word)) {
      pos_ += word.size();
      return true;
    }
    return false;
  }

  using Kind = JsonValue::Kind;
  using Node = JsonDocument::Node;

  // Returns an index, not a reference, because later push_back calls may move the array. The
  // zeroed node already serves as false or null.
  std::uint32_t NewNode(Kind kind) {
    Node node{};
    node.kind = kind;
    node.line = static_cast<std::uint32_t>(line_);
    doc_.nodes_.push_back(node);
    return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
  }

  // Must run after the value's contents have been added, since the current node count becomes its
  // end. A scalar closed at once gets its own index plus one.
  void Close(std::uint32_t index, std::uint32_t count) {
    Node& node = doc_.nodes_[index];
    node.count = count;
    node.end = static_cast<std::uint32_t>(doc_.nodes_.size());
  }

  // Parses one value and its contents, ending in Close or an error. For {"a":[1,2],"b":3} the
  // nodes are 0 object, 1 "a", 2 array, 3 and 4 its items, 5 "b" and 6 the number; the array ends
  // at 5 and the object at 7.
  void Value(int depth) {
    if (depth > kMaxJsonDepth) Error("JSON nested deeper than " + std::to_string(kMaxJsonDepth));
    // Member names do not pass through here and are not counted, so there can be up to twice as
    // many nodes less one, which still fits 32-bit indexes.
    if (++count_ > kMaxJsonValues)
      Error("more than " + std::to_string(kMaxJsonValues) + " JSON values");
    if (count_ % 4096 == 0) ReadLimits::Pulse();
    SkipSpace();
    if (pos_ >= text_.size()) Error("the JSON text ends where a value should start");
    const char c = text_[pos_];
    if (c == '{') {
      const std::uint32_t object = NewNode(Kind::Object);
      std::uint32_t members = 0;
      ++pos_;
      SkipSpace();
      // The empty object is settled before the loop, which insists on a name each time round. That
      // is also what rejects a trailing comma.
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return Close(object, 0);
      }
      for (;;) {
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '"') Error("expected a member name in quotes");
        // The name's node is closed before its value is parsed, so the value's node always follows
        // directly. Find and the iterator rely on that.
        Close(String(), 0);
        SkipSpace();
        if (!Take(":")) Error("expected ':' after a member name");
        Value(depth + 1);
        ++members;
        SkipSpace();
        if (Take(",")) continue;
        if (Take("}")) return Close(object, members);
        Error("expected ',' or '}' in an object");
      }
    }
    if (c == '[') {
      const std::uint32_t array = NewNode(Kind::Array);
      std::uint32_t items = 0;
      ++pos_;
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return Close(array, 0);
      }
      for (;;) {
        Value(depth + 1);
        ++items;
        SkipSpace();
        if (Take(",")) continue;
        if (Take("]")) return Close(array, items);
        Error("expected ',' or ']' in an array");
      }
    }
    if (c == '"') return Close(String(), 0);
    if (Take("true")) {
      const std::uint32_t index = NewNode(Kind::Bool);
      doc_.nodes_[index].boolean = true;
      return Close(index, 0);
    }
    if (Take("false")) return Close(NewNode(Kind::Bool), 0);
    if (Take("null")) return Close(NewNode(Kind::Null), 0);
    if (c == '-' || (c >= '0' && c <= '9')) {
      const std::uint32_t index = NewNode(Kind::Number);
      doc_.nodes_[index].value.number = Number();
      return Close(index, 0);
    }
    // Control and non-ASCII bytes are reported in hexadecimal, which keeps the message printable
    // and on one line.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      Error(std::string("unexpected byte ") + code);
    }
    Error("unexpected character '" + std::string(1, c) + "'");
  }

  // Checks the JSON grammar by hand first, because from_chars alone would also take forms such as
  // "inf" or "1.". The conversion must then use up exactly the scanned characters; 1e999 fails as
  // out of range.
  double Number() {
    const std::size_t start = pos_;
    const auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (text_[pos_] == '-') ++pos_;
    // A leading zero stands alone: for "012" the scan stops after the 0 and the caller rejects the
    // 1.
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (!digits()) {
      Error("a number needs digits");
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (!digits()) Error("a number needs digits after '.'");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) Error("a number needs digits in its exponent");
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    if (ec != std::errc{} || end != text_.data() + pos_ || !std::isfinite(value))
      Error("number out of range");
    return value;
  }

  unsigned Hex4() {
    if (pos_ + 4 > text_.size()) Error("a \\u escape needs four hexadecimal digits");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<unsigned>(c - 'A' + 10);
      else
        Error("a \\u escape needs four hexadecimal digits");
    }
    return value;
  }

  // A string node. Most strings have no escapes and stay views of the text; the others are
  // decoded into the document's own store.
  std::uint32_t String() {
    const std::uint32_t index = NewNode(Kind::String);
    ++pos_;  // the opening quote
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\') {
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and look
      // like control characters.
      if (static_cast<unsigned char>(text_[pos_]) < 0x20)
        Error("a control character inside a string");
      ++pos_;
    }
    if (pos_ >= text_.size()) Error("a string is not closed");
    if (text_[pos_] == '"') {
      doc_.nodes_[index].value.text = {static_cast<std::uint32_t>(start),
                                       static_cast<std::uint32_t>(pos_ - start)};
      ++pos_;
      return index;
    }
    // From the first backslash on, the string is built at the end of the shared buffer, starting
    // with the plain part already scanned. Strings never nest, so its bytes stay contiguous;
    // offsets stay right even when the buffer reallocates.
    std::string& out = doc_.decoded_;
    const std::size_t begin = out.size();
    out.append(text_.substr(start, pos_ - start));
    for (;;) {
      if (pos_ >= text_.size()) Error("a string is not closed");
      const char c = text_[pos_++];
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20) Error("a control character inside a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Error("a string is not closed");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = Hex4();
          // Characters above U+FFFF come as two escapes, high half then low half. For D83D and
          // DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (!Take("\\u")) Error("a lone surrogate in a \\u escape");
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Error("a lone surrogate in a \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Error("a lone surrogate in a \\u escape");
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          Error("unknown escape '\\" + std::string(1, e) + "'");
      }
    }
    Node& node = doc_.nodes_[index];
    node.decoded = true;
    node.value.text = {static_cast<std::uint32_t>(begin),
                       static_cast<std::uint32_t>(out.size() - begin)};
    return index;
  }

  JsonDocument& doc_;
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::size_t count_ = 0;
};

// The parser writes straight into the members, which are all constructed before this body runs.
// Growth slack is released afterwards because no node is added later.
JsonDocument::JsonDocument(std::string_view text) : text_(text) {
  JsonParser(*this, text).Document();
  nodes_.shrink_to_fit();
}

JsonValue::Kind JsonValue::kind() const {
  return doc_->nodes_[index_].kind;
}

bool JsonValue::boolean() const {
  return doc_->nodes_[index_].boolean;
}

// The kind is checked first because number and text share a union; other kinds give 0.
double JsonValue::number() const {
  const JsonDocument::Node& node = doc_->nodes_[index_];
  return node.kind == Kind::Number ? node.value.number : 0.0;
}

// Gives an empty view for anything but a string, so an empty result alone does not prove the value
// is one.
std::string_view JsonValue::text() const {
  const JsonDocument::Node& node = doc_->nodes_[index_];
  if (node.kind != Kind::String) return {};
  const std::string_view store = node.decoded ? std::string_view(doc_->decoded_) : doc_->text_;
  return store.substr(node.value.text.begin, node.value.text.size);
}

int JsonValue::line() const {
  return static_cast<int>(doc_->nodes_[index_].line);
}

std::size_t JsonValue::size() const {
  return doc_->nodes_[index_].count;
}

std::uint32_t JsonValue::After(const JsonDocument* doc, std::uint32_t index) {
  return doc->nodes_[index].end;
}

// In the example of nodes 0 to 6 above, a member iterator goes from 1 to the end of node 2, which
// is 5, then to the end of node 6, which is 7 and equals end().
JsonValue::Iterator& JsonValue::Iterator::operator++() {
  // A member is its name's node, then its value's.
  index_ = After(doc_, members_ ? index_ + 1 : index_);
  return *this;
}

// A scalar begins at its own end, so looping over one does nothing.
JsonValue::Iterator JsonValue::begin() const {
  const Kind k = kind();
  return {doc_, k == Kind::Array || k == Kind::Object ? index_ + 1 : After(doc_, index_),
          k == Kind::Object};
}

JsonValue::Iterator JsonValue::end() const {
  return {doc_, After(doc_, index_), kind() == Kind::Object};
}

// A linear search over the names in their decoded form, so an escaped spelling of key matches too.
// With duplicate names the first one wins.
std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
  if (kind() != Kind::Object) return std::nullopt;
  for (Iterator it = begin(); it != end(); ++it) {
    if (JsonValue(doc_, it.index_).text() == key) return JsonValue(doc_, it.index_ + 1);
  }
  return std::nullopt;
}

}  // namespace tesmo::formats
