/*
 * Builds the tile set in memory: a root bone with one child bone per name in tiles, and a
 * hexagonal slab for each. The meshes are attached only once the skeleton is in its controller, so
 * a failed mesh abandons the whole set with a null result.
 */
#include "TileSetModel.h"

#include "MeshShapes.h"

#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/RenderType.h"

namespace vx::tools {

std::shared_ptr<Visual> TileSetModel::build()
{
    auto root = std::make_shared<Bone>();
    root->name = "root";
    std::vector<std::shared_ptr<StaticMesh>> meshes;
    int id = 1;
    for (const char* tile : tiles) {
        auto bone = std::make_shared<Bone>();
        bone->id = id++;
        bone->name = tile;
        bone->translation = {0.0f, thickness, 0.0f};
        root->children.push_back(bone);
        auto mesh = MeshShapes::hexPrism(radius, thickness, textureOf(tile));
        if (!mesh)
            return nullptr;
        mesh->setName(tile);
        // The ground: picked by the terrain's ray tests and drawn again under projected textures.
        mesh->setRenderType(RenderTerrain);
        meshes.push_back(std::move(mesh));
    }
    auto controller = std::make_shared<AnimationController>();
    controller->setSkeleton({root});
    controller->computeInverseBinds();
    auto visual = std::make_shared<Visual>();
    visual->setController(controller);
    visual->name = "tiles/temperate";
    // Bone ids count from 1 in the same tile order, so mesh i belongs to bone i + 1.
    for (size_t i = 0; i < meshes.size(); ++i)
        visual->attachDrawable(static_cast<int>(i) + 1, meshes[i]);
    return visual;
}

} // namespace vx::tools
