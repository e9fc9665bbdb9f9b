#pragma once
#include "base/Enums.h"

namespace Torvin::Base {

class DirectionHelper {
public:
    // True exactly for Up with Down and Left with Right, in either order.
    static bool IsOpposite(Direction dir1, Direction dir2);
};

}  // namespace Torvin::Base
