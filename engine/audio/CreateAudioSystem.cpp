#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/audio/OpenALAudioSystem.h"

namespace Engine {

std::unique_ptr<AudioSystem> CreateAudioSystem(const AudioOptions& options) {
    if (!options.headless) {
        std::string error;
        if (auto real = OpenALAudioSystem::Open(&error)) return real;
        if (options.log)
            std::fprintf(options.log, "velmora: %s; the game runs without sound\n", error.c_str());
    }
    return std::make_unique<NullAudioSystem>(options.clock);
}

}  // namespace Engine
