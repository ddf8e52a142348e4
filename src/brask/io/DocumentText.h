#pragma once

#include "brask/io/Persistable.h"
#include "brask/io/ScopedReader.h"

#include <memory>
#include <string>

namespace vx {

// Objects as whole documents of the text object format, kept in strings.
namespace DocumentText {

// The object's whole document, plain text.
std::string write(Persistable& object);

// A reader over a document, plain or compressed ("C0"), taken as text from outside: its faults
// are traced, never raised as assertions. Null when no reader can be made.
std::shared_ptr<ScopedReader> reader(const std::string& document);

// Restores the object from a document read as above. False when no reader can be made or the
// restore fails.
bool read(const std::string& document, Persistable& object);

} // namespace DocumentText
} // namespace vx
