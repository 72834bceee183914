#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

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
