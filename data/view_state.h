// What the player sees of the game window, as plain state.
//
// The rules move counter pictures, markers and labels by changing these
// values; the Qt window only paints them. Every position and size is in twips
// (15 twips to a pixel), relative to the picture's container.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace veldor {

// The controls that hold counter pictures: the map, or one of the four box
// strips (a Reinforcement or Replacement Box of side 1 or 2).
enum class Container { Map, RnfBox, RepBox };

struct Placement {
  Container container = Container::Map;
  int side = 0;  // for a box strip: 1 German, 2 Russian
  double Left = 0.0;
  double Top = 0.0;
  long z = 0;  // larger is in front, among the children of one container
  bool Visible = false;
};

struct CounterPicture : Placement {
  bool exists = false;  // created at game start for each counter of the game file
  std::string bitmap;   // full path of the loaded bitmap; empty shows the placeholder
};

// A marker shape (selection, moved, combat, ownership mark).
struct Marker : Placement {
  bool exists = false;
};

struct Label {
  std::string Caption;
  bool Enabled = true;
  bool operator==(const Label&) const = default;
};

struct FrameState {
  bool Visible = false;
  bool Enabled = false;
  bool operator==(const FrameState&) const = default;
};

// A horizontal scroll bar: its Value always lies within [Min, Max] (either
// order) and every change of Value runs the strip's Change handler.
struct ScrollBar {
  int Min = 0;
  int Max = 19;
  int Value = 0;
  int LargeChange = 3;
  int SmallChange = 1;
  bool Enabled = true;
};

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kCounterSize = 585.0;
inline constexpr double kMapWidth = 10710.0;   // the picture box with its border
inline constexpr double kMapHeight = 9060.0;
inline constexpr double kInfoPanelWidth = 2250.0;
inline constexpr double kOwnershipMarkSize = 855.0;

struct MainWindowView {
  bool open = false;

  // Client area of the game window, in twips; the Qt window keeps it current.
  double ScaleWidth = 15000.0;
  double ScaleHeight = 9500.0;

  // Position of the map picture box in the window (0 or negative when scrolled).
  double MapLeft = 0.0;
  double MapTop = 0.0;
  int mapRepaints = 0;  // immediate repaints asked for by the scrolling

  std::array<CounterPicture, 40> Cnt;  // by counter id
  Marker IsSelect;
  std::array<Marker, 40> IsMoved;   // by counter id
  std::array<Marker, 40> IsCombat;  // by counter id
  std::vector<Marker> RussianHex;   // element 0 is the unused template
  int RussianHexCount = 0;
  long zFront = 0;  // last z given by "bring to front"
  long zBack = 0;   // last z given by "send to back"

  std::string Icon;  // weather icon file; empty shows the window's own icon

  // Side panel.
  std::string InfoPanelCaption = "Info Box";
  FrameState DeployFrame{true, true};
  FrameState MovementFrame{true, true};
  FrameState CombatFrame{false, false};
  std::array<Label, 3> RnfLabel{Label{}, Label{"German Reinforcements.", true},
                                Label{"Russian Reinforcements.", true}};
  std::array<Label, 3> RepLabel{Label{}, Label{"German Replacements :", true},
                                Label{"Russian Replacements :", true}};
  std::array<ScrollBar, 3> HSRnfBox;
  std::array<ScrollBar, 3> HSRepBox;
  std::array<double, 3> RnfBoxLeft{};  // strip positions inside their windows
  std::array<double, 3> RepBoxLeft{};
  std::array<std::string, 4> MovementInfo{"...", "#", "#", "#"};
  std::array<std::string, 7> CombatInfo{"##,##", "##", "##", "#:#", "#:#", "---", "Select a combat"};
};

}  // namespace veldor
