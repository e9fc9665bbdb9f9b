#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/Math/Box.h"

namespace Torvin::Base {

// Wire boxes and box-cast volumes drawn with the engine's debug lines.
class DebugHelper {
public:
    // The eight corners of an oriented box. Front is the face at local -z, top +y, left -x.
    struct DebugBox {
        DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation);
        DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents);

        // Turns the corners about the centre; calls compose.
        void Rotate(const glm::quat& orientation);

        const glm::vec3& localFrontTopLeft() const { return localFrontTopLeft_; }
        const glm::vec3& localFrontTopRight() const { return localFrontTopRight_; }
        const glm::vec3& localFrontBottomLeft() const { return localFrontBottomLeft_; }
        const glm::vec3& localFrontBottomRight() const { return localFrontBottomRight_; }
        const glm::vec3& origin() const { return origin_; }

        // The box is symmetric about its centre: each back corner mirrors the opposite front corner.
        glm::vec3 localBackTopLeft() const { return -localFrontBottomRight_; }
        glm::vec3 localBackTopRight() const { return -localFrontBottomLeft_; }
        glm::vec3 localBackBottomLeft() const { return -localFrontTopRight_; }
        glm::vec3 localBackBottomRight() const { return -localFrontTopLeft_; }

        glm::vec3 frontTopLeft() const { return origin_ + localFrontTopLeft_; }
        glm::vec3 frontTopRight() const { return origin_ + localFrontTopRight_; }
        glm::vec3 frontBottomLeft() const { return origin_ + localFrontBottomLeft_; }
        glm::vec3 frontBottomRight() const { return origin_ + localFrontBottomRight_; }
        glm::vec3 backTopLeft() const { return origin_ - localFrontBottomRight_; }
        glm::vec3 backTopRight() const { return origin_ - localFrontBottomLeft_; }
        glm::vec3 backBottomLeft() const { return origin_ - localFrontTopRight_; }
        glm::vec3 backBottomRight() const { return origin_ - localFrontTopLeft_; }

    private:
        glm::vec3 localFrontTopLeft_;
        glm::vec3 localFrontTopRight_;
        glm::vec3 localFrontBottomLeft_;
        glm::vec3 localFrontBottomRight_;
        glm::vec3 origin_;
    };

    static void DrawBox(const Box& box, const glm::vec4& color, float duration = 0.0f, bool depthTest = false);
    static void DrawBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation,
                        const glm::vec4& color, float duration = 0.0f, bool depthTest = false);
    // The volume swept by a box moved from origin along direction (only its way counts) for distance.
    static void DrawBoxCastBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation,
                               const glm::vec3& direction, float distance, const glm::vec4& color);

private:
    static void DrawBox(const DebugBox& box, const glm::vec4& color, float duration, bool depthTest);
    static glm::vec3 CastCenterOnCollision(const glm::vec3& origin, const glm::vec3& direction, float hitInfoDistance);
    static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::quat& rotation);
};

}  // namespace Torvin::Base
