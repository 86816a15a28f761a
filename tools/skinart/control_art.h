#pragma once

#include "skinart/canvas.h"

namespace plumo::skinart {

// The window skin's sheet of control looks, 200 x 492, on the client colour:
//   edit            field (0, 0, 60, 22), focused (60, 0, 120, 22); its button's looks
//                   16 x 18 at y 2: normal x 120, hot 136, pressed 152, disabled 168
//   check and radio background (0, 26, 90, 46); 13 x 13 boxes at y 48 (check) and y 63
//                   (radio): checked, unchecked, hot checked, hot unchecked, disabled
//                   checked, disabled unchecked, from x 0 in steps of 13
//   vscrollbar      bar (0, 80, 16, 180); 16 x 16 up buttons at y 80 and down buttons at
//                   y 96, x 16, 32, 48 (normal, hot, pressed); 16 x 30 thumbs at y 114;
//                   8 x 8 grip glyphs at (64, 80) and on (the horizontal ones at y 88)
//   hscrollbar      bar (96, 80, 196, 96); left buttons x 96, 112, 128 and right buttons
//                   x 144, 160, 176 at y 98; 30 x 16 thumbs at y 116, x 96, 126, 156
//   gauge           well (0, 186, 100, 200); progress (100, 188, 120, 198)
//   trackbar        groove (0, 204, 100, 222); thumb (100, 206, 112, 220), hot (112, ...)
//   panel           (3, 404, 120, 488): a sunken one-pixel frame around a dark well
Canvas DrawWindowControls();

// The buttons skin's sheet, 136 x 60, on the client colour:
//   button      26 high at y 0: normal, hot, pressed, disabled, 25 wide each from x 0
//   updown      16 x 13 arrows at x 3, 19, 35 (normal, hot, pressed): up at y 31, down y 44
//   toolbutton  26 high at y 31: normal (55, 31, 80, 57), hot (80, ...), pressed (105, ...)
// Button faces keep their rounded corners within 5 pixels of each end, so the middle can be
// repeated to any width.
Canvas DrawButtons();

}  // namespace plumo::skinart
