// SPDX-License-Identifier: MIT
#include "dialog/form/Action.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>

#include "dialog/form/ErrorReport.h"

namespace tesmo {

TAction::TAction(const QString& name, QObject* parent) : QObject(parent) {
  setObjectName(name);
  action_ = new QAction(this);
  action_->setObjectName(name);
  // A triggered button or menu item executes the action with itself as the sender.
  connect(action_, &QAction::triggered, this, [this] {
    // Qt flips a checkable action before it fires; here the execute handler owns the mark.
    if (action_->isCheckable()) action_->setChecked(!action_->isChecked());
    Execute(action_);
  });
}

void TAction::Update(QObject* sender) {
  if (OnUpdate) RunReportingErrors([&] { OnUpdate(*this, sender); });
}

bool TAction::Execute(QObject* sender) {
  Update(sender);
  if (!Enabled() || !OnExecute) return false;
  RunReportingErrors([&] { OnExecute(*this, sender); });
  return true;
}

TActionList::TActionList(QObject* parent) : QObject(parent) {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    // A hidden form shows no button, so it has nothing to update; some updates look at the
    // system (the clipboard), which a form the host merely keeps around must not do.
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      const auto* owner = qobject_cast<const QWidget*>(this->parent());
      if (owner == nullptr || owner->isVisible()) UpdateAll();
    });
  }
}

TAction* TActionList::Add(const QString& name, const QString& caption, const QString& hint,
                          const QString& category) {
  auto* action = new TAction(name, this);
  action->Q()->setText(caption);
  action->Q()->setToolTip(hint);
  action->Q()->setStatusTip(hint);
  action->Category = category;
  actions_.push_back(action);
  return action;
}

TAction* TActionList::Find(const QString& name) const {
  for (TAction* a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

void TActionList::UpdateAll() {
  for (TAction* a : actions_) a->Update(a);
}

}  // namespace tesmo
