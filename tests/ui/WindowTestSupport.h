#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// While it lives, runs Action on each modal widget that opens (a message box,
// a file dialog, the About box); Action must close it. Create it before the
// click that opens the widget.
class WhenModalOpens {
 public:
  explicit WhenModalOpens(std::function<void(QWidget*)> Action) : action_(std::move(Action)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == handled_) return;
      handled_ = modal;
      action_(modal);
      if (modal->isVisible()) return;
      handled_ = nullptr;
    });
    timer_.start();
  }

 private:
  std::function<void(QWidget*)> action_;
  QTimer timer_;
  QWidget* handled_ = nullptr;
};
