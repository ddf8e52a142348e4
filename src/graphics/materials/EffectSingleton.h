#pragma once

#include "brask/Singleton.h"
#include "graphics/TextureTracker.h"

#include <map>
#include <memory>
#include <string>

namespace vx {

// The cache of one material kind: every definition value (XDef, ordered by its less-than, which
// compares only the fields that select a material) maps to one shared XMat, made and loaded on
// the first request and kept for the life of the cache. Callers hold the materials by plain
// pointer and never delete them.
template <class XMat, class XDef>
class EffectSingleton : public Singleton<EffectSingleton<XMat, XDef>> {
public:
    EffectSingleton() = default;
    EffectSingleton(const EffectSingleton&) = delete;
    EffectSingleton& operator=(const EffectSingleton&) = delete;

    // Leaves the texture tracker's records of each material, then destroys it.
    ~EffectSingleton() override
    {
        std::string name;
        for (auto& [definition, material] : materials_)
            for (int index = 0; material->textureName(index, name); ++index)
                TextureTracker::instance()->untrack(name, material.get());
    }

    // The material of the definition's value. A new one is loaded at once (a missing effect file
    // leaves it unloaded; the drawers try again) and registered under the textures it names; a
    // kept one that is not loaded (its device was released) is loaded again.
    XMat* getMaterial(const XDef& definition)
    {
        auto found = materials_.find(definition);
        if (found != materials_.end()) {
            if (!found->second->isLoaded())
                found->second->load();
            return found->second.get();
        }
        auto material = std::make_unique<XMat>(definition);
        material->load();
        std::string name;
        for (int index = 0; material->textureName(index, name); ++index)
            TextureTracker::instance()->track(name, material.get());
        XMat* made = material.get();
        materials_.emplace(definition, std::move(material));
        return made;
    }

    size_t size() const { return materials_.size(); }
    const std::map<XDef, std::unique_ptr<XMat>>& materials() const { return materials_; }

private:
    std::map<XDef, std::unique_ptr<XMat>> materials_;
};

} // namespace vx
