/*
 * Builds a fixed-size modal window for one of three charts. LayoutOf picks a static table holding
 * the object name, caption, client size and picture placement, and the constructor sizes the
 * dialog from it and shows the picture in a label at its own size. Only the turn record chart gets
 * four more word-wrapped labels from kTurnRecordLabels, which carry the notes declared in
 * turn_record_chart.h. All sizes and places are in twips, converted to pixels by Px and TwipsRect.
 */
#include "dialogs/qt/chart_window.h"

#include <QLabel>
#include <QPixmap>

#include "dialogs/turn_record_chart.h"
#include "map/qt/look.h"

namespace veldor::qt {

namespace {

struct ChartLayout {
  const char* name;
  const char* caption;
  double width, height;  // client area
  const char* picture;
  double pictureLeft, pictureTop, pictureWidth, pictureHeight;
};

// Any value other than TEC or CRT, including one outside the enum, falls through to the turn
// record layout, so a reference to a static is always returned.
const ChartLayout& LayoutOf(Chart chart) {
  static const ChartLayout kTec{"TEC", "Terrain Effects Chart", 4830, 6360, ":/pictures/tec.bmp", 165, 165, 4530, 6030};
  static const ChartLayout kCrt{"CRT", "Combat Results Table", 3345, 2325, ":/pictures/crt.bmp", 180, 165, 3000, 1995};
  static const ChartLayout kTrc{"TRC", "Turn Record Chart", 5595, 3240, ":/pictures/trc.bmp", 150, 165, 5265, 1515};
  switch (chart) {
    case Chart::TEC: return kTec;
    case Chart::CRT: return kCrt;
    case Chart::TRC: break;
  }
  return kTrc;
}

struct TextLabel {
  const char* name;
  double left, top, width, height;
  const char* text;
};

// These notes lie under the turn record picture, in twips: the picture ends at 165 + 1515 = 1680,
// so the first note starts just below it at 1815.
constexpr TextLabel kTurnRecordLabels[] = {
    {"Label1", 180, 1815, 5250, 345, kTurnRecordStarNote},
    {"Label2", 180, 2085, 5265, 360, kTurnRecordArrivalNote},
    {"Label3_0", 180, 2520, 5295, 405, kTurnRecordMudNote},
    {"Label3_1", 180, 2925, 5295, 405, kTurnRecordSnowNote},
};

}  // namespace

ChartWindow::ChartWindow(Chart chart, QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
  const ChartLayout& layout = LayoutOf(chart);
  setObjectName(QString::fromLatin1(layout.name));
  setWindowTitle(QString::fromLatin1(layout.caption));
  setWindowIcon(FrameIcon());
  setModal(true);
  setFont(SansFont());
  setFixedSize(Px(layout.width), Px(layout.height));

  // The picture at its own size, from the top-left corner of its place.
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(TwipsRect(layout.pictureLeft, layout.pictureTop, layout.pictureWidth, layout.pictureHeight));
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image->setPixmap(QPixmap(QString::fromLatin1(layout.picture)));

  if (chart == Chart::TRC) {
    for (const TextLabel& text : kTurnRecordLabels) {
      auto* label = new QLabel(QString::fromLatin1(text.text), this);
      label->setObjectName(QString::fromLatin1(text.name));
      label->setGeometry(TwipsRect(text.left, text.top, text.width, text.height));
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);
    }
  }
}

}  // namespace veldor::qt
