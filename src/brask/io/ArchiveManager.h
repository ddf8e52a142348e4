#pragma once

#include "brask/Singleton.h"
#include "brask/io/BarArchive.h"
#include "brask/io/FileHandle.h"
#include "brask/io/InputStream.h"
#include "brask/io/ScopedReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

// The one place through which game data is found by resource folder and file name. With the
// archive open, data comes from its members; without it, the same paths are read as loose files
// below the data root (the current folder unless set), so a folder tree can stand in for the
// archive. Object documents missing from the archive are still looked for as loose files.
class ArchiveManager : public Singleton<ArchiveManager> {
public:
    enum Folder : int {
        Meshes = 0,
        Units = 1,
        Definitions = 2,
        Temp = 3,
        Maps = 4,
        Ui = 5,
        Psystems = 6,
        Sounds = 7,
        Config = 8,
        Fonts = 9,
        Textures = 10,
        Cursors = 11,
        Effects = 12,
        Local = 13,
        Root = 14,
    };

    // Documents from outside are bounded: inflated size and "C0" inside "C0" nesting.
    static constexpr size_t maxInflatedSize = 64u << 20;
    static constexpr int maxCompressedNesting = 4;

    // The folder's name; "" for the root and for unknown ids.
    static const char* folderName(int folder);
    // Folder name, "/" and file name; the file name alone for the root.
    static bool makePath(int folder, std::string_view fileName, std::string& path);

    BarArchive& archive() { return archive_; }
    const BarArchive& archive() const { return archive_; }

    // Loose files resolve below this folder only.
    void setDataRoot(std::string root) { dataRoot_ = std::move(root); }
    const std::string& dataRoot() const { return dataRoot_; }
    // The loose file for an archive path, or "" when the path would leave the data root.
    std::string loosePath(std::string_view path) const;

    // A plain file: from the archive only while it is open, else the loose file.
    bool openFile(std::shared_ptr<InputStream>& stream, uint32_t& size, int folder, const std::string& fileName);
    // An object document by folder and name ("/" put in for every folder, the root included).
    bool openReader(std::shared_ptr<ScopedReader>& reader, int folder, const std::string& fileName);
    // An object document by path: the archive member, else the loose file.
    bool openObject(std::shared_ptr<ScopedReader>& reader, const std::string& path);
    // Whether "definitions/" + fileName exists; its modification time for loose files, 0 in the
    // archive.
    bool definitionTime(const std::string& fileName, int64_t& time);
    // Whether a definition ships in either of its forms (name + ".bp2" or ".bpf").
    bool hasDefinition(const std::string& name);
    // "sounds/" + fileName positioned at its first byte, or null; never read beyond size.
    FileHandle soundFile(const std::string& fileName, uint32_t& size);

    // Reads the type header ("A0", "C0" or "ASC") and makes a reader positioned after it; a "C0"
    // document is inflated first. False, with "invalid file type" traced, when the data is not a
    // document.
    static bool readObjectFile(std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream);
    // The reader made by readObjectFile, null on failure. For documents that arrive as strings
    // from outside: the reader is marked so.
    static std::shared_ptr<ScopedReader> readerForStream(std::shared_ptr<InputStream> stream);

    static bool fileExists(const std::string& path);
    static uint64_t getFileSize(const std::string& path);
    // The file's modification time in seconds, from one look at the file; false when it cannot be read.
    static bool getFileTime(const std::string& path, int64_t& time);

private:
    static bool readObjectFile(std::shared_ptr<ScopedReader>& reader, std::shared_ptr<InputStream> stream, int nesting);
    static void markBp2(ScopedReader& reader, std::string_view name);

    BarArchive archive_;
    std::string dataRoot_ = ".";
};

} // namespace vx
