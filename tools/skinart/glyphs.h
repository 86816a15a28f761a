/*
 * Pixel art for button symbols, one string per row: 10 x 10 symbols for caption buttons, 8 x 8
 * ones for the menu bar, then arrows, a check mark and scroll-thumb grips. DrawButtonLook takes a
 * glyph's width from its first row and its height from the row count, so a glyph must not be empty
 * and all its rows must have the same length.
 */
#pragma once

#include <string_view>
#include <vector>

// Pixel art for the small symbols on buttons: '#' full colour, '+' half, '-' a quarter.
namespace plumo::skinart::glyphs {

using Glyph = std::vector<std::string_view>;

// The cross runs corner to corner; the '+' beside each '#' softens the diagonal steps.
inline const Glyph kClose = {
    "#+......+#",  //
    "+#+....+#+",  //
    ".+#+..+#+.",  //
    "..+#++#+..",  //
    "...+##+...",  //
    "...+##+...",  //
    "..+#++#+..",  //
    ".+#+..+#+.",  //
    "+#+....+#+",  //
    "#+......+#",  //
};

// The bar lies on row 5 of 10, so a glyph centred in a button shows it just below the middle.
inline const Glyph kMinimize = {
    "..........", "..........", "..........", "..........", "..........",
    "##########", "..........", "..........", "..........", "..........",
};

inline const Glyph kMaximize = {
    "##########",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "##########",  //
};

// Two windows, one behind the other: the look of "put it back".
inline const Glyph kRestore = {
    "..########",  //
    "..#......#",  //
    "########.#",  //
    "#......#.#",  //
    "#......#.#",  //
    "#......#.#",  //
    "#......#.#",  //
    "#......###",  //
    "#......#..",  //
    "########..",  //
};

// Three bars on rows 1, 4 and 7, which leaves two empty rows at the bottom.
inline const Glyph kMenu = {
    "..........",  //
    "##########",  //
    "..........",  //
    "..........",  //
    "##########",  //
    "..........",  //
    "..........",  //
    "##########",  //
    "..........",  //
    "..........",  //
};

// Small versions for the 16-pixel buttons of a menu bar.
inline const Glyph kCloseSmall = {
    "#+....+#",  //
    "+#+..+#+",  //
    ".+#++#+.",  //
    "..+##+..",  //
    "..+##+..",  //
    ".+#++#+.",  //
    "+#+..+#+",  //
    "#+....+#",  //
};
// DrawBarButton stamps these at (4, 4) in a 16 x 16 button, so an 8 x 8 glyph leaves 4 pixels on
// every side.
inline const Glyph kMinimizeSmall = {
    "........", "........", "........", "........", "........", "........", "########", "........",
};
inline const Glyph kMaximizeSmall = {
    "########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########",
};
inline const Glyph kRestoreSmall = {
    "..######", "..#....#", "######.#", "#....#.#", "#....###", "#....#..", "#....#..", "######..",
};
inline const Glyph kMenuSmall = {
    "........", "########", "........", "........", "########", "........", "........", "########",
};

// 7 wide and 4 high; the up, left and right arrows are the same triangle turned.
inline const Glyph kArrowDown = {
    "#######",  //
    "+#####+",  //
    ".+###+.",  //
    "..+#+..",  //
};
inline const Glyph kArrowUp = {
    "..+#+..",  //
    ".+###+.",  //
    "+#####+",  //
    "#######",  //
};
inline const Glyph kArrowLeft = {
    "...#",  //
    "..+#",  //
    ".+##",  //
    "+###",  //
    ".+##",  //
    "..+#",  //
    "...#",  //
};
inline const Glyph kArrowRight = {
    "#...",  //
    "#+..",  //
    "##+.",  //
    "###+",  //
    "##+.",  //
    "#+..",  //
    "#...",  //
};

// The only glyph with '-' quarter-colour pixels, at the foot of the short stroke.
inline const Glyph kCheck = {
    "........+#",  //
    ".......+#+",  //
    "+-....+#+.",  //
    "#+...+#+..",  //
    "+#+.+#+...",  //
    ".+#+#+....",  //
    "..+#+.....",  //
};

// Grip lines on a scroll thumb, across the thumb's direction of travel.
inline const Glyph kGripAcross = {
    "######",  //
    "......",  //
    "######",  //
    "......",  //
    "######",  //
};
// The same grip turned: columns instead of rows, 5 wide and 6 high.
inline const Glyph kGripAlong = {
    "#.#.#",  //
    "#.#.#",  //
    "#.#.#",  //
    "#.#.#",  //
    "#.#.#",  //
    "#.#.#",  //
};

}  // namespace plumo::skinart::glyphs
