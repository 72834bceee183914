// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons laid out in columns, filled column by
// column, with one selected index. Selecting a different entry, by a click,
// a key or SetItemIndex, emits Click once; selecting the entry that is
// already selected emits nothing. Index -1 selects no entry.
//
// The keyboard works as in a radio-button group: Tab reaches the group at the
// selected entry (the first, when none is), the arrow keys move the selection
// up and down within a column and left and right to the same row of the next
// column (its last entry, when that column is shorter), Home and End go to
// the first and last entry. A move stops at the group's edges.
//
// NOTE: with many entries a row is lower than a line of text: 101 entries
// give rows of 9.5 pixels, and a caption in the window's 8-point font needs
// 11 (capitals and underscores). The entries then take the largest pixel
// size of that font whose capitals and underscores fit a row, and the group
// paints them itself with a small indicator.
class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& Caption, int Columns, QWidget* Parent = nullptr);

  void SetItems(const QStringList& Items);
  int Count() const { return static_cast<int>(buttons_.size()); }
  QString Item(int Index) const;
  QRadioButton* Button(int Index) const { return buttons_.at(Index); }

  int ItemIndex() const { return itemIndex_; }
  // Any value outside the entries selects none (index -1).
  void SetItemIndex(int Index);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ArrangeButtons();
  QFont EntryFont(int RowHeight) const;
  void ShowSelection();
  int PerColumn() const;
  // The entry a navigation key leads to from the selected one; -1 for a key
  // that is none.
  int EntryAfterKey(int Key) const;
  void PaintEntry(QPainter& Painter, const QRadioButton* Button) const;

  int columns_;
  int itemIndex_ = -1;
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
};
