#pragma once
#include <array>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "Pile.h"

// The same pile and the same five casts in Bullet: a swept box (convexSweepTest) for the hits along the way
// and a contact test for the colliders that the box overlaps where it starts, which a sweep does not report.
class BulletRemovability {
public:
    explicit BulletRemovability(const Pile& pile);
    ~BulletRemovability();
    void Pass(std::vector<char>& removable);
    std::array<int, 5> Counts(int brick);

private:
    int CastCount(const btTransform& start, const btVector3& direction, int mask);
    bool IsRemovable(std::size_t brick);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btBoxShape brickShape_;
    btBoxShape probeShape_;
    btCollisionObject probe_;
    std::vector<std::unique_ptr<btBoxShape>> otherShapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btTransform> brickPoses_;
};
