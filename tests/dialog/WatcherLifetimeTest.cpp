// SPDX-License-Identifier: MIT
// The objects that watch the form and its controls (event filters, handlers of their signals)
// go while the form is whole. ~QDialog hides the form and ~QWidget then deletes its controls
// one by one; a watcher still there hears of both and reads the form's fields through an
// object that is only a QDialog by then, or a control that is already freed. The sanitizer
// build reports either at once; here each watcher also says what was still there when it went.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "dialog/AccessibleNames.h"
#include "dialog/DialogKeys.h"
#include "dialog/FocusChain.h"
#include "dialog/FolderListView.h"
#include "dialog/NoFlickerListView.h"
#include "dialog/PalForm_p.h"
#include "dialog/PaletteFileExchange.h"
#include "dialog/PaletteMenu.h"
#include "dialog/PaletteSearch.h"
#include "dialog/form/ContextMenuKey.h"
#include "support/FormFixture.h"

namespace tesmo {
namespace {

class WatcherLifetimeTest : public testing::FormFixture {};

// What a watcher found when it was destroyed.
struct Goodbye {
  bool formWhole = false;      // the form was still a TPaletteForm
  bool controlsThere = false;  // the lists, their viewports and the search field were alive
};

TEST_F(WatcherLifetimeTest, WatchersOfTheFormGoBeforeTheFormIsTakenDown) {
  struct State {
    const char* name;
    std::function<void(TPaletteForm&)> enter;
  };
  const std::vector<State> states = {
      {"initialised", [](TPaletteForm&) {}},
      {"shown", [](TPaletteForm& f) { f.show(); }},
      {"shown, searching without a match",
       [](TPaletteForm& f) {
         f.show();
         QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit")),
                          QStringLiteral("nowhere"));
       }},
      {"shown, a text field in hand",
       [](TPaletteForm& f) {
         f.show();
         f.findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"))->setFocus();
       }},
  };
  struct Watcher {
    const char* name;
    std::function<QObject*(TPaletteForm&)> find;
  };
  const std::vector<Watcher> watchers = {
      {"TPaletteSearch", [](TPaletteForm& f) { return f.findChild<TPaletteSearch*>(); }},
      {"TDialogKeys", [](TPaletteForm& f) { return f.findChild<TDialogKeys*>(); }},
      {"TPaletteFileExchange",
       [](TPaletteForm& f) { return f.findChild<TPaletteFileExchange*>(); }},
      {"TFocusChain", [](TPaletteForm& f) { return f.findChild<TFocusChain*>(); }},
      {"TAccessibleNames", [](TPaletteForm& f) { return f.findChild<TAccessibleNames*>(); }},
      {"TPaletteMenu", [](TPaletteForm& f) { return f.findChild<TPaletteMenu*>(); }},
      {"TContextMenuKey", [](TPaletteForm& f) { return f.findChild<TContextMenuKey*>(); }},
      {"ListPaintWatch",
       [](TPaletteForm& f) { return f.findChild<QObject*>(QStringLiteral("ListPaintWatch")); }},
  };

  dir.WriteFolder("a.bmp", {1, 2, 3}, kWidth);
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    std::unique_ptr<TPaletteForm> f = NewForm();
    state.enter(*f);
    Deliver();
    const QObject* formObject = f.get();
    const std::vector<QPointer<QWidget>> controls = {
        Private(f).ui.PalListView, Private(f).ui.PalListView->viewport(), Private(f).ui.BmpListView,
        Private(f).ui.BmpListView->viewport(),
        f->findChild<QLineEdit*>(QStringLiteral("PaletteSearchEdit"))};
    std::vector<Goodbye> goodbyes(watchers.size());
    for (std::size_t i = 0; i < watchers.size(); ++i) {
      QObject* watcher = watchers[i].find(*f);
      ASSERT_NE(watcher, nullptr) << watchers[i].name;
      QObject::connect(watcher, &QObject::destroyed, [&goodbyes, i, formObject, &controls] {
        // Asked through the form's virtual metaObject(): a QDialog once ~TPaletteForm is done.
        goodbyes[i].formWhole = qobject_cast<const TPaletteForm*>(formObject) != nullptr;
        goodbyes[i].controlsThere =
            std::all_of(controls.begin(), controls.end(),
                        [](const QPointer<QWidget>& w) { return !w.isNull(); });
      });
    }
    f.reset();
    for (std::size_t i = 0; i < watchers.size(); ++i) {
      EXPECT_TRUE(goodbyes[i].formWhole) << watchers[i].name;
      EXPECT_TRUE(goodbyes[i].controlsThere) << watchers[i].name;
    }
  }
}

}  // namespace
}  // namespace tesmo
