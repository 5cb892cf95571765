#pragma once
// A small, strict JSON reader (RFC 8259) for preset files: one value, no comments, no
// trailing commas, nesting at most kMaxJsonDepth deep and at most kMaxJsonValues values.

#include <string>
#include <string_view>
#include <vector>

namespace tesmo::formats {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonValues = std::size_t{1} << 21;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;               // a string's contents, UTF-8
  std::vector<JsonValue> items;   // an array's items, or an object's member values
  std::vector<std::string> keys;  // an object's member names, beside their values in items
  int line = 0;                   // where the value starts

  // The first member called key, or nullptr (also when this is not an object).
  const JsonValue* Find(std::string_view key) const;
};

// Throws FormatError "line N: reason".
JsonValue ParseJson(std::string_view text);

}  // namespace tesmo::formats
