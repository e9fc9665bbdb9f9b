/*
 * Checks the component searches, layer setters and transform copies that the extension helpers
 * add. The tests share a small hierarchy in which numbered tags show which component a search
 * found. One branch is inactive, because the helpers differ in whether they pass through inactive
 * objects. The fixture is built anew for each test, so a test can add, disable or destroy parts of
 * the tree without affecting the next.
 */
#include <gtest/gtest.h>

#include "base/Extensions/ComponentExtensions.h"
#include "base/Extensions/SceneObjectExtensions.h"
#include "base/Extensions/TransformExtensions.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace Torvin::Base;

namespace {

class Tag : public engine::Component {
    ENGINE_CLASS(Tag)
public:
    // Tells apart components of the same type in the expectations.
    int id = 0;
};

// Not part of the starting tree, so a search for it can come up empty until a test adds one.
class Marker : public engine::Component {
    ENGINE_CLASS(Marker)
};

struct Extensions : ::testing::Test, testing_support::TestWorld {
    // root(Tag 0) -> a(Tag 1, Tag 2, inactive) -> a1(Tag 3); b(no tag) -> b1(Tag 4); c(Tag 5)
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("root");
    Tag& rootTag = Add(*root, 0);
    engine::Ref<engine::SceneObject> a = root->CreateChild("a");
    engine::Ref<engine::SceneObject> a1 = a->CreateChild("a1");
    engine::Ref<engine::SceneObject> b = root->CreateChild("b");
    engine::Ref<engine::SceneObject> b1 = b->CreateChild("b1");
    engine::Ref<engine::SceneObject> c = root->CreateChild("c");
    Extensions() {
        Add(*a, 1);
        Add(*a, 2);
        Add(*a1, 3);
        Add(*b1, 4);
        Add(*c, 5);
        // a1 keeps its own active flag but is inactive in the hierarchy through its parent, so the
        // whole branch counts as inactive.
        a->SetActive(false);
    }
    static Tag& Add(engine::SceneObject& o, int id) {
        auto& t = o.AddComponent<Tag>();
        t.id = id;
        return t;
    }
};

}  // namespace

TEST_F(Extensions, DirectChildrenOnlyOneLevelDownFirstPerChild) {
    EXPECT_EQ(ComponentExtensions::GetComponentInDirectChildren<Tag>(rootTag)->id, 1) << "inactive child found";
    std::vector<int> ids;
    for (Tag* t : ComponentExtensions::GetComponentsInDirectChildren<Tag>(rootTag)) ids.push_back(t->id);
    // a gives just its first tag, 1, and not 2. b has none, and tag 4 on its child is one level
    // too deep. c gives 5.
    EXPECT_EQ(ids, (std::vector<int>{1, 5}));
    // b1 has a tag of its own but no children: the caller's own object is not searched.
    EXPECT_EQ(ComponentExtensions::GetComponentInDirectChildren<Tag>(*b1->GetComponent<Tag>()), nullptr);
}

TEST_F(Extensions, TrySearchesUpAndDown) {
    Tag* found = &rootTag;
    Tag& deep = *a1->GetComponent<Tag>();
    // Going up from a1, both a1 and a are inactive, so the first match is the root's tag 0.
    ASSERT_TRUE(ComponentExtensions::TryGetComponentInParent<Tag>(deep, found));
    EXPECT_EQ(found->id, 0) << "the inactive objects on the way are skipped";
    // Points at a real marker beforehand, so the null afterwards shows that the failed search
    // wrote to it. The marker sits on c, which is not above a1.
    Marker* marker = &c->AddComponent<Marker>();
    EXPECT_FALSE(ComponentExtensions::TryGetComponentInParent<Marker>(deep, marker, true));
    EXPECT_EQ(marker, nullptr) << "a failed search leaves none";
    // The last argument lets the search accept inactive objects, so it now stops at a1 itself.
    EXPECT_TRUE(ComponentExtensions::TryGetComponentInParent<Tag>(deep, found, true));
    EXPECT_EQ(found->id, 3) << "its own object first";
    EXPECT_TRUE(ComponentExtensions::TryGetComponentInChildren<Tag>(rootTag, found));
    EXPECT_EQ(found->id, 0);
}

TEST_F(Extensions, LayersReachInactiveObjectsAndScaleAndPoseCopies) {
    TransformExtensions::SetLayerRecursive(root->transform(), 10);
    for (auto* o : {root.Get(), a.Get(), a1.Get(), b1.Get()}) EXPECT_EQ(o->layer(), 10) << o->name();
    EXPECT_TRUE(ComponentExtensions::CompareLayer(rootTag, 10));
    EXPECT_EQ(TransformExtensions::Find<Tag>(root->transform(), "b/b1")->id, 4);
    // An object that exists without the component gives null, whereas a path that leads to no
    // object throws.
    EXPECT_EQ(TransformExtensions::Find<Tag>(root->transform(), "b"), nullptr);
    EXPECT_THROW(TransformExtensions::Find<Tag>(root->transform(), "nope"), engine::NullReferenceException);

    c->transform().SetLocalScale({1, 2, 3});
    TransformExtensions::SetLocalScaleX(c->transform(), 5);
    EXPECT_EQ(c->transform().localScale(), glm::vec3(5, 2, 3));
    // Moves b1's parent, so that b1's local and world positions differ. Copying local values would
    // leave b1 at x = 4 and not on c.
    b->transform().SetLocalPosition({4, 0, 0});
    TransformExtensions::SetPositionAndRotation(b1->transform(), c->transform());
    EXPECT_EQ(b1->transform().position(), c->transform().position());
}

TEST_F(Extensions, SortingLayerStopsAtInactiveObjectsWhereTheLayerGoesOn) {
    // The flag says whether the sorting layer should arrive. a1 is false because the walk stops at
    // its inactive parent.
    std::vector<std::pair<engine::SceneObject*, bool>> expected = {
        {root.Get(), true}, {a.Get(), false}, {a1.Get(), false}, {b1.Get(), true}, {c.Get(), true}};
    for (auto& [o, _] : expected) o->AddComponent<engine::MeshRenderer>();
    // c now has two renderers, and both are expected to change: the object's active state decides,
    // not the renderer's enabled flag.
    c->AddComponent<engine::MeshRenderer>().SetEnabled(false);  // a disabled renderer on an active object
    TransformExtensions::SetSortingLayerRecursive(root->transform(), "Front");
    for (auto& [o, reached] : expected) {
        for (auto* r : o->GetComponents<engine::MeshRenderer>()) {
            EXPECT_EQ(r->sortingLayerName(), reached ? "Front" : "Default") << o->name();
        }
    }
    TransformExtensions::SetSortingLayerRecursive(a->transform(), "Back");
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->sortingLayerName(), "Default") << "inactive root";
}

TEST_F(Extensions, AddOrGetAddsOnceAndHasComponentSeesDestruction) {
    // b starts without a tag, so the first call adds one and the second has to find that same one.
    auto& first = SceneObjectExtensions::AddOrGetComponent<Tag>(*b);
    auto& second = SceneObjectExtensions::AddOrGetComponent<Tag>(*b);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(b->GetComponents<Tag>().size(), 1u);
    auto& marker = root->AddComponent<Marker>();
    // Asked through the marker: the search covers the object that the given component sits on.
    EXPECT_TRUE(ComponentExtensions::HasComponent<Tag>(marker));
    engine::Destroy(rootTag);
    // The check comes after a frame, so it does not depend on Destroy taking effect within the
    // call.
    Frames(1);
    EXPECT_FALSE(ComponentExtensions::HasComponent<Tag>(marker));
}
