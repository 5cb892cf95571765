// SPDX-License-Identifier: MIT
#pragma once
// The names of a folder's rows. Rows past the last name are unnamed, so a folder without
// names costs nothing and keeps costing nothing as rows come and go.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tesmo {

class RowNames {
 public:
  RowNames() = default;
  explicit RowNames(std::vector<std::string> names) : names_(std::move(names)) { Trim(); }

  const std::string& At(std::size_t row) const {
    static const std::string kNone;
    return row < names_.size() ? names_[row] : kNone;
  }
  bool Any() const { return !names_.empty(); }
  // Rows up to the last named one.
  std::size_t NamedRows() const { return names_.size(); }
  // Every row's name, rows of them.
  std::vector<std::string> ForRows(std::size_t rows) const {
    std::vector<std::string> all(names_.begin(), names_.begin() + std::min(rows, names_.size()));
    all.resize(rows);
    return all;
  }

  void Set(std::size_t row, std::string name) {
    if (name.empty() && row >= names_.size()) return;
    if (row >= names_.size()) names_.resize(row + 1);
    names_[row] = std::move(name);
    Trim();
  }
  // A new row at `row`; the rows from there on move down one.
  void Insert(std::size_t row, std::string name) {
    if (row < names_.size())
      names_.insert(names_.begin() + std::ptrdiff_t(row), std::move(name));
    else
      Set(row, std::move(name));
  }
  // New rows at `row`, named in order; the rows from there on move down by their number.
  void InsertRows(std::size_t row, std::vector<std::string> names) {
    if (row < names_.size()) {
      names_.insert(names_.begin() + std::ptrdiff_t(row), std::make_move_iterator(names.begin()),
                    std::make_move_iterator(names.end()));
    } else if (std::any_of(names.begin(), names.end(), [](const auto& n) { return !n.empty(); })) {
      names_.resize(row);
      std::move(names.begin(), names.end(), std::back_inserter(names_));
    }
    Trim();
  }
  // Only rows below `rows` stay.
  void Truncate(std::size_t rows) {
    if (rows < names_.size()) names_.resize(rows);
    Trim();
  }
  void Clear() { names_.clear(); }

 private:
  void Trim() {
    while (!names_.empty() && names_.back().empty()) names_.pop_back();
  }

  std::vector<std::string> names_;
};

}  // namespace tesmo
