#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The view menu of the skin key: what it offers and how it reads. The editor shows it and
// acts on its answer (TolmVorlanixEditor::showViewMenu, viewMenuChosen).
namespace tolm::vorlanix::ui::viewMenu
{

// Item ids.
constexpr int noche = 1, tolm = 2;
constexpr int firstSize = 10;                       // firstSize + k: sizes[k]
constexpr int rate30 = 40, rate15 = 41, still = 42; // the drawing's rates 0, 1, 2
constexpr int descifre = 43;
constexpr int licences = 50;

// The window scales offered, smallest first.
constexpr std::array<float, 9> sizes { 0.5f, 0.6f, 0.7f, 0.85f, 1.0f, 1.15f, 1.3f, 1.5f, 1.75f };

// What the menu shows ticked and enabled.
struct State
{
    int skin = 1;               // the current skin: 1 NOCHE, 0 TOLM
    float largestScale = 1.75f; // the largest scale the screen holds (tolm::fit::largestScale)
    float windowScale = 1.0f;   // the editor's width / 1000
    int drawingRate = 0;        // 0 30 FPS, 1 15 FPS, 2 STILL
    bool deciphering = true;    // the process-wide DESCIFRE switch
};

// SKIN (NOCHE, TOLM), SIZE (50 % to 175 %; a size above the largest the screen holds is
// marked "  (BIGGER THAN THIS SCREEN)" and disabled; the size within 0.02 of the window's
// is ticked), ÁNIMA (30 FPS, 15 FPS, STILL), DESCIFRE (disabled while STILL), FONT LICENCES.
juce::PopupMenu build (const State& state);

// The licences of the three embedded faces, one after the other under their headings.
juce::String fontLicencesText();

} // namespace tolm::vorlanix::ui::viewMenu
