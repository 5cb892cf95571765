// SPDX-License-Identifier: MIT
#include "formats/XmlTags.h"

#include <algorithm>
#include <optional>

#include "formats/Common.h"

namespace tesmo::formats {

// Names match exactly, case included, and the first of two equal keys wins. The pointer reaches
// into attributes, so it lasts no longer than the tag's own list.
const std::string* XmlTag::Attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 names pass whole. The cast matters where
// char is signed: 0xC3 would otherwise compare as -61.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int LinesIn(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::vector<XmlTag> ScanXml(std::string_view text) {
  std::vector<XmlTag> tags;
  ForEachXmlTag(text, [&](XmlTag& tag) { tags.push_back(std::move(tag)); });
  return tags;
}

void ForEachXmlTag(std::string_view text, const std::function<void(XmlTag&)>& visit) {
  // A tag is handed on once the text after it is complete, when the next one begins.
  std::optional<XmlTag> held;
  std::size_t count = 0;
  std::size_t pos = 0;
  int line = 1;
  // Skips to the end marker, counting lines; fails when it is missing.
  const auto skipPast = [&](std::string_view end, const char* what) {
    const std::size_t at = text.find(end, pos);
    if (at == std::string_view::npos) Fail(line, std::string(what) + " is not closed");
    line += LinesIn(text.substr(pos, at + end.size() - pos));
    pos = at + end.size();
  };
  std::string pending;  // character data since the last tag
  const auto flushText = [&] {
    // Text before the first tag has no held tag to go to and is dropped.
    if (held) held->textAfter += UnescapeXml(pending);
    pending.clear();
  };
  while (pos < text.size()) {
    const std::size_t lt = text.find('<', pos);
    const std::size_t stop = lt == std::string_view::npos ? text.size() : lt;
    pending.append(text.substr(pos, stop - pos));
    line += LinesIn(text.substr(pos, stop - pos));
    pos = stop;
    if (pos >= text.size()) break;
    const std::string_view rest = text.substr(pos);
    // This and the CDATA test must come before the plain "<!" one, which would match both and stop
    // at the first '>' inside them.
    if (rest.starts_with("<!--")) {
      skipPast("-->", "a comment");
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      const std::size_t from = pos + 9;
      skipPast("]]>", "a CDATA section");
      // pos is now past the three-character end marker: for "<![CDATA[ab]]>" at 0, from is 9 and
      // pos is 14, which leaves 2 characters.
      pending.append(text.substr(from, pos - 3 - from));
      continue;
    }
    if (rest.starts_with("<?")) {
      skipPast("?>", "a processing instruction");
      continue;
    }
    if (rest.starts_with("<!")) {
      skipPast(">", "a declaration");
      continue;
    }
    flushText();
    const int tagLine = line;
    XmlTag tag;
    tag.line = tagLine;
    ++pos;
    if (pos < text.size() && text[pos] == '/') {
      tag.kind = XmlTag::Kind::Close;
      ++pos;
    }
    const std::size_t nameStart = pos;
    while (pos < text.size() && NameChar(text[pos])) ++pos;
    if (pos == nameStart) Fail(tagLine, "a tag without a name");
    tag.name = std::string(text.substr(nameStart, pos - nameStart));
    for (;;) {
      while (pos < text.size() && Space(text[pos])) {
        if (text[pos] == '\n') ++line;
        ++pos;
      }
      // line may have run on to the end of the text by now, so the error names the line where the
      // tag began.
      if (pos >= text.size())
        Fail(tagLine, "the tag <" + tag.name.substr(0, 30) + "> is not closed");
      if (text[pos] == '>') {
        ++pos;
        break;
      }
      if (text[pos] == '/' && tag.kind == XmlTag::Kind::Open) {
        if (pos + 1 >= text.size() || text[pos + 1] != '>')
          Fail(line, "'/' inside the tag <" + tag.name.substr(0, 30) + ">");
        tag.kind = XmlTag::Kind::Empty;
        pos += 2;
        break;
      }
      // A '/' late in a closing tag also ends up here, since the test above takes only Open tags.
      if (tag.kind == XmlTag::Kind::Close) Fail(line, "a closing tag with attributes");
      const std::size_t keyStart = pos;
      while (pos < text.size() && NameChar(text[pos])) ++pos;
      if (pos == keyStart)
        Fail(line, "unexpected character in the tag <" + tag.name.substr(0, 30) + ">");
      std::string key(text.substr(keyStart, pos - keyStart));
      while (pos < text.size() && Space(text[pos])) {
        if (text[pos] == '\n') ++line;
        ++pos;
      }
      if (pos >= text.size() || text[pos] != '=')
        Fail(line, "the attribute " + key.substr(0, 30) + " has no value");
      ++pos;
      while (pos < text.size() && Space(text[pos])) {
        if (text[pos] == '\n') ++line;
        ++pos;
      }
      if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
        Fail(line, "the value of " + key.substr(0, 30) + " is not in quotes");
      const char quote = text[pos++];
      const std::size_t end = text.find(quote, pos);
      if (end == std::string_view::npos)
        Fail(line, "the value of " + key.substr(0, 30) + " is not closed");
      const std::string_view raw = text.substr(pos, end - pos);
      // Tested on the raw value, before unescaping, so "&lt;" passes.
      if (raw.find('<') != std::string_view::npos)
        Fail(line, "'<' inside the value of " + key.substr(0, 30));
      line += LinesIn(raw);
      tag.attributes.emplace_back(std::move(key), UnescapeXml(raw));
      pos = end + 1;
    }
    // Tag number 2097152 still passes and the next one fails, which bounds what ScanXml can
    // collect.
    if (++count > kMaxXmlTags) Fail(tagLine, "too many tags");
    if (held) visit(*held);
    held = std::move(tag);
  }
  flushText();
  if (held) visit(*held);
}

}  // namespace tesmo::formats
