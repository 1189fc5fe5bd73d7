// The three chart windows: terrain effects, combat results, turn record.
#pragma once

#include <QDialog>

#include "data/ui.h"

namespace veldor::qt {

class ChartWindow : public QDialog {
  Q_OBJECT

 public:
  ChartWindow(Chart chart, QWidget* parent = nullptr);
};

}  // namespace veldor::qt
