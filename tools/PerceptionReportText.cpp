// SPDX-License-Identifier: MIT
#include "tools/PerceptionReportText.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "palette/NamesFile.h"
#include "palette/Utf8.h"

namespace tesmo {

namespace {

// With 2 decimals, -0.004 prints as "-0.00" and loses its sign, while "-0.01" keeps it because of
// the 1.
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string text = buf;
  // A value that rounds to zero from below prints as 0, not -0.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// A JSON string; bytes that are not UTF-8 (a file name may hold any) become U+FFFD.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      ++i;
    } else if (const std::size_t n = DecodeUtf8At(text, i).length; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out + "\"";
}

}  // namespace

std::string PerceptionReportJson(const PaletteOrigin& p, const PerceptionReport& r) {
  std::string s = "  {\"folder\": " + JsonString(p.folder) + ", \"row\": " + std::to_string(p.row);
  if (!p.name.empty()) s += ", \"name\": " + JsonString(p.name);
  s += ",\n   \"lightness\": [";
  for (std::size_t i = 0; i < r.lightness.size(); ++i) {
    if (i > 0) s += (i % 16 == 0) ? ",\n     " : ", ";
    s += Fixed(r.lightness[i], 2);
  }
  s += "],\n   \"lightness_range\": [" + Fixed(r.lightnessMin, 2) + ", " +
       Fixed(r.lightnessMax, 2) + "], \"monotonic\": \"" + TrendName(r.trend) +
       "\", \"first_reversal\": " +
       (r.firstReversal < 0 ? std::string("null") : std::to_string(r.firstReversal)) + ",\n";
  s += "   \"delta_e\": {\"min\": " + Fixed(r.steps.min, 4) +
       ", \"mean\": " + Fixed(r.steps.mean, 4) + ", \"max\": " + Fixed(r.steps.max, 4) +
       ", \"ratio\": " + Fixed(r.steps.ratio, 4) + "},\n   \"cvd\": {";
  for (const Deficiency kind : kDeficiencies) {
    const DeficiencyFigures& f = r.deficiencies[static_cast<std::size_t>(kind)];
    if (kind != Deficiency::Protan) s += ", ";
    s += '"';
    s += DeficiencyName(kind);
    s += "\": {\"min_delta_e\": " + Fixed(f.minDeltaE, 4) +
         ", \"ends_delta_e\": " + Fixed(f.endsDeltaE, 4) + "}";
  }
  s += "}";
  if (r.IsSet()) {
    s += ",\n   \"set\": {\"colours\": " + std::to_string(r.set.colours) +
         ", \"min_delta_e\": " + Fixed(r.set.minDeltaE, 4);
    for (const Deficiency kind : kDeficiencies) {
      s += ", \"";
      s += DeficiencyName(kind);
      s += "\": " + Fixed(r.set.deficiencies[static_cast<std::size_t>(kind)], 4);
    }
    s += "}";
  }
  return s + "}";
}

std::string PerceptionReportText(const PaletteOrigin& p, const PerceptionReport& r) {
  // Cleaned as stored names are: a folder file's name may hold line breaks and escape
  // sequences that would make the report read as another palette's lines.
  std::string s = CleanName(p.folder) + " row " + std::to_string(p.row);
  if (const std::string name = CleanName(p.name); !name.empty()) s += " (" + name + ")";
  s += ": " + PerceptionVerdict(r) + "\n";
  s += "  L* " + Fixed(r.lightnessMin, 2) + " to " + Fixed(r.lightnessMax, 2) + ", " +
       TrendName(r.trend);
  if (r.IsSet()) {
    // A set's colours are told apart pair by pair; its steps and its order say nothing.
    s += "; " + std::to_string(r.set.colours) + " colours, closest pair (CIEDE2000) " +
         Fixed(r.set.minDeltaE, 3);
    for (const Deficiency kind : kDeficiencies) {
      s += "; " + std::string(DeficiencyName(kind)) + " " +
           Fixed(r.set.deficiencies[static_cast<std::size_t>(kind)], 3);
    }
    return s + "\n";
  }
  if (r.firstReversal >= 0) s += " (reverses at word " + std::to_string(r.firstReversal) + ")";
  s += "; steps (CIEDE2000 at " + std::to_string(kPerceptionSteps) + " words) min " +
       Fixed(r.steps.min, 3) + " mean " + Fixed(r.steps.mean, 3) + " max " + Fixed(r.steps.max, 3) +
       " (max/mean " + Fixed(r.steps.ratio, 2) + ")";
  for (const Deficiency kind : kDeficiencies) {
    const DeficiencyFigures& f = r.deficiencies[static_cast<std::size_t>(kind)];
    s += "; " + std::string(DeficiencyName(kind)) + " min " + Fixed(f.minDeltaE, 3) + " ends " +
         Fixed(f.endsDeltaE, 1);
  }
  return s + "\n";
}

}  // namespace tesmo
