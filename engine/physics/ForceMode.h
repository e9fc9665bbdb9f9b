#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force = 0,           // mass-scaled, over one physics step (newtons)
    Acceleration = 1,    // over one physics step, mass ignored
    Impulse = 2,         // mass-scaled, at once
    VelocityChange = 3,  // at once, mass ignored
};

}  // namespace engine
