// SPDX-License-Identifier: MIT
// ParaView colour map presets as XML: <ColorMap name="..." space="RGB|HSV|Lab|Diverging">
// elements holding <Point x= r= g= b= (o=)/> elements, optionally inside <ColorMaps>; a map
// with indexedLookup="true" lists categorical colours. <NaN .../> and other elements are
// read past.
#include "formats/Common.h"
#include "formats/Presets.h"
#include "formats/Readers.h"
#include "formats/StreamOut.h"
#include "formats/XmlTags.h"
#include "palette/ColourWord.h"
#include "palette/NamesFile.h"

namespace tesmo::formats {

namespace {

// Reads ColorMap elements into palettes of the requested length and writes palettes back as evenly
// spaced RGB points. The reader is a small state machine over the tag stream: an opening ColorMap
// sets the name, space and lookup mode, Point tags collect colours, and the closing tag turns them
// into one palette. That state is shared by the tag callback and the finish step, so it has to be
// reset between maps. Malformed input is reported with the line of the tag or map at fault.
double NumberAttribute(const XmlTag& tag, std::string_view name) {
  const std::string* text = tag.Attribute(name);
  // The dereference below relies on Fail not returning.
  if (!text) Fail(tag.line, "<" + tag.name + "> needs the attribute " + std::string(name));
  const auto v = ParseNumber(Trim(*text));
  if (!v) Fail(tag.line, "the attribute " + std::string(name) + " is not a number");
  return *v;
}

}  // namespace

std::vector<NamedPalette> ReadParaViewXml(std::string_view text, int size) {
  CheckSize(size);
  std::vector<NamedPalette> palettes;
  bool inMap = false;
  bool indexed = false;
  int mapLine = 0;
  PresetSpace space = PresetSpace::Rgb;
  NamedPalette current;
  std::vector<PresetPoint> points;
  const auto finish = [&] {
    if (points.empty()) Fail(mapLine, "a ColorMap without points");
    // Categorical colours are resampled in document order, with no blending in the colour space
    // and no sorting by x.
    if (indexed) {
      std::vector<std::uint32_t> words;
      for (const PresetPoint& p : points) words.push_back(ToWord(p.colour));
      current.words = ResampleWords(words, size);
    } else {
      // With ClosesSpan, points at 0, 0.5, 0.5 and 1 give a sample at exactly 0.5 the colour of
      // the first of the two.
      current.words = EvaluatePreset(std::move(points), space, size, SharedPosition::ClosesSpan);
    }
    palettes.push_back(std::move(current));
    CheckPaletteCount(palettes.size(), mapLine);
    // The name and points may have been moved from, so both are put back to a known empty state
    // before the next map.
    current = {};
    points.clear();
    inMap = false;
  };
  // Tag by tag: only the points of the map being read are kept, not every tag of the text.
  ForEachXmlTag(text, [&](XmlTag& tag) {
    if (tag.name == "ColorMap") {
      if (tag.kind == XmlTag::Kind::Close) {
        if (!inMap) Fail(tag.line, "</ColorMap> without <ColorMap>");
        finish();
        return;
      }
      if (inMap) Fail(tag.line, "a ColorMap inside a ColorMap");
      inMap = true;
      mapLine = tag.line;
      current.name = tag.Attribute("name") ? CleanName(*tag.Attribute("name")) : std::string();
      // Without this reset, a map that names no space would inherit the previous map's.
      space = PresetSpace::Rgb;
      if (const std::string* s = tag.Attribute("space")) {
        const auto known = PresetSpaceFromName(*s);
        if (!known) Fail(tag.line, "unknown colour space \"" + s->substr(0, 30) + "\"");
        space = *known;
      }
      const std::string* lookup = tag.Attribute("indexedLookup");
      indexed = lookup && (*lookup == "true" || *lookup == "1");
      // A self-closing map gets no closing tag, so it ends here and fails for want of points.
      if (tag.kind == XmlTag::Kind::Empty) finish();
      return;
    }
    if (tag.name == "Point" && tag.kind != XmlTag::Kind::Close) {
      if (!inMap) Fail(tag.line, "a Point outside a ColorMap");
      // Only an indexed map may omit x; if x is present it must still be a number.
      points.push_back(
          {indexed && !tag.Attribute("x") ? 0.0 : NumberAttribute(tag, "x"),
           {NumberAttribute(tag, "r"), NumberAttribute(tag, "g"), NumberAttribute(tag, "b")}});
      if (points.size() > (std::size_t{1} << 20)) Fail(tag.line, "too many points");
    }
  });
  if (inMap) Fail(mapLine, "the ColorMap is not closed");
  if (palettes.empty()) Fail(0, "no <ColorMap> element");
  return palettes;
}

void WriteParaViewXml(PaletteSource& palettes, StreamOut& out) {
  out.Put("<ColorMaps>\n");
  for (std::size_t p = 0; p < palettes.Count(); ++p) {
    const PaletteView palette = palettes.At(p);
    out.Put("  <ColorMap name=\"");
    out.Put(EscapeXml(CleanName(palette.name)));
    out.Put("\" space=\"RGB\">\n");
    const std::size_t k = palette.words.size();
    for (std::size_t i = 0; i < k; ++i) {
      const double x = k == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(k - 1);
      const std::uint32_t w = palette.words[i];
      out.Put("    <Point x=\"");
      out.PutNumber(x);
      out.Put("\" o=\"1\" r=\"");
      out.PutChannel(RedOf(w));
      out.Put("\" g=\"");
      out.PutChannel(GreenOf(w));
      out.Put("\" b=\"");
      out.PutChannel(BlueOf(w));
      out.Put("\"/>\n");
    }
    out.Put("  </ColorMap>\n");
  }
  out.Put("</ColorMaps>\n");
}

}  // namespace tesmo::formats
