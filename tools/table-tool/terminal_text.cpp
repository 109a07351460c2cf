/*
 * Converts text through POSIX iconv between the locale's encoding, Windows-1251 and UTF-8.
 * Incoming arguments pass through toWindows1251, which fails at the first byte iconv rejects.
 * Table bytes on their way out pass through fromWindows1251, which writes '?' for such a byte and
 * goes on. Both open a Converter for the single call, and it drains iconv through a small fixed
 * buffer.
 */
#include "terminal_text.h"

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

namespace torvix::tools {
namespace {

constexpr const char* kWindows1251 = "CP1251";
constexpr const char* kUtf8 = "UTF-8";

std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// One iconv conversion descriptor for as long as the object lives.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open reports failure as (iconv_t)-1, not null. Throwing here keeps the destructor
        // from ever closing that value.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw TextError(std::string("the system cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the text; at a byte that cannot be converted, `unconvertible`
    // says what to write instead of it and returns true to go on, or false to
    // give up (the conversion then returns nothing).
    template <class OnUnconvertible>
    std::optional<std::string> convert(std::string_view text, OnUnconvertible unconvertible) {
        std::string out;
        char buffer[256];
        // iconv takes char** for its input even though it only reads it.
        char* in = const_cast<char*>(text.data());
        std::size_t left = text.size();
        while (left > 0) {
            char* next = buffer;
            std::size_t room = sizeof buffer;
            // Each call converts only as much as fits in the 256-byte buffer. What it wrote up to
            // next is kept before errno is looked at, so no converted output is lost.
            const std::size_t done = iconv(cd_, &in, &left, &next, &room);
            out.append(buffer, next);
            // E2BIG only means the buffer filled, so the loop runs again with an empty one.
            if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            // EINVAL is an incomplete sequence at the end of the input, which skipping cannot
            // mend. Any other failure goes to the callback.
            if (errno == EINVAL || !unconvertible(out)) return std::nullopt;  // cut short or refused
            // iconv leaves in at the rejected byte; exactly one byte is stepped over.
            ++in;
            --left;
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::optional<OutputEncoding> parseOutputEncoding(std::string_view name) {
    const std::string lower = lowered(name);
    if (lower == "utf-8" || lower == "utf8") return OutputEncoding::Utf8;
    if (lower == "cp1251" || lower == "windows-1251") return OutputEncoding::Windows1251;
    return std::nullopt;
}

OutputEncoding defaultOutputEncoding(std::FILE* stream) {
    return isatty(fileno(stream)) ? OutputEncoding::Utf8 : OutputEncoding::Windows1251;
}

std::string argumentEncoding() {
    const std::string codeset = nl_langinfo(CODESET);
    // The plain C locale reports "ANSI_X3.4-1968", which is taken as UTF-8, as is an empty
    // codeset.
    return codeset == "ANSI_X3.4-1968" || codeset.empty() ? kUtf8 : codeset;
}

std::string toWindows1251(std::string_view text, const std::string& encoding) {
    // Pure ASCII is identical in Windows-1251, so it is returned without opening iconv.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; }))
        return std::string(text);
    Converter converter(kWindows1251, encoding.c_str());
    const std::optional<std::string> converted = converter.convert(text, [](std::string&) { return false; });
    if (!converted)
        throw TextError("is not valid " + encoding + " or has a character that Windows-1251 lacks");
    return *converted;
}

std::string fromWindows1251(std::string_view bytes, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Windows1251) return std::string(bytes);
    Converter converter(kUtf8, kWindows1251);
    // The callback always returns true, writing '?' for each byte iconv rejects.
    return *converter.convert(bytes, [](std::string& out) {
        out += '?';
        return true;
    });
}

}  // namespace torvix::tools
