// Shared measures and faces of the game's windows: everything is laid out in
// twips, 15 to a pixel, and painted in the faces the layout was made for.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

#include "data/view_state.h"

namespace veldor::qt {

// Twips to whole pixels, for sizes and other values that are never negative.
inline int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

// A control's place and size given in twips (left, top, width, height).
QRect TwipsRect(double left, double top, double width, double height);

// A colour written the Windows way, &H00BBGGRR&.
QColor BgrColour(unsigned value);

// "Times New Roman" or the nearest serif face, at the pixel size a point size
// has on a 96-dpi screen (8.25 pt is 11 px, 9.75 pt is 13 px, 12 pt is 16 px).
QFont SerifFont(double points, bool bold = false);

// "MS Sans Serif" or the nearest plain sans face, 8.25 pt.
QFont SansFont(bool bold = false);

// The game's own icon, on the frame and on windows that have none of their own.
QIcon FrameIcon();

// A modal window of fixed size with a title and a close box only.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                     Qt::CustomizeWindowHint;

}  // namespace veldor::qt
