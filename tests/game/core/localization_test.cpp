// The game's languages: which one the desktop asks for, which one a run speaks, and the
// translations as the build compiled them from po/ — complete, with their placeholders, in
// letters the game's fonts draw.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SpeechSynth.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Font.h"
#include "game/core/Localization.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::Prefs;

class Languages : public GameWorld {
protected:
    Localization& localization() { return Localization::Current(); }
    const Language& Code(std::string_view code) {
        const Language* found = FindLanguage(code);
        EXPECT_NE(found, nullptr) << code;
        return found ? *found : English();
    }
};

TEST_F(Languages, TheDesktopLocaleIsReadInPosixOrderAndAnUnknownOneIsEnglish) {
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
        {nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "ru"},
        {"ja:vi:de", "ru_RU.UTF-8", nullptr, nullptr, "vi"},  // the first offered entry
        {"ja", nullptr, nullptr, "pl_PL.UTF-8", "pl"},        // none offered: the locale decides
        {"", "", "", "tr_TR.UTF-8", "tr"},                    // empty means unset
        {nullptr, "C", nullptr, "de_DE.UTF-8", "en"},         // LC_ALL=C wins, and is English
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "pt_PT.UTF-8", "pt_BR"},  // the Portuguese offered
        {nullptr, nullptr, nullptr, "pt-BR", "pt_BR"},
        {nullptr, nullptr, nullptr, "uk_UA.UTF-8@euro", "uk"},
        {nullptr, nullptr, nullptr, "id_ID", "id"},
        {nullptr, nullptr, nullptr, "NL_nl", "nl"},
    };
    for (const Case& c : cases) {
        const std::map<std::string, const char*> environment = {{"LANGUAGE", c.language},
                                                                {"LC_ALL", c.all},
                                                                {"LC_MESSAGES", c.messages},
                                                                {"LANG", c.lang}};
        const Language& found = LanguageFromEnvironment([&](const char* name) {
            const auto it = environment.find(name);
            return it == environment.end() ? nullptr : it->second;
        });
        EXPECT_EQ(found.code, c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(Languages, TheCommandLineBeatsTheStoredChoiceWhichBeatsTheDesktop) {
    struct Case {
        const char* once;
        const char* stored;  // null: nothing stored
        const char* expected;
        const char* logged;  // a warning that says what was passed over
    };
    const Case cases[] = {
        {"", nullptr, "fr", nullptr},     {"", "de", "de", nullptr},
        {"ru", "de", "ru", nullptr},      {"xx", "de", "de", "--language xx"},
        {"", "klingon", "fr", "klingon"}, {"", "", "fr", "stored language"},
        {"vi", "klingon", "vi", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.once) + " / " + (c.stored ? c.stored : "-"));
        Prefs::DeleteAll();
        if (c.stored)
            Prefs::SetString(saved::language.name, c.stored);
        localization().Switch(English());
        engine::LogCapture log;
        localization().Choose(c.once, Code("fr"));
        EXPECT_EQ(localization().language().code, c.expected);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        }
        // A bad stored choice is kept, not thrown away; choosing never writes one.
        if (c.stored) {
            EXPECT_EQ(Prefs::GetString(saved::language.name), c.stored);
        } else {
            EXPECT_FALSE(Prefs::HasKey(saved::language.name));
        }
    }
}

TEST_F(Languages, APickIsSavedAndTold) {
    int told = 0;
    localization().Changed += engine::Delegate<>(this, "told", [&] { ++told; });
    localization().Pick(Code("uk"));
    EXPECT_EQ(Prefs::GetString(saved::language.name), "uk");
    EXPECT_EQ(told, 1);
    localization().Switch(Code("uk"));  // no change, nothing told
    EXPECT_EQ(told, 1);
    localization().Changed -= engine::Delegate<>(this, "told", [] {});
}

TEST_F(Languages, TextsAreTranslatedThroughTheCompiledCatalogues) {
    struct Case {
        const char* code;
        const char* english;
        const char* translated;
    };
    const Case cases[] = {
        {"en", "Settings", "Settings"},
        {"de", "Settings", "Einstellungen"},
        {"ru", "Collection", "Коллекция"},
        {"vi", "Capital", "Thủ đô"},
        {"pt_BR", "Play", "Jogar"},
        {"tr", "Skip", "Geç"},
        {"de", "A text the game never had", "A text the game never had"},
        {"de", "", ""},  // never gettext's header
    };
    for (const Case& c : cases) {
        localization().Switch(Code(c.code));
        EXPECT_EQ(Tr(c.english), c.translated) << c.code;
    }
}

TEST_F(Languages, PluralsFollowEachLanguagesRules) {
    struct Case {
        const char* code;
        unsigned long n;
        const char* expected;
    };
    const Case cases[] = {
        {"en", 1, "{0} Hint"},       {"en", 0, "{0} Hints"},       {"en", 2, "{0} Hints"},
        {"de", 1, "{0} Tipp"},       {"de", 3, "{0} Tipps"},       {"fr", 0, "{0} indice"},
        {"fr", 1, "{0} indice"},     {"fr", 2, "{0} indices"},     {"ru", 1, "{0} подсказка"},
        {"ru", 2, "{0} подсказки"},  {"ru", 5, "{0} подсказок"},   {"ru", 11, "{0} подсказок"},
        {"ru", 21, "{0} подсказка"}, {"ru", 22, "{0} подсказки"},  {"uk", 3, "{0} підказки"},
        {"pl", 1, "{0} podpowiedź"}, {"pl", 2, "{0} podpowiedzi"}, {"pl", 12, "{0} podpowiedzi"},
        {"id", 1, "{0} petunjuk"},   {"id", 7, "{0} petunjuk"},    {"vi", 2, "{0} gợi ý"},
    };
    for (const Case& c : cases) {
        localization().Switch(Code(c.code));
        EXPECT_EQ(TrN("{0} Hint", "{0} Hints", c.n), c.expected) << c.code << " " << c.n;
    }
}

TEST_F(Languages, NumbersAreGroupedByTheLanguagesConventions) {
    struct Case {
        const char* code;
        const char* english;
        const char* expected;
    };
    const Case cases[] = {
        {"en", "1,904,569 km²", "1,904,569 km²"},
        {"de", "1,904,569 km²", "1.904.569 km²"},
        {"fr", "267,663,435", "267\u202f663\u202f435"},
        {"ru", "2,381,741 km²", "2\u00a0381\u00a0741 km²"},
        {"de", "0.44 km²", "0,44 km²"},
        {"vi", "Won, Euro", "Won, Euro"},  // a comma between words stays
    };
    for (const Case& c : cases) {
        localization().Switch(Code(c.code));
        EXPECT_EQ(localization().FormatFacts(c.english), c.expected) << c.code;
    }
    localization().Switch(Code("de"));
    EXPECT_EQ(localization().FormatInteger(-1234567), "-1.234.567");
    EXPECT_EQ(localization().FormatInteger(999), "999");
}

// One entry of a .po or .pot file.
struct Entry {
    std::string msgid;
    std::string plural;
    std::vector<std::string> translations;
    bool fuzzy = false;
};

std::string Unquote(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    std::string out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 1 < close) {
            const char next = line[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += line[i];
        }
    }
    return out;
}

std::vector<Entry> ReadPo(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<Entry> entries;
    Entry current;
    std::string* field = nullptr;
    bool fuzzy = false;
    const auto finish = [&] {
        if (!current.msgid.empty())
            entries.push_back(current);
        current = {};
        field = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos)
            fuzzy = true;
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("msgid_plural", 0) == 0) {
            current.plural = Unquote(line);
            field = &current.plural;
        } else if (line.rfind("msgid", 0) == 0) {
            finish();
            current.fuzzy = fuzzy;
            fuzzy = false;
            current.msgid = Unquote(line);
            field = &current.msgid;
        } else if (line.rfind("msgstr", 0) == 0) {
            current.translations.push_back(Unquote(line));
            field = &current.translations.back();
        } else if (line[0] == '"' && field) {
            *field += Unquote(line);
        }
    }
    finish();
    return entries;
}

// What a translation must carry over from its English text: placeholders and rich-text tags.
std::multiset<std::string> Markers(const std::string& text) {
    static const std::regex marker(R"(\{[0-9]+\}|<[^>]*>)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST_F(Languages, EveryTextOfTheTemplateIsTranslatedInEveryLanguageWithItsPlaceholders) {
    const std::vector<Entry> pot = ReadPo(VEXIL_SOURCE_DIR "/po/vexil.pot");
    ASSERT_GT(pot.size(), 50u);
    for (const Language& language : game::Languages()) {
        if (&language == &English())
            continue;
        const std::string file = VEXIL_SOURCE_DIR "/po/" + std::string(language.code) + ".po";
        std::map<std::string, Entry> translated;
        for (const Entry& entry : ReadPo(file)) translated[entry.msgid] = entry;
        for (const Entry& english : pot) {
            const auto found = translated.find(english.msgid);
            ASSERT_NE(found, translated.end()) << file << " lacks \"" << english.msgid << "\"";
            const Entry& entry = found->second;
            EXPECT_FALSE(entry.fuzzy) << file << ": \"" << english.msgid << "\" is fuzzy";
            ASSERT_FALSE(entry.translations.empty()) << file << ": " << english.msgid;
            for (const std::string& text : entry.translations) {
                EXPECT_FALSE(text.empty()) << file << ": \"" << english.msgid << "\" is empty";
                EXPECT_EQ(Markers(text), Markers(english.msgid))
                    << file << ": \"" << text << "\" for \"" << english.msgid << "\"";
                EXPECT_EQ(std::count(text.begin(), text.end(), '\n') > 0,
                          std::count(english.msgid.begin(), english.msgid.end(), '\n') > 0)
                    << file << ": \"" << text << "\" breaks lines unlike the English";
            }
        }
    }
}

TEST_F(Languages, EveryTextOfEveryLanguageHasAGlyphInTheGamesFonts) {
    std::vector<std::string> texts;
    for (const Language& language : game::Languages()) {
        texts.emplace_back(language.name);
        if (&language == &English())
            continue;
        for (const Entry& entry :
             ReadPo(VEXIL_SOURCE_DIR "/po/" + std::string(language.code) + ".po"))
            texts.insert(texts.end(), entry.translations.begin(), entry.translations.end());
    }
    ASSERT_GT(texts.size(), 12u * 50);
    engine::ui::FontLibrary& fonts = engine::ui::FontLibrary::Current();
    for (const char* font : {"Fredoka-Bold", "Fredoka-SemiBold", "Fredoka-Regular"}) {
        engine::ui::FontFamily& family =
            fonts.Family(VEXIL_SOURCE_DIR "/assets/fonts/" + std::string(font) + ".ttf");
        for (const std::string& text : texts) {
            const std::vector<char32_t> missing = family.MissingGlyphs({48, false, false}, text);
            EXPECT_TRUE(missing.empty())
                << font << " cannot draw U+" << std::hex << (missing.empty() ? 0 : missing[0])
                << " of \"" << text << "\"";
        }
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(LanguageVoices, EveryLanguageHasItsOwnEspeakVoice) {
    engine::LogCapture log;
    for (const Language& language : game::Languages()) {
        engine::SpeechSynth speech{std::string(language.voice)};
        if (!speech.available())
            GTEST_SKIP() << "espeak-ng cannot start here";
        EXPECT_FALSE(speech.SynthesizePcm(std::string(language.name)).empty()) << language.code;
        EXPECT_FALSE(log.Contains("no voice")) << language.code << ": " << language.voice;
    }
}

}  // namespace
}  // namespace game::test
