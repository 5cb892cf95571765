// SPDX-License-Identifier: MIT
#include "tools/StopPalette.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace tesmo {

namespace {

using Coords = std::array<double, 3>;

constexpr double kPi = std::numbers::pi;

bool IsGrey(TColourWord w) {
  return RedOf(w) == GreenOf(w) && GreenOf(w) == BlueOf(w);
}

// sRGB and HSV give sRGB-encoded channels, every other space linear light.
bool GivesEncoded(ColourSpace space) {
  return space == ColourSpace::Srgb || space == ColourSpace::Hsv;
}

Coords ToCoords(ColourSpace space, TColourWord w) {
  switch (space) {
    case ColourSpace::Srgb:
      return WordToSrgb(w);
    case ColourSpace::Linear:
      return WordToLinear(w);
    case ColourSpace::Hsv: {
      const Hsv c = SrgbToHsv(WordToSrgb(w));
      return {c.h, c.s, c.v};
    }
    case ColourSpace::Lab: {
      const Lab c = WordToLab(w);
      return {c.L, c.a, c.b};
    }
    case ColourSpace::Lch: {
      const Lch c = LabToLch(WordToLab(w));
      return {c.L, c.C, c.h};
    }
    case ColourSpace::Oklab: {
      const Oklab c = LinearToOklab(WordToLinear(w));
      return {c.L, c.a, c.b};
    }
    case ColourSpace::Oklch: {
      const Oklab c = LinearToOklab(WordToLinear(w));
      const Lch p = LabToLch({c.L, c.a, c.b});
      return {p.L, p.C, p.h};
    }
    case ColourSpace::Diverging: {
      const Msh c = LabToMsh(WordToLab(w));
      return {c.M, c.s, c.h};
    }
  }
  return {};
}

// Encoded or linear channels (GivesEncoded), unclamped.
template <ColourSpace S>
inline Coords FromCoords(const Coords& c) {
  if constexpr (S == ColourSpace::Srgb || S == ColourSpace::Linear) {
    return c;
  } else if constexpr (S == ColourSpace::Hsv) {
    return HsvToSrgb({c[0], c[1], c[2]});
  } else if constexpr (S == ColourSpace::Lab) {
    return LabToLinear({c[0], c[1], c[2]});
  } else if constexpr (S == ColourSpace::Lch) {
    return LabToLinear(LchToLab({c[0], c[1], c[2]}));
  } else if constexpr (S == ColourSpace::Oklab) {
    return OklabToLinear({c[0], c[1], c[2]});
  } else if constexpr (S == ColourSpace::Oklch) {
    const Lab lab = LchToLab({c[0], c[1], c[2]});
    return OklabToLinear({lab.L, lab.a, lab.b});
  } else {
    return LabToLinear(MshToLab({c[0], c[1], c[2]}));
  }
}

template <ColourSpace S>
inline TColourWord CoordsToWord(const Coords& c, const SrgbEncoder& encode) {
  const Coords v = FromCoords<S>(c);
  if constexpr (S == ColourSpace::Srgb || S == ColourSpace::Hsv) {
    return SrgbToWord(v);
  } else {
    return MakeColourWord(encode(v[0]), encode(v[1]), encode(v[2]));
  }
}

SrgbColour Clamped(const Coords& v, bool encoded) {
  SrgbColour c;
  for (int i = 0; i < 3; ++i) c[i] = std::clamp(v[i], 0.0, 1.0);
  return encoded ? c : LinearToSrgb(c);
}

// Moreland's rule for the hue of an unsaturated end: the path from the saturated end spins
// away from it as far as the saturation allows.
double AdjustHue(const Coords& saturated, double unsaturatedM) {
  const double m = saturated[0], s = saturated[1], h = saturated[2];
  if (m >= unsaturatedM) return h;
  const double spin = s * std::sqrt(unsaturatedM * unsaturatedM - m * m) / (m * std::sin(s));
  return h > -kPi / 3 ? h + spin : h - spin;
}

double AngleBetween(double a, double b) {
  double d = std::fabs(a - b);
  while (d > kPi) d = std::fabs(d - 2 * kPi);
  return d;
}

constexpr double kMoreLandSaturated = 0.05;

// One stretch of the curve, linear in the space's coordinates: at t the coordinates are
// c0 + d * (t - origin) / length. Pieces before the first and after the last stop are
// constant (length 0). The division is a multiplication by the reciprocal, which is
// cheaper for every word, except where the span is shorter than the smallest normal double:
// its reciprocal is infinite, and 0 times infinity would turn the stop at its start black.
struct Piece {
  double start = 0;  // the piece holds t from here to the next piece's start
  double origin = 0;
  double length = 0;
  double scale = 0;  // 1 / length, or 0 where that is not finite
  Coords c0{};
  Coords d{};
};

Piece Linear(double t0, double t1, const Coords& a, const Coords& b) {
  const double length = t1 - t0, scale = 1 / length;
  return {t0,     t0,
          length, std::isfinite(scale) ? scale : 0.0,
          a,      {b[0] - a[0], b[1] - a[1], b[2] - a[2]}};
}

Piece Constant(double start, const Coords& c) {
  return {start, 0, 0, 0, c, {}};
}

class Curve {
 public:
  Curve(std::span<const ColourStop> stops, ColourSpace space) : space_(space) {
    std::vector<Coords> coords;
    coords.reserve(stops.size());
    for (const ColourStop& s : stops) coords.push_back(ToCoords(space, s.colour));
    pieces_.push_back(Constant(-std::numeric_limits<double>::infinity(), coords.front()));
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
      const double t0 = stops[i].position, t1 = stops[i + 1].position;
      if (!(t1 > t0)) continue;
      AddSegment(t0, t1, coords[i], coords[i + 1], stops[i].colour, stops[i + 1].colour);
    }
    pieces_.push_back(Constant(stops.back().position, coords.back()));
  }

  ColourSpace Space() const { return space_; }
  const std::vector<Piece>& Pieces() const { return pieces_; }

  // Index of the piece that holds t, searching forward from hint (t never below its start):
  // mostly the hint itself, otherwise by halving, so a lookup costs no more than the log of
  // the pieces however many there are.
  std::size_t Find(double t, std::size_t hint = 0) const {
    if (hint + 1 >= pieces_.size() || pieces_[hint + 1].start > t) return hint;
    const auto after = std::upper_bound(pieces_.begin() + std::ptrdiff_t(hint) + 1, pieces_.end(),
                                        t, [](double v, const Piece& p) { return v < p.start; });
    return std::size_t(after - pieces_.begin()) - 1;
  }

  Coords CoordsAt(double t, std::size_t piece) const {
    const Piece& p = pieces_[piece];
    const double f = p.scale > 0    ? (t - p.origin) * p.scale
                     : p.length > 0 ? (t - p.origin) / p.length
                                    : 0.0;
    return {p.c0[0] + p.d[0] * f, p.c0[1] + p.d[1] * f, p.c0[2] + p.d[2] * f};
  }

  // Clamped, unrounded.
  SrgbColour ColourAt(double t) const {
    const Coords c = CoordsAt(t, Find(t));
    return Clamped(Convert(c), GivesEncoded(space_));
  }

  Coords Convert(const Coords& c) const {
    switch (space_) {
      case ColourSpace::Srgb:
        return FromCoords<ColourSpace::Srgb>(c);
      case ColourSpace::Linear:
        return FromCoords<ColourSpace::Linear>(c);
      case ColourSpace::Hsv:
        return FromCoords<ColourSpace::Hsv>(c);
      case ColourSpace::Lab:
        return FromCoords<ColourSpace::Lab>(c);
      case ColourSpace::Lch:
        return FromCoords<ColourSpace::Lch>(c);
      case ColourSpace::Oklab:
        return FromCoords<ColourSpace::Oklab>(c);
      case ColourSpace::Oklch:
        return FromCoords<ColourSpace::Oklch>(c);
      case ColourSpace::Diverging:
        return FromCoords<ColourSpace::Diverging>(c);
    }
    return c;
  }

  // Fills out[k] with the word at tOf(k); tOf never decreases.
  template <class TOf>
  void Fill(std::span<std::uint32_t> out, TOf tOf) const {
    switch (space_) {
      case ColourSpace::Srgb:
        return FillIn<ColourSpace::Srgb>(out, tOf);
      case ColourSpace::Linear:
        return FillIn<ColourSpace::Linear>(out, tOf);
      case ColourSpace::Hsv:
        return FillIn<ColourSpace::Hsv>(out, tOf);
      case ColourSpace::Lab:
        return FillIn<ColourSpace::Lab>(out, tOf);
      case ColourSpace::Lch:
        return FillIn<ColourSpace::Lch>(out, tOf);
      case ColourSpace::Oklab:
        return FillIn<ColourSpace::Oklab>(out, tOf);
      case ColourSpace::Oklch:
        return FillIn<ColourSpace::Oklch>(out, tOf);
      case ColourSpace::Diverging:
        return FillIn<ColourSpace::Diverging>(out, tOf);
    }
  }

 private:
  // Spaces whose channels are polynomials in t within a piece (of degree 1 in sRGB and linear
  // light, 3 in Oklab), so that between their turning points every channel runs one way.
  template <ColourSpace S>
  static constexpr bool kPolynomial =
      S == ColourSpace::Srgb || S == ColourSpace::Linear || S == ColourSpace::Oklab;

  // The piece-local f in (0, 1) where a channel of piece p turns back, in no order.
  template <ColourSpace S>
  std::vector<double> TurningPoints(const Piece& p) const {
    std::vector<double> turns;
    if constexpr (S == ColourSpace::Oklab) {
      // l', m', s' run linearly, u + v f; each channel is a sum of their cubes.
      const Coords start = OklabToLmsRoots({p.c0[0], p.c0[1], p.c0[2]});
      const Coords end = OklabToLmsRoots({p.c0[0] + p.d[0], p.c0[1] + p.d[1], p.c0[2] + p.d[2]});
      for (const auto& row : kLmsToLinear) {
        // d/df of sum r (u + v f)^3 = sum 3 r v (u + v f)^2 = a f^2 + b f + c.
        double a = 0, b = 0, c = 0;
        for (int j = 0; j < 3; ++j) {
          const double u = start[std::size_t(j)], v = end[std::size_t(j)] - u;
          a += 3 * row[j] * v * v * v;
          b += 6 * row[j] * u * v * v;
          c += 3 * row[j] * u * u * v;
        }
        if (std::abs(a) < 1e-300) {
          if (std::abs(b) > 0) turns.push_back(-c / b);
          continue;
        }
        const double disc = b * b - 4 * a * c;
        if (disc < 0) continue;
        const double root = std::sqrt(disc);
        turns.push_back((-b - root) / (2 * a));
        turns.push_back((-b + root) / (2 * a));
      }
    }
    std::erase_if(turns, [](double f) { return !(f > 0 && f < 1); });
    return turns;
  }

  // The first word from `from` on whose t is at least t (tOf never decreases).
  template <class TOf>
  static std::size_t FirstAtOrAfter(double t, std::size_t from, std::size_t n, TOf& tOf) {
    std::size_t lo = from, hi = n;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (tOf(mid) >= t) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }

  template <ColourSpace S, class TOf>
  void FillIn(std::span<std::uint32_t> out, TOf tOf) const {
    const SrgbEncoder& encode = SrgbEncoder::Get();
    const std::size_t n = out.size();
    if constexpr (!kPolynomial<S>) {
      std::size_t piece = 0;
      for (std::size_t k = 0; k < n; ++k) {
        const double t = tOf(k);
        piece = Find(t, piece);
        out[k] = CoordsToWord<S>(CoordsAt(t, piece), encode);
      }
    } else {
      // Where every channel runs one way, words between two equal words are equal too, so
      // only the places where a word changes are looked for, by halving: at 65,535 words a
      // few thousand colours are worked out instead of every word.
      std::size_t k = 0;
      // Pieces before the first word's hold no word: one word (a class's colour) costs a
      // lookup, not a walk over every piece.
      for (std::size_t p = n > 0 ? Find(tOf(0)) : 0; p < pieces_.size() && k < n; ++p) {
        const std::size_t end =
            p + 1 < pieces_.size() ? FirstAtOrAfter(pieces_[p + 1].start, k, n, tOf) : n;
        if (end == k) continue;
        const Piece& piece = pieces_[p];
        std::vector<double> turns;
        if (piece.length > 0) {
          turns = TurningPoints<S>(piece);
          for (double& f : turns) f = piece.origin + f * piece.length;
          std::sort(turns.begin(), turns.end());
        }
        const auto sample = [&](std::size_t at) {
          const Coords v = FromCoords<S>(CoordsAt(tOf(at), p));
          return Sample{at, v, ValuesToWord<S>(v, encode)};
        };
        std::size_t from = k;
        for (std::size_t i = 0; i <= turns.size(); ++i) {
          const std::size_t to = i < turns.size() ? FirstAtOrAfter(turns[i], from, end, tOf) : end;
          if (to > from) Scan<S>(out, sample(from), sample(to - 1), sample, encode);
          from = to;
        }
        k = end;
      }
    }
  }

  // A word, and the channel values it was rounded from (encoded or linear, as the space gives).
  struct Sample {
    std::size_t k;
    Coords v;
    std::uint32_t w;
  };

  template <ColourSpace S>
  static std::uint32_t ValuesToWord(const Coords& v, const SrgbEncoder& encode) {
    if constexpr (S == ColourSpace::Srgb) {
      return SrgbToWord(v);
    } else {
      return MakeColourWord(encode(v[0]), encode(v[1]), encode(v[2]));
    }
  }

  // The channel value at which an 8-bit value c moves to its neighbour above (up) or below.
  template <ColourSpace S>
  static double Boundary(int c, bool up, const SrgbEncoder& encode) {
    if constexpr (S == ColourSpace::Srgb) {
      return (c + (up ? 0.5 : -0.5)) / 255.0;
    } else {
      return encode.StepAbove(up ? c : c - 1);
    }
  }

  // Fills out[a.k..z.k] where every channel runs one way. Between two equal words all words
  // are equal, so the work is finding where the word changes. The channels' values are
  // smooth, so the next change is foreseen from how fast each channel moves towards the
  // value where its 8-bit value steps; the two words around the forecast confirm it, and only
  // a wrong forecast falls back to halving. Every word written is one that was worked out or
  // lies between two equal ones, as with halving alone; the forecast only saves evaluations.
  template <ColourSpace S, class SampleAt>
  static void Scan(std::span<std::uint32_t> out, Sample a, const Sample& z, SampleAt& sampleAt,
                   const SrgbEncoder& encode) {
    const auto word = [&](std::size_t at) { return sampleAt(at).w; };
    Sample ref = z;  // a second point to measure each channel's speed against
    const auto code = [](std::uint32_t w, int j) { return int((w >> (16 - 8 * j)) & 0xFFu); };
    for (;;) {
      if (a.w == z.w) {
        std::fill(out.begin() + std::ptrdiff_t(a.k), out.begin() + std::ptrdiff_t(z.k) + 1, a.w);
        return;
      }
      const std::size_t room = z.k - a.k;
      if (room <= 1) {
        out[a.k] = a.w;
        out[z.k] = z.w;
        return;
      }
      // Words from a on until the first channel is expected to step.
      double ahead = double(room);
      for (int j = 0; j < 3; ++j) {
        const int ca = code(a.w, j), cz = code(z.w, j);
        if (ca == cz) continue;  // this channel does not step before z
        const double target = Boundary<S>(ca, cz > ca, encode);
        const double speed =
            (ref.v[std::size_t(j)] - a.v[std::size_t(j)]) / (double(ref.k) - double(a.k));
        const double words = (target - a.v[std::size_t(j)]) / speed;
        // A channel that seems not to move towards its step gives no forecast: halve.
        ahead = std::min(ahead, words > 0 ? words : double(room) / 2);
      }
      const std::size_t guess =
          a.k +
          std::clamp<std::size_t>(std::size_t(std::ceil(std::min(ahead, double(room)))), 1, room);
      const Sample g = guess == z.k ? z : sampleAt(guess);
      if (g.w == a.w) {
        // Too early: everything up to the guess is a's word.
        std::fill(out.begin() + std::ptrdiff_t(a.k), out.begin() + std::ptrdiff_t(g.k), a.w);
        ref = a;
        a = g;
        continue;
      }
      if (guess - a.k == 1) {
        out[a.k] = a.w;
        ref = a;
        a = g;
        continue;
      }
      const Sample h = sampleAt(guess - 1);
      if (h.w == a.w) {
        // The forecast was right: the word changes at the guess.
        std::fill(out.begin() + std::ptrdiff_t(a.k), out.begin() + std::ptrdiff_t(g.k), a.w);
      } else {
        // The word changed sooner than foreseen.
        Bisect(out, a.k, h.k, a.w, h.w, word);
      }
      ref = h;
      a = g;
    }
  }

  template <class Word>
  static void Bisect(std::span<std::uint32_t> out, std::size_t a, std::size_t b, std::uint32_t wa,
                     std::uint32_t wb, Word& word) {
    while (true) {
      if (wa == wb) {
        std::fill(out.begin() + std::ptrdiff_t(a), out.begin() + std::ptrdiff_t(b) + 1, wa);
        return;
      }
      out[a] = wa;
      out[b] = wb;
      if (b - a <= 1) return;
      const std::size_t m = a + (b - a) / 2;
      const std::uint32_t wm = word(m);
      Bisect(out, a, m, wa, wm, word);
      a = m;
      wa = wm;
    }
  }

  void AddSegment(double t0, double t1, Coords a, Coords b, TColourWord wa, TColourWord wb) {
    switch (space_) {
      case ColourSpace::Lch:
      case ColourSpace::Oklch:
        // A grey has no hue of its own: it takes the other end's, so the path keeps one hue.
        if (IsGrey(wa) && !IsGrey(wb)) {
          a[2] = b[2];
        } else if (IsGrey(wb) && !IsGrey(wa)) {
          b[2] = a[2];
        }
        if (b[2] - a[2] > 180) {
          a[2] += 360;
        } else if (a[2] - b[2] > 180) {
          b[2] += 360;
        }
        break;
      case ColourSpace::Diverging: {
        const bool aSat = a[1] > kMoreLandSaturated, bSat = b[1] > kMoreLandSaturated;
        // Two saturated ends of distinct hues pass through a neutral middle at least as
        // bright as either end.
        if (aSat && bSat && AngleBetween(a[2], b[2]) > kPi / 3) {
          const double mid = std::max({a[0], b[0], 88.0});
          const double tm = t0 + (t1 - t0) / 2;
          pieces_.push_back(Linear(t0, tm, a, {mid, 0, AdjustHue(a, mid)}));
          // The middle belongs to the second half, where it is the start; with no saturation
          // the hue does not show there.
          Piece second = Linear(tm, t1, {mid, 0, AdjustHue(b, mid)}, b);
          pieces_.push_back(second);
          return;
        }
        if (!aSat && bSat) {
          a[2] = AdjustHue(b, a[0]);
        } else if (!bSat && aSat) {
          b[2] = AdjustHue(a, b[0]);
        }
        break;
      }
      default:
        break;
    }
    pieces_.push_back(Linear(t0, t1, a, b));
  }

  ColourSpace space_;
  std::vector<Piece> pieces_;
};

Lab ColourToLab(const SrgbColour& c) {
  return LinearToLab(SrgbToLinear(c));
}

// The unrounded colour's CIELAB, clamped to the gamut, from encoded or linear channels.
Lab LabOf(const Coords& v, bool encoded) {
  LinearRgb c;
  for (int i = 0; i < 3; ++i) c[std::size_t(i)] = std::clamp(v[std::size_t(i)], 0.0, 1.0);
  return LinearToLab(encoded ? SrgbToLinear(c) : c);
}

// Maps u in 0..1, a share of the curve's CIEDE2000 length from t = 0, to the t where that
// share is reached. The length is summed on the unrounded colours over small equal steps of
// each piece, from its start to its end, so corners and hard edges fall on samples. A hard
// edge adds nothing: it is crossed between two neighbouring words wherever it lands, so no
// share of the words is its own (given one, they would all take the colour at the edge, one
// flat band), and a palette whose only change is a hard edge keeps its edge in place.
class EqualSteps {
 public:
  // Samples over the whole of 0..1, and the fewest a piece gets; each costs a CIEDE2000.
  static constexpr int kLengthSamples = 128;
  static constexpr int kPieceSamples = 8;
  static constexpr int kMostParts = 64;

  static Coords At(const Piece& p, double f) {
    return {p.c0[0] + p.d[0] * f, p.c0[1] + p.d[1] * f, p.c0[2] + p.d[2] * f};
  }

  explicit EqualSteps(const Curve& curve) {
    const bool encoded = GivesEncoded(curve.Space());
    // First a coarse pass; then every step longer than its share of the whole is cut into as
    // many as it needs, so stretches where the eye's speed changes fast (near black in linear
    // light, say) are measured finely too.
    struct Sample {
      double t;
      Coords c;
      Lab lab;
    };
    std::vector<Sample> coarse;
    const auto sample = [&](double t, const Coords& c) {
      coarse.push_back({t, c, LabOf(curve.Convert(c), encoded)});
    };
    sample(0, curve.CoordsAt(0, curve.Find(0)));
    std::vector<std::size_t> pieceOf{0};
    for (std::size_t p = 0; p < curve.Pieces().size(); ++p) {
      const Piece& piece = curve.Pieces()[p];
      if (!(piece.length > 0)) continue;
      const double length = piece.length;
      const int steps =
          std::max(kPieceSamples, static_cast<int>(std::ceil(kLengthSamples * length)));
      for (int i = 0; i <= steps; ++i) {
        sample(piece.origin + length * double(i) / steps, At(piece, double(i) / steps));
        pieceOf.push_back(i == 0 ? std::size_t(-1) : p);
      }
    }
    sample(1, curve.CoordsAt(1, curve.Find(1)));
    pieceOf.push_back(std::size_t(-1));
    // Steps that start a piece join it to what came before: a hard edge, or no change.
    const auto joins = [&](std::size_t i) { return pieceOf[i] == std::size_t(-1); };
    std::vector<double> steps(coarse.size(), 0.0);
    double total = 0;
    for (std::size_t i = 1; i < coarse.size(); ++i) {
      if (joins(i)) continue;
      steps[i] = DeltaE2000(coarse[i - 1].lab, coarse[i].lab);
      total += steps[i];
    }
    const double share = total / (2 * kLengthSamples);
    at_.push_back(0);
    cumulative_.push_back(0);
    for (std::size_t i = 1; i < coarse.size(); ++i) {
      if (joins(i)) {
        at_.push_back(coarse[i].t);
        cumulative_.push_back(cumulative_.back());
        continue;
      }
      const int parts =
          !(share > 0) ? 1 : std::min(kMostParts, static_cast<int>(std::ceil(steps[i] / share)));
      Lab previous = coarse[i - 1].lab;
      for (int k = 1; k < parts; ++k) {
        const double f = double(k) / parts;
        Coords c;
        for (std::size_t j = 0; j < 3; ++j)
          c[j] = coarse[i - 1].c[j] + (coarse[i].c[j] - coarse[i - 1].c[j]) * f;
        const Lab lab = LabOf(curve.Convert(c), encoded);
        at_.push_back(coarse[i - 1].t + (coarse[i].t - coarse[i - 1].t) * f);
        cumulative_.push_back(cumulative_.back() + DeltaE2000(previous, lab));
        previous = lab;
      }
      at_.push_back(coarse[i].t);
      cumulative_.push_back(cumulative_.back() + DeltaE2000(previous, coarse[i].lab));
    }
  }

  double T(double u) const {
    const double total = cumulative_.back();
    if (!(total > 0)) return u;
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    const double s = u * total;
    // The last sample at or before s.
    const auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    const std::size_t i = std::min<std::size_t>(
        std::size_t(std::max<std::ptrdiff_t>(after - cumulative_.begin() - 1, 0)),
        cumulative_.size() - 2);
    const double run = cumulative_[i + 1] - cumulative_[i];
    const double f = run > 0 ? std::clamp((s - cumulative_[i]) / run, 0.0, 1.0) : 0.0;
    return at_[i] + f * (at_[i + 1] - at_[i]);
  }

 private:
  std::vector<double> at_;
  std::vector<double> cumulative_;
};

double WordT(std::size_t k, std::size_t n) {
  return n > 1 ? double(k) / double(n - 1) : 0.0;
}

// The t of a share u of the palette: u itself, or with equal steps the t where that share of
// the curve's length is reached.
class Spacing {
 public:
  Spacing(const PaletteRecipe& recipe, const Curve& curve) {
    if (recipe.uniform) steps_.emplace(curve);
  }
  double operator()(double u) const { return steps_ ? steps_->T(u) : u; }

 private:
  std::optional<EqualSteps> steps_;
};

// Calls use(t, from, to) for each class: words from..to-1, all the colour at t. Word w is in
// band floor(w * K / N), so the bands are equal, give or take a word.
template <class Use>
void ForEachClass(int classes, std::size_t n, Spacing& spacing, Use use) {
  const std::size_t k = static_cast<std::size_t>(classes);
  std::size_t word = 0;
  for (std::size_t band = 0; band < k && word < n; ++band) {
    const double t = spacing((double(band) + 0.5) / double(k));
    std::size_t end = word;
    while (end < n && end * k / n == band) ++end;
    use(t, word, end);
    word = end;
  }
}

std::string FormatPosition(double p) {
  if (!(p >= 0 && p <= 1)) {
    // Only for messages: the shortest text that reads back, which six decimals are not for
    // the largest numbers (nor for a tiny negative one).
    if (std::isnan(p)) return "nan";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, p).ptr);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", p);
  std::string s = text;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

double QuantisedPosition(std::size_t k, std::size_t n) {
  return std::round(WordT(k, n) * 1e6) / 1e6;
}

void CheckStopCount(std::size_t count) {
  if (count > kMaxStops) {
    throw StopsError("too many stops: " + std::to_string(count) + " (at most " +
                     std::to_string(kMaxStops) + ")");
  }
}

// Refuses a position that is not a number or lies outside 0..1; number counts from 1.
void CheckPosition(double p, std::size_t number) {
  if (!(p >= 0 && p <= 1)) {
    throw StopsError("stop " + std::to_string(number) + ": position " + FormatPosition(p) +
                     " is outside 0..1");
  }
}

}  // namespace

void CheckRecipe(const PaletteRecipe& recipe) {
  CheckStopCount(recipe.stops.size());
  if (recipe.stops.size() < 2) {
    throw StopsError("a palette needs at least two stops, got " +
                     std::to_string(recipe.stops.size()));
  }
  for (std::size_t i = 0; i < recipe.stops.size(); ++i) {
    const double p = recipe.stops[i].position;
    CheckPosition(p, i + 1);
    if (i > 0 && p < recipe.stops[i - 1].position) {
      throw StopsError("stop " + std::to_string(i + 1) + ": position " + FormatPosition(p) +
                       " is before the previous stop's " +
                       FormatPosition(recipe.stops[i - 1].position));
    }
  }
  if (recipe.classes != 0 && recipe.classes < 2) {
    throw StopsError("classes: " + std::to_string(recipe.classes) + " is less than 2");
  }
}

SrgbColour StopsColourAt(std::span<const ColourStop> stops, ColourSpace space, double t) {
  return Curve(stops, space).ColourAt(t);
}

void MakePalette(const PaletteRecipe& recipe, std::span<std::uint32_t> out) {
  CheckRecipe(recipe);
  const Curve curve(recipe.stops, recipe.space);
  const std::size_t n = out.size();
  if (!recipe.uniform && recipe.classes < 2) {
    curve.Fill(out, [n](std::size_t k) { return WordT(k, n); });
    return;
  }
  Spacing spacing(recipe, curve);
  if (recipe.classes >= 2) {
    std::uint32_t one = 0;
    ForEachClass(recipe.classes, n, spacing, [&](double t, std::size_t from, std::size_t to) {
      curve.Fill(std::span(&one, 1), [t](std::size_t) { return t; });
      std::fill(out.begin() + from, out.begin() + to, one);
    });
    return;
  }
  curve.Fill(out, [&](std::size_t k) { return spacing(WordT(k, n)); });
}

std::vector<std::uint32_t> MakePalette(const PaletteRecipe& recipe, int size) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(std::max(size, 0)));
  MakePalette(recipe, out);
  return out;
}

std::vector<SrgbColour> MakeUnroundedPalette(const PaletteRecipe& recipe, int size) {
  CheckRecipe(recipe);
  const Curve curve(recipe.stops, recipe.space);
  const std::size_t n = static_cast<std::size_t>(std::max(size, 0));
  std::vector<SrgbColour> out(n);
  Spacing spacing(recipe, curve);
  if (recipe.classes >= 2) {
    ForEachClass(recipe.classes, n, spacing, [&](double t, std::size_t from, std::size_t to) {
      std::fill(out.begin() + from, out.begin() + to, curve.ColourAt(t));
    });
    return out;
  }
  for (std::size_t k = 0; k < n; ++k) out[k] = curve.ColourAt(spacing(WordT(k, n)));
  return out;
}

double PathLength(std::span<const SrgbColour> colours) {
  double length = 0;
  for (std::size_t i = 1; i < colours.size(); ++i) {
    length += DeltaE2000(ColourToLab(colours[i - 1]), ColourToLab(colours[i]));
  }
  return length;
}

double LargestDeltaE(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
  double worst = 0;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    worst = std::max(worst, DeltaE2000(WordToLab(a[i]), WordToLab(b[i])));
  }
  return worst;
}

namespace {

// Tells FitStops' caller how far the fit has come: a fit is one or more greedy passes over
// the words, each the same share, and within a pass the words it has covered. The share
// never goes back, even when the passes expected grow.
class FitTracker {
 public:
  FitTracker(const FitProgress& report, std::size_t words) : report_(report), words_(words) {}

  void MorePasses(int passes) { expected_ += passes; }
  void NextPass() { ++pass_; }

  // Within the current pass, every word before word is covered.
  void At(std::size_t word) {
    if (!report_) return;
    const double done =
        (double(pass_) + double(word) / double(std::max<std::size_t>(words_, 1))) / expected_;
    shown_ = std::max(shown_, std::min(done, 1.0));
    Report(shown_);
  }
  void Done() {
    if (report_) Report(1.0);
  }

 private:
  void Report(double done) const {
    if (!report_(done)) throw StopsFitCancelled();
  }

  const FitProgress& report_;
  std::size_t words_;
  int pass_ = 0;
  double expected_ = 1;
  double shown_ = 0;
};

// Fits stops greedily: from each stop, the furthest word that can be the next one with every
// word between them within tolerance (galloping, then halving the gap).
class Fitter {
 public:
  Fitter(std::span<const std::uint32_t> palette, ColourSpace space, FitTracker& tracker)
      : palette_(palette), space_(space), labs_(palette.size()), tracker_(tracker) {
    for (std::size_t i = 0; i < palette.size(); ++i) labs_[i] = WordToLab(palette[i]);
  }

  // The word indexes of the stops; stops early once more than limit are needed.
  std::vector<std::size_t> Greedy(double tolerance, std::size_t limit) const {
    const std::size_t n = palette_.size();
    std::vector<std::size_t> at{0};
    std::size_t i = 0;
    while (i + 1 < n && at.size() <= limit) {
      std::size_t good = i + 1;
      std::size_t step = 1;
      std::size_t bad = n;
      while (good + step < n) {
        const std::size_t j = good + step;
        if (!Fits(i, j, tolerance)) {
          bad = j;
          break;
        }
        good = j;
        step *= 2;
      }
      if (bad == n && good + 1 < n) {
        if (Fits(i, n - 1, tolerance)) {
          good = n - 1;
        } else {
          bad = n - 1;
        }
      }
      while (bad - good > 1) {
        const std::size_t j = good + (bad - good) / 2;
        (Fits(i, j, tolerance) ? good : bad) = j;
      }
      at.push_back(good);
      i = good;
    }
    return at;
  }

  // The worst word between stops at words i and j, as the 8-bit words MakePalette gives.
  double Worst(std::size_t i, std::size_t j, double stopAt) const {
    const std::size_t n = palette_.size();
    const ColourStop stops[2] = {{QuantisedPosition(i, n), palette_[i]},
                                 {QuantisedPosition(j, n), palette_[j]}};
    const Curve curve(stops, space_);
    double worst = 0;
    std::uint32_t word = 0;
    for (std::size_t m = i; m <= j; ++m) {
      curve.Fill(std::span(&word, 1), [&](std::size_t) { return WordT(m, n); });
      if (word == palette_[m]) continue;
      worst = std::max(worst, DeltaE2000(WordToLab(word), labs_[m]));
      if (worst > stopAt) break;
    }
    return worst;
  }

  std::vector<ColourStop> Stops(const std::vector<std::size_t>& at) const {
    std::vector<ColourStop> stops;
    for (std::size_t k : at) stops.push_back({QuantisedPosition(k, palette_.size()), palette_[k]});
    return stops;
  }

 private:
  bool Fits(std::size_t i, std::size_t j, double tolerance) const {
    // Each check costs up to a colour difference a word, so between two reports lies at most
    // one pass over the palette.
    tracker_.At(i);
    return Worst(i, j, tolerance) <= tolerance;
  }

  std::span<const std::uint32_t> palette_;
  ColourSpace space_;
  std::vector<Lab> labs_;
  FitTracker& tracker_;
};

}  // namespace

StopsFit FitStops(std::span<const std::uint32_t> palette, ColourSpace space, double tolerance,
                  int maxStops, const FitProgress& progress) {
  StopsFit fit;
  if (palette.empty()) return fit;
  if (palette.size() == 1) {
    fit.stops = {{0, palette[0]}, {1, palette[0]}};
    return fit;
  }
  const std::size_t limit = std::min(static_cast<std::size_t>(std::max(maxStops, 2)), kMaxStops);
  FitTracker tracker(progress, palette.size());
  const Fitter fitter(palette, space, tracker);
  std::vector<std::size_t> at = fitter.Greedy(tolerance, limit);
  if (at.size() > limit) {
    // No fit within the tolerance: find the smallest tolerance that does fit.
    constexpr int kRounds = 12;
    tracker.MorePasses(1 + kRounds);
    tracker.NextPass();
    double low = tolerance, high = std::max(tolerance, 1.0) * 2;
    while ((at = fitter.Greedy(high, limit)).size() > limit) {
      high *= 2;
      tracker.MorePasses(1);
      tracker.NextPass();
    }
    for (int round = 0; round < kRounds; ++round) {
      tracker.NextPass();
      const double mid = (low + high) / 2;
      std::vector<std::size_t> tried = fitter.Greedy(mid, limit);
      if (tried.size() > limit) {
        low = mid;
      } else {
        high = mid;
        at = std::move(tried);
      }
    }
  }
  for (std::size_t s = 0; s + 1 < at.size(); ++s) {
    fit.largestDeltaE = std::max(
        fit.largestDeltaE, fitter.Worst(at[s], at[s + 1], std::numeric_limits<double>::max()));
  }
  fit.stops = fitter.Stops(at);
  tracker.Done();
  return fit;
}

std::string FormatStops(std::span<const ColourStop> stops) {
  for (std::size_t i = 0; i < stops.size(); ++i) CheckPosition(stops[i].position, i + 1);
  std::string out;
  for (const ColourStop& s : stops) {
    if (!out.empty()) out += ',';
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", s.colour & kRgbMask);
    out += text;
    out += '@';
    out += FormatPosition(s.position + 0.0);  // -0 is written as 0
  }
  return out;
}

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text a message quotes, on the one line a message is: a stops list pasted with its line
// ends (or any control character) shows them as \xNN.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

std::vector<ColourStop> ParseStops(std::string_view text) {
  // Counted before anything is kept, so a list far too long costs no more than its reading.
  CheckStopCount(std::size_t(std::count(text.begin(), text.end(), ',')) + 1);
  std::vector<ColourStop> stops;
  std::vector<bool> placed;
  std::size_t number = 0;
  while (true) {
    ++number;
    const std::size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    const std::string where = "stop " + std::to_string(number) + ": ";
    const std::size_t at = item.find('@');
    const std::string_view colour = Trim(item.substr(0, at));
    bool ok = colour.size() == 7 && colour[0] == '#';
    std::uint32_t word = 0;
    for (std::size_t i = 1; ok && i < 7; ++i) {
      const int d = HexDigit(colour[i]);
      ok = d >= 0;
      word = word << 4 | static_cast<std::uint32_t>(d);
    }
    if (!ok) {
      throw StopsError(where + Quoted(colour) + " is not a colour #rrggbb");
    }
    ColourStop stop{0, word};
    const bool hasPosition = at != std::string_view::npos;
    if (hasPosition) {
      const std::string_view p = Trim(item.substr(at + 1));
      double value = 0;
      const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
      if (p.empty() || end != p.data() + p.size() || ec != std::errc{}) {
        throw StopsError(where + "position " + Quoted(p) + " is not a number");
      }
      if (!(value >= 0 && value <= 1)) {
        throw StopsError(where + "position " + std::string(p) + " is outside 0..1");
      }
      stop.position = value;
    }
    stops.push_back(stop);
    placed.push_back(hasPosition);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (stops.size() < 2) {
    throw StopsError("a palette needs at least two stops, got " + std::to_string(stops.size()));
  }
  if (!placed.front()) {
    stops.front().position = 0;
    placed.front() = true;
  }
  if (!placed.back()) {
    stops.back().position = 1;
    placed.back() = true;
  }
  // Unplaced stops share the room between the placed stops around them evenly.
  for (std::size_t i = 0; i < stops.size();) {
    std::size_t j = i + 1;
    while (j < stops.size() && !placed[j]) ++j;
    if (j >= stops.size()) break;
    for (std::size_t k = i + 1; k < j; ++k) {
      stops[k].position = stops[i].position +
                          (stops[j].position - stops[i].position) * double(k - i) / double(j - i);
    }
    i = j;
  }
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (stops[i].position < stops[i - 1].position) {
      throw StopsError("stop " + std::to_string(i + 1) + ": position " +
                       FormatPosition(stops[i].position) + " is before the previous stop's " +
                       FormatPosition(stops[i - 1].position));
    }
  }
  return stops;
}

std::vector<ColourStop> ParseStopsLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // Names hold no tabs (CleanName takes them out), so the first tab ends the name; another
  // one after it would cut the stops in two, and taking either part alone makes a palette the
  // line does not say.
  if (const auto tab = text.find('\t'); tab != std::string_view::npos) {
    text.remove_prefix(tab + 1);
    if (text.find('\t') != std::string_view::npos) {
      throw StopsError(
          "a second tab: a line is a name, a tab and the stops, with no tab among them");
    }
  }
  return ParseStops(text);
}

}  // namespace tesmo
