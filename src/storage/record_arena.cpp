/*
 * Hands out zeroed buffers by bumping an offset in the newest chunk, adds chunks that double in
 * size, and frees everything only at clear() or destruction.
 */
#include "storage/record_arena.h"

#include <algorithm>
#include <functional>
#include <new>

namespace torvix::storage {
namespace {

constexpr std::size_t kSmallestChunk = 64 * 1024;

}  // namespace

void RecordArena::addChunk(std::size_t size) {
    // calloc leaves fresh pages to the system to zero, as they are first touched.
    auto* bytes = static_cast<unsigned char*>(std::calloc(size, 1));
    if (bytes == nullptr) throw std::bad_alloc();
    Chunk& chunk = chunks_.emplace_back();
    chunk.bytes.reset(bytes);
    chunk.size = size;
}

void RecordArena::reserve(std::size_t bytes) {
    // The added chunk is exactly the requested size; any space left in the older chunk is never
    // used again.
    if (chunks_.empty() || chunks_.back().size - chunks_.back().used < bytes) addChunk(bytes);
}

unsigned char* RecordArena::allocate(std::size_t size) {
    if (chunks_.empty() || chunks_.back().size - chunks_.back().used < size) {
        // Chunks grow 64 KiB, 128 KiB, 256 KiB and so on, or to `size` when one request is larger.
        const std::size_t grown = chunks_.empty() ? kSmallestChunk : chunks_.back().size * 2;
        addChunk(std::max(size, grown));
    }
    Chunk& chunk = chunks_.back();
    unsigned char* buffer = chunk.bytes.get() + chunk.used;
    chunk.used += size;
    return buffer;
}

bool RecordArena::holds(const unsigned char* buffer) const {
    return std::any_of(chunks_.begin(), chunks_.end(), [buffer](const Chunk& chunk) {
        const unsigned char* begin = chunk.bytes.get();
        // std::less and std::greater_equal give a total order even for pointers into unrelated
        // blocks.
        return std::greater_equal<>()(buffer, begin) && std::less<>()(buffer, begin + chunk.size);
    });
}

void RecordArena::release(const unsigned char* buffer, std::size_t size) {
    if (chunks_.empty()) return;
    Chunk& chunk = chunks_.back();
    // Only the latest buffer of the newest chunk can be returned; any other call does nothing.
    if (buffer + size != chunk.bytes.get() + chunk.used) return;
    chunk.used -= size;
    std::fill_n(chunk.bytes.get() + chunk.used, size, 0);  // allocate() hands out zeroed bytes
}

void RecordArena::keep(std::unique_ptr<std::string> image) {
    images_.push_back(std::move(image));
}

void RecordArena::clear() {
    chunks_.clear();
    images_.clear();
}

}  // namespace torvix::storage
