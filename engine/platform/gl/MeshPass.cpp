/*
 * Draws the meshes a camera sees with one instanced call per bucket, a bucket being the instances
 * that share a mesh, texture, sorting and transparency. Gather() fills the buckets for one view
 * and ends in Upload(), which orders them and copies their instances into a single GPU buffer.
 * DrawOpaque(), DrawOutlines() and DrawTransparent() then each walk one of the three order lists
 * through DrawBuckets(). They depend on the latest Gather(), so it must have run for the same
 * view, and SetLighting() must come before the lit draws. Outlines have buckets and a shader of
 * their own but share the instance buffer.
 */
#include "engine/platform/gl/MeshPass.h"

#include <algorithm>
#include <numeric>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sun.h"
#include "engine/platform/gl/ShadowPass.h"
#include "engine/platform/gl/SkyPass.h"

#include "engine/ui/Canvas.h"

namespace engine::gl {
namespace {

// Put in front of both vertex shaders. Locations 0 to 2 come from the mesh's own vertex array; 3
// to 8 are the six vec4 of an instance and must match the order BindInstances() sets up. In
// iParams, x is the specular strength, y the outline width in pixels and z the dimming.
constexpr const char* kInstancedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
)";

// For a scale of 2 along x the normal's x is multiplied by 1/4 and then by the matrix's 2, which
// leaves the wanted 1/2. The lower bound of 1e-12 keeps an axis scaled to zero from dividing by
// zero. The normal comes out unnormalised; the fragment shader normalises it after interpolation.
constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vSpecular;
out float vDim;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation times a scale, without inverting a matrix per vertex.
    vec3 inverseScale2 = vec3(1.0 / max(dot(model[0].xyz, model[0].xyz), 1e-12),
                              1.0 / max(dot(model[1].xyz, model[1].xyz), 1e-12),
                              1.0 / max(dot(model[2].xyz, model[2].xyz), 1e-12));
    vNormal = mat3(model) * (aNormal * inverseScale2);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vSpecular = iParams.x;
    vDim = iParams.z;
    gl_Position = uViewProjection * world;
}
)";

// The lookup is pushed out 1.5 texels where a face looks straight at the sun and up to 3.5 at a
// grazing angle, where self-shadowing is worst. Points outside the map count as lit. Full dimming
// turns pure red (1, 0, 0) into about (0.40, 0.07, 0.07). The ambient light blends from the
// ground's colour for normals pointing down to the sky's for those pointing up, and haze is mixed
// in before the conversion back to sRGB.
constexpr const char* kLitFragment = R"(
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform bool uShadows;
uniform mat4 uWorldToMap;
uniform float uShadowTexelWorld;
uniform float uShadowTap;
uniform bool uHaze;
uniform vec3 uHazeColor;
uniform vec2 uFogRange;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vSpecular;
in float vDim;
out vec4 fragColor;

// The sun's share at this point: a few filtered comparisons, each the lit part of four texels, give a soft
// rim. Taken a texel or two out along the normal, so a lit face does not shadow itself.
float SunLight(vec3 n, float facing) {
    if (!uShadows || facing <= 0.0) return 1.0;
    vec3 p = (uWorldToMap * vec4(vWorld + n * uShadowTexelWorld * (1.5 + 2.0 * (1.0 - facing)), 1.0)).xyz;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four taps in a square, each the filtered lit share of its four texels.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTap, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTap, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTap, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTap, p.z));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 l = -normalize(uLightDirection);
    vec4 base = texture(uTexture, vUv) * vColor;
    // A dimmed surface loses half its saturation and a third of its light: it steps back from the bright ones.
    float grey = dot(base.rgb, vec3(0.2126, 0.7152, 0.0722));
    base.rgb = mix(base.rgb, mix(base.rgb, vec3(grey), 0.5) * 0.66, vDim);
    // Lit in linear light; the colours are painted, and the frame shown, in sRGB.
    vec3 albedo = pow(base.rgb, vec3(2.2));
    float facing = dot(n, l);
    float sun = max(facing, 0.0) * SunLight(n, facing);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 v = normalize(uEye - vWorld);
    vec3 h = normalize(l + v);
    float specular = sun > 0.0 ? pow(max(dot(n, h), 0.0), 48.0) * vSpecular * 0.25 * sun : 0.0;
    vec3 colour = albedo * (ambient + sun * uSunColor) + specular * uSunColor;
    if (uHaze) {
        float fog = smoothstep(uFogRange.x, uFogRange.y, length(uEye - vWorld));
        colour = mix(colour, uHazeColor, fog);
    }
    fragColor = vec4(pow(max(colour, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

// The screen direction is the derivative of xy / w, whose positive divisor is dropped because only
// the direction counts; multiplying by the viewport corrects for its aspect. The step is in
// pixels: 3 of them on a viewport 1920 wide are 3 * 2 / 1920 = 0.003125 in normalised coordinates,
// and the factor clip.w cancels the later perspective divide, so the rim is equally wide at any
// distance. Vertices at the centre or behind the eye stay where they are.
constexpr const char* kOutlineVertex = R"(
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform vec3 uCenter;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 clip = uViewProjection * (model * vec4(aPosition, 1.0));
    // Push each vertex away from the mesh's centre, as seen on the screen: corners shared by several faces
    // move together, so the shell has no cracks even where the normals are split.
    vec4 clipDir = uViewProjection * vec4(mat3(model) * (aPosition - uCenter), 0.0);
    vec2 onScreen = (clipDir.xy * clip.w - clip.xy * clipDir.w) * uViewport;
    float len = length(onScreen);
    if (len > 1e-8 && clip.w > 0.0) clip.xy += onScreen / len * iParams.y * 2.0 / uViewport * clip.w;
    vColor = iColor;
    gl_Position = clip;
}
)";

constexpr const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The spacing of the shadow filter's taps in world units: its rim is about three of them wide.
constexpr float kShadowTapWorld = 0.035f;

// The keyword that turns highlights off wins over the float; a material with neither gets full
// strength.
float SpecularStrength(const Material& m) {
    if (m.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF")) return 0.0f;
    return m.HasFloat("_SpecularHighlights") ? std::clamp(m.GetFloat("_SpecularHighlights"), 0.0f, 1.0f) : 1.0f;
}

// "_Dim" from 0 (as painted) to 1 (greyed and darkened), for surfaces that should step back.
float Dim(const Material& m) { return m.HasFloat("_Dim") ? std::clamp(m.GetFloat("_Dim"), 0.0f, 1.0f) : 0.0f; }

// A world bounding sphere of the mesh under the matrix.
void WorldSphere(const Mesh& mesh, const glm::mat4& model, glm::vec3& center, float& radius) {
    const Mesh::Bounds& b = mesh.bounds();
    center = glm::vec3(model * glm::vec4(b.center, 1.0f));
    // The longest axis decides, so that the sphere still encloses the mesh under uneven scaling:
    // scales of 1, 3 and 2 stretch the radius by 3.
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    radius = glm::length(b.extents) * scale;
}

// The radius in pixels on the screen of a world sphere, from the clip w of its centre (the depth under a
// perspective projection, 1 under an orthographic one).
float ScreenRadius(const View& view, const glm::vec3& center, float radius) {
    const glm::vec4 clip = view.viewProjection * glm::vec4(center, 1.0f);
    // With projection[1][1] = 1 and a viewport 1000 pixels high, a radius of 1 at depth 10 covers
    // 1 * 1000 * 0.5 / 10 = 50 pixels. The lower bound on w makes a centre at or behind the eye
    // give a very large radius, not a negative or infinite one.
    return radius * std::abs(view.projection[1][1]) * view.viewport.y * 0.5f / std::max(clip.w, 1e-4f);
}

const Material& DefaultMaterial() {
    // Built on first use and shared by the renderers that have no material in their first slot.
    static const Material m("Default");
    return m;
}

}  // namespace

// The plane normals point inwards and have unit length, so the dot product is a distance in world
// units. The test errs towards drawing: a sphere near a corner of the frustum can pass without
// being visible.
bool View::SeesSphere(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

View MakeView(const Camera& camera, glm::vec2 viewport) {
    View v;
    v.camera = &camera;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform& t = camera.transform();
    v.eye = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    v.viewport = viewport;
    const glm::mat4 m = glm::transpose(v.viewProjection);  // rows of the matrix as columns
    // A point is inside when -w <= x <= w, and likewise for y and z. The last row plus the first
    // gives w + x, which is not negative inside the left plane; the others follow the same way for
    // right, bottom, top, near and far.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(glm::vec3(planes[i]));
        // Dividing all four components turns the plane equation into a true distance, which
        // SeesSphere() compares with a radius. A degenerate plane is left alone so that no NaN
        // arises.
        v.planes[i] = len > 0.0f ? planes[i] / len : planes[i];
    }
    return v;
}

// Mixes the mesh, texture, sorting and transparency of the key. A field added to the key's
// comparison should be mixed in here too, or buckets differing only in it will collide.
std::size_t MeshPass::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.mesh);
    h ^= (static_cast<std::size_t>(k.texture) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.sortRank) * 0x85EBCA6Bu + static_cast<std::size_t>(k.sortOrder) * 0xC2B2AE35u;
    return h ^ static_cast<std::size_t>(k.transparent);
}

// The shared attribute declarations go first, since the shader bodies use them. The instance
// buffer gets its storage in Upload().
MeshPass::MeshPass() {
    lit_.Build("lit", std::string(kInstancedVertex) + kLitVertex, kLitFragment);
    outline_.Build("outline", std::string(kInstancedVertex) + kOutlineVertex, kFlatFragment);
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::Bucket& MeshPass::BucketFor(const Key& key, std::unordered_map<Key, std::size_t, KeyHash>& index,
                                      std::vector<Bucket>& buckets, const std::shared_ptr<Mesh>& mesh) {
    // The index stores positions, not pointers, because the vector moves its buckets when it
    // grows. The size taken before emplace_back() is the position of the new bucket. For the same
    // reason the returned reference holds only until the next call that adds one.
    auto [it, added] = index.try_emplace(key, buckets.size());
    if (added) buckets.emplace_back();
    Bucket& b = buckets[it->second];
    // The first use after a reset takes key and mesh afresh, as Gather() has dropped the mesh
    // reference in the meantime.
    if (!b.used) {
        b.used = true;
        b.key = key;
        b.mesh = mesh;
    }
    return b;
}

void MeshPass::Gather(const View& view, const std::vector<Outline*>& outlines, TextureCache& textures) {
    // Buckets keep their storage from gather to gather (several cameras share them); once one has gone unused
    // for a good while, the set of buckets has changed for good and is built afresh.
    constexpr int kIdleGathers = 240;
    for (auto* list : {&buckets_, &outlineBuckets_}) {
        auto& index = list == &buckets_ ? bucketIndex_ : outlineIndex_;
        bool stale = false;
        for (Bucket& b : *list) {
            // Counts gathers, not frames: with two cameras 240 gathers pass in 120 drawn frames. A
            // bucket used in the previous gather starts again from zero.
            b.idle = b.used ? 0 : b.idle + 1;
            stale = stale || b.idle > kIdleGathers;
            b.used = false;
            b.instances.clear();
            b.depth.clear();
            b.pixels = 0.0f;
            // Gives up the shared ownership, so a bucket lying idle does not keep a mesh alive.
            b.mesh.reset();
        }
        if (stale) {
            // The whole list goes, together with its index: taking out a single bucket would shift
            // the positions stored for those behind it.
            list->clear();
            index.clear();
        }
    }

    const Camera& camera = *view.camera;
    Key lastKey;
    Bucket* last = nullptr;
    for (Renderer* r : Renderer::allRenderers()) {
        if (!r->IsActiveAndEnabled()) continue;
        const SceneObject& object = r->sceneObject();
        const int layer = object.layer();
        // UI layer objects belong to the canvas pass and are left out here whatever the camera's
        // mask says.
        if (layer == kUiLayer || !camera.Draws(layer)) continue;
        const auto* filter = object.GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        if (mesh->indices().empty()) continue;
        const glm::mat4& model = object.transform().localToWorldMatrix();
        glm::vec3 center;
        float radius = 0.0f;
        WorldSphere(*mesh, model, center, radius);
        // Tested before the material is looked at, so a renderer out of view costs no texture
        // lookup and no bucket.
        if (!view.SeesSphere(center, radius)) continue;

        const auto& materials = r->sharedMaterials();
        const Material& material = (!materials.empty() && materials[0]) ? *materials[0] : DefaultMaterial();
        // Only what forces a separate draw call goes into the key. Colour, specular strength and
        // dimming travel with each instance, so objects that differ in those alone still share a
        // bucket.
        Key key;
        key.sortRank = Renderer::SortingLayerRank(r->sortingLayerName());
        key.sortOrder = r->sortingOrder();
        key.mesh = mesh.get();
        key.texture = textures.Get(material.mainTexture());
        // Decided by the alpha of the material's colour; transparency in the texture has no say in
        // it.
        key.transparent = material.color().a < 0.999f;
        // Neighbours in the list often share a key, and then the hash lookup is skipped. The kept
        // pointer cannot dangle: a call that might move the buckets also replaces it at once.
        Bucket& b = (last && key == lastKey) ? *last : BucketFor(key, bucketIndex_, buckets_, mesh);
        last = &b;
        lastKey = key;
        b.instances.push_back({model, material.color(), {SpecularStrength(material), 0.0f, Dim(material), 0.0f}});
        // A bucket is drawn at a single level of detail, so its largest instance on the screen
        // decides for all of them.
        if (!mesh->lods().empty()) b.pixels = std::max(b.pixels, ScreenRadius(view, center, radius));
        // Runs parallel to `instances`: transparency is part of the key, so a bucket has a depth
        // for each of its instances or for none. Measured along the view direction from the eye.
        if (key.transparent) b.depth.push_back(glm::dot(center - view.eye, view.forward));
    }

    for (const Outline* outline : outlines) {
        if (!outline->IsActiveAndEnabled()) continue;
        outline->ForEachRenderer([&](Renderer& r) {
            if (!r.IsActiveAndEnabled()) return;
            const SceneObject& object = r.sceneObject();
            if (object.layer() == kUiLayer || !camera.Draws(object.layer())) return;
            const auto* filter = object.GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh() || filter->sharedMesh()->indices().empty()) return;
            Key key;
            // The other fields keep their defaults, because the outline shader uses no texture and
            // its buckets are not sorted. Outlines of one mesh thus share a bucket even with
            // different colours and widths, which go into the instance.
            key.mesh = filter->sharedMesh().get();
            Bucket& b = BucketFor(key, outlineIndex_, outlineBuckets_, filter->sharedMesh());
            const glm::mat4& model = object.transform().localToWorldMatrix();
            // The second parameter is the width in pixels that the outline's vertex shader reads
            // as iParams.y.
            b.instances.push_back({model, outline->color, {0.0f, outline->width, 0.0f, 0.0f}});
            if (!key.mesh->lods().empty()) {
                glm::vec3 center;
                float radius = 0.0f;
                WorldSphere(*key.mesh, model, center, radius);
                b.pixels = std::max(b.pixels, ScreenRadius(view, center, radius));
            }
        });
    }
    Upload(view);
}

// Sorts the filled buckets into the three draw lists, then lays all instances end to end in the
// GPU buffer and notes where each bucket begins.
void MeshPass::Upload(const View& view) {
    (void)view;
    opaqueOrder_.clear();
    transparentOrder_.clear();
    outlineOrder_.clear();
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        // Buckets left over from earlier gathers can be empty now and must not lead to a draw
        // call.
        if (buckets_[i].instances.empty()) continue;
        (buckets_[i].key.transparent ? transparentOrder_ : opaqueOrder_).push_back(i);
    }
    for (std::size_t i = 0; i < outlineBuckets_.size(); ++i) {
        if (!outlineBuckets_[i].instances.empty()) outlineOrder_.push_back(i);
    }
    // Sorting layer and order come first because they are what the scene asks for; mesh and
    // texture merely make the order definite. Serials are compared before addresses, which may
    // differ from run to run.
    const auto byDrawOrder = [this](std::size_t a, std::size_t b) {
        const Key& ka = buckets_[a].key;
        const Key& kb = buckets_[b].key;
        if (ka.sortRank != kb.sortRank) return ka.sortRank < kb.sortRank;
        if (ka.sortOrder != kb.sortOrder) return ka.sortOrder < kb.sortOrder;
        if (ka.mesh != kb.mesh) {
            if (ka.mesh->serial() != kb.mesh->serial()) return ka.mesh->serial() < kb.mesh->serial();
            return ka.mesh < kb.mesh;  // a copy of a mesh keeps its serial
        }
        return ka.texture < kb.texture;
    };
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), byDrawOrder);
    std::stable_sort(transparentOrder_.begin(), transparentOrder_.end(), byDrawOrder);

    // Blended instances far to near inside their bucket.
    for (std::size_t i : transparentOrder_) {
        Bucket& b = buckets_[i];
        sortScratch_.resize(b.instances.size());
        // Indices are sorted instead of the instances, since the depths sit in a parallel array.
        // Depths 2, 9 and 5 give the order 1, 2, 0. The depth array itself keeps its old order, so
        // it no longer matches the instances after the swap.
        std::iota(sortScratch_.begin(), sortScratch_.end(), 0u);
        std::sort(sortScratch_.begin(), sortScratch_.end(),
                  [&b](std::uint32_t x, std::uint32_t y) { return b.depth[x] > b.depth[y]; });
        instanceScratch_.clear();
        for (std::uint32_t k : sortScratch_) instanceScratch_.push_back(b.instances[k]);
        b.instances.swap(instanceScratch_);
    }

    staging_.clear();
    const auto stage = [this](Bucket& b) {
        // Counted in instances, not bytes; BindInstances() does the conversion.
        b.offset = staging_.size();
        staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    };
    for (std::size_t i : opaqueOrder_) stage(buckets_[i]);
    for (std::size_t i : transparentOrder_) stage(buckets_[i]);
    for (std::size_t i : outlineOrder_) stage(outlineBuckets_[i]);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = staging_.size() * sizeof(Instance);
    if (staging_.size() > instanceCapacity_) {
        // At least doubles, so a slowly growing scene seldom needs larger storage: from 100, a
        // need of 130 gives 200 and a need of 250 gives 250.
        instanceCapacity_ = std::max(staging_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so this frame does not wait for the last one's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

// GL 3.3 and ES 3.0 have no draw call that takes a first instance, so the attribute pointers are
// moved to the bucket's start before each draw. They are recorded in the vertex array bound at the
// time, which must be the mesh's own.
void MeshPass::BindInstances(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto base = firstInstance * sizeof(Instance);
    for (GLuint k = 0; k < 6; ++k) {
        const GLuint location = 3 + k;
        glEnableVertexAttribArray(location);
        // Attribute 3 + k starts k * 16 bytes into the instance. The pointer also captures the
        // buffer bound to GL_ARRAY_BUFFER, hence the bind above.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + k * sizeof(glm::vec4)));
        // Moves on once per instance; with the default of 0 each vertex would read another
        // instance's data.
        glVertexAttribDivisor(location, 1);
    }
}

// Expects the caller to have set the program, blending, depth and culling, and texture unit 0 to
// be active.
void MeshPass::DrawBuckets(const std::vector<std::size_t>& order, std::vector<Bucket>& buckets,
                           GpuMeshCache& meshes, DrawStats& stats, bool outline) {
    for (std::size_t i : order) {
        Bucket& b = buckets[i];
        // Null means that the full mesh is drawn.
        const Mesh::Lod* lod = b.mesh->LodFor(b.pixels);
        const std::shared_ptr<Mesh>& drawn = lod ? lod->mesh : b.mesh;
        const GpuMeshCache::Entry& gpu = meshes.Get(drawn);
        glBindVertexArray(gpu.vao);
        BindInstances(b.offset);
        if (outline) {
            // Taken from the level actually drawn, since its vertices are the ones pushed away
            // from this point.
            glUniform3fv(outline_.Uniform("uCenter"), 1, &drawn->bounds().center.x);
            stats.outlineInstances += static_cast<int>(b.instances.size());
        } else {
            glBindTexture(GL_TEXTURE_2D, b.key.texture);
            stats.meshInstances += static_cast<int>(b.instances.size());
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        // Widened before multiplying so that large scenes do not overflow: 36 indices and 100
        // instances add 12 * 100 = 1200 triangles.
        stats.triangles += static_cast<std::int64_t>(gpu.indexCount / 3) * static_cast<std::int64_t>(b.instances.size());
    }
    // The index buffer binding is part of the vertex array, so leaving one bound would let a later
    // buffer bind change that mesh.
    glBindVertexArray(0);
}

// Sets every uniform anew on each call, because the view changes from camera to camera and the
// lighting from frame to frame.
void MeshPass::UseLit(const View& view) {
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
    const glm::vec3 sun = Sun::Direction();
    glUniform3fv(lit_.Uniform("uLightDirection"), 1, &sun.x);
    glUniform3fv(lit_.Uniform("uEye"), 1, &view.eye.x);
    glUniform3fv(lit_.Uniform("uSunColor"), 1, &Sun::kColor.x);
    glUniform3fv(lit_.Uniform("uSkyAmbient"), 1, &Sun::kSkyAmbient.x);
    glUniform3fv(lit_.Uniform("uGroundAmbient"), 1, &Sun::kGroundAmbient.x);
    // Unit 0 takes the texture of each bucket, unit 1 the shadow map for the whole pass.
    glUniform1i(lit_.Uniform("uTexture"), 0);
    glUniform1i(lit_.Uniform("uShadowMap"), 1);
    glUniform1i(lit_.Uniform("uShadows"), lighting_.shadows ? 1 : 0);
    glUniformMatrix4fv(lit_.Uniform("uWorldToMap"), 1, GL_FALSE, &lighting_.worldToMap[0][0]);
    glUniform1f(lit_.Uniform("uShadowTexelWorld"), lighting_.shadowTexelWorld);
    // Taps a few centimetres apart in the world, never closer than a texel: a soft rim on every map's scale.
    const float texelUv = 1.0f / static_cast<float>(ShadowPass::kMapSize);
    // With texels of 0.01 units the step is 3.5 texels; with texels of 0.05 the ratio of 0.7 is
    // raised to one. A texel size of zero, as when no map was drawn, skips the division.
    const float tap = lighting_.shadowTexelWorld > 0.0f ? texelUv * std::max(1.0f, kShadowTapWorld / lighting_.shadowTexelWorld) : texelUv;
    glUniform1f(lit_.Uniform("uShadowTap"), tap);
    glUniform1i(lit_.Uniform("uHaze"), lighting_.haze ? 1 : 0);
    glUniform3fv(lit_.Uniform("uHazeColor"), 1, &SkyPass::kHaze.x);
    glUniform2f(lit_.Uniform("uFogRange"), SkyPass::kFogStart, SkyPass::kFogEnd);
    // The map stays bound while shadows are off: the sampler then always names a texture of its kind.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting_.shadowMap);
    // DrawBuckets() binds to whichever unit is active, so without this the first bucket's texture
    // would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::DrawOpaque(const View& view, GpuMeshCache& meshes, DrawStats& stats) {
    if (opaqueOrder_.empty()) return;
    UseLit(view);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // What counts as a back face depends on the clockwise winding that the renderer sets once in
    // its constructor.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawBuckets(opaqueOrder_, buckets_, meshes, stats, false);
}

void MeshPass::DrawOutlines(const View& view, GpuMeshCache& meshes, DrawStats& stats) {
    if (outlineOrder_.empty()) return;
    outline_.Use();
    glUniformMatrix4fv(outline_.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform2f(outline_.Uniform("uViewport"), view.viewport.x, view.viewport.y);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    // Draws just the far side of the enlarged shell. The object in front of it, already in the
    // depth buffer, hides all but the rim, which is why outlines come after the opaque meshes.
    glCullFace(GL_FRONT);
    DrawBuckets(outlineOrder_, outlineBuckets_, meshes, stats, true);
    glCullFace(GL_BACK);
}

void MeshPass::DrawTransparent(const View& view, GpuMeshCache& meshes, DrawStats& stats) {
    if (transparentOrder_.empty()) return;
    UseLit(view);
    glEnable(GL_DEPTH_TEST);
    // Blended surfaces are tested against the depth buffer but do not write to it, so one of them
    // cannot cut out another drawn later behind it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawBuckets(transparentOrder_, buckets_, meshes, stats, false);
    // Must be switched back on: the next camera clears the depth buffer, and glClear leaves depth
    // untouched while the mask is off.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
