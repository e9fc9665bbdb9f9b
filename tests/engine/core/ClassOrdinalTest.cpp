#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

class Wheel : public engine::Component {
    ENGINE_CLASS(Wheel)
};
class Horn : public engine::Component {
    ENGINE_CLASS(Horn)
};

}  // namespace

// Tools number things by the order they were made (the sim's lorry ids): per class, from 1, the same in
// every run, and from 1 again after a reset.
TEST(ClassOrdinal, CountsEachClassInTheOrderMadeAndRestartsAfterAReset) {
    auto car = engine::SceneObject::Create("car");
    const auto& w1 = car->AddComponent<Wheel>();
    const auto& h1 = car->AddComponent<Horn>();
    const auto& w2 = car->CreateChild("axle")->AddComponent<Wheel>();
    EXPECT_EQ(w1.classOrdinal(), 1u);
    EXPECT_EQ(h1.classOrdinal(), 1u);
    EXPECT_EQ(w2.classOrdinal(), 2u);
    engine::Destroy(*car);
    EXPECT_EQ(engine::SceneObject::Create("van")->AddComponent<Wheel>().classOrdinal(), 3u) << "never reused";

    engine::ProcessState::Reset();
    EXPECT_EQ(engine::SceneObject::Create("car")->AddComponent<Wheel>().classOrdinal(), 1u);
}
