// SPDX-License-Identifier: MIT
#pragma once
// Whether the texts of a panel stand whole: every shown control inside its parent, apart from
// its siblings, with room for its caption, at the font in use and in the language installed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <string>

namespace tesmo::testing {

inline std::string PlaceOf(const QRect& r) {
  return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ' ' + std::to_string(r.width()) +
         'x' + std::to_string(r.height());
}

// What a control's caption needs across, or 0 when it shows none (a word-wrapped label is
// judged by its height instead).
inline int CaptionRoom(const QWidget* w) {
  const QFontMetrics m(w->font());
  const QStyle* style = w->style();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->wordWrap() || label->text().isEmpty()) return 0;
    return m.horizontalAdvance(label->text()) + 2 * label->margin() + 2 * label->frameWidth();
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(w))
    return m.horizontalAdvance(check->text()) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  if (const auto* radio = qobject_cast<const QRadioButton*>(w))
    return m.horizontalAdvance(radio->text()) +
           style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
  if (const auto* button = qobject_cast<const QPushButton*>(w))
    return m.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 4;
  if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
    // A caption beside or under a picture, or alone.
    // A button of a picture only shows its caption when it has no picture.
    if (tool->text().isEmpty() ||
        (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
      return 0;
    const int text = m.horizontalAdvance(QString(tool->text()).remove(QLatin1Char('&'))) + 4;
    if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
      return text + tool->iconSize().width() + 4;
    return text;
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(w))
    return m.horizontalAdvance(box->title()) + 8;
  return 0;
}

// Every shown control under `parent` stands whole inside its parent, apart from its siblings,
// with room for its caption.
inline void ExpectControlsFit(const QWidget* parent) {
  const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < children.size(); ++i) {
    const QWidget* a = children[i];
    if (a->isHidden()) continue;
    SCOPED_TRACE(a->objectName().toStdString());
    EXPECT_TRUE(parent->rect().contains(a->geometry()))
        << PlaceOf(a->geometry()) << " in " << PlaceOf(parent->rect());
    EXPECT_LE(CaptionRoom(a), a->width());
    if (const auto* label = qobject_cast<const QLabel*>(a); label && label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height());
    }
    for (qsizetype j = i + 1; j < children.size(); ++j) {
      const QWidget* b = children[j];
      if (b->isHidden()) continue;
      EXPECT_FALSE(a->geometry().intersects(b->geometry()))
          << "and " << b->objectName().toStdString();
    }
    ExpectControlsFit(a);
  }
}

}  // namespace tesmo::testing
