// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>

class QStyleOptionButton;

// A check box whose caption breaks into lines at its words where one line
// would be wider than MaximumWidth; a capital letter starts a word, so
// "ShowErrorDialogCheckBox" can show as "ShowErrorDialog" over "CheckBox".
// The caption itself (text()) stays as given.
class WrappedCheckBox : public QCheckBox {
 public:
  WrappedCheckBox(const QString& Caption, int MaximumWidth, QWidget* Parent = nullptr);

  // The caption as shown, with a line break before each word that starts a
  // new line.
  QString ShownCaption() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  // The width of the box around a caption of the given text.
  int WidthFor(const QString& Text) const;
  QStyleOptionButton ShownOption() const;

  int maximumWidth_;
};
