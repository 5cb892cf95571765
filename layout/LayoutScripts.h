// SPDX-License-Identifier: MIT
#pragma once
// The form's two built-in layout scripts. The base script gives the compact window its client
// size; the level script turns the compact window into the enhanced one in six levels, 0 to 5,
// which the window animation applies one after another.

#include <array>
#include <string_view>

namespace tesmo {

inline constexpr std::array<std::string_view, 6> BaseLayoutScript = {
    "t1000.v = 1",     "t1000.w = t200.x",  "t1000.h = t1.y",
    "t1000.h += t1.h", "t1000.h += t300.y", "stop",
};

inline constexpr std::array<std::string_view, 48> LevelLayoutScript = {
    "0 t1.x = t2.x",      "0 t1.x -= t1.w",      "3 t1.x = t200.x",     "3 t1.x += t200.w",
    "4 t1.v = 0",         "3 t2.x = t1.x",       "3 t2.x += t2.w",      "4 t2.v = 0",
    "0 t3.h = t1001.y",   "0 t3.h -= t3.y",      "0 t7.x = t200.x",     "0 t7.x += t200.w",
    "0 t7.x += t300.x",   "5 t7.x = t200.x",     "2 t101.v = 1",        "t102.x = t101.x",
    "t102.y = t101.y",    "3 t102.y += t101.h",  "3 t102.y += 4",       "1 t102.v = 0",
    "2 t102.v = 1",       "0 t100.x = t300.x",   "1 t100.y = t1001.y",  "2 t100.x = t1001.x",
    "3 t100.h += t100.h", "3 t100.h -= 10",      "0 t300.h = t1001.y",  "0 t300.h -= t300.y",
    "0 t500.h = t100.h",  "2 t500.y = t1.y",     "3 t500.y = t100.y",   "3 t500.h = t500.h",
    "2 t500.h = t200.h",  "2 t500.h += t200.y",  "2 t500.h -= t100.y",  "3 t700.y = t100.y",
    "3 t700.y += t100.h", "3 t700.y += 4",       "3 t700.h = t200.h",   "3 t700.h += t200.y",
    "3 t700.h -= t700.y", "2 t1000.w = t200.x",  "2 t1000.w += t200.w", "2 t1000.w += t300.x",
    "5 t1000.h = t200.y", "5 t1000.h += t200.h", "5 t1000.h += t300.y", "stop",
};

}  // namespace tesmo
