#include "game/core/Localization.h"

#include <fmt/format.h>
#include <libintl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/async/WorldService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/AssetJson.h"
#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/core/SavedState.h"

// GNU gettext keeps the translations it found; bumping this counter tells it they are stale
// (its manual's way of switching language in a running program).
extern "C" int _nl_msg_cat_cntr;

namespace game {
namespace {

constexpr const char* kDomain = "vexil";

// Digit groups and decimal marks as CLDR gives them; the spaces are no-break ones (narrow in
// French) so a number never wraps.
constexpr std::array<Language, 13> kLanguages{{
    {"en", "English", "en", ",", "."},
    {"de", "Deutsch", "de", ".", ","},
    {"fr", "Français", "fr", "\u202f", ","},
    {"es", "Español", "es", ".", ","},
    {"pt_BR", "Português (Brasil)", "pt-br", ".", ","},
    {"it", "Italiano", "it", ".", ","},
    {"nl", "Nederlands", "nl", ".", ","},
    {"pl", "Polski", "pl", "\u00a0", ","},
    {"tr", "Türkçe", "tr", ".", ","},
    {"ru", "Русский", "ru", "\u00a0", ","},
    {"uk", "Українська", "uk", "\u00a0", ","},
    {"id", "Bahasa Indonesia", "id", ".", ","},
    {"vi", "Tiếng Việt", "vi", ".", ","},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::span<const Language> Languages() {
    return kLanguages;
}

const Language& English() {
    return kLanguages.front();
}

const Language* FindLanguage(std::string_view locale) {
    // language[_territory][.codeset][@modifier], with '-' accepted for '_'.
    const std::size_t end = locale.find_first_of(".@");
    std::string name = Lower(locale.substr(0, end));
    std::replace(name.begin(), name.end(), '-', '_');
    const std::string language = name.substr(0, name.find('_'));
    if (language.empty())
        return nullptr;
    for (const Language& offered : kLanguages) {
        const std::string code = Lower(offered.code);
        if (code == name)
            return &offered;
    }
    for (const Language& offered : kLanguages) {
        const std::string code = Lower(offered.code);
        if (code.substr(0, code.find('_')) == language)
            return &offered;
    }
    return nullptr;
}

const Language& LanguageFromEnvironment(const EnvironmentReader& read) {
    if (const char* list = read("LANGUAGE"); list && *list) {
        std::string_view entries(list);
        while (!entries.empty()) {
            const std::size_t colon = entries.find(':');
            if (const Language* found = FindLanguage(entries.substr(0, colon)))
                return *found;
            entries = colon == std::string_view::npos ? "" : entries.substr(colon + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = read(variable); value && *value) {
            const Language* found = FindLanguage(value);
            return found ? *found : English();
        }
    }
    return English();
}

Localization::Localization(engine::World&) : language_(&English()) {
    // gettext translates nothing in the "C" locale; C.UTF-8 is always there and lets it read
    // UTF-8 catalogues without converting them.
    if (const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        !messages || std::string_view(messages) == "C" || std::string_view(messages) == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    static const bool bound = [] {
        const std::string folder = LocaleFolder();
        bindtextdomain(kDomain, folder.c_str());
        bind_textdomain_codeset(kDomain, "UTF-8");
        engine::Log::Info("translations: {}", folder);
        return true;
    }();
    (void)bound;
    Activate();
}

Localization& Localization::Current() {
    return *engine::CurrentService<Localization>("the translations");
}

void Localization::Activate() {
    // The language gettext was last pointed at, by whichever world.
    static const Language* active = nullptr;
    if (active == language_)
        return;
    active = language_;
    // LANGUAGE stays set from here on, so later switches replace its text in place.
    const std::string code(language_->code);
    setenv("LANGUAGE", code.c_str(), 1);
    ++_nl_msg_cat_cntr;
}

void Localization::Choose(std::string_view once, const Language& desktop) {
    if (!once.empty()) {
        if (const Language* found = FindLanguage(once)) {
            Switch(*found);
            return;
        }
        engine::Log::Warn("--language {} names no language of the game; choosing as usual", once);
    }
    if (SavedState::Has(saved::language)) {
        const std::string stored = SavedState::Get(saved::language);
        if (const Language* found = FindLanguage(stored)) {
            Switch(*found);
            return;
        }
        engine::Log::Warn("the stored language '{}' names no language of the game; kept, unused",
                          stored);
    }
    Switch(desktop);
}

void Localization::Switch(const Language& language) {
    if (&language == language_)
        return;
    engine::Log::Info("language: {}", language.code);
    language_ = &language;
    ++version_;
    Activate();
    Changed.Invoke();
}

void Localization::Pick(const Language& language) {
    SavedState::Set(saved::language, language.code);
    Switch(language);
}

std::string Localization::Translate(std::string_view msgid) {
    // gettext("") is the catalogue's header, never a text of the game.
    if (msgid.empty() || language_ == &English())
        return std::string(msgid);
    Activate();
    const std::string id(msgid);
    return dgettext(kDomain, id.c_str());
}

std::string Localization::TranslatePlural(std::string_view singular, std::string_view plural,
                                          unsigned long n) {
    const std::string one(singular), many(plural);
    if (language_ == &English())
        return n == 1 ? one : many;
    Activate();
    return dngettext(kDomain, one.c_str(), many.c_str(), n);
}

const CountryWords* Localization::Words(std::string_view english) const {
    if (!names_ || language_ == &English())
        return nullptr;
    const auto language = names_->find(language_->code);
    if (language == names_->end())
        return nullptr;
    const auto country = language->second.find(english);
    return country == language->second.end() ? nullptr : &country->second;
}

CountryTexts Localization::Country(const CountryConfig& config) const {
    const CountryWords* words = Words(config.CountryName);
    if (!words)
        return {config.CountryName, config.Capital, config.Currency,
                config.Population,  config.Area,    config.NamePronounce};
    return {words->name,
            words->capital,
            words->currency,
            FormatFacts(config.Population),
            FormatFacts(config.Area),
            words->name};
}

std::string Localization::CountryName(std::string_view english) const {
    const CountryWords* words = Words(english);
    return words ? words->name : std::string(english);
}

std::shared_ptr<const CountryNames> ReadCountryNames(const std::string& file,
                                                     const Catalogue& catalogue,
                                                     std::string* error) {
    auto names = std::make_shared<CountryNames>();
    const std::string problem =
        asset::ReadDocumentFile(file, "country names", [&](const nlohmann::json& document) {
            const asset::Node root(document, "");
            if (root["Format"].Int() != 1)
                root["Format"].Fail("unknown format");
            const asset::Node languages = root["Languages"];
            for (const Language& language : Languages()) {
                if (&language == &English())
                    continue;
                const asset::Node countries = languages[language.code];
                auto& words = (*names)[std::string(language.code)];
                for (const CountryRecord& country : catalogue.countries) {
                    try {
                        const asset::Node entry = countries[country.iso2];
                        words[country.countryName] = {entry["Name"].NonEmptyString(),
                                                      entry["Capital"].NonEmptyString(),
                                                      entry["Currency"].NonEmptyString()};
                    } catch (const asset::FormatError& failure) {
                        throw asset::FormatError(fmt::format("{} has no words in {}: {}",
                                                             country.countryName, language.code,
                                                             failure.what()));
                    }
                }
            }
        });
    if (!problem.empty()) {
        if (error)
            *error = problem;
        return nullptr;
    }
    return names;
}

std::string Localization::FormatInteger(long long value) const {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += language_->group;
        out += digits[i];
    }
    return out;
}

std::string Localization::FormatFacts(std::string_view english) const {
    std::string out;
    out.reserve(english.size() + 8);
    for (std::size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        const bool betweenDigits =
            i > 0 && i + 1 < english.size() && IsDigit(english[i - 1]) && IsDigit(english[i + 1]);
        if (betweenDigits && c == ',')
            out += language_->group;
        else if (betweenDigits && c == '.')
            out += language_->decimal;
        else
            out += c;
    }
    return out;
}

std::string Tr(std::string_view msgid) {
    return Localization::Current().Translate(msgid);
}

std::string TrN(std::string_view singular, std::string_view plural, unsigned long n) {
    return Localization::Current().TranslatePlural(singular, plural, n);
}

std::string LocaleFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = program.parent_path() / "../share/locale";
        if (std::filesystem::exists(installed / "de/LC_MESSAGES/vexil.mo", error))
            return std::filesystem::weakly_canonical(installed, error).string();
    }
#ifdef VEXIL_BUILD_LOCALE_DIR
    return VEXIL_BUILD_LOCALE_DIR;
#else
    return "/usr/share/locale";
#endif
}

}  // namespace game
