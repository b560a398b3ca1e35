#pragma once
// The language the game speaks. The interface's texts are translated by GNU gettext (domain
// "vexil"): the English texts of the code are the message ids, po/<code>.po holds each
// language's translations and the build compiles them into locale/<code>/LC_MESSAGES/vexil.mo.
// Log lines, analytics events and stored keys stay English.
//
// Which language: `--language CODE` for one run, else the player's choice in Settings (saved
// under "language"), else the desktop's locale (LanguageFromEnvironment), else English.
//
//   label->SetText(Tr("Settings"));
//   label->SetText(TrN("{0} Hint", "{0} Hints", n));   // then fmt::format(..., n)
//   Node::Label(N_("Back"), ...)                        // marked here, translated by the label
//
// Localization is a service of the World; a new world speaks English until told otherwise.
// gettext itself is process-wide: the service points it at its language whenever it switches.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/TextMark.h"  // N_()
#include "engine/events/Event.h"

namespace engine {
class World;
}

namespace game {

struct Catalogue;
struct CountryConfig;

struct Language {
    std::string_view code;     // gettext's name: "de", "pt_BR"
    std::string_view name;     // the language's own name for itself: "Deutsch"
    std::string_view voice;    // the espeak-ng voice of its spoken names
    std::string_view group;    // between thousands: "," in English, "." in German
    std::string_view decimal;  // the decimal mark
};

// Every language the game speaks, English (the reference) first.
std::span<const Language> Languages();
const Language& English();
// The offered language of a code or POSIX locale name ("de", "de_DE.UTF-8", "pt_BR", "pt-br",
// "ru_RU@latin"); null when it names none. "pt" alone is Brazilian Portuguese, the one offered.
const Language* FindLanguage(std::string_view locale);

// The desktop's language: the first offered entry of LANGUAGE (a colon-separated list), else
// the first set one of LC_ALL, LC_MESSAGES and LANG when it names an offered language; English
// otherwise ("C", "POSIX", unknown or unset).
using EnvironmentReader = std::function<const char*(const char*)>;
const Language& LanguageFromEnvironment(const EnvironmentReader& read);

// One country's words in one language, from assets/names.json (made by tools/names from
// iso-codes and CLDR).
struct CountryWords {
    std::string name;
    std::string capital;
    std::string currency;
};
// Language code -> the country's English name (the catalogue's CountryName) -> its words.
using CountryNames =
    std::map<std::string, std::map<std::string, CountryWords, std::less<>>, std::less<>>;
// Reads names.json for `catalogue`: every language of the game but English, every country,
// no word empty. Null, with `error` naming the file, language and country, when one lacks.
std::shared_ptr<const CountryNames> ReadCountryNames(const std::string& file,
                                                     const Catalogue& catalogue,
                                                     std::string* error);

// A country's texts as a screen shows them in the language spoken: its words from names.json,
// its numbers regrouped; the catalogue's English texts where names.json has none.
struct CountryTexts {
    std::string name;
    std::string capital;
    std::string currency;
    std::string population;
    std::string area;
    std::string spoken;  // what the speech synthesiser says, in the language's voice
};

class Localization {
public:
    explicit Localization(engine::World& world);
    // The current world's (made on first use).
    static Localization& Current();

    const Language& language() const { return *language_; }
    // Picks the language at start: `once` (from --language) if it names one, else the stored
    // choice, else `desktop`. A code that names no language is logged and passed over; a bad
    // stored value stays stored.
    void Choose(std::string_view once, const Language& desktop);
    // Speaks `language` from now on and tells Changed (nothing when it already does).
    void Switch(const Language& language);
    // The player's choice in Settings: switches and saves it (saved::language).
    void Pick(const Language& language);

    // Increases with every switch, so a text made earlier can tell it is stale.
    int version() const { return version_; }
    engine::Event<> Changed;

    std::string Translate(std::string_view msgid);
    std::string TranslatePlural(std::string_view singular, std::string_view plural,
                                unsigned long n);
    // The countries' words in every language; without them every country reads English.
    void SetCountryNames(std::shared_ptr<const CountryNames> names) { names_ = std::move(names); }
    CountryTexts Country(const CountryConfig& config) const;
    // A country's name, from its English one (the map's labels know countries by that).
    std::string CountryName(std::string_view english) const;

    // 1234567 -> "1,234,567" (English), "1.234.567" (German), "1 234 567" (French).
    std::string FormatInteger(long long value) const;
    // A display text of the catalogue ("1,904,569 km²") with its English digit groups
    // regrouped by the language's conventions.
    std::string FormatFacts(std::string_view english) const;

private:
    // Points gettext at this service's language (it is process-wide and another world may have
    // moved it).
    void Activate();

    const CountryWords* Words(std::string_view english) const;

    const Language* language_;
    int version_ = 0;
    std::shared_ptr<const CountryNames> names_;
};

// Translations through the current world's Localization.
std::string Tr(std::string_view msgid);
std::string TrN(std::string_view singular, std::string_view plural, unsigned long n);

// Where the compiled catalogues are: the build tree's locale/ for a developer's build, or
// PREFIX/share/locale beside an installed program.
std::string LocaleFolder();

}  // namespace game
