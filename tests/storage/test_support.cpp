/*
 * Helpers shared by the storage tests. errorOf runs an action and turns a thrown StoreError into
 * its text. ScriptedPrompts installs itself on the session singleton for its lifetime, answering
 * password requests from a queue and recording every message. ImageBuilder collects header counts,
 * descriptors, notes and records through chained setters, and build() assembles them into a table
 * image. openTable names and opens a table in one call.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

#include "storage/store_error.h"

namespace torvix::storage::test {

// Only StoreError is caught, so any other exception reaches the test. "no error" lets an EXPECT_EQ
// show that nothing was thrown.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StoreError& e) {
        return e.what();
    }
    return "no error";
}

ScriptedPrompts::ScriptedPrompts() {
    TStoreSession::instance().setPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
    TStoreSession::instance().setPrompts(nullptr);
}

// Every call records the value it was shown, then answers from the front of the queue. An empty
// queue, or a queued nullopt, means Cancel.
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

// A raw section replaces the descriptors entirely. Otherwise each descriptor ends in 0x12 and the
// section ends in 0x14.
std::string ImageBuilder::build() const {
    std::string section;
    if (rawSection_) {
        section = *rawSection_;
    } else {
        for (const auto& d : descriptors_) section += d + '\x12';
        section += '\x14';
    }
    // Unset counts default to the number of records or descriptors added, so tests can declare
    // wrong counts on purpose.
    std::string body =
        le32(static_cast<std::uint32_t>(recordCount_.value_or(static_cast<int>(records_.size()))));
    body += le32(static_cast<std::uint32_t>(fieldCount_.value_or(static_cast<int>(descriptors_.size()))));
    body += le32(static_cast<std::uint32_t>(section.size()));
    body += section;
    // Notes are written only when non-empty, so an empty text leaves no '*' marker.
    if (!notes_.empty()) body += '*' + le16(static_cast<std::uint16_t>(notes_.size())) + notes_;
    for (const auto& r : records_) body += r;
    // The leading length is a placeholder, then overwritten with the total size including its own
    // four bytes. Example: an empty builder gives a 1-byte section, a 13-byte body and an 18-byte
    // image.
    std::string image = le32(0) + kind_ + body;
    const std::string length = le32(static_cast<std::uint32_t>(image.size()));
    image.replace(0, 4, length);
    return image;
}

void openTable(TStoreTable& table, const std::string& file, const std::string& password) {
    table.setTableName(file);
    // An empty password skips setPassword entirely.
    if (!password.empty()) table.setPassword(password);
    table.open();
}

}  // namespace torvix::storage::test
