// Start-up references: reports on stdout, and quits, once every part of a
// window that the first frame shows has been painted.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace veldor::bench {

class FullyPainted : public QObject {
 public:
  // parts: the widgets that must each have painted, themselves or through a
  // child (an MDI area paints through its viewport).
  explicit FullyPainted(std::vector<QWidget*> parts) : parts_(std::move(parts)), painted_(parts_.size(), false) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_ || !watched->isWidgetType()) return false;
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i] == watched || parts_[i]->isAncestorOf(static_cast<QWidget*>(watched))) painted_[i] = true;
    }
    for (const bool part : painted_) {
      if (!part) return false;
    }
    done_ = true;
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
  }

 private:
  std::vector<QWidget*> parts_;
  std::vector<bool> painted_;
  bool done_ = false;
};

}  // namespace veldor::bench
