#pragma once

#include <QString>

// Who the program says it is (Qt's organisation and application names, the
// maker's address) and how it prints its version.

inline const char *const kOrganisationName = "Kognitra GbR";
// The maker's host name. A neutral placeholder: the program contacts no
// site of its own, and the domain only keys Qt's per-organisation storage.
inline const char *const kOrganisationDomain = "kognitra.example.org";
// The maker's web address, derived from the one placeholder above.
inline const char *const kMakerWebLink = "https://kognitra.example.org/";
inline const char *const kApplicationName = "Kognitra Langzeitgedächtnistrainer";

// The program version as the window title and the about box show it:
// first digit, ".", next two digits, ".7" (1517 gives 1.51.7).
QString versionText();
