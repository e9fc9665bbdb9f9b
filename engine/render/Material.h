#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// A shader's settings: colour, main texture, enabled shader keywords and named float properties. Shared by
// reference between the renderers that use it; a renderer that needs its own settings takes a copy
// (Renderer::material).
class Material {
public:
    explicit Material(std::string name = "Material", std::string shader = "Standard");

    // A copy of every setting, named as the engine names a renderer's own copy.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // (r, g, b, a) floats.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // The main texture by name; empty for none.
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }
    bool HasMainTexture() const { return !mainTexture_.empty(); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;

private:
    std::string name_;
    std::string shader_;
    glm::vec4 color_{1.0f};
    std::string mainTexture_;
    std::set<std::string, std::less<>> keywords_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
