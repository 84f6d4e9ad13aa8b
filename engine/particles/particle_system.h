#pragma once
// A node that emits and draws particles (docs/particles.md).
//
// The emitter is the node's origin: particles start at its position. The
// simulation advances in the node's update, which is scheduled while the
// node is running, so a paused or detached system stands still. A hidden
// system keeps simulating; it is only not drawn.
//
// Each frame's particles are drawn as one batch of textured quads (one draw
// command): size, rotation and colour per particle, the colour multiplied by
// the node's displayed colour and opacity.
//
// Randomness comes from engineRandom(), so with the engine's fixed seed two
// runs give the same particles.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/particles/particle_description.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/blend_mode.h"
#include "engine/scene/node.h"

namespace zen {

enum class ParticlePositionType : std::uint8_t {
    // Emitted particles stay where they were emitted in the world: moving the
    // system leaves a trail. The default.
    Free,
    // Particles move, scale and turn with the system.
    Relative,
};

class ParticleSystem : public Node {
public:
    // Autoreleased; never null. A missing or unreadable file logs one line
    // (once per path) and gives an empty system that never emits.
    static ParticleSystem* create(const std::string& file);
    // Autoreleased. A null texture draws plain coloured squares.
    static ParticleSystem* createWithDescription(ParticleDescription description, Texture* texture = nullptr);

    const char* typeName() const override { return "ParticleSystem"; }

    // Kills every particle and emits again from the start of the duration.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Emitting. False after stopSystem(), once the duration has passed, and
    // always for a system whose file could not be read.
    bool isActive() const { return emitter_.isActive(); }
    // Inactive with no particle left.
    bool isFinished() const { return emitter_.isFinished(); }
    // The file could not be read; the system stays empty.
    bool isPlaceholder() const { return placeholder_; }

    std::size_t particleCount() const { return emitter_.particleCount(); }
    const std::vector<Particle>& particles() const { return emitter_.particles(); }
    const ParticleDescription& description() const { return emitter_.description(); }
    // The file it was made from; empty when made from a description.
    const std::string& file() const { return file_; }

    ParticlePositionType positionType() const { return positionType_; }
    void setPositionType(ParticlePositionType type) {
        positionType_ = type;
        noteSceneChange();
    }

    // When on, the system removes itself from its parent (with cleanup) in
    // the update in which it finishes. Off by default.
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture) {
        texture_ = Ref<Texture>(texture);
        noteSceneChange();
    }
    // From the description's blend factors unless set.
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) {
        blend_ = mode;
        noteSceneChange();
    }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(DrawContext& context, const Affine& nodeToWorld) override;

    // Public for autoreleased<T>; use create().
    ParticleSystem(std::shared_ptr<const ParticleDescription> description, Texture* texture);

private:
    ParticleEmitter emitter_;
    Ref<Texture> texture_;
    std::string file_;
    BlendMode blend_ = BlendMode::Normal;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    bool autoRemove_ = false;
    bool placeholder_ = false;
};

}  // namespace zen
