#include "ui/DefinedWindowVisualFactory.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/InputStream.h"
#include "graphics/TextureLibrary.h"
#include "ui/WindowManager.h"

#include <charconv>
#include <vector>

namespace vx {

namespace {

using Tokens = std::vector<std::string>;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One line without its line end; false at the end of the data. Only CR and LF are taken off, so
// files with either line end read the same.
bool readLine(InputStream& stream, std::string& line)
{
    line.clear();
    char c = 0;
    bool any = false;
    while (stream.readChar(c)) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(c);
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return any;
}

// Runs of characters other than blanks, or everything between two double quotes; a quote left
// open drops the rest of the line.
Tokens tokenize(const std::string& line)
{
    Tokens tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
        } else if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                break;
            tokens.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !isBlank(line[end]))
                ++end;
            tokens.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

bool readInt(const char*& p, const char* end, int32_t& value)
{
    while (p != end && isBlank(*p))
        ++p;
    if (p != end && *p == '+')
        ++p;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc{})
        return false;
    p = next;
    return true;
}

// "x,y" or "x, y": two whole numbers and nothing else.
bool readPair(const std::string& token, int32_t& a, int32_t& b)
{
    const char* p = token.data();
    const char* end = p + token.size();
    if (!readInt(p, end, a) || p == end || *p++ != ',' || !readInt(p, end, b))
        return false;
    while (p != end && isBlank(*p))
        ++p;
    return p == end;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips lines up to the header; false at the end of the data.
bool findHeader(InputStream& stream, const char* header, int& lineNumber)
{
    std::string line;
    while (readLine(stream, line)) {
        ++lineNumber;
        if (line == header)
            return true;
    }
    Trace::print("window visuals: no %s section", header);
    return false;
}

// The section's lines up to an empty line or the end of the data, comments left out; each
// goes to take, which answers false for a line in error. False when the header is missing or a
// line was in error.
template <class Take>
bool readSection(InputStream& stream, const char* header, int& lineNumber, Take take)
{
    if (!findHeader(stream, header, lineNumber))
        return false;
    std::string line;
    while (readLine(stream, line)) {
        ++lineNumber;
        if (line.size() >= 2 && line[0] == '#')
            continue;
        const Tokens tokens = tokenize(line);
        if (tokens.empty())
            return true;
        if (!take(tokens)) {
            Trace::print("window visuals: error in %s at line %d", header, lineNumber);
            return false;
        }
    }
    return true;
}

// Cards sit in cells of 153 x 100 texels: the picture fills the cell less a one-texel border,
// the icon is the 98-texel square 26 texels into it.
constexpr int32_t cellWidth = 153;
constexpr int32_t cellHeight = 100;

} // namespace

bool DefinedWindowVisualFactory::readTexturesSection(InputStream& stream)
{
    return readSection(stream, "[textures]", lineNumber_, [&](const Tokens& t) {
        TextureEntry entry;
        if (t.size() != 3 || !readPair(t[2], entry.width, entry.height))
            return false;
        entry.fileName = t[1];
        textures[t[0]] = std::move(entry);
        return true;
    });
}

bool DefinedWindowVisualFactory::readCardsSection(InputStream& stream)
{
    return readSection(stream, "[cards]", lineNumber_, [&](const Tokens& t) {
        if (t.size() == 1)
            return true;
        if (t.size() != 2 && t.size() != 3)
            return false;
        // Texture, column and row as digits, with separators of any kind between them.
        const std::string& code = t[1];
        if (code.size() != 5 || !isDigit(code[0]) || !isDigit(code[2]) || !isDigit(code[4]))
            return false;
        int32_t unusedW = 0, unusedH = 0;
        if (t.size() == 3 && !readPair(t[2], unusedW, unusedH))
            return false;
        const std::string texture = std::to_string(code[0] - '0');
        const int32_t column = code[2] - '0';
        const int32_t row = code[4] - '0';
        setVisual(t[0] + "Card", {texture, column * cellWidth + 2, row * cellHeight + 2, 151, 98, nullptr});
        setVisual(t[0] + "Icon", {texture, column * cellWidth + 28, row * cellHeight + 2, 98, 98, nullptr});
        return true;
    });
}

bool DefinedWindowVisualFactory::readVisualsSection(InputStream& stream)
{
    return readSection(stream, "[visuals]", lineNumber_, [&](const Tokens& t) {
        VisualEntry entry;
        if (t.size() != 4 || !readPair(t[2], entry.x, entry.y) || !readPair(t[3], entry.width, entry.height))
            return false;
        entry.texture = t[1];
        setVisual(t[0], std::move(entry));
        return true;
    });
}

DefinedWindowVisualFactory::VisualEntry* DefinedWindowVisualFactory::find(const std::string& definitionName)
{
    // "windowvisuals/<name>"; anything after a further "/" is ignored.
    const size_t slash = definitionName.find('/');
    if (slash == std::string::npos || definitionName.compare(0, slash, folderWord) != 0)
        return nullptr;
    const size_t nameEnd = definitionName.find('/', slash + 1);
    const std::string name = definitionName.substr(slash + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - slash - 1);
    const auto found = visuals.find(name);
    return found == visuals.end() ? nullptr : &found->second;
}

bool DefinedWindowVisualFactory::canCreate(const std::string& definitionName, std::string& className)
{
    if (!find(definitionName))
        return false;
    className = WindowTexture::staticClassName;
    return true;
}

bool DefinedWindowVisualFactory::restore(const std::string& definitionName, Persistable& object)
{
    VisualEntry* entry = find(definitionName);
    auto* target = dynamic_cast<WindowTexture*>(&object);
    if (!entry || !target || (!entry->cachedVisual && !buildVisual(*entry)))
        return false;
    *target = *entry->cachedVisual;
    target->setName(definitionName);
    return true;
}

bool DefinedWindowVisualFactory::buildVisual(VisualEntry& entry)
{
    const auto texture = textures.find(entry.texture);
    if (texture == textures.end()) {
        Trace::print("window visuals: texture %s is not listed", entry.texture.c_str());
        return false;
    }
    std::shared_ptr<Texture> loaded;
    if (!TextureLibrary::instance()->getTexture(texture->second.fileName, loaded, TextureLibrary::Use::Interface) ||
        !loaded) {
        Trace::print("window visuals: unable to load texture %s", texture->second.fileName.c_str());
        return false;
    }
    auto visual = std::make_shared<WindowTexture>();
    WindowManager::instance()->setVisualQuad(*visual);
    visual->setTexture(texture->second.fileName);
    visual->dim = {loaded->width(), loaded->height()};
    visual->updateTextureMatrix();
    visual->setSourceRect({entry.x, entry.y, entry.x + entry.width, entry.y + entry.height});
    entry.cachedVisual = std::move(visual);
    return true;
}

bool loadWindowVisuals(DefinedWindowVisualFactory& factory, const std::string& fileName)
{
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Definitions, fileName) || !stream) {
        Trace::print("window visuals: unable to open %s", fileName.c_str());
        return false;
    }
    factory.resetLineCount();
    return factory.readTexturesSection(*stream) && factory.readCardsSection(*stream)
        && factory.readVisualsSection(*stream);
}

} // namespace vx
