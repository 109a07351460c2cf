#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

#include "storage/store_error.h"

namespace torvix::storage::test {

std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StoreError& e) {
        return e.what();
    }
    return "no error";
}

std::string cp1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        const unsigned code = ((c & 0x1F) << 6) | (next & 0x3F);
        if (code >= 0x410 && code <= 0x44F) {
            out += static_cast<char>(0xC0 + (code - 0x410));
        } else if (code == 0x401) {
            out += '\xA8';
        } else if (code == 0x451) {
            out += '\xB8';
        } else {
            ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << code;
        }
    }
    return out;
}

TempDir::TempDir() {
    std::random_device device;
    root_ = std::filesystem::temp_directory_path() / ("torvix-test-" + std::to_string(device()));
    std::filesystem::create_directories(root_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string TempDir::path(const std::string& name) const {
    return (root_ / name).string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ScriptedPrompts::ScriptedPrompts() {
    TStoreSession::instance().setPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
    TStoreSession::instance().setPrompts(nullptr);
}

std::optional<std::string> ScriptedPrompts::askPassword(const std::string& previous) {
    previousShown.push_back(previous);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

void ScriptedPrompts::showMessage(const std::string& text) {
    messages.push_back(text);
}

std::string le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string le32(std::uint32_t v) {
    return le16(static_cast<std::uint16_t>(v & 0xFFFF)) + le16(static_cast<std::uint16_t>(v >> 16));
}

std::string le64(std::uint64_t v) {
    return le32(static_cast<std::uint32_t>(v & 0xFFFFFFFF)) + le32(static_cast<std::uint32_t>(v >> 32));
}

std::string leDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return le64(bits);
}

ImageBuilder& ImageBuilder::kind(char kind) {
    kind_ = kind;
    return *this;
}

ImageBuilder& ImageBuilder::recordCount(std::int32_t count) {
    recordCount_ = count;
    return *this;
}

ImageBuilder& ImageBuilder::fieldCount(std::int32_t count) {
    fieldCount_ = count;
    return *this;
}

ImageBuilder& ImageBuilder::descriptor(std::string_view text) {
    descriptors_.emplace_back(text);
    return *this;
}

ImageBuilder& ImageBuilder::rawDescriptorSection(std::string_view bytes) {
    rawSection_ = std::string(bytes);
    return *this;
}

ImageBuilder& ImageBuilder::notes(std::string_view text) {
    notes_ = text;
    return *this;
}

ImageBuilder& ImageBuilder::record(std::vector<unsigned char> header, std::string_view values) {
    records_.push_back(std::string(header.begin(), header.end()) + std::string(values));
    return *this;
}

std::string ImageBuilder::build() const {
    std::string section;
    if (rawSection_) {
        section = *rawSection_;
    } else {
        for (const auto& d : descriptors_) section += d + '\x12';
        section += '\x14';
    }
    std::string body =
        le32(static_cast<std::uint32_t>(recordCount_.value_or(static_cast<int>(records_.size()))));
    body += le32(static_cast<std::uint32_t>(fieldCount_.value_or(static_cast<int>(descriptors_.size()))));
    body += le32(static_cast<std::uint32_t>(section.size()));
    body += section;
    if (!notes_.empty()) body += '*' + le16(static_cast<std::uint16_t>(notes_.size())) + notes_;
    for (const auto& r : records_) body += r;
    std::string image = le32(0) + kind_ + body;
    const std::string length = le32(static_cast<std::uint32_t>(image.size()));
    image.replace(0, 4, length);
    return image;
}

void openTable(TStoreTable& table, const std::string& file, const std::string& password) {
    table.setTableName(file);
    if (!password.empty()) table.setPassword(password);
    table.open();
}

}  // namespace torvix::storage::test
