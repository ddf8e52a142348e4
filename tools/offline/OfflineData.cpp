/*
 * Points the shared archive manager at a data folder or a packed archive, then loads the unit
 * table and registers it with the shared object factory. The source has to be set first, because
 * the table is asked for by its bare name.
 */
#include "offline/OfflineData.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "world/DefinedUnitFactory.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace vx::OfflineData {

bool load(const std::string& path, std::string& error)
{
    ArchiveManager& archives = *ArchiveManager::instance();
    // With an error code the file checks do not throw; a path that cannot be examined ends as "no
    // game data".
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        archives.setDataRoot(path);
    } else if (std::filesystem::is_regular_file(path, code)) {
        if (!archives.archive().open(path)) {
            error = "cannot open the data archive " + path;
            return false;
        }
    } else {
        error = "no game data at " + path;
        return false;
    }
    auto table = std::make_shared<DefinedUnitFactory>();
    if (!table->loadTables("units.txt")) {
        error = "no readable unit table (units.txt) in " + path;
        return false;
    }
    // Registered only once loaded, so a failed load adds no table.
    PersistableFactory::instance()->addDefinedFactory(table);
    return true;
}

} // namespace vx::OfflineData
