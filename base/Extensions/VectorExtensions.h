#pragma once
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Torvin::Base {

class VectorExtensions {
public:
    // Length of the (x, y) part; z is ignored.
    static float MagnitudeXY(const glm::vec3& vector) { return std::sqrt(vector.x * vector.x + vector.y * vector.y); }

    static glm::vec2 WithX(const glm::vec2& vector, float value) { return {value, vector.y}; }
    static glm::vec2 WithY(const glm::vec2& vector, float value) { return {vector.x, value}; }
    static glm::vec3 WithX(const glm::vec3& vector, float value) { return {value, vector.y, vector.z}; }
    static glm::vec3 WithY(const glm::vec3& vector, float value) { return {vector.x, value, vector.z}; }
    static glm::vec3 WithZ(const glm::vec3& vector, float value) { return {vector.x, vector.y, value}; }

    // The ground-plane part (x, z), and back: (x, y, z) from a ground point and a height.
    static glm::vec2 Vector2XZ(const glm::vec3& vector) { return {vector.x, vector.z}; }
    static glm::vec3 Vector3XZ(const glm::vec2& vector, float y) { return {vector.x, y, vector.y}; }
};

}  // namespace Torvin::Base
