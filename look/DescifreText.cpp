/*
 * Text::set works out for each character a start time and a list of steps ending in the character
 * itself; Text::shown then only looks up the step that is due and changes nothing. The switch is
 * read in set alone, so turning it off lets a running effect finish. Without cells, shown returns
 * the plain text.
 */
#include "look/DescifreText.h"

#include "look/CodePoints.h"
#include "look/Descifre.h"
#include "look/DescifreGenerator.h"

#include <cmath>

namespace tolm::descifre
{

namespace
{
// A text of any length starts its last letter at most 550 ms after its first.
double gapFor (size_t count) noexcept
{
    // Up to 11 letters keep the 55 ms gap; 21 letters get 550 / 20 = 27.5 ms. A count of one must
    // not reach the division.
    return count <= 1 ? 55.0 : std::min (55.0, 550.0 / (double) (count - 1));
}

// The same text set at the same time always deciphers the same way.
std::int64_t seedFor (const std::vector<juce::juce_wchar>& characters, double nowMs) noexcept
{
    std::uint64_t h = 0;
    for (auto c : characters)
        h = h * 101 + (std::uint32_t) c;

    const double scaled = 7.0 * nowMs;
    // Casting a value that is not finite or exceeds 64 bits would be undefined, so such a time
    // counts as 0.
    const bool representable = std::isfinite (scaled) && std::abs (scaled) < 9.0e18;
    const auto time = representable ? (std::int64_t) scaled : (std::int64_t) 0;
    return time ^ (std::int64_t) h;
}
} // namespace

Text::~Text() = default;

void Text::set (const juce::String& newText, bool, double nowMs)
{
    text = newText;
    cells.clear();
    end = 0;

    if (! enabled() || text.isEmpty())
        return;

    const auto characters = codePointsOf (text);
    const double gap = gapFor (characters.size());
    const bool kanaAvailable = kanaTypeface() != nullptr;
    const auto& markText = marks();
    const auto& digitText = digits();

    Generator random (seedFor (characters, nowMs));
    end = nowMs;
    cells.reserve (characters.size());

    for (size_t j = 0; j < characters.size(); ++j)
    {
        const auto ch = characters[j];
        Cell cell;
        cell.letter = ch;
        cell.start = nowMs + 120.0 + (double) j * gap + 160.0 * random.fraction();

        if (juce::CharacterFunctions::isWhitespace (ch))
        {
            cell.steps.add (ch);
        }
        else
        {
            // The order of draws fixes the result: changing it, or the number of draws, alters
            // every later letter too.
            for (int k = 0; k < 3; ++k)
                cell.steps.add (markText[random.index (13)]);
            for (int k = 0; k < 2; ++k)
                cell.steps.add (digitText[random.index (10)]);

            if (const auto kana = kanaOf (ch); kana != 0 && kanaAvailable)
            {
                // Two entries keep the kana up for 190 ms.
                cell.steps.add (kana);
                cell.steps.add (kana);
            }
            cell.steps.add (ch);
        }

        // The random delay can exceed the gap, so an earlier letter may settle last; hence the
        // maximum over all cells.
        end = std::max (end, cell.start + stepMs * (cell.steps.size() - 1));
        cells.push_back (std::move (cell));
    }
}

void Text::setPlain (const juce::String& newText)
{
    text = newText;
    cells.clear();
    end = 0;
}

juce::String Text::shown (double nowMs) const
{
    // The negated comparison also sends a time that is not a number to the plain text.
    if (cells.empty() || ! (nowMs < end))
        return text;

    juce::String result;
    result.preallocateBytes (cells.size() * 3);

    for (const auto& cell : cells)
    {
        int k = 0;
        // At 200 ms after the start, floor (200 / 95) = 2 picks the third step; the limit holds
        // settled letters on their last.
        if (nowMs >= cell.start)
            k = (int) juce::jlimit (0.0, (double) (cell.steps.size() - 1), std::floor ((nowMs - cell.start) / stepMs));
        result << juce::String::charToString (cell.steps[k]);
    }
    return result;
}

} // namespace tolm::descifre
