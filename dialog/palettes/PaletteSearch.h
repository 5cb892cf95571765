// SPDX-License-Identifier: MIT
#pragma once
// The search field above the palette list. Typing filters as you type, ignoring case: a
// palette is shown when its name or its folder's name holds the text, a folder when its
// name or one of its palettes' names does. The matches of every folder show in one list
// over the palette list, each with its folder; picking one opens its folder and selects it
// there. When the open folder has no match, the first folder that has one is opened; the
// first match shown is selected and previewed. Down and Up move through the matches, Enter
// confirms, Escape clears the field (and, when it is empty already, goes on to cancel the
// dialog), which shows the open folder's palettes again. Hidden palettes are never selected.

#include <QObject>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;

namespace tesmo {

class TPaletteFormPrivate;
class TSearchResults;
struct TFolderItem;
struct TSearchMatch;

class TPaletteSearch : public QObject {
  Q_OBJECT

 public:
  explicit TPaletteSearch(TPaletteFormPrivate& form);
  // Takes the list of matches along: its items ask this search about the folders.
  ~TPaletteSearch() override;

  QLineEdit* Edit() const { return edit_; }
  // The matches of every folder, shown while the search has any.
  TSearchResults* Results() const { return results_; }
  // The text the lists are filtered by; empty when they are not.
  QString Text() const { return text_; }
  // Puts the keyboard focus into the field, its text selected.
  void Focus();
  // Whether palette `row` of the open folder is shown.
  bool Shown(int row) const;
  // Clears the field when it would hide a palette of that name in `folder`: a palette chosen
  // from outside the lists (by its name) is then seen in them.
  void Reveal(const TFolderItem& folder, const QString& paletteName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The field's placeholder and hint and the list's no-match text, in the language of the
  // moment.
  void Retranslate();
  void TextEdited(const QString& text);
  // Hides what does not match and shows what does, in both lists.
  void Apply(bool pickMatch);
  void ApplyToFolders(bool openMatches);
  // Returns whether a palette of the open folder matches by its name.
  bool ApplyToPalettes();
  // Whether palette `row` is hidden, from the list kept beside the view's own (asking the
  // view builds an index object per question).
  bool Hidden(int row) const;
  void HideRow(int row, bool hide);
  bool FolderMatches(const TFolderItem& folder) const;
  // Whether `name` holds the searched text, ignoring case.
  bool Holds(const QString& name) const;
  // Selects the first shown palette when nothing shown is selected; opens the first folder
  // with a match when the open one has none.
  void PickMatch();
  // Selects the next (+1) or previous (-1) match.
  void Step(int direction);
  // The matches of every folder, in folder order, from what the lists hide now.
  std::vector<TSearchMatch> Matches() const;
  // Shows the matches over the palette list, the choice among them current; hides them
  // without a search or without a match.
  void ShowResults();
  void PlaceResults();
  // Makes match i the active palette: its folder open, it alone selected there.
  void ChooseMatch(int i);
  // Selects and shows that palette alone, making it the current one.
  void SelectOnly(int row);
  // Leaves hidden palettes out of the selection.
  void DropHiddenFromSelection();
  // "No palette matches" in the list while a search shows no palette.
  void ShowNoMatch();

  TPaletteFormPrivate& form_;
  QLineEdit* edit_;
  QLabel* noMatch_ = nullptr;
  TSearchResults* results_ = nullptr;
  QTimer* later_;
  QString text_;
  bool applying_ = false;
  // The palette rows this field hid, kept in step with the list's insertions and removals.
  std::vector<char> hidden_;
  int hiddenCount_ = 0;
};

}  // namespace tesmo
