#pragma once

#include "brask/io/ScopedWriter.h"

#include <memory>
#include <string_view>

namespace vx {

// Opening and closing of a hand-written object text: the label and "{" unless the label is
// omitted, and the closing "}" when the scope ends.
class OwnFormScope {
public:
    OwnFormScope(const std::shared_ptr<ScopedWriter>& writer, std::string_view className, bool asDefined,
                 bool omitLabel)
        : writer_(writer), omitLabel_(omitLabel)
    {
        if (omitLabel_)
            return;
        if (asDefined)
            writer_->writeDefinedLabel(className, false);
        else
            writer_->writeObjectLabel(className);
        writer_->beginScope();
    }
    ~OwnFormScope()
    {
        if (!omitLabel_)
            writer_->endScope();
    }
    OwnFormScope(const OwnFormScope&) = delete;
    OwnFormScope& operator=(const OwnFormScope&) = delete;

private:
    std::shared_ptr<ScopedWriter> writer_;
    bool omitLabel_;
};

} // namespace vx
