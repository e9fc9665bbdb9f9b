#pragma once
#include <string>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera's scene object and poses it from the live virtual camera after every frame
// (transform, and the field of view of a Camera on the same object). When another virtual camera becomes
// live it blends there with its blend: from the pose it showed at that moment (a blend under way is taken up
// from where it stands) to the new camera's pose, which is followed as it moves. The blend shows the old pose
// in the frame that notices the change and lands exactly on the target `duration` seconds later. The first
// camera a driver ever shows is cut to. With no live camera it holds its last pose.
// Impulses are added on top as an offset of the real camera's position; the pose it reports is without them.
class CameraDriver : public Component {
    ENGINE_CLASS(CameraDriver)

public:
    CameraDriver();
    ~CameraDriver() override;

    // The first enabled driver on an active object, in creation order; nullptr when there is none.
    static CameraDriver* First();
    // The driver that would show `camera` now: the first driver, when `camera` is the live choice.
    static CameraDriver* Showing(const VirtualCamera& camera);

    const CameraBlend& blend() const { return blend_; }
    void SetBlend(const CameraBlend& blend) { blend_ = blend; }

    // The virtual camera shown; during a blend the one blended to. nullptr before the first update.
    VirtualCamera* liveCamera() const { return live_.Get(); }
    // Its scene object's name, or the empty string.
    const std::string& liveCameraName() const;
    bool IsBlending() const { return blending_; }
    // The target's weight in the blend under way (1 when not blending).
    double blendWeight() const;

    // Takes the live choice at once without a blend, dropping any blend under way, and poses the real camera
    // in this very call.
    void Cut();

    // The pose last given to the real camera, shake excluded.
    const CameraPose& pose() const { return pose_; }
    const glm::vec3& shakeOffset() const { return shakeOffset_; }

protected:
    void OnEnable() override;

private:
    friend class CameraRig;
    static void UpdateAll(double dt);
    static void ForgetAll();
    void Update(double dt);
    void Apply();

    CameraBlend blend_;
    Ref<VirtualCamera> live_;
    bool hasShown_ = false;
    bool blending_ = false;
    double blendElapsed_ = 0.0;
    CameraPose blendFrom_;
    CameraPose pose_;
    glm::vec3 shakeOffset_{0.0f};
};

}  // namespace engine
