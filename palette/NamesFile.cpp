// SPDX-License-Identifier: MIT
#include "palette/NamesFile.h"

#include "palette/BmpCodec.h"
#include "palette/RegularFile.h"
#include "palette/Utf8.h"
#include "palette/Utf8Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tesmo {

namespace {

// Characters that show nothing themselves but reorder or hide the text around them: the
// direction marks, embeddings, overrides and isolates, zero-width spaces, the byte order
// mark and the tag characters (which can carry a whole hidden text after a visible one). A
// name holding them can show as another name (or as "gpj.exe"). The zero-width joiner and
// non-joiner stay: scripts and emoji sequences need them.
bool IsHiddenFormatting(std::uint32_t cp) {
  return cp == 0x061C ||                    // Arabic letter mark
         cp == 0x200B ||                    // zero width space
         cp == 0x200E || cp == 0x200F ||    // left-to-right and right-to-left marks
         (cp >= 0x202A && cp <= 0x202E) ||  // embeddings and overrides
         (cp >= 0x2060 && cp <= 0x206F) ||  // word joiner, invisible operators, isolates
         cp == 0xFEFF ||                    // byte order mark, zero width no-break space
         (cp >= 0xFFF9 && cp <= 0xFFFB) ||  // interlinear annotation
         (cp >= 0xE0000 && cp <= 0xE007F);  // language tag, tag characters, cancel tag
}

// Length of the UTF-8 sequence at s[i] when a name may keep it, or 0 when it is not valid
// UTF-8 or is a character names drop.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  const Utf8Char c = DecodeUtf8At(s, i);
  const std::uint32_t cp = c.codePoint;
  // C1 control characters (U+0080..U+009F) are control characters too.
  if (cp >= 0x80 && cp <= 0x9F) return 0;
  // Line and paragraph separators would break a line in many text views.
  if (cp == 0x2028 || cp == 0x2029) return 0;
  if (IsHiddenFormatting(cp)) return 0;
  return c.length;
}

}  // namespace

std::filesystem::path NamesFileFor(const std::filesystem::path& folderFile) {
  return std::filesystem::path(folderFile).replace_extension(".names");
}

std::string CleanName(std::string_view name) {
  std::string clean;
  clean.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t n = Utf8SequenceAt(name, i);
    if (n == 0) {
      ++i;
      continue;
    }
    if (n == 1 && (static_cast<std::uint8_t>(name[i]) < 0x20 || name[i] == 0x7F)) {
      ++i;
      continue;
    }
    clean.append(name.substr(i, n));
    i += n;
  }
  const auto notSpace = [](char c) { return c != ' '; };
  const auto first = std::find_if(clean.begin(), clean.end(), notSpace);
  const auto last = std::find_if(clean.rbegin(), clean.rend(), notSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

std::vector<std::string> ParseNames(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return NamesForRows(text, std::size_t(std::count(text.begin(), text.end(), '\n')) +
                                (text.empty() || text.back() == '\n' ? 0 : 1));
}

std::vector<std::string> NamesForRows(std::string_view text, std::size_t rows) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> names;
  names.reserve(rows);
  std::size_t start = 0;
  while (names.size() < rows && start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    names.push_back(CleanName(text.substr(start, end - start)));
    start = end + 1;
  }
  names.resize(rows);
  return names;
}

std::string FormatNames(std::span<const std::string> names) {
  std::string text;
  for (const std::string& name : names) {
    text += CleanName(name);
    text += '\n';
  }
  return text;
}

NamesFileText ReadNamesFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // A link could make another folder's picture, or any file the user may read, show up as
  // palette names; and a save would write the names through it.
  RegularFileBytes file = ReadRegularFile(path, maxBytes, /*followLinks=*/false);
  NamesFileText read;
  const auto reason = [&]() -> std::string {
    switch (file.error) {
      case RegularFileError::kOpen:
        return std::string("cannot open: ") + std::strerror(file.errnum);
      case RegularFileError::kRead:
        return std::string("cannot read: ") + std::strerror(file.errnum);
      case RegularFileError::kNotRegular:
        return "not a regular file";
      case RegularFileError::kLink:
        return "a symbolic link, which names files may not be";
      case RegularFileError::kTooLarge:
        return "larger than " + std::to_string(maxBytes) + " bytes, the most a names file has";
      case RegularFileError::kNone:
      case RegularFileError::kAbsent:
        break;
    }
    return {};
  }();
  if (!reason.empty()) {
    read.error = Utf8FromPath(path) + ": " + reason;
    return read;
  }
  read.text = std::move(file.bytes);
  read.stamp = file.stamp;
  return read;
}

PendingFile PrepareNamesFile(const std::filesystem::path& path,
                             std::span<const std::string> names) {
  const std::string text = FormatNames(names);
  return PrepareWholeFile(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
      LinkRule::kRefuse);
}

FileStamp WriteNamesFile(const std::filesystem::path& path, std::span<const std::string> names) {
  return PrepareNamesFile(path, names).Commit();
}

std::uint64_t DigestOfNames(const RowNames& names) {
  // FNV-1a over the text a names file would hold; unnamed folders all digest alike.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::size_t row = 0; row < names.NamedRows(); ++row) {
    for (const char c : names.At(row)) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    h = (h ^ std::uint8_t('\n')) * 0x100000001b3ull;
  }
  return h;
}

bool AnyName(std::span<const std::string> names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); });
}

}  // namespace tesmo
