#pragma once

namespace Torvin::Events {

// Marker base of every record the central bus carries.
struct IEvent {};

}  // namespace Torvin::Events
