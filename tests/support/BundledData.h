#pragma once

#include "brask/io/ArchiveManager.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "world/DefinedUnitFactory.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace vx::test {

// The bundled data folder (from VX_SOURCE_DIR) as the data root, with the bundled unit table, for
// one test; both undone afterwards. ok() is false when the folder or the table is missing.
class BundledData {
public:
    BundledData()
    {
        const char* sourceDir = std::getenv("VX_SOURCE_DIR");
        if (!sourceDir)
            return;
        dir_ = std::string(sourceDir) + "/data";
        auto table = std::make_shared<DefinedUnitFactory>();
        if (!table->loadTables(std::make_shared<FileInput>(dir_ + "/units.txt")))
            return;
        PersistableFactory::instance()->addDefinedFactory(table);
        oldRoot_ = ArchiveManager::instance()->dataRoot();
        ArchiveManager::instance()->setDataRoot(dir_);
        ok_ = true;
    }
    ~BundledData()
    {
        if (!ok_)
            return;
        ArchiveManager::instance()->setDataRoot(oldRoot_);
        PersistableFactory::instance()->clearDefinedFactories();
    }
    BundledData(const BundledData&) = delete;
    BundledData& operator=(const BundledData&) = delete;

    bool ok() const { return ok_; }
    const std::string& dir() const { return dir_; }
    const std::string& oldRoot() const { return oldRoot_; }

private:
    std::string dir_;
    std::string oldRoot_;
    bool ok_ = false;
};

} // namespace vx::test
