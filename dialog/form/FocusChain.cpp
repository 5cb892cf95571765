// SPDX-License-Identifier: MIT
#include "dialog/form/FocusChain.h"

#include <QChildEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "dialog/folders/FolderListView.h"
#include "dialog/form/PalForm_p.h"
#include "dialog/form/PictureBox.h"
#include "dialog/palettes/ChoiceOptions.h"
#include "dialog/palettes/NoFlickerListView.h"
#include "dialog/palettes/PaletteSearch.h"
#include "dialog/palettes/SearchResults.h"
#include "dialog/toolz/ToolArea.h"

namespace tesmo {

namespace {

bool TakesTab(const QWidget* w) {
  return w != nullptr && (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr;
}

}  // namespace

TFocusChain::TFocusChain(TPaletteFormPrivate& form) : QObject(&form.q), form_(form) {
  setObjectName(QStringLiteral("FocusChain"));
  // Bands a host adds and tool panels placed later join the chain where they belong.
  form_.ui.ToolzReBar->installEventFilter(this);
  form_.ui.ToolzOptBar->installEventFilter(this);
  form_.q.installEventFilter(this);
  Rebuild();
}

std::vector<QWidget*> TFocusChain::Order() const {
  // The chain as Qt keeps it: creation order, which the groups below are taken from.
  std::vector<QWidget*> chain;
  for (QWidget* w = form_.q.nextInFocusChain(); w != nullptr && w != &form_.q;
       w = w->nextInFocusChain())
    if (TakesTab(w) && w->window() == &form_.q) chain.push_back(w);

  std::vector<QWidget*> order;
  const auto add = [&order](QWidget* w) {
    if (TakesTab(w) && std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
  };
  const auto addWithin = [&chain, &add](const QWidget* box) {
    if (box == nullptr) return;
    for (QWidget* w : chain)
      if (box->isAncestorOf(w)) add(w);
  };
  if (form_.Search() != nullptr) {
    add(form_.Search()->Edit());
    // The matches of every folder, shown over the palette list, are the field's to walk next.
    add(form_.Search()->Results());
  }
  add(form_.ui.PalListView);
  add(form_.ui.BmpListView);
  add(form_.ui.Image1);
  addWithin(form_.ChoiceOptions());  // "Reverse", "Classes"
  add(form_.ui.ToolButton2);         // confirm, compact window
  add(form_.ui.ToolButton15);        // confirm, enhanced window
  add(form_.ui.ToolButton1);         // exit
  add(form_.ui.ToolButton12);        // save
  addWithin(form_.ui.ToolBar3);
  addWithin(form_.ui.ToolBar4);
  addWithin(form_.ui.ToolzReBar);
  addWithin(form_.ui.Ench1GroupBox);
  addWithin(form_.ui.ToolzOptBar);
  for (QWidget* w : chain) add(w);
  return order;
}

void TFocusChain::Rebuild() {
  rebuildPosted_ = false;
  const std::vector<QWidget*> order = Order();
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool TFocusChain::eventFilter(QObject* watched, QEvent* event) {
  const bool childCame = event->type() == QEvent::ChildAdded &&
                         static_cast<QChildEvent*>(event)->child()->isWidgetType();
  if ((childCame && watched != &form_.q) ||
      (event->type() == QEvent::Show && watched == &form_.q)) {
    // A child is announced before Qt has linked it into the chain: order once it is.
    if (!rebuildPosted_) {
      rebuildPosted_ = true;
      QMetaObject::invokeMethod(this, &TFocusChain::Rebuild, Qt::QueuedConnection);
    }
    if (watched == &form_.q) {
      Rebuild();
      // The dialog opens with the palette list in hand, so the keys of the list (arrows, F2,
      // Delete) work at once; the search field before it in the chain is one Shift+Tab away.
      if (form_.ui.PalListView->isEnabled()) form_.ui.PalListView->setFocus(Qt::OtherFocusReason);
    }
  }
  return false;
}

}  // namespace tesmo
