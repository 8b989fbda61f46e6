#include "platform/i18n/LanguageLoader.h"

#include <memory>

#include "engine/resources/Resources.h"

namespace Korvo::Application {

I18NManager::TextLoader LanguageLoader(const Engine::Services& services) {
    if (const Engine::Resources* resources = services.resources)
        return [resources](const std::string& stem) { return resources->LoadText(stem); };
    const auto dataDir = Engine::Resources::FindDataDir(Engine::Resources::SystemLocations(std::nullopt));
    if (!dataDir) return nullptr;
    return [resources = std::make_shared<const Engine::Resources>(*dataDir)](const std::string& stem) {
        return resources->LoadText(stem);
    };
}

}  // namespace Korvo::Application
