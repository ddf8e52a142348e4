/*
 * Turns a folder and file name into a path, and the path into a stream, a document reader or a
 * sound file. While the archive is open, plain files, definitions and sounds come from it alone;
 * object documents try it first and then the data root. Requests for loose files pass through
 * loosePath, whose empty answer means refusal. Object documents end in readObjectFile, which picks
 * the reader by the first bytes and calls itself again on inflated text.
 */
#include "brask/io/ArchiveManager.h"

#include "brask/Trace.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/Compression.h"
#include "brask/io/FileInput.h"
#include "brask/io/ResourceName.h"
#include "brask/io/StringInput.h"

#include <sys/stat.h>

namespace vx {

namespace {

// Indexed by ArchiveManager::Folder, so the order must match the enum: Maps is 4 and finds "maps",
// Root is 14 and finds the last, empty name.
constexpr const char* folderNames[] = {"meshes", "units", "definitions", "temp", "maps", "ui", "psystems", "sounds",
    "config", "fonts", "textures", "cursors", "effects", "local", ""};

} // namespace

const char* ArchiveManager::folderName(int folder)
{
    if (folder < 0 || folder >= static_cast<int>(std::size(folderNames)))
        return "";
    return folderNames[folder];
}

bool ArchiveManager::makePath(int folder, std::string_view fileName, std::string& path)
{
    const std::string_view name = folderName(folder);
    path.clear();
    if (!name.empty()) {
        path.append(name);
        path += '/';
    }
    path.append(fileName);
    return true;
}

std::string ArchiveManager::loosePath(std::string_view path) const
{
    // The root folder's documents are asked for as "/" + name.
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // Checked after the slash is dropped, so "/a.txt" is judged as "a.txt" and, with the data root
    // ".", becomes "./a.txt".
    if (!ResourceName::isSafePath(path))
        return {};
    return dataRoot_ + "/" + std::string(path);
}

// Go by the return value, not the pointer: on false the stream may still be set, to one that did
// not open.
bool ArchiveManager::openFile(std::shared_ptr<InputStream>& stream, uint32_t& size, int folder, const std::string& fileName)
{
    stream.reset();
    size = 0;
    std::string path;
    makePath(folder, fileName, path);
    if (archive_.isOpen()) {
        size_t index = 0;
        if (!archive_.findEntry(path, index))
            return false;
        stream = archive_.openMember(index);
        if (!stream)
            return false;
        size = archive_.entries()[index].size;
        return stream->isOpen();
    }
    const std::string loose = loosePath(path);
    if (loose.empty())
        return false;
    stream = std::make_shared<FileInput>(loose);
    const uint64_t fileSize = getFileSize(loose);
    // Size is 32 bits wide, so a larger file is reported as UINT32_MAX instead of wrapping to a
    // small number.
    size = fileSize > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(fileSize);
    return stream->isOpen();
}

void ArchiveManager::markBp2(ScopedReader& reader, std::string_view name)
{
    // At least one character must stand before the extension: "a.bp2" has five and counts, ".bp2"
    // alone does not.
    if (name.size() >= 5 && name.ends_with(".bp2"))
        reader.setBp2(true);
}

bool ArchiveManager::openReader(std::shared_ptr<ScopedReader>& reader, int folder, const std::string& fileName)
{
    // Not makePath, which gives a root file no slash: here "x.bpf" in the root becomes "/x.bpf",
    // and loosePath drops that slash again.
    const std::string path = std::string(folderName(folder)) + "/" + fileName;
    if (!openObject(reader, path))
        return false;
    markBp2(*reader, fileName);
    return true;
}

bool ArchiveManager::openObject(std::shared_ptr<ScopedReader>& reader, const std::string& path)
{
    reader.reset();
    size_t index = 0;
    // An empty member counts as missing, and one that cannot be read as a document falls through
    // as well; both lead to the loose file.
    if (archive_.isOpen() && archive_.findEntry(path, index) && archive_.entries()[index].size != 0) {
        std::shared_ptr<InputStream> member = archive_.openMember(index);
        if (member && readObjectFile(reader, std::move(member))) {
            markBp2(*reader, path);
            return true;
        }
    }
    const std::string loose = loosePath(path);
    if (loose.empty() || !fileExists(loose))
        return false;
    if (!readObjectFile(reader, std::make_shared<FileInput>(loose)))
        return false;
    markBp2(*reader, path);
    return true;
}

bool ArchiveManager::definitionTime(const std::string& fileName, int64_t& time)
{
    time = 0;
    const std::string path = std::string("definitions/") + fileName;
    if (archive_.isOpen()) {
        size_t index = 0;
        // The archive answers only whether the entry exists, so time keeps the 0 set above.
        return archive_.findEntry(path, index);
    }
    // One look at the file: definitions are looked up several times a turn.
    const std::string loose = loosePath(path);
    return !loose.empty() && getFileTime(loose, time);
}

bool ArchiveManager::hasDefinition(const std::string& name)
{
    int64_t time = 0;
    // The ".bpf" form is looked up only when there is no ".bp2".
    return definitionTime(name + ".bp2", time) || definitionTime(name + ".bpf", time);
}

FileHandle ArchiveManager::soundFile(const std::string& fileName, uint32_t& size)
{
    size = 0;
    const std::string path = std::string("sounds/") + fileName;
    if (archive_.isOpen()) {
        size_t index = 0;
        // An empty entry gives null, while an empty loose file gives an open handle with size 0.
        if (!archive_.findEntry(path, index) || archive_.entries()[index].size == 0)
            return nullptr;
        FileHandle file = archive_.openEntry(path);
        if (file)
            size = archive_.entries()[index].size;
        return file;
    }
    const std::string loose = loosePath(path);
    if (loose.empty())
        return nullptr;
    FileHandle file(std::fopen(loose.c_str(), "rb"));
    if (file) {
        const uint64_t fileSize = getFileSize(loose);
        size = fileSize > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(fileSize);
    }
    return file;
}

bool ArchiveManager::readObjectFile(std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream)
{
    return readObjectFile(reader, std::move(stream), 0);
}

// The reader is null whenever this fails. The nesting argument counts the compressed layers
// already opened.
bool ArchiveManager::readObjectFile(
    std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream, int nesting)
{
    reader.reset();
    if (!stream)
        return false;
    char header[2] = {0, 0};
    if (!stream->read(header, 2))
        header[0] = header[1] = 0;
    if (header[0] == 'A' && header[1] == '0') {
        reader = std::make_shared<AsciiReader>(std::move(stream));
        return true;
    }
    if (header[0] == 'C' && header[1] == '0') {
        std::string text;
        // The outermost document has nesting 0, so with a limit of 4 the layers at 0 to 3 are
        // inflated and a fifth "C0" is refused.
        if (nesting >= maxCompressedNesting) {
            Trace::print("compressed document nested too deeply");
        } else if (!Compression::inflate(Compression::readAll(*stream), text, maxInflatedSize)) {
            Trace::print("invalid file type");
        } else {
            // The inflated text has a type header of its own, so it goes through the same choice
            // again.
            return readObjectFile(reader, std::make_shared<StringInput>(std::move(text)), nesting + 1);
        }
        return false;
    }
    if (header[0] == 'A' && header[1] == 'S') {
        char third = 0;
        // The third byte is read only after "AS", because the two-byte headers must leave the
        // stream right behind them.
        if (stream->read(&third, 1) && third == 'C') {
            reader = std::make_shared<AsciiReader>(std::move(stream));
            return true;
        }
    }
    Trace::print("invalid file type");
    return false;
}

std::shared_ptr<ScopedReader> ArchiveManager::readerForStream(std::shared_ptr<InputStream> stream)
{
    std::shared_ptr<ScopedReader> reader;
    // The mark is set only on success, as a failed read leaves no reader to mark.
    if (readObjectFile(reader, std::move(stream)))
        reader->setFromOutside(true);
    return reader;
}

bool ArchiveManager::fileExists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

uint64_t ArchiveManager::getFileSize(const std::string& path)
{
    struct stat status {};
    // A file that cannot be examined gives 0, the same as an empty one.
    if (::stat(path.c_str(), &status) != 0)
        return 0;
    return static_cast<uint64_t>(status.st_size);
}

bool ArchiveManager::getFileTime(const std::string& path, int64_t& time)
{
    struct stat status {};
    // On failure time is left as the caller set it.
    if (::stat(path.c_str(), &status) != 0)
        return false;
    time = static_cast<int64_t>(status.st_mtime);
    return true;
}

} // namespace vx
