// The game window Main: the map picture box at its top-left corner and the
// side panel along its right edge. It paints the game's view state and hands
// every mouse event to the game.
#pragma once

#include <QWidget>
#include <functional>

namespace veldor {
struct Game;
}

namespace veldor::qt {

class InfoPanel;
class MapWidget;

class GameWindow : public QWidget {
  Q_OBJECT

 public:
  // afterEvent runs after every event handed to the game; it must bring
  // every window of the program up to date (at least this one's Refresh).
  GameWindow(Game& game, std::function<void()> afterEvent, QWidget* parent = nullptr);

  // Everything from the view state: map position, side panel, strips.
  void Refresh();

  // Paints the map now, not at the next pass of the event loop.
  void RepaintMap();

  // Room for the whole map with its border beside the side panel: what the
  // window is given, restored, when the frame has it to give.
  QSize sizeHint() const override;

  MapWidget* map() const { return map_; }
  InfoPanel* infoPanel() const { return infoPanel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Tells the game the window's size, in twips: its scrolling reads it, and
  // a larger window may bring the map back within the scroll limits.
  void KeepScaleSize();

  Game& game_;
  // The visible part of the map, beside the panel. The map moves inside it
  // as it scrolls, so a scroll step repaints the map alone, not the panel
  // that stands over the map's far end.
  QWidget* mapView_;
  MapWidget* map_;
  InfoPanel* infoPanel_;
};

}  // namespace veldor::qt
