// Every picture the game carries, each drawn by its own file.
#pragma once

#include <QImage>
#include <string>

#include "tools/draw_pictures/scenario_reader.h"

namespace veldor::pictures {

// In pixels: the map bitmap fills the game window's map box inside its border.
inline constexpr int kMapPixelWidth = 710;
inline constexpr int kMapPixelHeight = 600;
inline constexpr int kCounterPixelSize = 39;

QImage DrawMap(const Scenario& scenario);                 // map_picture.cpp
QImage DrawCounter(const CounterFace& counter, int step);  // counter_pictures.cpp
QImage DrawPlaceholder();                                 // counter_pictures.cpp
QImage DrawCombatResultsChart();                          // crt_chart.cpp
QImage DrawTerrainEffectsChart();                         // tec_chart.cpp
QImage DrawTurnRecordChart();                             // trc_chart.cpp
QImage DrawWeatherIcon(const std::string& weather);       // weather_icons.cpp
QImage DrawFrameIcon();                                   // frame_icon.cpp
QImage DrawToolbarPicture(int index);                     // toolbar_pictures.cpp, 1..7

}  // namespace veldor::pictures
