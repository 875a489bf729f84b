#pragma once
// Screen size for the window scaling routine, which compares it with the 1024 x 796
// the windows were designed for.
#include <QRect>

namespace vexqz {

// The design size the windows were drawn for.
inline constexpr int kLarguraProjeto = 1024;
inline constexpr int kAlturaProjeto = 796;

// Whole geometry of the primary screen; the design size when there is no screen.
QRect screenGeometry();
// The part of the primary screen not taken by panels and docks; the design size when there is no screen.
QRect availableScreenGeometry();

}  // namespace vexqz
