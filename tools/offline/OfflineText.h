#pragma once

#include "brask/io/Persistable.h"

#include <string>

namespace vx {

// The text object format as the offline game passes it around.
namespace OfflineText {

// The object's whole document, plain text.
std::string write(Persistable& object);

// Restores the object from a document, plain or compressed ("C0"), read as text from outside.
// False when no reader can be made or the restore fails.
bool read(const std::string& document, Persistable& object);

} // namespace OfflineText
} // namespace vx
