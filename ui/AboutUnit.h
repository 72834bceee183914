// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's icon and name in a fixed dialog. Created once
// at start-up, hidden; the main window shows it modally.
class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* Parent = nullptr);

  // Centres the dialog on the screen and shows it modally; returns when it
  // is closed.
  void ShowModal();

 private:
  void createControls();

  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* MakerLine1;
  QLabel* MakerLine2;
  QLabel* KeysLabel;
  QPushButton* OKButton;
};
