// Feeds arbitrary bytes to the table image reader. A protected image is tried
// with the fixed fuzz password. Whatever loads must write back to an image
// that loads again with the same fields, notes and record count.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_password.h"
#include "storage/store_session.h"
#include "storage/table_image.h"

namespace {

using namespace torvix::storage;

bool resolveFuzzPassword(unsigned char (&keyBlock)[kKeyBlockSize], std::string& password) {
    return TStoreSession::instance().resolvePassword(keyBlock, torvix::fuzz::kFuzzPassword, password);
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "round trip broken: %s: %s\n", what, detail.c_str());
    std::abort();
}

void checkRoundTrip(TStoreCursor& cursor) {
    const std::size_t records = cursor.liveCount();
    const std::string written = image::write(cursor);

    image::LoadOptions strict;
    strict.resolvePassword = resolveFuzzPassword;
    const image::LoadResult again = image::load(written, strict);
    if (again.cursor == nullptr) fail("written image does not load", again.message);
    if (!again.message.empty()) fail("written image loads with a message", again.message);
    if (again.cursor->liveCount() != records) {
        fail("record count", std::to_string(records) + " -> " + std::to_string(again.cursor->liveCount()));
    }
    if (again.cursor->fields().size() != cursor.fields().size()) fail("field count", "");
    if (again.cursor->notes != cursor.notes) fail("notes", "");
    if (again.cursor->encrypted != !cursor.password.empty()) fail("protection", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    image::LoadOptions strict;
    strict.resolvePassword = resolveFuzzPassword;
    image::LoadResult result = image::load(bytes, strict);
    if (result.cursor == nullptr) {
        // The same image read as far as it is sound, with progress reported.
        image::LoadOptions partial;
        partial.partialOpen = true;
        partial.resolvePassword = resolveFuzzPassword;
        int lastPercent = -1;
        partial.progress = [&lastPercent](int percent) {
            if (percent < 0 || percent > 100 || percent <= lastPercent) std::abort();
            lastPercent = percent;
        };
        result = image::load(bytes, partial);
    }
    if (result.cursor != nullptr) checkRoundTrip(*result.cursor);
    return 0;
}
