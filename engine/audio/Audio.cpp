#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

namespace {

struct AudioState {
    std::function<double()> clock;
    std::unique_ptr<AudioDevice> device;
};

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
    return s.clock ? s.clock() : steadySeconds();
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
    if (backend == Backend::Sdl) {
        std::string error;
        if (auto sdl = SdlAudioDevice::Open(error)) {
            s.device = std::move(sdl);
            return true;
        }
        std::fprintf(stderr, "warning: no audio device (%s); the game runs silently\n", error.c_str());
    }
    s.device = makeNull();
    return false;
}

void Audio::Close() {
    AudioState& s = state();
    s.device = makeNull();
}

}  // namespace engine
