#pragma once

// What the program says about itself: the log's first lines and the about box's credits.
namespace Settings {

inline constexpr const char* kContactLines =
    "Vindral option panel for innounp\r\n"
    "Contact: vindral@example.org\r\n"
    "Home page: https://vindral.example.org/\r\n";

inline constexpr const char* kCreditLines =
    "Vindral team, 2026, version 1.4\r\n"
    "Example Works, https://www.example.org/";

}
