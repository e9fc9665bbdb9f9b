/*
 * Maps the first direction to its opposite and compares that with the second.
 */
#include "base/Extensions/DirectionHelper.h"

namespace Torvin::Base {
namespace {

Direction Opposite(Direction dir) {
    switch (dir) {
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
    }
    // A value outside the four cases maps to itself; the inequality test in IsOpposite then
    // rejects it.
    return dir;
}

}  // namespace

bool DirectionHelper::IsOpposite(Direction dir1, Direction dir2) { return dir1 != dir2 && Opposite(dir1) == dir2; }

}  // namespace Torvin::Base
