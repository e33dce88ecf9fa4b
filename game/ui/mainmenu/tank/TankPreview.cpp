/*
 * Draws a tank as a flat stack of UI images. MakeTankPreview gathers the sprite parts of the body
 * and turret skeletons, sorts them back to front and creates one image per part under a common
 * root.
 */
#include "game/ui/mainmenu/tank/TankPreview.h"

#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"

namespace Ui::TankMenu {
using namespace Engine;

namespace {
// Position and size are in world units until MakeTankPreview scales them. Layer 0 is the body, 1
// the turret.
struct Part {
    std::string sprite;
    Vec2 pos, size;
    Color color = Color::White();
    int order = 0;
    int layer = 0;
};

// Appends to out. A skeleton that fails to load adds nothing, so the other one is still drawn.
void CollectParts(const std::string& skeleton, int layer, std::vector<Part>& out) {
    auto data = SkeletonData::Load(skeleton);
    if (!data) return;
    // The tank's bones hang off the root, so a bone's position is its place in the tank.
    for (auto& bone : data->bones()) {
        if (bone.part.sprite.empty()) continue;
        out.push_back({bone.part.sprite, bone.position + bone.part.offset, bone.part.size, bone.part.color,
                       bone.part.sortingOrder, layer});
    }
}
}  // namespace

GameObject* MakeTankPreview(GameObject* parent, const std::string& name, int tankId, Vec2 pos, float unit) {
    auto* root = Engine::Ui::MakeRect(parent, name, pos, {2 * unit, 2 * unit});
    // The zero is a fixed part of the name, not padding: id 3 gives "Tank03Body" and
    // "Tank03Turret".
    std::string model = "Tank0" + std::to_string(tankId);
    std::vector<Part> parts;
    CollectParts(model + "Body", 0, parts);
    CollectParts(model + "Turret", 1, parts);
    // Layer is compared first, so a turret part follows the whole body even with a lower sorting
    // order. The stable sort keeps bone order on ties.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; });
    int i = 0;
    for (auto& p : parts) {
        auto* img = Engine::Ui::MakeImage(root->gameObject(), "Part" + std::to_string(i++), p.sprite, p.pos * unit, p.size * unit,
                                  p.color);
        // Lets touches reach whatever lies under the picture.
        img->raycastTarget = false;
    }
    return root->gameObject();
}

}  // namespace Ui::TankMenu
