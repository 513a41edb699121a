/*
 * Simulates and draws a particle emitter whose live state sits in `runtime`. Each Update passes
 * the frame time to Simulate, which moves and culls the particles already alive, then emits new
 * ones cycle by cycle while playing. Emit draws each particle's starting values from the system's
 * own generator. Submit turns the survivors into camera-facing quads and changes only a scratch
 * buffer.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"

namespace vistaloom {

std::uint32_t ParticleSystem::NextSeed() {
    // The counter is shared by all systems and wraps as unsigned arithmetic, so each call moves it
    // on to another seed.
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    runtime.playing = true;
    // Particles still alive from an earlier run stay; only the cycle clock and the fractional
    // emission start over.
    runtime.cycleTime = 0;
    runtime.emitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    runtime.playing = false;
    if (clear) {
        runtime.particles.clear();
    }
}

float ParticleSystem::Uniform(glm::vec2 range) {
    // The distribution needs its lower bound first, so a range written as {5, 2} works like {2,
    // 5}.
    std::uniform_real_distribution<float> distribution(std::min(range.x, range.y),
                                                       std::max(range.x, range.y));
    return distribution(runtime.generator);
}

glm::vec3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap of the cone: cos(theta) uniform in [cos(spread), 1].
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    // A spread of 180 gives [-1, 1], the whole sphere; 90 gives [0, 1], the half around the axis.
    // Drawing the angle itself uniformly would crowd directions near the axis.
    const float cosTheta = Uniform({std::cos(spread), 1.0f});
    // Rounding could push the difference just below zero, and the root would then be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Uniform({0.0f, glm::two_pi<float>()});
    const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // A zero direction cannot be normalised, so it falls back to up.
    const glm::vec3 axis =
        glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // The cone is built around +Y, turned onto the axis, then carried into world space by the
    // object's rotation.
    return GetTransform().Rotation() * (glm::quat(glm::vec3(0, 1, 0), axis) * local);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = GetTransform().Position();
    // Particles beyond maxParticles are dropped, not held for later: with 998 alive and a limit of
    // 1000, a count of 5 adds 2.
    for (int i = 0; i < count && static_cast<int>(runtime.particles.size()) < maxParticles; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = RandomDirection() * Uniform(startSpeed);
        // The floor keeps the lifetime above zero, because Submit divides the age by it.
        particle.lifetime = std::max(Uniform(startLifetime), 1e-3f);
        particle.size = Uniform(startSize);
        particle.rotation = Uniform(startRotation);
        particle.angularVelocity = Uniform(angularVelocity);
        if (startColors.empty()) {
            particle.color = startColor;
        } else {
            // Both bounds are inclusive, hence the minus one; the empty palette is handled above,
            // where the subtraction would wrap.
            std::uniform_int_distribution<std::size_t> pick(0, startColors.size() - 1);
            particle.color = startColors[pick(runtime.generator)];
        }
        runtime.particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    // Runs before emission, so particles born in this call keep age zero and stay at the origin
    // until the next one.
    for (Particle& particle : runtime.particles) {
        particle.age += seconds;
        // Velocity changes before position uses it: from rest, gravity -10 over 0.1 s gives
        // velocity -1 and a move of -0.1.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
    }
    runtime.particles.erase(std::remove_if(runtime.particles.begin(), runtime.particles.end(),
                                           [](const Particle& p) { return p.age >= p.lifetime; }),
                            runtime.particles.end());
    // A stopped system gets this far, so its remaining particles still move and expire.
    if (!runtime.playing) {
        return;
    }
    float remaining = seconds;
    // Splits the time at cycle ends so each new cycle gets its burst. With duration 1, cycleTime
    // 0.9 and 0.3 s to spend, the steps are 0.1, a burst, then 0.2.
    while (remaining > 0 && runtime.playing) {
        const float step = std::min(remaining, std::max(duration - runtime.cycleTime, 0.0f));
        runtime.emitCarry += rateOverTime * step;
        // The tolerance keeps float steps (ten of 0.1 s) from losing a particle to rounding.
        const int whole = static_cast<int>(runtime.emitCarry + 1e-4f);
        // The fraction waits for later steps: 2.5 particles due emits 2 and carries 0.5.
        runtime.emitCarry -= static_cast<float>(whole);
        Emit(whole);
        runtime.cycleTime += step;
        remaining -= step;
        if (runtime.cycleTime >= duration) {
            if (!looping) {
                runtime.playing = false;
            } else {
                runtime.cycleTime = 0;
                Emit(burstCount);
                // With no duration every step is zero and `remaining` would never shrink, so the
                // loop ends after one burst per call.
                if (duration <= 0) {
                    break;
                }
            }
        }
    }
}

void ParticleSystem::Submit(Renderer& renderer, const glm::quat& cameraRotation) const {
    if (runtime.particles.empty()) {
        return;
    }
    const glm::vec3 right = cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
    runtime.quads.clear();
    for (const Particle& particle : runtime.particles) {
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const glm::vec4 color =
            particle.color * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        const float angle = glm::radians(particle.rotation);
        const float half = particle.size * 0.5f;
        // `u` and `v` are the quad's half edges, turned within the camera's plane. At size 2 and
        // 90 degrees, `u` is the camera's up and `v` its left.
        const glm::vec3 u = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const glm::vec3 v = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const WorldVertex a{particle.position - u - v, {0, 0}, color};
        const WorldVertex b{particle.position + u - v, {1, 0}, color};
        const WorldVertex c{particle.position + u + v, {1, 1}, color};
        const WorldVertex d{particle.position - u + v, {0, 1}, color};
        runtime.quads.insert(runtime.quads.end(), {a, b, c, a, c, d});
    }
    // The whole system goes in as one item, so it sorts against other drawables by its mean
    // position. The renderer copies the vertices, which leaves the scratch buffer free for reuse.
    renderer.SubmitTriangles(texture.get(), runtime.quads.data(), runtime.quads.size(),
                             sortingOrder);
}

Bounds ParticleSystem::GetBounds() const {
    if (runtime.particles.empty()) {
        return {GetTransform().Position(), {0, 0, 0}};
    }
    // Starts at a particle, not at a default box, so the world origin is not drawn in.
    Bounds box{runtime.particles.front().position, {0, 0, 0}};
    for (const Particle& particle : runtime.particles) {
        const glm::vec3 reach(particle.size * 0.5f);
        box.Encapsulate(particle.position - reach);
        box.Encapsulate(particle.position + reach);
    }
    return box;
}

}  // namespace vistaloom
