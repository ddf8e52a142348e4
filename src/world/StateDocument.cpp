#include "world/StateDocument.h"

#include "brask/io/AsciiWriter.h"
#include "brask/io/BinderSupport.h"
#include "brask/io/DocumentText.h"
#include "brask/io/StringOutput.h"
#include "world/HexState.h"

#include <list>

namespace vx {

namespace {

// What a state's unit list holding nothing but an empty place writes: the key, the array's
// braces and no element. The elements go between the braces.
constexpr std::string_view kEmptyUnits = "\n\tunits = array\n\t{\n\t}";
constexpr size_t kItemsAt = kEmptyUnits.size() - 3;

} // namespace

StateDocument::StateDocument(size_t expectedSize)
    : out_(std::make_shared<StringOutput>())
{
    out_->reserve(expectedSize);
    writer_ = std::make_unique<AsciiWriter>(out_);
    // The state's scope and its unit list's: units are written two scopes deep.
    writer_->beginScope();
    writer_->beginScope();
    ends_.push_back(out_->str().size());
}

StateDocument::~StateDocument() = default;

size_t StateDocument::add(Unit& unit)
{
    // As the state's unit list writes each of its elements.
    writer_->beginArrayItem();
    BinderSupport::writeNested(*writer_, unit);
    writer_->endArrayItem();
    ends_.push_back(out_->str().size());
    return ends_.size() - 2;
}

std::string_view StateDocument::item(size_t number) const
{
    const std::string& text = out_->str();
    return std::string_view(text).substr(ends_[number], ends_[number + 1] - ends_[number]);
}

bool StateDocument::compose(HexState& state, const std::vector<std::string_view>& items, std::string& out,
                            size_t* itemsAt, std::vector<size_t>* sizes)
{
    out.clear();
    if (itemsAt)
        *itemsAt = 0;
    if (sizes)
        sizes->clear();
    if (items.empty()) {
        // No unit: the list is not written at all.
        std::list<std::shared_ptr<Unit>> none;
        state.units.swap(none);
        out = DocumentText::write(state);
        state.units.swap(none);
        return true;
    }
    // An empty place writes no element but keeps the list's key and braces, where the units go.
    std::list<std::shared_ptr<Unit>> place(1);
    state.units.swap(place);
    std::string frame = DocumentText::write(state);
    state.units.swap(place);
    // Only the list's own braces can be told apart for sure: should a text of the state hold the
    // same characters, the state is written whole.
    const size_t at = frame.find(kEmptyUnits);
    if (at == std::string::npos || frame.find(kEmptyUnits, at + 1) != std::string::npos)
        return false;
    size_t size = frame.size();
    for (const std::string_view item : items)
        size += item.size();
    out.reserve(size);
    out.append(frame, 0, at + kItemsAt);
    if (itemsAt)
        *itemsAt = out.size();
    if (sizes)
        sizes->reserve(items.size());
    for (const std::string_view item : items) {
        out.append(item);
        if (sizes)
            sizes->push_back(item.size());
    }
    out.append(frame, at + kItemsAt);
    return true;
}

} // namespace vx
