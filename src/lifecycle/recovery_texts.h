/*
 * Holds the fixed texts of the message shown over a page whose web process ended: titles and body
 * texts, and the labels of the two buttons that page_recovery_gtk.cpp puts on the card.
 */
#pragma once

// What the window says over a page whose web process ended (page_recovery.h).

#include <string_view>

namespace morvenna::lifecycle::texts {

inline constexpr std::string_view STOPPED_TITLE = "Widok aplikacji przestał działać";
inline constexpr std::string_view OUT_OF_MEMORY_TITLE = "Widokowi aplikacji zabrakło pamięci";
inline constexpr std::string_view BRINGING_BACK =
    "Trwa przywracanie: aplikacja wczytuje się ponownie z folderu quovr. "
    "Zmiany z ostatnich sekund przed awarią mogły nie zostać zapisane.";

inline constexpr std::string_view STOPPED_AGAIN_TITLE = "Widok aplikacji znów przestał działać";
inline constexpr std::string_view NOT_AGAIN =
    "Widok aplikacji przestaje działać raz po raz, więc Morvenna nie wczytuje go ponownie. "
    "Zmiany zapisane w folderze quovr są bezpieczne. Zamknij aplikację i uruchom ją jeszcze raz; "
    "przy następnym uruchomieniu wybierz „Przejmij”.";

// build_message copies each label into a std::string, because GTK takes a null-terminated C string
// and a string_view carries no such guarantee.
inline constexpr std::string_view TRY_AGAIN_BUTTON = "Spróbuj ponownie";
inline constexpr std::string_view CLOSE_BUTTON = "Zamknij";

}  // namespace morvenna::lifecycle::texts
