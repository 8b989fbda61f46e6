#pragma once
// The other games the cross-promotion tiles advertise, read from "Json/structure.applications".
// Entries that break a rule are left out with a message; a missing or broken file leaves the
// list empty, and an empty list shows no tile.
#include <string>
#include <vector>

#include "framework/utils/JsonFields.h"
#include "game/core/Entity.h"

namespace Korvo::Application {

class ConApplications : public Entity {
public:
    struct Structure {
        struct Application {
            std::string id;      // its identifier in its store, for the store-page opener
            std::string name;    // shown on the tile
            std::string bundle;  // its package identifier; also the stem of its icon sprite
            std::string page;    // its project's https page
        };
        std::vector<Application> applications;
    };

    static constexpr const char* kFile = "structure.applications";

    Structure structure;
    // Why entries (or the whole file) were left out; empty when everything was taken.
    std::vector<std::string> problems;

    // One entry, uniformly at random; null when the list is empty.
    virtual const Structure::Application* GetApplication() const;

    void Load();
    bool Loaded() const { return loaded; }
    // Keeps the entries that keep every rule; returns why the others were left out.
    static std::vector<std::string> Check(Structure& structure);

protected:
    void OnStart() override;

private:
    bool loaded = false;
};

KORVO_JSON_FIELDS(ConApplications::Structure::Application, id, name, bundle, page)
KORVO_JSON_FIELDS(ConApplications::Structure, applications)

}  // namespace Korvo::Application
