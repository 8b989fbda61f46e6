#include "engine/audio/AudioClipCache.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::shared_ptr<const AudioClip> AudioClipCache::Get(std::string_view stem) {
    if (auto it = clips.find(stem); it != clips.end()) return it->second;
    std::string key(stem);
    static constexpr std::array<std::string_view, 1> kWav = {".wav"};
    std::shared_ptr<const AudioClip> clip;
    if (auto file = resources.Find(stem, kWav)) {
        std::string error;
        clip = LoadWav(*file, &error);
        if (!clip && log) std::fprintf(log, "velmora: sound %s not loaded: %s\n", key.c_str(), error.c_str());
    }
    clips.emplace(std::move(key), clip);
    return clip;
}

}  // namespace Engine
