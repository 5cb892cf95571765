// SPDX-License-Identifier: MIT
#pragma once
// The tool area: a vertical stack of bands. Any widget made a child of it becomes one more
// band, so a host only has to give its tool bar this parent.

#include <QFrame>

class QVBoxLayout;

namespace tesmo {

class TToolzReBar : public QFrame {
  Q_OBJECT

 public:
  explicit TToolzReBar(QWidget* parent = nullptr);
  int BandCount() const;

 protected:
  void childEvent(QChildEvent* event) override;

 private:
  QVBoxLayout* layout_;
};

}  // namespace tesmo
