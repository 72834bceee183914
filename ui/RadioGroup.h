#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons laid out in columns, filled column by
// column, with one selected index. Selecting a different entry, by a click or
// by SetItemIndex, emits Click once; selecting the entry that is already
// selected emits nothing. Index -1 selects no entry.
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
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void ArrangeButtons();
  void ShowSelection();

  int columns_;
  int itemIndex_ = -1;
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
};
