/*
 * Checks which material a renderer draws on, which renderers an outline and the global registry
 * list, and how sorting layers are ranked. Materials start out shared between renderers; asking a
 * renderer for its own one swaps a copy into its slot, and the tests then change that copy and
 * look for leaks into the shared one. Sorting layers and the registry are reached through static
 * calls, so they are state common to all renderers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Renderers : ::testing::Test, testing_support::TestWorld {
    std::shared_ptr<Material> Brick() {
        auto m = std::make_shared<Material>("BrickRed");
        m->SetColor({0.9f, 0.1f, 0.1f, 1});
        m->SetMainTexture("brick_studs");
        m->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
        m->SetFloat("_Glossiness", 0.3f);
        return m;
    }
};

}  // namespace

TEST_F(Renderers, OwnMaterialIsACopyMadeOnceThatLeavesTheSharedOneAlone) {
    auto shared = Brick();
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    auto& ra = a->AddComponent<MeshRenderer>();
    auto& rb = b->AddComponent<MeshRenderer>();
    ra.SetSharedMaterial(shared);
    rb.SetSharedMaterial(shared);

    // The first call copies the shared material and puts the copy into the slot; later calls find
    // it there and return it. From here on sharedMaterial() of this renderer no longer gives the
    // material that was set.
    Material& own = ra.material();
    EXPECT_EQ(&own, &ra.material()) << "one copy, not one per call";
    EXPECT_EQ(ra.sharedMaterial().get(), &own) << "the copy takes the slot";
    EXPECT_EQ(own.color(), shared->color());
    EXPECT_EQ(own.name(), "BrickRed (Instance)");

    // The removable look, worked on the copy.
    own.SetMainTexture("");
    own.DisableKeyword("_SPECULARHIGHLIGHTS_OFF");
    own.SetFloat("_SpecularHighlights", 1);
    own.SetColor({0, 0, 1, 1});
    EXPECT_FALSE(own.HasMainTexture());
    EXPECT_FALSE(own.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_EQ(own.GetFloat("_SpecularHighlights"), 1.0f);
    // Never touched on the copy, so the value must have come over from the original.
    EXPECT_EQ(own.GetFloat("_Glossiness"), 0.3f);

    EXPECT_EQ(shared->mainTexture(), "brick_studs");
    EXPECT_TRUE(shared->IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_FALSE(shared->HasFloat("_SpecularHighlights"));
    // A property that was never set reads as 0, so only HasFloat tells it apart from one set to 0.
    EXPECT_EQ(shared->GetFloat("_SpecularHighlights"), 0.0f);
    EXPECT_EQ(shared->color(), glm::vec4(0.9f, 0.1f, 0.1f, 1));
    EXPECT_EQ(rb.sharedMaterial(), shared);

    // A shared material set afterwards is shared again until a copy is asked for.
    auto other = Brick();
    // Setting a material replaces the copy in the slot, so the next material() call has to copy
    // afresh, this time from the new one.
    ra.SetSharedMaterial(other);
    EXPECT_EQ(ra.sharedMaterial(), other);
    EXPECT_NE(&ra.material(), other.get());
    EXPECT_NE(&ra.material(), &own);
}

TEST_F(Renderers, OwnCopiesOfEverySlotAndNoneWithoutAMaterial) {
    auto o = SceneObject::Create("lorry");
    auto& r = o->AddComponent<MeshRenderer>();
    EXPECT_THROW(r.material(), NullReferenceException);
    auto body = Brick(), bed = Brick();
    r.SetSharedMaterials({body, bed});
    const auto& own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], bed);
    // Both accessors hand out the same copies: material() is slot 0 of materials(), not a further
    // copy.
    EXPECT_EQ(&r.material(), own[0].get());
    own[0]->SetColor({0, 1, 0, 1});
    EXPECT_EQ(body->color(), glm::vec4(0.9f, 0.1f, 0.1f, 1));
}

TEST_F(Renderers, OutlineListsTheRenderersGivenToItWhileTheyExist) {
    auto brick = SceneObject::Create("brick");
    auto& body = brick->AddComponent<MeshRenderer>();
    brick->AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box());
    auto studs = brick->CreateChild("studs");
    auto& top = studs->AddComponent<MeshRenderer>();
    auto& outline = brick->AddComponent<Outline>();
    outline.SetRenderers(brick->GetComponentsInChildren<Renderer>());
    // The order counts here: the object's own renderer comes before its child's.
    EXPECT_EQ(outline.renderers(), (std::vector<Renderer*>{&body, &top}));
    outline.SetEnabled(false);
    EXPECT_FALSE(outline.enabled());
    Destroy(*studs);
    // No frame has run since Destroy, so the outline must leave out a dying renderer at once; the
    // check after the frame shows that the list stays right later too.
    EXPECT_EQ(outline.renderers(), std::vector<Renderer*>{&body});
    Frames(1);
    EXPECT_EQ(outline.renderers(), std::vector<Renderer*>{&body});
}

TEST_F(Renderers, SortingLayersRankInListOrderAndUnknownNamesDrawAsDefault) {
    EXPECT_EQ(Renderer::SortingLayerRank("Default"), 0);
    Renderer::SetSortingLayers({"Back", "Default", "Front"});
    EXPECT_EQ(Renderer::SortingLayerRank("Back"), 0);
    EXPECT_EQ(Renderer::SortingLayerRank("Front"), 2);
    // An unknown name gets the rank of Default, which is 1 in this list and not a fixed 0.
    EXPECT_EQ(Renderer::SortingLayerRank("Nowhere"), 1);
    // A list without Default gets it put in front, so the fallback for unknown names still has a
    // rank to give.
    Renderer::SetSortingLayers({"Overlay"});
    EXPECT_EQ(Renderer::sortingLayers(), (std::vector<std::string>{"Default", "Overlay"}));
}

TEST_F(Renderers, RegistryHoldsEveryLiveRendererThroughFrees) {
    auto pile = SceneObject::Create("pile");
    std::vector<Renderer*> made;
    for (int i = 0; i < 5; ++i) made.push_back(&pile->CreateChild("b")->AddComponent<MeshRenderer>());
    Destroy(pile->transform().GetChild(1).sceneObject());
    // Index 3 must still mean the fourth child although the second was just destroyed: children
    // keep their places until a frame runs. Had the list closed up at once, this would hit made[4]
    // and the expected survivors would be wrong.
    Destroy(pile->transform().GetChild(3).sceneObject());
    Frames(1);
    std::vector<Renderer*> live = Renderer::allRenderers();
    // Only membership is compared, so both lists are sorted by address; live is a copy, which
    // leaves the registry's own order alone.
    std::sort(live.begin(), live.end());
    std::vector<Renderer*> want = {made[0], made[2], made[4]};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(live, want);
}
