/*
 * Turns drawn pictures into indexed 8-bit images and writes them to files. WithPalette maps each
 * pixel to the nearest palette entry by a weighted RGB distance and caches the answer per colour.
 * WithMostFrequentColours builds a palette of the kept colours plus the commonest others, then
 * hands it to WithPalette. SavePicture writes through QImageWriter and throws on failure.
 */
#include "tools/draw_pictures/picture_files.h"

#include <QHash>
#include <QImageWriter>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace veldor::pictures {

namespace {

// Palette entries and pixels compare without their alpha byte.
QRgb Opaque(QRgb colour) { return colour | 0xff000000u; }

int Distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b);
  const int dg = qGreen(a) - qGreen(b);
  const int db = qBlue(a) - qBlue(b);
  // Squared distance weighted red 3, green 4, blue 2: black against pure red (255, 0, 0) scores 3
  // * 255 * 255 = 195075.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int Nearest(QRgb colour, const QList<QRgb>& palette) {
  int best = 0;
  // The strict < keeps the earliest of equally near entries; an empty palette returns 0.
  for (int i = 1; i < palette.size(); ++i) {
    if (Distance(colour, palette[i]) < Distance(colour, palette[best])) best = i;
  }
  return best;
}

}  // namespace

QList<QRgb> SixteenColours() {
  return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
          qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QImage WithPalette(const QImage& image, const QList<QRgb>& palette) {
  // Converted to RGB32 so each scanline can be read as QRgb values.
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  QImage result(source.size(), QImage::Format_Indexed8);
  result.setColorTable(palette);
  // Nearest scans the whole palette on each call, so each distinct colour is matched once and then
  // reused from this table.
  QHash<QRgb, int> known;
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    uchar* out = result.scanLine(y);
    for (int x = 0; x < source.width(); ++x) {
      const QRgb colour = Opaque(in[x]);
      auto found = known.constFind(colour);
      if (found == known.constEnd()) found = known.insert(colour, Nearest(colour, palette));
      out[x] = static_cast<uchar>(found.value());
    }
  }
  return result;
}

QImage WithMostFrequentColours(const QImage& image, int count, const QList<QRgb>& keep) {
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> frequency;
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x) ++frequency[Opaque(in[x])];
  }
  std::vector<std::pair<int, QRgb>> ranked;
  // Negated counts make an ascending sort put the most frequent colour first.
  for (auto it = frequency.constBegin(); it != frequency.constEnd(); ++it) ranked.emplace_back(-it.value(), it.key());
  std::sort(ranked.begin(), ranked.end());  // most frequent first, ties by colour: same palette every run
  // Small symbols are rare pixels but must keep their exact colours.
  QList<QRgb> palette;
  for (const QRgb kept : keep) {
    const QRgb colour = Opaque(kept);
    // A keep colour absent from the picture takes no slot, and a repeated one is added once.
    if (frequency.contains(colour) && !palette.contains(colour)) palette.push_back(colour);
  }
  for (const auto& entry : ranked) {
    // Kept colours count toward `count`, so when they fill it, no ranked colour is added.
    if (palette.size() >= count) break;
    if (!palette.contains(entry.second)) palette.push_back(entry.second);
  }
  // Any colour left out of the palette is mapped by WithPalette to its nearest entry.
  return WithPalette(source, palette);
}

void SavePicture(const QImage& image, const QString& path, const char* format) {
  // A null format lets QImageWriter choose the format from the path's suffix.
  QImageWriter writer(path, format);
  if (!writer.write(image)) {
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
  }
}

}  // namespace veldor::pictures
