#pragma once

#include "brask/io/ArchiveManager.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vx::test {

// A fresh folder of loose data files as the data root for one test; the old root comes back
// afterwards. Files go in as they would under data/ ("textures/rock.png").
class DataFolder : public TempDir {
public:
    DataFolder() : oldRoot_(ArchiveManager::instance()->dataRoot())
    {
        ArchiveManager::instance()->setDataRoot(path().string());
    }
    ~DataFolder() { ArchiveManager::instance()->setDataRoot(oldRoot_); }

    // Copies a folder of the bundled data in ("effects": the shipped effect files).
    void copyBundled(const std::string& folder) const
    {
        const char* source = std::getenv("VX_SOURCE_DIR");
        std::filesystem::copy(std::filesystem::path(source ? source : ".") / "data" / folder, path() / folder,
            std::filesystem::copy_options::recursive);
    }

private:
    std::string oldRoot_;
};

} // namespace vx::test
