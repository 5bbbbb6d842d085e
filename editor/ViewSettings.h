#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace tolm::vorlanix::ui
{

// How the user likes to see the editor, as the view settings file holds it: "skin",
// "scale", "animaRate" and "descifre" (the RANDOM and RESET docks keep "random" and
// "reset" in the same file). Message thread only.
struct ViewChoices
{
    bool noche = true;      // "skin": 0 is TOLM, any other whole number NOCHE
    float scale = 1.0f;     // "scale", limited to 0.5 .. 1.75
    int animaRate = 0;      // "animaRate": 0 30 FPS, 1 15 FPS, 2 STILL, limited to 0 .. 2
    bool descifre = true;   // "descifre"

    // Names decipher unless the drawing stands still.
    bool namesDecipher() const noexcept { return animaRate != 2 && descifre; }
};

// The file's options: application "TOLM VORLANIX", suffix "settings", folder "Marrowfen",
// XML, saved 3000 ms after a change, the user's own, case-sensitive keys, no process lock.
juce::PropertiesFile::Options viewSettingsOptions();

// Application Support / Marrowfen / TOLM VORLANIX.settings, which on Linux is
// ~/.config/Marrowfen/TOLM VORLANIX.settings.
juce::File viewSettingsFile();

// The file, open for the editor's whole life. A file that cannot be read as XML (not a
// regular file, too large, broken or holding markup the XML parser cannot be trusted
// with) is moved aside to "TOLM VORLANIX (unreadable).settings" first and the settings
// start empty; when even that move fails, they live in memory only and are never saved.
std::unique_ptr<juce::PropertiesFile> openViewSettings();

// The choices the file holds; a missing key, an empty value, a number that is not finite
// or a whole number that does not fit gives the key's default.
ViewChoices readViewChoices (const juce::PropertySet& settings);

} // namespace tolm::vorlanix::ui
