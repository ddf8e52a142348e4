#include "offline/DefinitionTexts.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/Compression.h"
#include "brask/io/DeferredRestoreHooks.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/ResourceName.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/StringInput.h"

#include <optional>

namespace vx {

DefinitionTexts::Use::Use(std::shared_ptr<DefinitionTexts> texts) : texts_(std::move(texts))
{
    PersistableFactory::instance()->addDefinedFactory(texts_);
}

DefinitionTexts::Use::~Use()
{
    // The factories as they were: this use's entry (the latest of the texts) taken out.
    PersistableFactory::instance()->removeDefinedFactory(texts_);
}

bool DefinitionTexts::canCreate(const std::string& definitionName, std::string& className)
{
    if (!definitionName.starts_with(prefix_))
        return false;
    const Text* text = find(definitionName);
    if (!text)
        return false;
    className = text->className;
    return true;
}

bool DefinitionTexts::restore(const std::string& definitionName, Persistable& object)
{
    const Text* text = find(definitionName);
    return text && fill(*text, definitionName, object, false);
}

bool DefinitionTexts::restoreForOverrides(const std::string& definitionName, Persistable& object)
{
    const Text* text = find(definitionName);
    return text && fill(*text, definitionName, object, true);
}

const DefinitionTexts::Text* DefinitionTexts::find(const std::string& definitionName)
{
    auto known = texts_.find(definitionName);
    if (known == texts_.end())
        known = texts_.emplace(definitionName, load(definitionName)).first;
    return known->second.served ? &known->second : nullptr;
}

DefinitionTexts::Text DefinitionTexts::load(const std::string& definitionName)
{
    Text text;
    if (!ResourceName::isValidName(definitionName))
        return text;
    // The file the factory's own reading takes: the ".bp2" where there is one, else the ".bpf".
    ArchiveManager& archive = *ArchiveManager::instance();
    int64_t time = 0;
    const bool hasBpf = archive.definitionTime(definitionName + ".bpf", time);
    const bool hasBp2 = archive.definitionTime(definitionName + ".bp2", time);
    if (!hasBp2 && !hasBpf)
        return text;
    text.bp2 = hasBp2;
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!archive.openFile(stream, size, ArchiveManager::Definitions, definitionName + (text.bp2 ? ".bp2" : ".bpf")))
        return text;
    ++filesRead_;
    text.bytes = Compression::readAll(*stream);
    // Served only when a fresh object of its class takes the whole text: anything else (a broken
    // file, a label naming another definition) goes the file's way with its own messages.
    const auto anyClass = [](const Persistable&) { return true; };
    std::shared_ptr<Persistable> object;
    if (!readerAfterLabel(text, text.className) ||
        !PersistableFactory::instance()->createObject(text.className, object, anyClass) || !object ||
        !fill(text, definitionName, *object, false))
        return Text();
    text.served = true;
    return text;
}

std::shared_ptr<ScopedReader> DefinitionTexts::readerAfterLabel(const Text& text, std::string& className)
{
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::readObjectFile(reader, std::make_shared<StringInput>(text.bytes)) || !reader->isGood())
        return nullptr;
    if (text.bp2)
        reader->setBp2(true);
    bool defined = false;
    bool end = false;
    if (!reader->readLabel(className, defined, end) || defined || end)
        return nullptr;
    return reader;
}

bool DefinitionTexts::fill(const Text& text, const std::string& definitionName, Persistable& object, bool forOverrides)
{
    std::string className;
    const std::shared_ptr<ScopedReader> reader = readerAfterLabel(text, className);
    if (!reader || className != object.getClassName())
        return false;
    bool filled = false;
    {
        // As a file read for an object its user fills further: the object's hook waits for those keys.
        std::optional<DeferredRestoreHooks::Deferral> deferral;
        if (forOverrides)
            deferral.emplace(object);
        if (reader->isBp2()) {
            bool endOfScope = false;
            filled = object.restoreBound(*reader, true, endOfScope) && !endOfScope;
        } else {
            filled = object.restore(*reader, true);
        }
    }
    if (filled)
        object.setDefinedName(definitionName);
    return filled;
}

} // namespace vx
