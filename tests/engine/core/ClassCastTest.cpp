#include <gtest/gtest.h>

#include "engine/core/ClassCast.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

class Vehicle : public engine::Component {
    ENGINE_CLASS(Vehicle)
};
class Lorry : public Vehicle {
    ENGINE_CLASS(Lorry)
};
class Tipper : public Lorry {};  // no class declaration of its own: it is a Lorry to the engine's names
class Horn : public engine::Component {
    ENGINE_CLASS(Horn)
};

}  // namespace

// The remembered answer is the dynamic_cast's, for every class and every order of asking: a class first asked
// about as one kind and later as another, a class below another, and one without its own declaration.
TEST(ClassCast, AnswersAsDynamicCastWhateverWasAskedBefore) {
    auto o = engine::SceneObject::Create("yard");
    engine::Component* vehicle = &o->AddComponent<Vehicle>();
    engine::Component* lorry = &o->AddComponent<Lorry>();
    engine::Component* tipper = &o->AddComponent<Tipper>();
    engine::Component* horn = &o->AddComponent<Horn>();
    const std::vector<engine::Component*> all{vehicle, lorry, tipper, horn, nullptr};
    for (int round = 0; round < 3; ++round) {
        for (engine::Component* c : round == 1 ? std::vector<engine::Component*>(all.rbegin(), all.rend()) : all) {
            EXPECT_EQ(engine::ClassCast<Vehicle>(c), dynamic_cast<Vehicle*>(c));
            EXPECT_EQ(engine::ClassCast<Lorry>(c), dynamic_cast<Lorry*>(c));
            EXPECT_EQ(engine::ClassCast<Tipper>(c), dynamic_cast<Tipper*>(c));
            EXPECT_EQ(engine::ClassCast<Horn>(c), dynamic_cast<Horn*>(c));
            EXPECT_EQ(engine::ClassCast<const Lorry>(static_cast<const engine::Component*>(c)),
                      dynamic_cast<const Lorry*>(c));
        }
    }
    EXPECT_EQ(o->GetComponent<Lorry>(), lorry);
    EXPECT_EQ(o->GetComponent<Tipper>(), tipper);
    EXPECT_EQ(o->GetComponents<Vehicle>().size(), 3u);
    EXPECT_EQ(o->GetComponents<Lorry>().size(), 2u);
}
