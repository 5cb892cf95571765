// SPDX-License-Identifier: MIT
#pragma once
// The words of one palette of the palette list. They are either a row of a block that holds
// many palettes (the open folder's bitmap, or the rows of one paste) or words of their own;
// either way they read and write like a std::vector of colour words, so code that changes a
// palette in place, copies it or passes it on as a span does not care where it lives.
//
// A copy owns its words. Assigning words of the same length writes them where the palette
// lives; only a change of length moves the palette into words of its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tesmo {

class PaletteWords {
 public:
  using value_type = std::uint32_t;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = std::uint32_t&;
  using const_reference = const std::uint32_t&;
  using pointer = std::uint32_t*;
  using const_pointer = const std::uint32_t*;
  using iterator = std::uint32_t*;
  using const_iterator = const std::uint32_t*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  PaletteWords() = default;
  // n words of their own, all `word`.
  explicit PaletteWords(size_type n, value_type word = 0) { assign(n, word); }
  PaletteWords(std::initializer_list<value_type> words) { assign(words.begin(), words.end()); }
  explicit PaletteWords(std::span<const value_type> words) { assign(words.begin(), words.end()); }

  // Words that live in a block someone else owns and keeps while this palette uses them.
  static PaletteWords View(std::span<value_type> words) {
    PaletteWords p;
    p.words_ = words.data();
    p.size_ = words.size();
    return p;
  }
  // Words inside a block that the palettes using it keep alive together.
  static PaletteWords InBlock(std::shared_ptr<value_type[]> block, std::span<value_type> words) {
    PaletteWords p = View(words);
    p.block_ = std::move(block);
    return p;
  }
  // n words of their own, left uninitialised: for a caller that writes all of them at once.
  static PaletteWords ForOverwrite(size_type n) {
    PaletteWords p;
    p.Own(n);
    return p;
  }

  PaletteWords(const PaletteWords& other) { assign(other.begin(), other.end()); }
  PaletteWords(PaletteWords&& other) noexcept { swap(other); }
  PaletteWords& operator=(const PaletteWords& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  // Takes over the other palette's words, wherever they live.
  PaletteWords& operator=(PaletteWords&& other) noexcept {
    PaletteWords(std::move(other)).swap(*this);
    return *this;
  }
  PaletteWords& operator=(std::span<const value_type> words) {
    assign(words.begin(), words.end());
    return *this;
  }
  PaletteWords& operator=(const std::vector<value_type>& words) {
    assign(words.begin(), words.end());
    return *this;
  }
  PaletteWords& operator=(std::initializer_list<value_type> words) {
    assign(words.begin(), words.end());
    return *this;
  }

  void assign(size_type n, value_type word) {
    if (n != size_) Own(n);
    std::fill_n(words_, n, word);
  }
  template <std::forward_iterator It>
  void assign(It first, It last) {
    const auto n = static_cast<size_type>(std::distance(first, last));
    if (n == size_) {
      // The source may be these very words, or overlap them.
      if (n > 0 && !std::equal(first, last, words_)) {
        std::vector<value_type> copy(first, last);
        std::copy(copy.begin(), copy.end(), words_);
      }
      return;
    }
    PaletteWords fresh = ForOverwrite(n);
    std::copy(first, last, fresh.words_);
    swap(fresh);
  }
  void assign(std::initializer_list<value_type> words) { assign(words.begin(), words.end()); }

  // Keeps the first words; new ones are `word`. A change of length gives the palette words of
  // its own.
  void resize(size_type n, value_type word = 0) {
    if (n == size_) return;
    PaletteWords fresh = ForOverwrite(n);
    const size_type kept = std::min(n, size_);
    std::copy_n(words_, kept, fresh.words_);
    std::fill(fresh.words_ + kept, fresh.words_ + n, word);
    swap(fresh);
  }
  void clear() noexcept { PaletteWords().swap(*this); }
  void shrink_to_fit() noexcept {}
  void swap(PaletteWords& other) noexcept {
    std::swap(words_, other.words_);
    std::swap(size_, other.size_);
    std::swap(block_, other.block_);
  }
  friend void swap(PaletteWords& a, PaletteWords& b) noexcept { a.swap(b); }

  pointer data() noexcept { return words_; }
  const_pointer data() const noexcept { return words_; }
  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  iterator begin() noexcept { return words_; }
  iterator end() noexcept { return words_ + size_; }
  const_iterator begin() const noexcept { return words_; }
  const_iterator end() const noexcept { return words_ + size_; }
  const_iterator cbegin() const noexcept { return words_; }
  const_iterator cend() const noexcept { return words_ + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
  reference operator[](size_type i) noexcept { return words_[i]; }
  const_reference operator[](size_type i) const noexcept { return words_[i]; }
  reference at(size_type i) {
    if (i >= size_) throw std::out_of_range("palette word index out of range");
    return words_[i];
  }
  const_reference at(size_type i) const {
    if (i >= size_) throw std::out_of_range("palette word index out of range");
    return words_[i];
  }
  reference front() noexcept { return words_[0]; }
  reference back() noexcept { return words_[size_ - 1]; }
  const_reference front() const noexcept { return words_[0]; }
  const_reference back() const noexcept { return words_[size_ - 1]; }

  // A copy of the words as a vector, for code that keeps palettes that way.
  operator std::vector<value_type>() const { return {begin(), end()}; }

  // Whether the words live in a block that someone else owns (a folder bitmap's row).
  bool IsView() const noexcept { return words_ != nullptr && !block_; }

  friend bool operator==(const PaletteWords& a, const PaletteWords& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const PaletteWords& a, std::span<const value_type> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const PaletteWords& a, const std::vector<value_type>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void Own(size_type n) {
    block_ = n > 0 ? std::make_shared_for_overwrite<value_type[]>(n) : nullptr;
    words_ = block_.get();
    size_ = n;
  }

  value_type* words_ = nullptr;
  size_type size_ = 0;
  // Keeps the words alive when the palette list owns them; none for a view.
  std::shared_ptr<value_type[]> block_;
};

}  // namespace tesmo
