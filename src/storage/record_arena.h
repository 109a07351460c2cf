#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace torvix::storage {

// The memory of the records a table read from its image: their buffers,
// carved one after another from a few large chunks, and the image itself,
// whose stored texts those records point into. Nothing here is freed one
// record at a time; it all goes at once with the table's records, which
// spares a load a million small allocations and the heap their scattered
// release leaves behind.
class RecordArena {
public:
    // Makes room for `bytes` more in one chunk, when the total is known ahead.
    void reserve(std::size_t bytes);
    // A zeroed buffer of `size` bytes.
    unsigned char* allocate(std::size_t size);
    // True for a buffer allocate() handed out.
    bool holds(const unsigned char* buffer) const;
    // A buffer handed out just before is taken back for the next one.
    void release(const unsigned char* buffer, std::size_t size);
    // Keeps the image whose bytes records point into for as long as the arena.
    void keep(std::unique_ptr<std::string> image);
    void clear();

private:
    struct FreeBytes {
        void operator()(unsigned char* bytes) const { std::free(bytes); }
    };
    struct Chunk {
        std::unique_ptr<unsigned char, FreeBytes> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    void addChunk(std::size_t size);

    std::vector<Chunk> chunks_;
    std::vector<std::unique_ptr<std::string>> images_;
};

}  // namespace torvix::storage
