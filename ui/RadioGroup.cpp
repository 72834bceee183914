#include "RadioGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& Caption, int Columns, QWidget* Parent)
    : QGroupBox(Caption, Parent), columns_(Columns), group_(new QButtonGroup(this)) {
  // The group keeps the one selection itself, so that index -1 (no entry) can
  // be shown too.
  group_->setExclusive(false);
  connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::SetItemIndex);
}

void RadioGroup::SetItems(const QStringList& Items) {
  qDeleteAll(buttons_);
  buttons_.clear();
  for (const QString& item : Items) {
    auto* button = new QRadioButton(item, this);
    group_->addButton(button, static_cast<int>(buttons_.size()));
    buttons_.append(button);
  }
  itemIndex_ = -1;
  ArrangeButtons();
}

QString RadioGroup::Item(int Index) const {
  return Index >= 0 && Index < Count() ? buttons_.at(Index)->text() : QString();
}

void RadioGroup::SetItemIndex(int Index) {
  if (Index < 0 || Index >= Count()) Index = -1;
  const bool changed = Index != itemIndex_;
  itemIndex_ = Index;
  ShowSelection();
  if (changed) emit Click();
}

void RadioGroup::ShowSelection() {
  for (int index = 0; index < Count(); ++index) buttons_.at(index)->setChecked(index == itemIndex_);
}

void RadioGroup::resizeEvent(QResizeEvent* Event) {
  QGroupBox::resizeEvent(Event);
  ArrangeButtons();
}

// The entries fill the columns top to bottom, left to right, sharing the
// height below the caption evenly.
void RadioGroup::ArrangeButtons() {
  if (buttons_.isEmpty()) return;
  const int perColumn = (Count() + columns_ - 1) / columns_;
  const int textHeight = QFontMetrics(font()).height();
  const int columnWidth = (width() - 10) / columns_;
  const int free = height() - textHeight - 5;
  const int rowHeight = free / perColumn;
  const int top = textHeight + 1 + (free % perColumn) / 2;
  for (int index = 0; index < Count(); ++index) {
    buttons_.at(index)->setGeometry((index / perColumn) * columnWidth + 8,
                                    (index % perColumn) * rowHeight + top, columnWidth, rowHeight);
  }
}
