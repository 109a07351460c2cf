// A filter cell's choices: each text once, in the engine's order without
// letter case.
#include "catalog/filters/distinct_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/win1251_codec.h"
#include "storage/win1251_case.h"

namespace torvix::catalog {
namespace {

// Feeds every text to DistinctTexts and then copies the string_views from sorted() into owned
// strings. The views own no characters, and distinct is destroyed when the function returns.
std::vector<std::string> sortedOf(const std::vector<std::string>& texts) {
    DistinctTexts distinct;
    for (const std::string& text : texts) distinct.add(text);
    const std::vector<std::string_view> sorted = distinct.sorted();
    return {sorted.begin(), sorted.end()};
}

// Turns UTF-8 literals into the Windows-1251 bytes that DistinctTexts and the engine's comparison
// work on.
std::vector<std::string> cp1251(std::initializer_list<const char*> texts) {
    std::vector<std::string> bytes;
    for (const char* text : texts) bytes.push_back(core::win1251::fromQString(QString::fromUtf8(text)));
    return bytes;
}

// Duplicates go only when their bytes are equal. Texts that differ only in case stay separate, yet
// they are placed by an order that ignores case: "бензонасос" falls between "Амортизатор" and
// "Вал". In the case where three texts differ only in case, the expected order is ВАЗ, Ваз, ваз.
TEST(DistinctTexts, OrderWithoutCaseEachOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {"repeated texts once", cp1251({"Фильтр", "Втулка", "Фильтр", "Втулка"}),
         cp1251({"Втулка", "Фильтр"})},
        {"case does not order", cp1251({"бензонасос", "Амортизатор", "Вал"}),
         cp1251({"Амортизатор", "бензонасос", "Вал"})},
        {"Ё follows Е, before Ж", cp1251({"Жгут", "Ёлка", "Ель"}), cp1251({"Ель", "Ёлка", "Жгут"})},
        {"a text that begins another comes first", cp1251({"Фильтр масляный", "Фильтр"}),
         cp1251({"Фильтр", "Фильтр масляный"})},
        {"texts equal but for case are kept apart", cp1251({"ваз", "ВАЗ", "Ваз", "ваз"}),
         cp1251({"ВАЗ", "Ваз", "ваз"})},
        {"long texts alike in their first sixteen letters",
         cp1251({"Фильтр масляный ВАЗ 2107", "Фильтр масляный ВАЗ 2101", "Фильтр масляный Газ"}),
         cp1251({"Фильтр масляный ВАЗ 2101", "Фильтр масляный ВАЗ 2107", "Фильтр масляный Газ"})},
        {"Latin before Cyrillic, digits first", cp1251({"Лада", "Bosch", "2101", "audi"}),
         cp1251({"2101", "audi", "Bosch", "Лада"})},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sortedOf(c.texts), c.sorted);
    }
}

// Many texts of the catalogue's kind: every one is there once, and each
// follows the one before in the engine's order.
TEST(DistinctTexts, AgreeWithTheEnginesComparisonOnManyTexts) {
    // The words include case-only twins and the letters Ё and е, so that ties and near ties are
    // common among the generated texts.
    const std::vector<std::string> words =
        cp1251({"Фильтр", "фильтр", "масляный", "Ёмкость", "ВАЗ", "Bosch", "2107", "ель"});
    // The fixed seed 17 makes the same 5000 texts on every run, so a failure can be repeated.
    std::mt19937 random(17);
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        // Each text gets 1 to 4 words, because random() % 4 gives 0 to 3, and the words are joined
        // by single blanks.
        for (int word = 0, count = 1 + static_cast<int>(random() % 4); word < count; ++word)
            text += (word ? " " : "") + words[random() % words.size()];
        texts.push_back(text);
    }
    const std::vector<std::string> sorted = sortedOf(texts);
    // The output holds the same set of texts as the input, so nothing is lost or invented. The
    // next check, set size against list size, rules out any text appearing twice.
    EXPECT_EQ(std::set<std::string>(sorted.begin(), sorted.end()),
              std::set<std::string>(texts.begin(), texts.end()));
    EXPECT_EQ(std::set<std::string>(sorted.begin(), sorted.end()).size(), sorted.size());
    // Every neighbouring pair is checked with storage::win1251::compare, third argument true,
    // which must give at most 0. ASSERT stops at the first pair out of order and prints its index.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(storage::win1251::compare(sorted[i - 1], sorted[i], true), 0) << i;
}

}  // namespace
}  // namespace torvix::catalog
