/*
 * Keeps one list of debug lines in the order drawn, inside a system that registers itself with the
 * Runtime on first use. DrawLine stamps each line with a frame and a start time, and the system's
 * Input drops those that have run out.
 */
#include "engine/debug/Debug.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Ages the lines at the start of each frame, before anything of that frame draws.
class DebugLines : public FrameSystem {
public:
    static DebugLines& Get() {
        static DebugLines* lines = [] {
            auto* l = new DebugLines();
            Runtime::Get().AddSystem(l, SystemRank::DebugLines);
            return l;
        }();
        return *lines;
    }

    void Input() override {
        const Runtime& rt = Runtime::Get();
        const std::uint64_t frame = rt.frameCount();
        const double now = rt.time();
        std::erase_if(lines, [&](const DebugLine& l) {
            // Both tests must hold: a zero-duration line stamped for frame 6 survives the Input of
            // frame 6, because 6 < 6 is false, and goes in frame 7.
            return l.frame < frame && now - l.startTime >= static_cast<double>(l.duration) - Runtime::kTimeEpsilon;
        });
        // Lines drawn between frames count their time from the frame that first shows them.
        for (DebugLine& l : lines) {
            if (l.frame == frame) l.startTime = now;
        }
    }
    void Reset() override { lines.clear(); }

    std::vector<DebugLine> lines;
};

}  // namespace

void Debug::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color, float duration,
                     bool depthTest) {
    const Runtime& rt = Runtime::Get();
    const bool inFrame = rt.phase() != FramePhase::Idle;
    DebugLine line;
    line.start = start;
    line.end = end;
    line.color = color;
    line.duration = duration;
    line.depthTest = depthTest;
    line.frame = inFrame ? rt.frameCount() : rt.frameCount() + 1;
    // Between frames this is only an estimate, which Input replaces with the real time of that
    // frame.
    line.startTime = inFrame ? rt.time() : rt.time() + rt.deltaTime();
    DebugLines::Get().lines.push_back(line);
}

const std::vector<DebugLine>& Debug::Lines() { return DebugLines::Get().lines; }

void Debug::ClearLines() { DebugLines::Get().lines.clear(); }

}  // namespace engine
