#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_fixtures.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::storage::test {

// The StoreError text an action throws, or "no error".
std::string errorOf(const std::function<void()>& action);

using torvix::test::cp1251;
using torvix::test::le16;
using torvix::test::le32;
using torvix::test::le64;
using torvix::test::leDouble;
using torvix::test::readFile;
using torvix::test::TempDir;
using torvix::test::writeFile;

// Password dialog and message boxes answered from a script; installed on
// the session for the lifetime of the object.
class ScriptedPrompts : public SessionPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    std::optional<std::string> askPassword(const std::string& previous) override;
    void showMessage(const std::string& text) override;

    std::vector<std::optional<std::string>> answers;  // nullopt = Cancel
    std::vector<std::string> previousShown;
    std::vector<std::string> messages;
};

// Composes table images byte by byte, the way an independent writer following
// the format would.
class ImageBuilder {
public:
    ImageBuilder& kind(char kind);
    ImageBuilder& recordCount(std::int32_t count);
    ImageBuilder& fieldCount(std::int32_t count);     // defaults to the descriptors given
    ImageBuilder& descriptor(std::string_view text);  // 0x12 is added
    ImageBuilder& rawDescriptorSection(std::string_view bytes);
    ImageBuilder& notes(std::string_view text);
    // A record: one header byte per field, then the value bytes.
    ImageBuilder& record(std::vector<unsigned char> header, std::string_view values);
    std::string build() const;

private:
    char kind_ = 'S';
    std::optional<std::int32_t> recordCount_;
    std::optional<std::int32_t> fieldCount_;
    std::vector<std::string> descriptors_;
    std::optional<std::string> rawSection_;
    std::string notes_;
    std::vector<std::string> records_;
};

// Opens a table file through the engine.
void openTable(TStoreTable& table, const std::string& file, const std::string& password = {});

// Resets the process-wide password cache between tests.
class CleanSession : public ::testing::Test {
protected:
    void SetUp() override { TStoreSession::instance().clearPasswords(); }
    void TearDown() override { TStoreSession::instance().clearPasswords(); }
};

}  // namespace torvix::storage::test
