// SPDX-License-Identifier: MIT
#pragma once
// Names (of folders, palettes, and dates as the system writes them) that would end what they
// are written into, were they written as they are: a C++ line comment, a Pascal brace
// comment, quotes, a JSON string, an XML attribute or element, a CSS comment, a line of a
// line-based format; or that would switch something on in it (a GMT keyword, another
// format's signature). The tests of every text export write each of them and check that the
// output still has the structure an ordinary name gives it.

#include <string>
#include <vector>

namespace tesmo::testing {

inline const std::vector<std::string>& HostileNames() {
  static const std::vector<std::string> names = {
      // Pascal: '}' ends a brace comment, '{' nests one in Free Pascal's own modes.
      "}",
      "{",
      "a} halt; {",
      "{$I evil}",
      "(*",
      "*)",
      "(* halt; *) }",
      "\"}\r\n$000001 ), ( { \"",
      // C and CSS comments, quotes and escapes.
      "*/",
      "/*",
      "**/",
      "*",
      "//",
      "/* x */ linear-gradient(red, blue) /*",
      "\"",
      "'",
      "' onload='x",
      "\\",
      "a\\",
      "\\\"",
      "\\u0000",
      "a\\\nint evil;",
      "?\?/",
      "%s%d",
      "\", \"RGBPoints\": [0, 1, 1, 1]}, {\"Name\": \"",
      // Line ends, alone and carrying what a following line would mean.
      "a\nb",
      "a\rb",
      "\r\n",
      "\n#include <evil>\nint evil;\n",
      "\r int evil; //",
      "\n 1 2 3\nPalette \"x\\9\"",
      "\n}, {\n0x000009",
      "\n0 0 0 1 0 0 0\n",
      "\r\n255 255 255\tinjected",
      // XML.
      "\n</title></linearGradient><linearGradient id=\"evil\"><stop offset=\"0\"/>",
      "</",
      "]]>",
      "<![CDATA[",
      "<!--",
      "-->",
      "&amp; &lt; &#10; &",
      "<ColorMap name=\"evil\">",
      // Characters no text should carry: control characters, next line, line separator,
      // a right-to-left override, U+FFFE and U+FFFF (not XML characters), bytes that are
      // not UTF-8.
      "\x01\x02\x1b\x7f\t",
      "\t",
      "\xC2\x85 int evil;",
      "\xE2\x80\xA8 int evil;",
      "\xE2\x80\xAE int evil; \xE2\x80\xAC",
      "\xEF\xBF\xBE\xEF\xBF\xBF",
      "\xFF\xC0\xAF",
      // Keywords and signatures of the formats.
      "# COLOR_MODEL = HSV",
      "CYCLIC SOFT_HINGE HARD_HINGE = 0.5 RANGE = 0/9",
      "GIMP Palette",
      "Name: x\nColumns: 0",
      "B 0 0 0",
      "1,2,3",
      "  padded  ",
  };
  return names;
}

}  // namespace tesmo::testing
