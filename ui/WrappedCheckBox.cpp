// SPDX-License-Identifier: MIT
#include "WrappedCheckBox.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The caption's words: a capital letter or a blank starts one.
QStringList Words(const QString& Caption) {
  // The lookahead consumes no characters, so each word keeps its leading capital or blank: "Show
  // all" gives "Show" and " all", which join up again unchanged.
  return Caption.split(QRegularExpression(QStringLiteral("(?=[[:upper:] ])")), Qt::SkipEmptyParts);
}

}  // namespace

WrappedCheckBox::WrappedCheckBox(const QString& Caption, int MaximumWidth, QWidget* Parent)
    : QCheckBox(Caption, Parent), maximumWidth_(MaximumWidth) {}

int WrappedCheckBox::WidthFor(const QString& Text) const {
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = Text;
  const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, Text);
  // The style adds the indicator and its spacing to the text, so the width limit holds for the
  // whole box, not for the caption alone.
  return style()->sizeFromContents(QStyle::CT_CheckBox, &option, caption, this).width();
}

QString WrappedCheckBox::ShownCaption() const {
  QStringList lines;
  // Fills lines greedily: a word joins the last line while the box still fits, otherwise it opens
  // a new line without its leading blank.
  for (const QString& word : Words(text())) {
    // A word that starts a line stays there, however long it is.
    if (!lines.isEmpty() && WidthFor(lines.back() + word) <= maximumWidth_)
      lines.back() += word;
    else
      lines.append(word.trimmed());
  }
  return lines.join(u'\n');
}

// Both sizeHint and paintEvent start from this option, so the size asked for matches the lines
// drawn.
QStyleOptionButton WrappedCheckBox::ShownOption() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = ShownCaption();
  return option;
}

QSize WrappedCheckBox::sizeHint() const {
  const QStyleOptionButton option = ShownOption();
  const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, option.text);
  return style()->sizeFromContents(QStyle::CT_CheckBox, &option, caption, this);
}

void WrappedCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.drawControl(QStyle::CE_CheckBox, ShownOption());
}
