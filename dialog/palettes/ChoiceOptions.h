// SPDX-License-Identifier: MIT
#pragma once
// Options of the choice: "Reverse" and "Classes" under the preview strip. They change the
// palette that the preview, the channel graph, the perception panel and the host see, never
// the stored palette. The form owns the row and only wires it to its drawing.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dialog/DialogExport.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace tesmo {

class TESMO_DIALOG_EXPORT TChoiceOptions : public QWidget {
  Q_OBJECT

 public:
  explicit TChoiceOptions(QWidget* parent = nullptr);
  ~TChoiceOptions() override;

  bool Reversed() const;
  void SetReversed(bool reversed);
  // 0 for the palette as it is, else 2..256 (ClampClasses).
  int Classes() const;
  void SetClasses(int classes);
  // Classes is set: the palette is shown as bands, not as its words.
  bool InClasses() const { return Classes() >= 2; }

  // The words as the options make them, in a buffer of the row's own, valid until the next
  // call; the words themselves when no option is set.
  std::span<const std::uint32_t> Apply(std::span<const std::uint32_t> words);

  // The active palette is now row `row` of `folder` (only compared, never followed). When
  // it is another palette than the last one, and a qualitative palette of the catalogue,
  // Classes becomes its number of colours. Classes set that way belong to that choice: the
  // next palette that is not such a set gets Classes back as they were before, unless the
  // user or the host set them meanwhile. Reverse is always left alone.
  void FollowChoice(const void* folder, int row, const QString& name,
                    std::span<const std::uint32_t> words);
  // The palette the dialog opens on was not chosen by the user: it sets no classes.
  void ChoiceSeen(const void* folder, int row);

  // How FollowChoice learns a palette's classes: K for a qualitative catalogue palette of K
  // colours, else 0. The catalogue's own lookup unless replaced.
  using ClassesLookup = std::function<int(std::string_view, std::span<const std::uint32_t>)>;
  void SetClassesLookup(ClassesLookup lookup);

  QCheckBox* ReverseCheck() const { return reverse_; }
  QSpinBox* ClassesSpin() const { return classes_; }

 signals:
  // Reverse or Classes changed, by the user or by a call.
  void changed();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The captions, hints and names, in the language of the moment.
  void Retranslate();

  QCheckBox* reverse_;
  QSpinBox* classes_;
  QLabel* classesLabel_;
  std::vector<std::uint32_t> applied_;
  ClassesLookup lookup_;
  // Classes as they were before a qualitative palette set them, while they still hold what
  // it set; and whether the value changing now is FollowChoice's own.
  std::optional<int> classesBeforeSet_;
  bool following_ = false;
  const void* seenFolder_ = nullptr;
  int seenRow_ = -1;
};

}  // namespace tesmo
