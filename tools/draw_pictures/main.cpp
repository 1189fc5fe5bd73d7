// Draws every picture of the game: the map from the new-game file's hexes,
// one bitmap per counter and step, the weather icons, and the pictures the
// windows carry (charts, toolbar, window icon, counter placeholder).
//
//   draw_pictures <new-game file> <images dir> <icons dir> <window pictures dir>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "tools/draw_pictures/picture_files.h"
#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"

using namespace veldor::pictures;

namespace {

// The folder, created when missing, with a trailing slash.
QString Folder(const char* path) {
  const QString folder = QString::fromLocal8Bit(path);
  if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
  return folder + "/";
}

void DrawCounters(const Scenario& scenario, const QString& images) {
  for (const CounterFace& counter : scenario.Counters) {
    for (int step = 1; step <= counter.MaxStep; ++step) {
      const QString name = QString::fromStdString(counter.OwnName) + QString::number(counter.Value) + "-" +
                           QString::number(step) + ".bmp";
      SavePicture(DrawCounter(counter, step), images + name);
    }
  }
}

void DrawWeatherIcons(const Scenario& scenario, const QString& icons) {
  for (const std::string& weather : scenario.Weathers) {
    SavePicture(DrawWeatherIcon(weather), icons + QString::fromStdString(weather) + ".ico", "ico");
  }
}

void DrawWindowPictures(const Scenario& scenario, const QString& out) {
  SavePicture(WithMostFrequentColours(DrawMap(scenario), 256, SymbolColours()), out + "map.bmp");
  SavePicture(DrawPlaceholder(), out + "placeholder.bmp");
  SavePicture(WithPalette(DrawCombatResultsChart(), SixteenColours()), out + "crt.bmp");
  SavePicture(WithMostFrequentColours(DrawTerrainEffectsChart(), 256, SymbolColours()), out + "tec.bmp");
  SavePicture(WithPalette(DrawTurnRecordChart(), SixteenColours()), out + "trc.bmp");
  SavePicture(DrawFrameIcon(), out + "frame_icon.png");
  for (int index = 1; index <= 7; ++index) {
    SavePicture(DrawToolbarPicture(index), out + QString("toolbar%1.png").arg(index));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 5) {
    std::cerr << "usage: draw_pictures <Veldor.mdb> <images dir> <icons dir> <window pictures dir>\n";
    return 2;
  }
  if (!QImageWriter::supportedImageFormats().contains("ico")) {
    std::cerr << "draw_pictures: Qt has no ico image writer (qt6-image-formats plugin missing)\n";
    return 1;
  }
  try {
    const Scenario scenario = ReadScenario(argv[1]);
    DrawCounters(scenario, Folder(argv[2]));
    DrawWeatherIcons(scenario, Folder(argv[3]));
    DrawWindowPictures(scenario, Folder(argv[4]));
  } catch (const std::exception& error) {
    std::cerr << "draw_pictures: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
