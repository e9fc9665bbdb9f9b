#pragma once
#include "engine/core/Template.h"
#include "game/Lorry.h"

namespace content {

// Where a lorry's stack sits on its own frame: the front of the bed, at the height of a lying brick's centre,
// so rows of bricks grow towards the rear (-x) and rest on the bed.
inline constexpr float kLorryBedTop = 0.9f;
inline constexpr float kLorryStackFront = 1.55f;

// The lorry: unrotated root (its right is +x, where it drives off), cab built towards +x, body and bed
// renderers in an animated visual child ("Drop" bounces the visual only), the stack object apart from it.
engine::Template<Lorry> LorryFab();

}  // namespace content
