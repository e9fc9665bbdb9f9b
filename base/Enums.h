#pragma once

namespace Torvin::Base {

// The four screen directions.
enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Torvin::Base
