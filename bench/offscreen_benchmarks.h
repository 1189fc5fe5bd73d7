// The main of a benchmark program that needs Qt's widgets: offscreen unless
// a platform is asked for, so that figures do not depend on a display.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace veldor::bench {

inline void OffscreenUnlessAsked() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline int RunOffscreenBenchmarks(int argc, char** argv) {
  OffscreenUnlessAsked();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace veldor::bench
