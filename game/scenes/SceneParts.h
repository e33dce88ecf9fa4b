#pragma once
// Named pieces other areas add to a scene's build, run in the order added.
#include <string>
#include <utility>
#include <vector>

namespace Game::Scenes {

template <typename Part>
class SceneParts {
public:
    /// Adds the part, or replaces the part of the same name.
    void Add(const std::string& name, Part part) {
        for (auto& p : _parts)
            if (p.name == name) {
                p.part = std::move(part);
                return;
            }
        _parts.push_back({name, std::move(part)});
    }
    void Remove(const std::string& name) {
        std::erase_if(_parts, [&](const Named& p) { return p.name == name; });
    }
    /// Runs every part (on a copy, so a part may add or remove parts).
    template <typename... Args>
    void Run(Args&... args) const {
        for (auto& p : std::vector<Named>(_parts))
            if (p.part) p.part(args...);
    }

private:
    struct Named {
        std::string name;
        Part part;
    };
    std::vector<Named> _parts;
};

}  // namespace Game::Scenes
