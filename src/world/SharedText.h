#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vx {

// A text that is never changed in place, only replaced: copies share one string. For the texts a
// unit takes from its definition and never changes, which every unit of a state read would
// otherwise copy and free again.
class SharedText {
public:
    SharedText() = default;
    SharedText(const std::string& text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(text))
    {
    }
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& str() const { return text_ ? *text_ : none(); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !text_; }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }

private:
    static const std::string& none()
    {
        static const std::string empty;
        return empty;
    }

    // Null for an empty text.
    std::shared_ptr<const std::string> text_;
};

} // namespace vx
