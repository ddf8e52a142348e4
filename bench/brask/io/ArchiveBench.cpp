// Every member of the bundled archive read through ArchiveManager, beside one read of the whole
// archive file in the same run (scripts/bench prints the ratio).
#include "brask/io/ArchiveManager.h"
#include "brask/io/FileHandle.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Compares serving archive members one by one, by name, with a plain fread of the file that holds
// them. The first case opens the archive in the shared ArchiveManager, gathers the names once,
// then asks the manager for each name in every pass, so lookup and stream opening are part of its
// time. Each case counts its own bytes: the sum of the member sizes in one, the file's length in
// the other.
const std::string archivePath = std::string(VX_BINARY_DIR) + "/Vantorix.bar";

void BM_ReadEveryMember_ours(benchmark::State& bench)
{
    vx::ArchiveManager& manager = *vx::ArchiveManager::instance();
    if (!manager.archive().open(archivePath)) {
        bench.SkipWithError(("cannot open " + archivePath + ": " + manager.archive().error()).c_str());
        return;
    }
    std::vector<std::string> names;
    for (const auto& entry : manager.archive().entries())
        names.push_back(entry.name);
    std::vector<char> buffer;
    size_t bytes = 0;
    for (auto _ : bench) {
        // Reset in each pass, so that after the loop it holds one pass's total, which is then
        // multiplied by the iterations.
        bytes = 0;
        for (const std::string& name : names) {
            std::shared_ptr<vx::InputStream> stream;
            uint32_t size = 0;
            // An empty member needs only a successful open: size 0 skips the resize and the read.
            // Otherwise the comma expression sizes the buffer first, and the result of the read
            // decides.
            if (!manager.openFile(stream, size, vx::ArchiveManager::Root, name) ||
                (size > 0 && (buffer.resize(size), !stream->read(buffer.data(), size)))) {
                bench.SkipWithError(("cannot read " + name).c_str());
                return;
            }
            bytes += size;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * bytes));
    bench.counters["members"] = static_cast<double>(names.size());
    // As reference time over our time, 0.25 is reached when ours takes four times as long as the
    // reference.
    bench.counters["target"] = 0.25;
}
BENCHMARK(BM_ReadEveryMember_ours)->Name("ArchiveMembers/ours")->Unit(benchmark::kMicrosecond);

// The whole file opened and read at once.
void BM_ReadEveryMember_reference(benchmark::State& bench)
{
    std::vector<char> buffer;
    size_t bytes = 0;
    for (auto _ : bench) {
        vx::FileHandle file(std::fopen(archivePath.c_str(), "rb"));
        if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
            bench.SkipWithError(("cannot open " + archivePath).c_str());
            return;
        }
        // The position after the seek to the end is the file's length. The rewind must follow, or
        // the read would start at the end and get nothing.
        bytes = static_cast<size_t>(std::ftell(file.get()));
        std::rewind(file.get());
        buffer.resize(bytes);
        if (std::fread(buffer.data(), 1, bytes, file.get()) != bytes) {
            bench.SkipWithError("short read");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * bytes));
}
BENCHMARK(BM_ReadEveryMember_reference)->Name("ArchiveMembers/reference")->Unit(benchmark::kMicrosecond);

} // namespace
