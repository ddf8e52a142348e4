#pragma once

#include "brask/io/DefinedFactory.h"

#include <map>
#include <memory>
#include <string>

namespace vx {

class ScopedReader;

// Serves the definitions whose names start with a prefix from their files' texts, each file read
// once and parsed afresh for every object, as a reading of the file itself would fill it: for a
// caller that reads the same few definitions over and over while the data cannot change (the cards
// a scripted player tries on copies of one game). A definition it cannot serve exactly as the file
// would (missing, unreadable, broken, itself made from another definition) is left to the file.
// It serves only while a Use of it lives.
class DefinitionTexts : public DefinedFactory {
public:
    explicit DefinitionTexts(std::string prefix) : prefix_(std::move(prefix)) {}

    bool canCreate(const std::string& definitionName, std::string& className) override;
    bool restore(const std::string& definitionName, Persistable& object) override;
    bool restoreForOverrides(const std::string& definitionName, Persistable& object) override;

    // Files read so far, for the callers that count them.
    size_t filesRead() const { return filesRead_; }

    // The definition factories ask the texts first while it lives.
    class Use {
    public:
        explicit Use(std::shared_ptr<DefinitionTexts> texts);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        std::shared_ptr<DefinitionTexts> texts_;
    };

private:
    struct Text {
        bool served = false;
        bool bp2 = false;
        std::string className;
        std::string bytes;
    };
    // The text of the definition, read the first time; null when the file serves it.
    const Text* find(const std::string& definitionName);
    // Reads the file as the definition factory's file reading chooses it.
    Text load(const std::string& definitionName);
    // A reader of the text past its label, or null.
    static std::shared_ptr<ScopedReader> readerAfterLabel(const Text& text, std::string& className);
    static bool fill(const Text& text, const std::string& definitionName, Persistable& object, bool forOverrides);

    std::string prefix_;
    std::map<std::string, Text, std::less<>> texts_;
    size_t filesRead_ = 0;
};

} // namespace vx
