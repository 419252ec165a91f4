#include <cstdio>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Plain flag, valid during static destruction: sources torn down after the state must not touch it.
bool g_stateAlive = false;

struct AudioState {
    AudioState() { g_stateAlive = true; }
    ~AudioState() { g_stateAlive = false; }
    std::function<double()> clock;
    std::unique_ptr<AudioDevice> device;
    std::uint64_t generation = 1;
};

AudioState& state() {
    static AudioState s;
    return s;
}

std::unique_ptr<AudioDevice> makeNull() {
    return std::make_unique<NullAudioDevice>([] { return Audio::now(); });
}

}  // namespace

double Audio::now() {
    AudioState& s = state();
    // The game's unscaled clock: real time in a window, simulated ticks headless, so a
    // headless run hears its clips end at the same frames every time.
    return s.clock ? s.clock() : Time::realtimeAsDouble();
}

void Audio::SetClock(std::function<double()> clock) { state().clock = std::move(clock); }

AudioDevice& Audio::device() {
    AudioState& s = state();
    if (!s.device) s.device = makeNull();
    return *s.device;
}

bool Audio::Open(Backend backend) {
    AudioState& s = state();
    s.device.reset();
    ++s.generation;
    if (backend == Backend::Sdl) {
        std::string error;
        if (auto sdl = OpenPlatformMixer(error)) {
            s.device = std::move(sdl);
            return true;
        }
        log::Warning("no audio device (%s); the game runs silently", error.c_str());
    }
    s.device = makeNull();
    return false;
}

void Audio::Close() {
    AudioState& s = state();
    s.device.reset();
    ++s.generation;
    s.device = makeNull();
}

std::uint64_t Audio::generation() { return g_stateAlive ? state().generation : 0; }

}  // namespace engine
