/*
 * Builds a flat UI picture of a tank from its skeleton files. CollectParts reads the sprites of
 * the body and then the turret into one list, which is sorted into drawing order and turned into
 * one image per part under a common root.
 */
#include "game/ui/mainmenu/TankPreview.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/UiBuild.h"

namespace Ui::MainMenu {
using namespace Engine;

namespace {
struct Part {
    std::string sprite;
    Vec2 pos, size;
    Color color = Color::White();
    int order = 0;
    int layer = 0;
};

// Appends to what is already in the list. A skeleton that doesn't load or has no bones adds
// nothing, so the preview is built from the other one alone.
void CollectParts(const std::string& skeleton, int layer, std::vector<Part>& out) {
    auto doc = Resources::LoadJson("Skeletons/" + skeleton);
    if (!doc || !doc->contains("bones")) return;
    // Bone positions are relative to their parents; the tank's bones hang off the root.
    for (auto& bone : (*doc)["bones"]) {
        if (!bone.contains("part")) continue;
        auto& p = bone["part"];
        Part part;
        part.sprite = p.value("sprite", "");
        part.pos = {bone.value("x", 0.0f) + p.value("x", 0.0f), bone.value("y", 0.0f) + p.value("y", 0.0f)};
        part.size = {p.value("width", 1.0f), p.value("height", 1.0f)};
        // A colour that can't be parsed leaves the part white.
        if (auto c = ParseHexColor(p.value("color", "#ffffffff"))) part.color = *c;
        part.order = p.value("order", 0);
        part.layer = layer;
        out.push_back(part);
    }
}
}  // namespace

GameObject* MakeTankPreview(GameObject* parent, const std::string& name, int tankId, Vec2 pos, float unit) {
    auto* root = Engine::Ui::MakeRect(parent, name, pos, {2 * unit, 2 * unit});
    std::string model = "Tank0" + std::to_string(tankId);
    std::vector<Part> parts;
    CollectParts(model + "Body", 0, parts);
    CollectParts(model + "Turret", 1, parts);
    // The layer outranks the order: a body part with order 9 still comes before a turret part with
    // order 0. Stable sorting keeps equal parts in file order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; });
    int i = 0;
    for (auto& p : parts) {
        // Skeleton units become UI units here: with unit 100, a part at x 0.5 lands at 50.
        auto* img = Engine::Ui::MakeImage(root->gameObject(), "Part" + std::to_string(i++), p.sprite, p.pos * unit, p.size * unit,
                                  p.color);
        img->raycastTarget = false;
    }
    return root->gameObject();
}

}  // namespace Ui::MainMenu
