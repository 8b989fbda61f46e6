#include "platform/i18n/FileTextLoader.h"

#include <fstream>
#include <sstream>

namespace Korvo::Application {

I18NManager::TextLoader FileTextLoader(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& stem) -> std::optional<std::string> {
        const std::filesystem::path relative(stem);
        if (relative.is_absolute()) return std::nullopt;
        for (const auto& part : relative)
            if (part == "..") return std::nullopt;
        std::ifstream in(folder / (stem + ".txt"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return std::move(text).str();
    };
}

}  // namespace Korvo::Application
