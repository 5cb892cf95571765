// SPDX-License-Identifier: MIT
#pragma once
// A small, strict JSON reader (RFC 8259) for preset files: one value, no comments, no
// trailing commas, nesting at most kMaxJsonDepth deep and at most kMaxJsonValues values.
//
// A document keeps its values in one array of small fixed-size nodes, in text order, and
// strings without escapes as views of the text, so a large file costs a few tens of bytes a
// value instead of a tree of separately allocated objects.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmo::formats {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonValues = std::size_t{1} << 21;

class JsonDocument;

// One value of a document: a cheap handle, valid while the document (and its text) lives.
class JsonValue {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

  Kind kind() const;
  bool boolean() const;
  double number() const;
  std::string_view text() const;  // a string's contents, UTF-8
  int line() const;               // where the value starts
  std::size_t size() const;       // an array's items or an object's members

  // Walks an array's items, or an object's member values, in order.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonValue;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonValue;

    Iterator() = default;
    JsonValue operator*() const { return {doc_, members_ ? index_ + 1 : index_}; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    friend class JsonValue;
    Iterator(const JsonDocument* doc, std::uint32_t index, bool members)
        : doc_(doc), index_(index), members_(members) {}
    const JsonDocument* doc_ = nullptr;
    std::uint32_t index_ = 0;
    bool members_ = false;
  };
  Iterator begin() const;
  Iterator end() const;

  // The first member called key, or nothing (also when this is not an object).
  std::optional<JsonValue> Find(std::string_view key) const;

 private:
  friend class JsonDocument;
  JsonValue(const JsonDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}
  // The node after the value at index and everything inside it.
  static std::uint32_t After(const JsonDocument* doc, std::uint32_t index);
  const JsonDocument* doc_;
  std::uint32_t index_;
};

class JsonDocument {
 public:
  // Parses text, which must outlive the document. Throws FormatError "line N: reason".
  explicit JsonDocument(std::string_view text);
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  JsonValue Root() const { return {this, 0}; }

 private:
  friend class JsonValue;
  friend class JsonParser;

  struct Span {
    std::uint32_t begin;  // into the text, or into decoded_ when decoded is set
    std::uint32_t size;
  };
  struct Node {
    union {
      double number;
      Span text;
    } value;
    std::uint32_t end;  // the node after this value and everything inside it
    std::uint32_t line;
    std::uint32_t count;  // items or members
    JsonValue::Kind kind;
    bool boolean;
    bool decoded;
  };

  std::string_view text_;
  std::vector<Node> nodes_;  // an object's members are a key node then the value's nodes
  std::string decoded_;      // strings that had escapes, decoded, one after another
};

}  // namespace tesmo::formats
