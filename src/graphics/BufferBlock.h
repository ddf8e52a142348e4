#pragma once

#include <string>

namespace vx {

class ScopedReader;

// Reads the label and the opening of a buffer block ("VertexBuffer", "IndexBuffer"), tracing
// "invalid reader", "failed reading label", "expecting <label> label" or "inc scope not found".
bool readBufferBlockStart(ScopedReader& reader, const std::string& label);

} // namespace vx
