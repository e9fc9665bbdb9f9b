#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // The enabled keywords, in the order they were enabled.
    std::vector<std::string_view> keywords() const;

    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;

private:
    // A material has a handful of keywords and properties, from a small set of names: the names are kept once
    // for the whole engine and the settings side by side in the material, so that a renderer's own copy (one per
    // object of a crowded scene) is one block, and a look-up a short scan.
    struct Float {
        const std::string* name;
        float value;
    };
    static constexpr std::size_t kInline = 6;
    template <class T>
    struct Few {
        std::array<T, kInline> first{};
        std::size_t count = 0;
        std::vector<T> more;  // past the first few, rarely

        T& at(std::size_t i) { return i < kInline ? first[i] : more[i - kInline]; }
        const T& at(std::size_t i) const { return i < kInline ? first[i] : more[i - kInline]; }
        void push(const T& v) {
            if (count < kInline) first[count] = v;
            else more.push_back(v);
            ++count;
        }
        void erase(std::size_t i) {
            for (std::size_t k = i; k + 1 < count; ++k) at(k) = at(k + 1);
            --count;
            if (count >= kInline) more.pop_back();
        }
    };

    // Indices into the lists; the list's count when absent.
    std::size_t FindFloat(std::string_view property) const;
    std::size_t FindKeyword(std::string_view keyword) const;

    std::string name_;
    std::string shader_;
    glm::vec4 color_{1.0f};
    std::string mainTexture_;
    Few<const std::string*> keywords_;
    Few<Float> floats_;
};

}  // namespace engine
