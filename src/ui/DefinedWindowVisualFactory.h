#pragma once

#include "brask/io/DefinedFactory.h"
#include "ui/WindowTexture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vx {

class InputStream;

// Serves "windowvisuals/<name>" as a WindowTexture showing one cell of a texture, from the
// window-visuals file ("definitions/cards.txt"): its [textures], the two cells of each card
// ([cards]) and the other named cells ([visuals]). Each visual is built once, on first use, and
// copied on every later restore.
class DefinedWindowVisualFactory : public DefinedFactory {
public:
    static constexpr const char* folderWord = "windowvisuals";

    struct TextureEntry {
        std::string fileName;
        // Kept as the file gives them; a visual takes the real size from the loaded texture.
        int32_t width = 0;
        int32_t height = 0;
    };
    struct VisualEntry {
        std::string texture;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::shared_ptr<WindowTexture> cachedVisual;
    };

    bool canCreate(const std::string& definitionName, std::string& className) override;
    bool restore(const std::string& definitionName, Persistable& object) override;

    // The sections, read in this order from one stream, each from where the previous stopped.
    // True when the header was found and no line was in error; a line in error is traced, and
    // the entries read before it stay.
    bool readTexturesSection(InputStream& stream);
    bool readCardsSection(InputStream& stream);
    bool readVisualsSection(InputStream& stream);

    // Builds the entry's visual (kept as cachedVisual); false, leaving none, when its texture is
    // not listed or does not load.
    bool buildVisual(VisualEntry& entry);

    // Line numbers in the section readers' messages count from the next line read.
    void resetLineCount() { lineNumber_ = 0; }

    // A later entry of a name replaces the earlier one, dropping its built visual.
    void setVisual(const std::string& name, VisualEntry entry) { visuals[name] = std::move(entry); }

    std::map<std::string, TextureEntry> textures;
    std::map<std::string, VisualEntry> visuals;

private:
    int lineNumber_ = 0;

    // The listed visual a definition name asks for, or null.
    VisualEntry* find(const std::string& definitionName);
};

// Reads the window-visuals file from the archive's "definitions" folder into the factory. False
// when the file does not open or a section fails (the sections after it are not read).
bool loadWindowVisuals(DefinedWindowVisualFactory& factory, const std::string& fileName);

} // namespace vx
