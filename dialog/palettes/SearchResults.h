// SPDX-License-Identifier: MIT
#pragma once
// The search's matches from every folder in one list, each saying its folder beside its
// name ("viridis — Sequential") and showing its thumbnail as the host would get it. The
// search fills it; picking a match in it is the search's to carry out.

#include <QListView>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tesmo {

struct TFolderItem;

struct TSearchMatch {
  TFolderItem* folder = nullptr;
  int row = -1;
  bool operator==(const TSearchMatch&) const = default;
};

class TSearchResults : public QListView {
  Q_OBJECT

 public:
  // What the list asks of the folders, as it paints.
  struct Source {
    // The palette's name; empty when it has none.
    std::function<QString(const TFolderItem&, int row)> name;
    // The palette's words as stored; empty when the palette is gone.
    std::function<std::span<const std::uint32_t>(const TFolderItem&, int row)> words;
    // Whether the host gets palettes reversed.
    std::function<bool()> reversed;
  };

  TSearchResults(Source source, QWidget* parent);
  ~TSearchResults() override;

  // The matches, in the order shown. The folders must outlive them: clear the list before a
  // folder goes.
  void SetMatches(std::vector<TSearchMatch> matches);
  int Count() const;
  const TSearchMatch* At(int i) const;
  // The place of that palette among the matches, or -1.
  int IndexOf(const TFolderItem* folder, int row) const;
  // The match the list has current, or -1.
  int Current() const;
  // Makes match i (-1: none) current and shows it, without raising picked.
  void ShowCurrent(int i);
  // The item's text, as shown and as a screen reader says it.
  QString Text(int i) const;
  QString SpokenText(int i) const;

 signals:
  // The user made match i current (a click, the arrow keys).
  void picked(int i);
  // The user confirmed match i (a double click, Enter).
  void confirmed(int i);
  // Escape: the user is done with the search.
  void dismissed();

 protected:
  void changeEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  class Model;
  class Delegate;
  void Retranslate();
  Source source_;
  Model* model_;
  bool showing_ = false;
};

}  // namespace tesmo
