// Writing pictures: palette reduction for the 8- and 4-bit bitmaps, and a
// save that fails loudly.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace veldor::pictures {

// The sixteen colours of the classic VGA palette.
QList<QRgb> SixteenColours();

// Each pixel mapped to the nearest colour of `palette`, without dithering.
QImage WithPalette(const QImage& image, const QList<QRgb>& palette);

// At most `count` colours: the `keep` colours, then the most frequent others;
// the rest are mapped to their nearest. Exact when the picture has no more
// colours than that.
QImage WithMostFrequentColours(const QImage& image, int count, const QList<QRgb>& keep = {});

// Throws std::runtime_error when the file cannot be written.
void SavePicture(const QImage& image, const QString& path, const char* format = nullptr);

}  // namespace veldor::pictures
