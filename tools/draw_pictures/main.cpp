// Placeholder until the picture tool is written: blank pictures.
#include <QGuiApplication>
#include <QImage>
#include <QString>
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 5) return 2;
  const QString dir = QString::fromLocal8Bit(argv[4]) + "/";
  for (const char* name : {"map.bmp", "placeholder.bmp", "crt.bmp", "tec.bmp", "trc.bmp", "frame_icon.png",
                           "toolbar1.png", "toolbar2.png", "toolbar3.png", "toolbar4.png", "toolbar5.png",
                           "toolbar6.png", "toolbar7.png"}) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(dir + name);
  }
  return 0;
}
