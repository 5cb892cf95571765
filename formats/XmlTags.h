// SPDX-License-Identifier: MIT
#pragma once
// The tags of an XML text, in order, for the preset and gradient readers: enough XML to read
// elements and attributes (comments, processing instructions, declarations and CDATA are
// skipped), not a validating parser. Nesting is not checked.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmo::formats {

struct XmlTag {
  enum class Kind { Open, Close, Empty };  // <a ...>, </a>, <a .../>
  Kind kind = Kind::Open;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values unescaped
  std::string textAfter;  // character data up to the next tag, unescaped
  int line = 0;

  // The value of the attribute called name, or nullptr.
  const std::string* Attribute(std::string_view name) const;
};

inline constexpr std::size_t kMaxXmlTags = std::size_t{1} << 21;

// Throws FormatError "line N: reason" for a tag that is not closed or not well formed.
std::vector<XmlTag> ScanXml(std::string_view text);
// The same tags handed to visit one at a time (each with its textAfter complete), so that a
// reader keeps only what it takes from them; visit may move from the tag. A tag that is not
// well formed fails when the scan reaches it, after the tags before it were visited.
void ForEachXmlTag(std::string_view text, const std::function<void(XmlTag&)>& visit);

}  // namespace tesmo::formats
