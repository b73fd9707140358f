#pragma once
namespace kr {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over the step
    Acceleration,    // like Force, but ignores the mass
    Impulse,         // an instant push (mass times velocity change)
    VelocityChange,  // an instant velocity change, ignoring the mass
};

}  // namespace kr
