/*
 * Draws each oriented box as twelve debug lines, and a box cast as a start box, an end box and
 * eight lines between them. The public DrawBox forms build a DebugBox and pass it to the private
 * one, which does the drawing. A DebugBox keeps only its centre and four front corners, stored as
 * offsets from that centre; the back corners are those offsets negated, so turning the four turns
 * the whole box.
 */
#include "base/Debug/DebugHelper.h"

#include "engine/debug/Debug.h"

namespace Torvin::Base {

using engine::Debug;

// Delegates first, so that the unrotated corners exist before Rotate turns them.
DebugHelper::DebugBox::DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation)
    : DebugBox(origin, halfExtents) {
    Rotate(orientation);
}

// Corners are offsets, not world points. Half extents (1, 2, 3) put the front bottom right at (1,
// -2, -3), and negating it gives the back top left (-1, 2, 3).
DebugHelper::DebugBox::DebugBox(const glm::vec3& origin, const glm::vec3& h)
    : localFrontTopLeft_(-h.x, h.y, -h.z),
      localFrontTopRight_(h.x, h.y, -h.z),
      localFrontBottomLeft_(-h.x, -h.y, -h.z),
      localFrontBottomRight_(h.x, -h.y, -h.z),
      origin_(origin) {}

void DebugHelper::DebugBox::Rotate(const glm::quat& orientation) {
    // The offsets are already relative to the centre, so the pivot is zero. origin_ is left alone,
    // which makes the box turn in place.
    const glm::vec3 pivot(0.0f);
    localFrontTopLeft_ = RotatePointAroundPivot(localFrontTopLeft_, pivot, orientation);
    localFrontTopRight_ = RotatePointAroundPivot(localFrontTopRight_, pivot, orientation);
    localFrontBottomLeft_ = RotatePointAroundPivot(localFrontBottomLeft_, pivot, orientation);
    localFrontBottomRight_ = RotatePointAroundPivot(localFrontBottomRight_, pivot, orientation);
}

void DebugHelper::DrawBox(const Box& box, const glm::vec4& color, float duration, bool depthTest) {
    DrawBox(DebugBox(box.center, box.halfExtents, box.rotation), color, duration, depthTest);
}

void DebugHelper::DrawBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation,
                          const glm::vec4& color, float duration, bool depthTest) {
    DrawBox(DebugBox(origin, halfExtents, orientation), color, duration, depthTest);
}

void DebugHelper::DrawBox(const DebugBox& b, const glm::vec4& color, float duration, bool depthTest) {
    auto line = [&](const glm::vec3& from, const glm::vec3& to) { Debug::DrawLine(from, to, color, duration, depthTest); };
    line(b.frontTopLeft(), b.frontTopRight());
    line(b.frontTopRight(), b.frontBottomRight());
    line(b.frontBottomRight(), b.frontBottomLeft());
    line(b.frontBottomLeft(), b.frontTopLeft());

    line(b.backTopLeft(), b.backTopRight());
    line(b.backTopRight(), b.backBottomRight());
    line(b.backBottomRight(), b.backBottomLeft());
    line(b.backBottomLeft(), b.backTopLeft());

    line(b.frontTopLeft(), b.backTopLeft());
    line(b.frontTopRight(), b.backTopRight());
    line(b.frontBottomRight(), b.backBottomRight());
    line(b.frontBottomLeft(), b.backBottomLeft());
}

void DebugHelper::DrawBoxCastBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation,
                                 const glm::vec3& direction, float distance, const glm::vec4& color) {
    const DebugBox start(origin, halfExtents, orientation);
    // Same extents and orientation as the start, so matching corners differ by the travel alone
    // and the joining lines run parallel.
    const DebugBox end(CastCenterOnCollision(origin, direction, distance), halfExtents, orientation);

    auto join = [&](const glm::vec3& from, const glm::vec3& to) { Debug::DrawLine(from, to, color, 0.0f, true); };
    join(start.backBottomLeft(), end.backBottomLeft());
    join(start.backBottomRight(), end.backBottomRight());
    join(start.backTopLeft(), end.backTopLeft());
    join(start.backTopRight(), end.backTopRight());
    join(start.frontTopLeft(), end.frontTopLeft());
    join(start.frontTopRight(), end.frontTopRight());
    join(start.frontBottomLeft(), end.frontBottomLeft());
    join(start.frontBottomRight(), end.frontBottomRight());

    DrawBox(start, color, 0.0f, false);
    DrawBox(end, color, 0.0f, false);
}

glm::vec3 DebugHelper::CastCenterOnCollision(const glm::vec3& origin, const glm::vec3& direction,
                                             float hitInfoDistance) {
    const float length = glm::length(direction);
    // A direction of any usable length works: (0, 0, 2) with distance 5 moves the centre by 5, not
    // 10. A near-zero direction becomes zero, which avoids the division and leaves the end box on
    // the start.
    const glm::vec3 unit = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    return origin + unit * hitInfoDistance;
}

glm::vec3 DebugHelper::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                              const glm::quat& rotation) {
    // The quaternion turns about the coordinate origin, so the point is made relative to the pivot
    // first and moved back afterwards.
    return pivot + rotation * (point - pivot);
}

}  // namespace Torvin::Base
