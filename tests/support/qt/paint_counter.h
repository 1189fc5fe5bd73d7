// Counts paint events by the object name of the widget painted, for tests and
// benchmarks that check what a change repaints.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QWidget>

namespace veldor::testing {

class PaintCounter : public QObject {
 public:
  ~PaintCounter() override {
    if (everywhere_) QApplication::instance()->removeEventFilter(this);
  }

  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    counts_[widget->objectName()];
  }
  // Every widget of the application, for as long as the counter lives.
  void WatchEverything() {
    QApplication::instance()->installEventFilter(this);
    everywhere_ = true;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++counts_[watched->objectName()];
    return false;
  }

  // Paints since the last call, by name; names that painted nothing are left out.
  QMap<QString, int> Take() {
    QMap<QString, int> painted;
    for (auto it = counts_.begin(); it != counts_.end(); ++it) {
      if (it.value() > 0) painted[it.key()] = it.value();
      it.value() = 0;
    }
    return painted;
  }

  // Paints since the last Take, of every name.
  long Total() const {
    long total = 0;
    for (const int count : counts_) total += count;
    return total;
  }

 private:
  QMap<QString, int> counts_;
  bool everywhere_ = false;
};

}  // namespace veldor::testing
