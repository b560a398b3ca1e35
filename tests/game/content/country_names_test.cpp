// The countries' words in every language as the game reads them from names.json: every capital
// is the hand-checked table's (tools/names/capitals.json), so none is left empty or in English
// where the language has its own name, and the Cyrillic languages write names and capitals in
// Cyrillic.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Catalogue.h"
#include "game/core/Localization.h"

namespace game {
namespace {

constexpr const char* kAssets = VEXIL_SOURCE_DIR "/assets";

// Letters only from the Cyrillic block (spaces, hyphens, dashes, commas and the apostrophe
// letters between them).
bool IsCyrillic(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        char32_t point = lead;
        int length = 1;
        if (lead >= 0xf0) {
            point = lead & 0x07, length = 4;
        } else if (lead >= 0xe0) {
            point = lead & 0x0f, length = 3;
        } else if (lead >= 0xc0) {
            point = lead & 0x1f, length = 2;
        }
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        i += length;
        const bool asciiLetter = (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
        const bool cyrillic = point >= 0x0400 && point <= 0x052f;
        const bool apostrophe = point == 0x02bc || point == 0x2019;
        const bool dash = point >= 0x2010 && point <= 0x2015;
        if (asciiLetter || (point >= 0x80 && !cyrillic && !apostrophe && !dash)) {
            return false;
        }
    }
    return true;
}

TEST(CountryNames, EveryCapitalInEveryLanguageIsTheTablesAndCyrillicLanguagesWriteCyrillic) {
    const CatalogueResult catalogue = LoadCatalogue(std::string(kAssets) + "/catalogue.json");
    ASSERT_TRUE(catalogue.ok()) << catalogue.error;
    ASSERT_EQ(catalogue.catalogue.countries.size(), 231u);
    std::string error;
    const auto names =
        ReadCountryNames(std::string(kAssets) + "/names.json", catalogue.catalogue, &error);
    ASSERT_NE(names, nullptr) << error;
    std::ifstream tableFile(VEXIL_SOURCE_DIR "/tools/names/capitals.json");
    const nlohmann::json table = nlohmann::json::parse(tableFile)["Capitals"];

    for (const Language& language : Languages()) {
        if (&language == &English()) {
            continue;
        }
        const std::string code(language.code);
        const bool cyrillic = code == "ru" || code == "uk";
        for (const CountryRecord& country : catalogue.catalogue.countries) {
            const CountryWords& words = names->at(code).at(country.countryName);
            const std::string where = code + ": " + country.countryName;
            ASSERT_TRUE(table.contains(country.iso2) && table[country.iso2].contains(code))
                << where << " is not in the capitals table";
            const std::string listed = table[country.iso2][code];
            EXPECT_FALSE(words.capital.empty()) << where;
            // The English capital only where the table says the language writes it so.
            EXPECT_EQ(words.capital, listed) << where << " (English: " << country.capital << ")";
            if (cyrillic) {
                EXPECT_TRUE(IsCyrillic(words.capital)) << where << ": " << words.capital;
                EXPECT_TRUE(IsCyrillic(words.name)) << where << ": " << words.name;
            }
        }
    }
}

}  // namespace
}  // namespace game
