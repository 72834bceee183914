// SPDX-License-Identifier: MIT
#include "RadioGroup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace {

// Shows a group of radio entries in columns: real buttons take the focus, clicks and keys, while
// the group draws them. Clicks, handled keys and calls from code meet in SetItemIndex, which
// stores the index, lets ShowSelection bring the buttons into line with it and emits Click when
// the index changed. SetItems and a resize go through ArrangeButtons, which sets the geometry and
// font that paintEvent later draws by. A button's place in buttons_, its id in group_ and its item
// index are the same number.
constexpr int IndicatorSize = 7;
constexpr int TextIndent = IndicatorSize + 5;

// An entry of the group: a real radio button (focus, keys, accessibility)
// that the group paints.
class EntryButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // Draws nothing, or the button would cover what the group painted beneath it.
  void paintEvent(QPaintEvent*) override {}
  bool hitButton(const QPoint& Position) const override { return rect().contains(Position); }
  // The group paints the focus frame.
  void focusInEvent(QFocusEvent* Event) override {
    QRadioButton::focusInEvent(Event);
    parentWidget()->update(geometry());
  }
  void focusOutEvent(QFocusEvent* Event) override {
    QRadioButton::focusOutEvent(Event);
    parentWidget()->update(geometry());
  }
};

}  // namespace

RadioGroup::RadioGroup(const QString& Caption, int Columns, QWidget* Parent)
    : QGroupBox(Caption, Parent), columns_(Columns), group_(new QButtonGroup(this)) {
  // The group keeps the one selection itself, so that index -1 (no entry) can
  // be shown too.
  group_->setExclusive(false);
  // In a group that is not exclusive a click on the checked entry unchecks it; SetItemIndex checks
  // it again, and as the index is unchanged emits no Click.
  connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::SetItemIndex);
  // A checked state changes: repaint the entry, which the group draws.
  connect(group_, &QButtonGroup::idToggled, this, [this](int Id, bool) { update(buttons_.at(Id)->geometry()); });
}

void RadioGroup::SetItems(const QStringList& Items) {
  qDeleteAll(buttons_);
  buttons_.clear();
  for (const QString& item : Items) {
    auto* button = new EntryButton(item, this);
    button->installEventFilter(this);
    group_->addButton(button, static_cast<int>(buttons_.size()));
    buttons_.append(button);
  }
  // New items start with none selected, and without a Click, even if one was selected before.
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
  // Emitted last, so that a receiver finds the new index and checked buttons.
  if (changed) emit Click();
}

// Checks the selected entry and makes it the group's one Tab stop; the focus
// follows the selection while it is in the group.
void RadioGroup::ShowSelection() {
  // With nothing selected the first entry is the Tab stop, so the keyboard can still reach the
  // group.
  const int tabStop = itemIndex_ >= 0 ? itemIndex_ : 0;
  const bool focusInGroup = isAncestorOf(QApplication::focusWidget());
  for (int index = 0; index < Count(); ++index) {
    QRadioButton* button = buttons_.at(index);
    button->setChecked(index == itemIndex_);
    button->setFocusPolicy(index == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  if (focusInGroup && tabStop < Count()) buttons_.at(tabStop)->setFocus(Qt::OtherFocusReason);
}

// Rounds up: 10 entries in 3 columns give (10 + 2) / 3 = 4, columns of 4, 4 and 2.
int RadioGroup::PerColumn() const { return (Count() + columns_ - 1) / columns_; }

int RadioGroup::EntryAfterKey(int Key) const {
  const int last = Count() - 1;
  if (itemIndex_ < 0) return Key == Qt::Key_End ? last : 0;
  const int perColumn = PerColumn();
  const int column = itemIndex_ / perColumn;
  const int row = itemIndex_ % perColumn;
  const int columnEnd = qMin(last, (column + 1) * perColumn - 1);
  switch (Key) {
    // At an edge the index comes back unchanged, so eventFilter still consumes the key and the
    // focus stays in the group.
    case Qt::Key_Up: return row > 0 ? itemIndex_ - 1 : itemIndex_;
    case Qt::Key_Down: return itemIndex_ < columnEnd ? itemIndex_ + 1 : itemIndex_;
    case Qt::Key_Left: return column > 0 ? itemIndex_ - perColumn : itemIndex_;
    // Where the next column is shorter it takes the last entry: with 10 entries, 4 per column, 7
    // leads to min(9, 11) = 9.
    case Qt::Key_Right: return columnEnd < last ? qMin(last, itemIndex_ + perColumn) : itemIndex_;
    case Qt::Key_Home: return 0;
    case Qt::Key_End: return last;
    default: return -1;
  }
}

bool RadioGroup::eventFilter(QObject* Watched, QEvent* Event) {
  // Installed on the entries only.
  if (Event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(Watched, Event);
  const auto* key = static_cast<QKeyEvent*>(Event);
  // Arrow keys may carry the keypad modifier; with Ctrl, Alt or Shift the key is left to the
  // button.
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  const int entry = EntryAfterKey(key->key());
  if (entry < 0) return false;
  SetItemIndex(entry);
  buttons_.at(entry)->setFocus(Qt::OtherFocusReason);
  return true;
}

void RadioGroup::resizeEvent(QResizeEvent* Event) {
  QGroupBox::resizeEvent(Event);
  ArrangeButtons();
}

// The entries fill the columns top to bottom, left to right, sharing the
// group's inside evenly (rows of fractional height, rounded).
void RadioGroup::ArrangeButtons() {
  // PerColumn is 0 without entries, and the pitch divides by it.
  if (buttons_.isEmpty()) return;
  const QRect inside = contentsRect();
  const int perColumn = PerColumn();
  const double pitch = inside.height() / static_cast<double>(perColumn);
  const int columnWidth = inside.width() / columns_;
  // Rounded down, the pitch is no more than the lowest row's height, so the font is chosen for
  // that row too.
  const QFont entryFont = EntryFont(static_cast<int>(pitch));
  for (int index = 0; index < Count(); ++index) {
    buttons_.at(index)->setFont(entryFont);
    const int row = index % perColumn;
    // Both edges are rounded from the top, not the height: 50 pixels over 4 rows give edges 0, 13,
    // 25, 38 and 50, without gaps or a growing error.
    const int rowTop = inside.top() + static_cast<int>(std::lround(row * pitch));
    const int rowBottom = inside.top() + static_cast<int>(std::lround((row + 1) * pitch));
    buttons_.at(index)->setGeometry(inside.left() + (index / perColumn) * columnWidth, rowTop, columnWidth,
                                    rowBottom - rowTop);
  }
  update();
}

QFont RadioGroup::EntryFont(int RowHeight) const {
  constexpr int SmallestPixels = 6;
  QFont entry = font();
  // Shrinks by a pixel until capitals and descenders fit, and ends at 6 pixels whether or not that
  // fits.
  for (int pixels = QFontInfo(entry).pixelSize(); pixels > SmallestPixels; --pixels) {
    const QFontMetrics metrics(entry);
    if (metrics.capHeight() + metrics.descent() <= RowHeight) break;
    entry.setPixelSize(pixels - 1);
  }
  return entry;
}

void RadioGroup::paintEvent(QPaintEvent* Event) {
  QGroupBox::paintEvent(Event);
  QPainter painter(this);
  for (const QRadioButton* button : buttons_) {
    if (button->geometry().intersects(Event->rect())) PaintEntry(painter, button);
  }
}

// A small indicator and the caption, centred on the button's row.
void RadioGroup::PaintEntry(QPainter& Painter, const QRadioButton* Button) const {
  const QRect row = Button->geometry();
  const QPalette::ColorGroup colours = Button->isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QFontMetrics metrics(Button->font());
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing);
  const QRectF indicator(row.left() + 1.5, row.center().y() - IndicatorSize / 2.0 + 0.5, IndicatorSize, IndicatorSize);
  Painter.setPen(palette().color(colours, QPalette::WindowText));
  Painter.setBrush(palette().color(colours, QPalette::Base));
  Painter.drawEllipse(indicator);
  if (Button->isChecked()) {
    Painter.setBrush(palette().color(colours, QPalette::Text));
    Painter.drawEllipse(indicator.adjusted(2, 2, -2, -2));
  }
  // The baseline that centres capitals and underscores on the row.
  const int baseline = row.top() + (row.height() + metrics.capHeight()) / 2;
  Painter.setFont(Button->font());
  Painter.drawText(row.left() + TextIndent, baseline, Button->text());
  if (Button->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(Button);
    focus.rect = QRect(row.left() + TextIndent - 1, row.top(), metrics.horizontalAdvance(Button->text()) + 2,
                       row.height());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &Painter, this);
  }
  Painter.restore();
}
