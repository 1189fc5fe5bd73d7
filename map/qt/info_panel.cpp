#include "map/qt/info_panel.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "data/model.h"
#include "map/qt/box_window.h"
#include "map/qt/look.h"

namespace veldor::qt {

namespace {

constexpr unsigned kLabelText = 0x00404040;
constexpr int kPanelBevel = 2;

// The frame of one phase; only one shows at a time, all in the same place.
QFrame* MakeFrame(QWidget* parent, const char* name, double height) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(TwipsRect(100, 300, 2055, height));
  // Where two frames are shown at once (a new window, before its first
  // phase), the one in front hides the one behind instead of mixing with it.
  frame->setAutoFillBackground(true);
  return frame;
}

// A label that sizes itself to its caption, in dark grey; greyed further when
// disabled.
QLabel* MakeBoxLabel(QWidget* parent, const QString& name, double left, double top) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(SerifFont(8.25));
  QPalette palette = label->palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, BgrColour(kLabelText));
  palette.setColor(QPalette::Inactive, QPalette::WindowText, BgrColour(kLabelText));
  label->setPalette(palette);
  label->move(Px(left), Px(top));
  return label;
}

QLabel* MakeFixedLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                       Qt::Alignment alignment, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFont(font);
  return label;
}

// Line k of a phase frame: a caption, and beside it the label that shows the
// game's value (returned). Both are `width` wide.
QLabel* MakeInfoLine(QFrame* frame, const char* prefix, int k, const char* caption, double captionLeft,
                     double infoLeft, double width, const QFont& infoFont) {
  const double top = 300 + 300 * k;
  MakeFixedLabel(frame, QString("%1Label%2").arg(prefix).arg(k), TwipsRect(captionLeft, top, width, 300),
                 QString::fromLatin1(caption), Qt::AlignRight, SerifFont(8.25));
  return MakeFixedLabel(frame, QString("%1Info%2").arg(prefix).arg(k), TwipsRect(infoLeft, top, width, 300),
                        QString(), Qt::AlignHCenter, infoFont);
}

// An underlined heading across the combat frame, and under it the label that
// shows the game's value (returned).
QLabel* MakeCombatHeading(QFrame* frame, int k, const char* heading, double top) {
  QFont underlined = SerifFont(9.75);
  underlined.setUnderline(true);
  MakeFixedLabel(frame, QString("CombatLabel%1").arg(k), TwipsRect(120, top, 1800, 300),
                 QString::fromLatin1(heading), Qt::AlignHCenter, underlined);
  return MakeFixedLabel(frame, QString("CombatInfo%1").arg(k), TwipsRect(120, top + 300, 1800, 300), QString(),
                        Qt::AlignHCenter, SerifFont(9.75, true));
}

// QLabel leaves a label whose text stays the same alone: only a new text has
// it measured and repainted.
void SetText(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

void ShowFrame(QFrame* frame, const FrameState& state) {
  frame->setVisible(state.Visible);
  frame->setEnabled(state.Enabled);
}

void ShowBoxLabel(QLabel* label, const Label& state) {
  SetText(label, state.Caption);
  label->setEnabled(state.Enabled);
  label->adjustSize();
}

}  // namespace

InfoPanel::InfoPanel(Game& game, PressHandlers handlers, std::function<void()> afterEvent, QWidget* parent)
    : QFrame(parent), game_(game), handlers_(handlers), afterEvent_(std::move(afterEvent)) {
  setObjectName(QStringLiteral("InfoPanel"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(kPanelBevel);
  setFont(SansFont());
  setAutoFillBackground(true);

  deployFrame_ = MakeFrame(this, "DeployFrame", 5460);
  movementFrame_ = MakeFrame(this, "MovementFrame", 1695);
  combatFrame_ = MakeFrame(this, "CombatFrame", 3690);
  FillDeployFrame();
  FillMovementFrame();
  FillCombatFrame();
  MakeEndPhaseButton();
}

void InfoPanel::FillDeployFrame() {
  // Top to bottom: German and Russian Reinforcement Boxes, then German and
  // Russian Replacement Boxes.
  const double labelTops[] = {150, 1500, 2850, 4200};
  const double windowTops[] = {400, 1750, 3100, 4450};
  for (int side = 1; side <= 2; ++side) {
    const int rnf = side - 1;
    const int rep = side + 1;
    rnfLabel_[side] = MakeBoxLabel(deployFrame_, QString("RnfLabel%1").arg(side), 105, labelTops[rnf]);
    repLabel_[side] = MakeBoxLabel(deployFrame_, QString("RepLabel%1").arg(side), 105, labelTops[rep]);
    rnfPict_[side] = new BoxWindow(game_, veldor::Box::Rnf, side, handlers_, afterEvent_, deployFrame_);
    rnfPict_[side]->move(Px(100), Px(windowTops[rnf]));
    repPict_[side] = new BoxWindow(game_, veldor::Box::Rep, side, handlers_, afterEvent_, deployFrame_);
    repPict_[side]->move(Px(100), Px(windowTops[rep]));
  }
}

void InfoPanel::FillMovementFrame() {
  const char* captions[] = {"Unit :", "Step :", "Initial MP's :", "Left MP's :"};
  for (int k = 0; k < 4; ++k) {
    movementInfo_[k] = MakeInfoLine(movementFrame_, "Movement", k, captions[k], 50, 1000, 1000, SerifFont(9.75, true));
  }
  // The caption "Unit :" reaches a few pixels into the unit's label. A name
  // cut to fit keeps off that strip, and off as much on the right, so that
  // it stays centred where a short name stands.
  QLabel* unit = movementInfo_[0];
  const QLabel* caption = movementFrame_->findChild<QLabel*>(QStringLiteral("MovementLabel0"));
  const int overlap = std::max(0, caption->geometry().right() + 1 - unit->x());
  unit->setContentsMargins(overlap, 0, overlap, 0);
}

void InfoPanel::FillCombatFrame() {
  const char* captions[] = {"Hex :", "Def. value :", "Att. value :", "Initial odd :", "Final odd :"};
  for (int k = 0; k < 5; ++k) {
    combatInfo_[k] = MakeInfoLine(combatFrame_, "Combat", k, captions[k], 200, 1100, 800, SerifFont(8.25, true));
  }
  combatInfo_[5] = MakeCombatHeading(combatFrame_, 5, "Result", 2000);
  combatInfo_[6] = MakeCombatHeading(combatFrame_, 6, "Sub Phase", 2800);
  combatInfo_[6]->setWordWrap(true);
  combatInfo_[6]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void InfoPanel::MakeEndPhaseButton() {
  endPhase_ = new QPushButton(QStringLiteral("End Phase"), this);
  endPhase_->setObjectName(QStringLiteral("EndPhase"));
  endPhase_->setGeometry(TwipsRect(375, 6500, 1505, 400));
  endPhase_->setFont(SerifFont(12, true));
  endPhase_->setFocusPolicy(Qt::TabFocus);
  endPhase_->setStyleSheet(QStringLiteral(
      "QPushButton { background-color: #ff0000; color: black;"
      " border-width: 2px; border-style: outset; border-color: #ff8c8c #8c0000 #8c0000 #ff8c8c; }"
      "QPushButton:pressed { border-style: inset; border-color: #8c0000 #ff8c8c #ff8c8c #8c0000; }"));
  connect(endPhase_, &QPushButton::clicked, this, [this] {
    handlers_.endPhaseClick(game_);
    if (afterEvent_) afterEvent_();
  });
}

void InfoPanel::Refresh() {
  const MainWindowView& view = game_.Main;
  for (int side = 1; side <= 2; ++side) {
    rnfPict_[side]->Refresh();
    repPict_[side]->Refresh();
  }
  Texts texts{view.InfoPanelCaption, view.DeployFrame, view.MovementFrame, view.CombatFrame,
              view.RnfLabel,         view.RepLabel,    view.MovementInfo,  view.CombatInfo};
  if (shown_ == texts) return;
  shown_ = std::move(texts);

  const QString caption = QString::fromStdString(view.InfoPanelCaption);
  if (caption != caption_) {
    caption_ = caption;
    update();
  }
  ShowFrame(deployFrame_, view.DeployFrame);
  ShowFrame(movementFrame_, view.MovementFrame);
  ShowFrame(combatFrame_, view.CombatFrame);
  for (int side = 1; side <= 2; ++side) {
    ShowBoxLabel(rnfLabel_[side], view.RnfLabel[side]);
    ShowBoxLabel(repLabel_[side], view.RepLabel[side]);
  }
  for (int k = 1; k < 4; ++k) SetText(movementInfo_[k], view.MovementInfo[k]);
  // A centred name wider than its label would lose its beginning too; cut it
  // at the end instead, so the player still reads which unit moves.
  QLabel* unit = movementInfo_[0];
  unit->setText(unit->fontMetrics().elidedText(QString::fromStdString(view.MovementInfo[0]), Qt::ElideRight,
                                               unit->contentsRect().width()));
  for (int k = 0; k < 7; ++k) SetText(combatInfo_[k], view.CombatInfo[k]);
  // The sub-phase text grows downwards with its lines.
  QLabel* subPhase = combatInfo_[6];
  subPhase->resize(subPhase->width(), std::max(Px(300), subPhase->heightForWidth(subPhase->width())));
}

void InfoPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(kPanelBevel, kPanelBevel, width() - 2 * kPanelBevel, Px(300) - kPanelBevel),
                   Qt::AlignCenter, caption_);
}

}  // namespace veldor::qt
