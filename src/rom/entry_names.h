#pragma once

#include <array>
#include <cstdio>
#include <string>

// The names the pages list portraits and characters by (the ROM holds none for them);
// they also name exported files.
inline constexpr std::array<const char*, 19> portraitNames = {
    "Terra", "Locke", "Cyan",  "Shadow", "Edgar",         "Sabin", "Celes", "Strago", "Relm",  "Setzer",
    "Mog",   "Gau",   "Gogo",  "Umaro",  "Vicks & Wedge", "Imp",   "Leo",   "Banon",  "Ghost",
};

inline constexpr std::array<const char*, 22> characterNames = {
    "Terra", "Locke", "Cyan",  "Shadow",  "Edgar", "Sabin", "Celes",       "Strago",         "Relm",  "Setzer", "Mog",
    "Gau",   "Gogo",  "Umaro", "Soldeir", "Kappa", "Leo",   "Banon",       "Esper Terra",    "Merchant Locke", "Ghost", "Kefka",
};

// "019 Mudwisp": an entry as the lists, the gallery, the command line and exported
// file names show it, its number in three digits; the number alone for an entry
// without a name.
inline std::string numberedName(int number, const std::string& name)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return name.empty() ? std::string(digits) : digits + (" " + name);
}
