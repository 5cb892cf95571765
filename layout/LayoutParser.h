// SPDX-License-Identifier: MIT
#pragma once
// The lenient reader of layout script lines. Every line of any text reads as either one
// statement or nothing; nothing here fails.

#include <string_view>
#include <vector>

#include "layout/LayoutLine.h"

namespace tesmo {

// The line that ends a script: exactly this text, compared as written.
inline constexpr std::string_view kLayoutStopLine = "stop";

struct LayoutLineRead {
  TLayoutLine line;       // its level is set even when the statement is incomplete
  bool complete = false;  // false: the statement is dropped, only its level counts
};

// Reads one line (without the stop-line check). Numbers that do not fit 32 bits are held at
// the nearest 32-bit value; a "-" that no digit follows reads as 0.
LayoutLineRead ReadLayoutLine(std::string_view line);

// Splits a script text into lines at LF, dropping a CR before it. A final LF starts no line.
// The views point into `text`.
std::vector<std::string_view> SplitLayoutText(std::string_view text);

}  // namespace tesmo
