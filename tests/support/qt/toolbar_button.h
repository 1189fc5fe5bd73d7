// The frame's toolbar action with the given key, as the tests trigger it.
#pragma once

#include <QAction>
#include <QToolBar>

#include "app/qt/frame_window.h"

namespace veldor::testing {

inline QAction* ToolbarButton(qt::FrameWindow& frame, const char* key) {
  for (QAction* action : frame.toolbar()->actions()) {
    if (action->objectName() == key) return action;
  }
  return nullptr;
}

}  // namespace veldor::testing
