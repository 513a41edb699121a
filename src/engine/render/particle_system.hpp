// A small particle emitter for celebration effects (a win burst, confetti): particles leave the
// object in a cone, fall under gravity, spin, and fade through a colour over their life. They
// live in world space and are drawn as quads facing the camera. Each system has its own random
// generator so effects never disturb the game's seeded draws.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/drawable.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {

class ParticleSystem : public Cloneable<ParticleSystem, Drawable> {
public:
    struct Particle {
        glm::vec3 position{0, 0, 0};  // world units
        glm::vec3 velocity{0, 0, 0};  // world units per second
        float age = 0;                // seconds
        float lifetime = 1;           // seconds
        float size = 1;               // world units, edge of the quad
        float rotation = 0;           // degrees about the view axis
        float angularVelocity = 0;    // degrees per second
        glm::vec4 color{1, 1, 1, 1};  // start colour, straight alpha
    };

    std::shared_ptr<Texture> texture;  // nullptr draws plain squares
    bool playOnAwake = false;
    bool looping = true;     // emission restarts after `duration`
    float duration = 1;      // seconds of emission per cycle
    float rateOverTime = 0;  // particles per second while playing
    int burstCount = 0;      // particles emitted at once when a cycle starts
    int maxParticles = 1000;
    glm::vec2 startLifetime{1, 1};       // seconds, uniform in [x, y]
    glm::vec2 startSpeed{5, 5};          // world units per second, uniform in [x, y]
    glm::vec2 startSize{0.2f, 0.2f};     // world units, uniform in [x, y]
    glm::vec2 startRotation{0, 0};       // degrees, uniform in [x, y]
    glm::vec2 angularVelocity{0, 0};     // degrees per second, uniform in [x, y]
    glm::vec4 startColor{1, 1, 1, 1};    // used when `startColors` is empty
    std::vector<glm::vec4> startColors;  // a palette to pick from (confetti)
    glm::vec3 direction{0, 1, 0};        // cone axis in the object's local space
    float spreadAngle = 180;             // half-angle of the cone, degrees (180: all around)
    glm::vec3 gravity{0, 0, 0};          // world units per second squared
    glm::vec4 colorOverLifetimeStart{1, 1, 1, 1};  // multiplies the start colour at birth...
    glm::vec4 colorOverLifetimeEnd{1, 1, 1, 0};    // ...blending to this at death

    // Starts emitting (a fresh cycle, with its burst).
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Removes every live particle.
    void Clear() { runtime.particles.clear(); }
    // True while emitting.
    bool IsPlaying() const { return runtime.playing; }
    // True while playing or while particles are alive.
    bool IsAlive() const { return runtime.playing || !runtime.particles.empty(); }
    // The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return runtime.particles; }
    // Reseeds this system's generator, for repeatable effects.
    void SetSeed(std::uint32_t seed) { runtime.generator.seed(seed); }
    // Advances emission and motion by `seconds` of game time.
    void Simulate(float seconds);

    void Submit(Renderer& renderer, const glm::quat& cameraRotation) const override;
    // Box around the live particles (empty at the object's position when none).
    Bounds GetBounds() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Distinct seeds for systems made in the same tick.
    static std::uint32_t NextSeed();
    float Uniform(glm::vec2 range);
    glm::vec3 RandomDirection();

    // A copy starts stopped, with no particles and a seed of its own.
    struct Runtime {
        std::vector<Particle> particles;
        std::minstd_rand generator{NextSeed()};
        bool playing = false;
        float cycleTime = 0;
        float emitCarry = 0;
        mutable std::vector<WorldVertex> quads;  // scratch of Submit
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
