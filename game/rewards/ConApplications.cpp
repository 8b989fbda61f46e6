#include "game/rewards/ConApplications.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "framework/utils/Json.h"
#include "framework/utils/Math.h"

namespace Korvo::Application {

namespace {
bool CleanStem(std::string_view stem) {
    if (stem.empty() || !Engine::Resources::IsSafeStem(stem)) return false;
    return std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '/';
    });
}

bool HttpsPage(std::string_view page) {
    if (!page.starts_with("https://") || page.size() <= 8) return false;
    return std::all_of(page.begin(), page.end(), [](unsigned char c) {
        return c > 0x20 && c < 0x7F && c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`';
    });
}

std::string Rule(const ConApplications::Structure::Application& a) {
    if (a.id.empty()) return "has no id";
    if (a.name.empty()) return "has no name";
    if (!CleanStem(a.bundle)) return "bundle '" + a.bundle + "' is not a clean resource stem";
    if (!HttpsPage(a.page)) return "page '" + a.page + "' is not a plain https address";
    return "";
}
}  // namespace

std::vector<std::string> ConApplications::Check(Structure& s) {
    std::vector<std::string> why;
    std::vector<Structure::Application> kept;
    for (size_t i = 0; i < s.applications.size(); ++i) {
        std::string rule = Rule(s.applications[i]);
        if (rule.empty())
            kept.push_back(std::move(s.applications[i]));
        else
            why.push_back(std::string(kFile) + ": application " + std::to_string(i) + " " + rule +
                          "; left out");
    }
    s.applications = std::move(kept);
    return why;
}

void ConApplications::Load() {
    if (loaded) return;
    loaded = true;
    try {
        structure = Json::Get<Structure>(kFile);
        problems = Check(structure);
    } catch (const Engine::ResourceError& e) {
        structure = {};
        problems = {std::string(e.what()) + "; no application is advertised"};
    }
    for (const std::string& p : problems) std::fprintf(stderr, "velmora: %s\n", p.c_str());
}

void ConApplications::OnStart() {
    Entity::OnStart();
    Load();
}

const ConApplications::Structure::Application* ConApplications::GetApplication() const {
    const auto& list = structure.applications;
    if (list.empty()) return nullptr;
    return &list[size_t(Math::Random(0, int(list.size()) - 1))];
}

}  // namespace Korvo::Application
