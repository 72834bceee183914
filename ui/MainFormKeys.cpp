// SPDX-License-Identifier: MIT
// The main window's keys beyond Tab and Enter: the report pane, which is no
// tab stop, is reached with F6 or Ctrl+L and left with Escape (or F6), and
// Ctrl+S and Ctrl+P do what the tool bar's Save Report and Print Report do.
// While a command runs they are dropped with the rest of the input.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "MainUnit.h"

void TMainForm::createShortcuts() {
  // Scrolled, selected and copied from the keyboard once it has the focus.
  ReportRichEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ReportRichEdit->installEventFilter(this);
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_L)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &TMainForm::EnterReport);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, SaveReportSpeedButton,
          &QToolButton::click);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, PrintReportSpeedButton,
          &QToolButton::click);
}

void TMainForm::EnterReport() {
  if (ReportRichEdit->hasFocus()) return LeaveReport();
  focusBeforeReport_ = focusWidget();
  ReportRichEdit->setFocus(Qt::ShortcutFocusReason);
}

void TMainForm::LeaveReport() {
  // Back where the user came from; the first control when that is gone.
  QWidget* back = focusBeforeReport_;
  if (back == nullptr || back == ReportRichEdit || !back->isVisible()) back = ValidateButton;
  back->setFocus(Qt::ShortcutFocusReason);
}
