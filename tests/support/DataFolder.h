#pragma once

#include "brask/io/ArchiveManager.h"
#include "support/TempDir.h"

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

private:
    std::string oldRoot_;
};

} // namespace vx::test
