#pragma once

#include "skinart/canvas.h"

namespace plumo::skinart {

// A menu item's looks, 64 wide: normal (0, 0, 64, 22), highlighted (0, 22, 64, 44) and the
// separator (0, 44, 64, 53). The highlight's rounded ends lie within 6 pixels of each side
// and the separator's line starts 8 pixels in, so those are the fixed heads and tails.
Canvas DrawMenuItems();

// A popup menu window, 40 x 40: outline, a lighter ring, the items' face from (4, 4) to
// (36, 36). Its corners are cut by the mask below.
Canvas DrawPopup();
Canvas DrawPopupMask();

// A hint window, 32 x 24, square cornered.
Canvas DrawHint();

// A main menu bar (0, 0, 60, 22); its item looks normal, under the mouse and pressed at
// y 22 (40 wide each); its 16 x 16 buttons in rows at y 44 (close: 3 looks), 60 (maximize:
// 3 looks and 3 restore looks), 76 (minimize, the same) and 92 (system menu: 3 looks).
Canvas DrawMenuBar();

}  // namespace plumo::skinart
