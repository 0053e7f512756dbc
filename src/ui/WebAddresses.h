#pragma once
// The web addresses the program opens and the maker's contact lines of the
// About window, kept in this one place. The values are neutral placeholders.

#include <array>

namespace ui::web {

// The maker's homepage: "Website besuchen", the About window's homepage
// button and the more-programs window's "Webseite".
inline constexpr const char* homepage = "https://www.example.org/";

// The offers page of the offers window's "Angebot anschauen".
inline constexpr const char* offersPage = "https://www.example.org/angebot1.html";

// The web search of the entry window's "Kulmete aus dem Internet
// übernehmen"; the search word goes into the query key "q".
inline constexpr const char* recipeSearch = "https://www.example.org/suche";

// The maker's contact lines of the About window. The window puts "Tel. ",
// "Homepage: " and "E-Mail: " before the last three.
inline constexpr const char* makerName = "Max Mustermann";
inline constexpr const char* makerStreet = "Musterstraße 1";
inline constexpr const char* makerTown = "12345 Musterstadt";
inline constexpr const char* makerPhone = "0000 000000";
inline constexpr const char* makerHomepage = "www.example.org";
inline constexpr const char* makerEmail = "info@example.org";

// One program of the more-programs window: the number of its "Info"
// button, its name and its description page.
struct ProgramPage {
    int button;
    const char* name;
    const char* page;
};

inline constexpr std::array<ProgramPage, 19> morePrograms{{
    {3, "Haushaltsbuch", "https://www.example.org/programme/haushaltsbuch.html"},
    {4, "Adressverwaltung", "https://www.example.org/programme/adressen.html"},
    {5, "Terminplaner", "https://www.example.org/programme/termine.html"},
    {6, "Vereinsverwaltung", "https://www.example.org/programme/verein.html"},
    {7, "Fahrtenbuch", "https://www.example.org/programme/fahrtenbuch.html"},
    {8, "Weinkeller", "https://www.example.org/programme/weinkeller.html"},
    {9, "Bücherregal", "https://www.example.org/programme/buecher.html"},
    {10, "Notizzettel", "https://www.example.org/programme/notizen.html"},
    {11, "Gartenkalender", "https://www.example.org/programme/garten.html"},
    {12, "Geburtstagsliste", "https://www.example.org/programme/geburtstage.html"},
    {13, "Inventarliste", "https://www.example.org/programme/inventar.html"},
    {14, "Stundenzettel", "https://www.example.org/programme/stunden.html"},
    {16, "Sammlerkatalog", "https://www.example.org/programme/sammlung.html"},
    {17, "Vorratskammer", "https://www.example.org/programme/vorrat.html"},
    {18, "Trainingstagebuch", "https://www.example.org/programme/training.html"},
    {34, "Medienarchiv", "https://www.example.org/programme/medien.html"},
    {38, "Kassenbuch", "https://www.example.org/programme/kasse.html"},
    {40, "Reiseplaner", "https://www.example.org/programme/reisen.html"},
    {42, "Familienchronik", "https://www.example.org/programme/chronik.html"},
}};

} // namespace ui::web
