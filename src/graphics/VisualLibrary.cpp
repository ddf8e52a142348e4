/*
 * Answers a visual by name from the first source that has it: the kept visuals, a definition file,
 * or a mesh wrapped in a one-bone visual. Only visuals from definitions enter visuals_, so a mesh
 * visual is built anew on each request. A definition that is absent or fails to restore is not
 * remembered either, and the next request tries it again.
 */
#include "graphics/VisualLibrary.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/ResourceName.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/Mesh.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Visual.h"

namespace vx {

namespace {

std::shared_ptr<AnimationController> rootBoneController()
{
    auto controller = std::make_shared<AnimationController>();
    controller->setSkeleton({std::make_shared<Bone>()});
    return controller;
}

} // namespace

bool VisualLibrary::getVisual(const std::string& name, std::shared_ptr<Visual>& out)
{
    // The name becomes a file name: only plain names.
    if (!ResourceName::isValidName(name)) {
        Trace::print("invalid visual name %s", name.c_str());
        return false;
    }
    // The order matters: each source runs only if the one before it failed, so a definition wins
    // over a mesh of the same name.
    return findCached(name, out) || loadDefinition(name, out) || visualFromMesh(name, out);
}

bool VisualLibrary::findCached(const std::string& name, std::shared_ptr<Visual>& out) const
{
    const auto found = visuals_.find(name);
    if (found == visuals_.end())
        return false;
    out = std::make_shared<Visual>(*found->second);
    return true;
}

bool VisualLibrary::loadDefinition(const std::string& name, std::shared_ptr<Visual>& out)
{
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Definitions, "meshes/" + name + ".bpf") ||
        !reader)
        return false;
    auto visual = std::make_shared<Visual>();
    out = visual;
    if (!visual->restore(*reader)) {
        Trace::print("visual %s failed to restore", name.c_str());
        return false;
    }
    // The requested name replaces whatever name the definition held, so it agrees with the key in
    // visuals_.
    visual->name = name;
    visuals_[name] = visual;
    // The caller gets a copy, so that changes to it do not reach the kept visual.
    out = std::make_shared<Visual>(*visual);
    return true;
}

bool VisualLibrary::visualFromMesh(const std::string& name, std::shared_ptr<Visual>& out)
{
    auto controller = rootBoneController();
    controller->onRestored();
    auto visual = std::make_shared<Visual>();
    visual->setController(std::move(controller));
    out = visual;
    // The first request of a mesh answers the library's own instance: the visual takes a copy,
    // or its colouring, tinting and hiding would reach every later visual of that mesh.
    MeshLibrary& meshes = *MeshLibrary::instance();
    // Must be asked before getMesh, which may itself put the mesh into the library.
    const bool kept = meshes.isCached(name);
    std::shared_ptr<Mesh> mesh;
    if (!meshes.getMesh(name, mesh))
        return false;
    if (!kept) {
        // The cast yields null if the clone is not a Mesh, and the request then fails.
        mesh = std::dynamic_pointer_cast<Mesh>(std::shared_ptr<Persistable>(mesh->clone()));
        if (!mesh)
            return false;
    }
    // Bone 0 is the single bone made by rootBoneController.
    return visual->attachDrawable(0, std::move(mesh));
}

std::shared_ptr<Visual> VisualLibrary::createRootBoneVisual()
{
    auto visual = std::make_shared<Visual>();
    visual->setController(rootBoneController());
    return visual;
}

} // namespace vx
