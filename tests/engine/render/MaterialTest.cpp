#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"

using engine::Material;

// Properties and keywords past the few a material keeps side by side behave as the first ones: set, read back,
// overwritten, removed from the middle; and a copy is the original's until either changes.
TEST(Materials, PropertiesAndKeywordsBeyondTheFirstFewAndCopiesThatGoTheirOwnWay) {
    Material m("Paint");
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back("_Property" + std::to_string(i));
    for (int i = 0; i < 10; ++i) m.SetFloat(names[i], static_cast<float>(i));
    m.SetFloat("_Property7", 70.0f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(m.HasFloat(names[i]));
        EXPECT_EQ(m.GetFloat(names[i]), i == 7 ? 70.0f : static_cast<float>(i)) << names[i];
    }
    EXPECT_FALSE(m.HasFloat("_Property"));
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);

    for (int i = 0; i < 9; ++i) m.EnableKeyword("KEY_" + std::to_string(i));
    m.EnableKeyword("KEY_3");  // once only
    m.DisableKeyword("KEY_2");
    m.DisableKeyword("KEY_7");
    m.DisableKeyword("KEY_NONE");
    const std::vector<std::string_view> expected{"KEY_0", "KEY_1", "KEY_3", "KEY_4", "KEY_5", "KEY_6", "KEY_8"};
    EXPECT_EQ(m.keywords(), expected);
    EXPECT_FALSE(m.IsKeywordEnabled("KEY_7"));
    EXPECT_TRUE(m.IsKeywordEnabled("KEY_8"));

    auto copy = m.Clone();
    EXPECT_EQ(copy->name(), "Paint (Instance)");
    EXPECT_EQ(copy->keywords(), expected);
    copy->SetFloat("_Property9", -1.0f);
    copy->SetFloat("_Dim", 0.5f);
    copy->DisableKeyword("KEY_0");
    EXPECT_EQ(m.GetFloat("_Property9"), 9.0f);
    EXPECT_FALSE(m.HasFloat("_Dim"));
    EXPECT_TRUE(m.IsKeywordEnabled("KEY_0"));
    EXPECT_EQ(copy->GetFloat("_Dim"), 0.5f);
    EXPECT_EQ(copy->GetFloat("_Property3"), 3.0f);
}
