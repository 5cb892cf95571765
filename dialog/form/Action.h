// SPDX-License-Identifier: MIT
#pragma once
// Commands of the form. An action has an update handler that decides whether it is
// enabled and an execute handler; executing runs the update first and the execute handler
// only when the action is enabled. Buttons and menu items show an action through its
// QAction. All updates also run whenever the event loop is about to go idle, so every
// button's enabled state stays current.

#include <QAction>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace tesmo {

class TAction : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(TAction& action, QObject* sender)>;

  TAction(const QString& name, QObject* parent);

  QString Category;
  Handler OnUpdate;
  Handler OnExecute;

  QAction* Q() const { return action_; }

  bool Enabled() const { return action_->isEnabled(); }
  void SetEnabled(bool enabled) { action_->setEnabled(enabled); }
  bool Checked() const { return action_->isChecked(); }
  void SetChecked(bool checked) { action_->setChecked(checked); }

  // Runs the update handler, if any.
  void Update(QObject* sender = nullptr);
  // Update, then the execute handler when enabled. Errors are reported, never thrown.
  // Returns whether the execute handler ran.
  bool Execute(QObject* sender = nullptr);

 private:
  QAction* action_;
};

// The form's action list: creates actions and runs all their updates when idle.
class TActionList : public QObject {
  Q_OBJECT

 public:
  explicit TActionList(QObject* parent);

  TAction* Add(const QString& name, const QString& caption = {}, const QString& hint = {},
               const QString& category = {});
  TAction* Find(const QString& name) const;
  const std::vector<TAction*>& Actions() const { return actions_; }
  void UpdateAll();

 private:
  std::vector<TAction*> actions_;
};

}  // namespace tesmo
