// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "CandidateRegistry.h"
#include "RadioGroup.h"

// While it lives, runs Action on each modal widget that opens (a message box,
// a file dialog, the About box); Action must close it, or it runs again on
// the next tick. Create it before the click that opens the widget.
class WhenModalOpens {
 public:
  explicit WhenModalOpens(std::function<void(QWidget*)> Action) : action_(std::move(Action)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == closing_) return;
      action_(modal);
      // A widget that closes takes a moment to stop being the modal one.
      closing_ = modal;
      QTimer::singleShot(200, &timer_, [this] { closing_ = nullptr; });
    });
    timer_.start();
  }

 private:
  std::function<void(QWidget*)> action_;
  QTimer timer_;
  QWidget* closing_ = nullptr;
};

// The control of that object name in Window; a missing one ends the test
// program.
template <class T>
T* FindControl(const QWidget& Window, const char* Name) {
  T* found = Window.findChild<T*>(QLatin1String(Name));
  if (found == nullptr) qFatal("no control %s", Name);
  return found;
}

// While it lives, the current folder is a new empty one (the result files
// land there).
class InNewFolder {
 public:
  InNewFolder() : saved_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }
  ~InNewFolder() { QDir::setCurrent(saved_); }
  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  QString saved_;
};

// Leaves the first Count entries in the candidate list, the first selected:
// a run-all over them takes seconds.
inline void ShortenList(RadioGroup* List, int Count) {
  QStringList names;
  for (int index = 0; index < Count; ++index) names.append(CandidateTable()[static_cast<size_t>(index)].DisplayName);
  List->SetItems(names);
  List->SetItemIndex(0);
}

// A dark desktop palette; Tips gives its tooltip background. Several desktops
// keep light tooltips in a dark palette, with light tooltip text.
inline QPalette DarkPalette(const QColor& Tips) {
  QPalette dark(QColor(53, 53, 53));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::ToolTipBase, Tips);
  dark.setColor(QPalette::ToolTipText, Qt::white);
  return dark;
}
