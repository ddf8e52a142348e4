#pragma once

#include "brask/io/Persistable.h"
#include "brask/io/ScopedWriter.h"

namespace vx {

// For hand-written writes: the label ("object" and the class name) and "{" on opening, "}" on
// closing, neither when the label is omitted.
class WriterScope {
public:
    WriterScope(ScopedWriter& writer, const Persistable& object, bool omitLabel)
        : writer_(writer)
        , omitLabel_(omitLabel)
    {
        if (omitLabel_)
            return;
        writer_.writeObjectLabel(object.getClassName());
        writer_.beginScope();
    }
    ~WriterScope()
    {
        if (!omitLabel_)
            writer_.endScope();
    }
    WriterScope(const WriterScope&) = delete;
    WriterScope& operator=(const WriterScope&) = delete;

private:
    ScopedWriter& writer_;
    bool omitLabel_;
};

} // namespace vx
