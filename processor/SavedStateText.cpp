/*
 * Converts shore values to and from text and tells which saved versions need their PRESS
 * converted. Writing and reading both limit each value to its row, so an out-of-range number is
 * corrected on either way. Rows the writer leaves out come back as table defaults.
 */
#include "processor/SavedState.h"

#include "engine/Rows.h"
#include "files/FileNumbers.h"

#include <charconv>
#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    bool storedInShores (int row)
    {
        // The second test relies on the rows from vaivenOn to mixLock standing together in the
        // table; a row inserted between them would be left out too.
        return row != rows::freno && ! (row >= rows::vaivenOn && row <= rows::mixLock);
    }

    int leadingInteger (const juce::String& piece)
    {
        return tolm::intOr (piece.trimStart().initialSectionContainingOnly ("-0123456789"), 0);
    }

} // namespace

bool savedBeforePressCurve (const juce::String& version)
{
    if (version.isEmpty())
        return true;

    juce::StringArray pieces;
    pieces.addTokens (version, ".", {});
    const auto number = [&pieces] (int i) { return i < pieces.size() ? leadingInteger (pieces[i]) : 0; };

    // Compared as numbers, not as text, so 0.5.9 is below 0.5.11. A missing piece counts as 0,
    // which puts a plain 0.5 below it as well.
    const int major = number (0), minor = number (1), patch = number (2);
    if (major != 0)
        return major < 0;
    if (minor == 5)
        return patch < 11;
    return minor < 5;
}

float migratedPress (float oldValue)
{
    if (! std::isfinite (oldValue))
        return getParamSpec (rows::press).defaultValue;
    // Limited before the root is taken, as a negative number would give NaN.
    return std::sqrt (juce::jlimit (0.0f, 1.0f, oldValue));
}

juce::String shoreValuesText (const ParamValues& values)
{
    juce::String text;
    text.preallocateBytes (8000);
    for (int i = 0; i < kNumParams; ++i)
    {
        if (! storedInShores (i))
            continue;

        char number[32];
        // to_chars writes no terminating zero, so the length is taken from the end pointer it
        // returns.
        const auto end = std::to_chars (number, number + sizeof (number), limitToRow (i, values[(size_t) i])).ptr;
        if (text.isNotEmpty())
            text << ' ';
        text << getParamSpec (i).id << '=' << juce::String (number, (size_t) (end - number));
    }
    return text;
}

ParamValues shoreValuesFromText (const juce::String& text)
{
    ParamValues values = getDefaultValues();

    juce::StringArray pairs;
    pairs.addTokens (text, " ", {});
    for (const auto& pair : pairs)
    {
        const int equals = pair.indexOfChar ('=');
        // Doubled blanks give empty pieces, which are dropped here too.
        if (equals <= 0)
            continue;
        const int row = rowOfId (pair.substring (0, equals));
        if (row < 0)
            continue;
        const auto number = pair.substring (equals + 1).trim();
        if (number.isEmpty())
            continue;
        values[(size_t) row] = limitToRow (row, tolm::floatOr (number, getParamSpec (row).defaultValue));
    }
    return values;
}

} // namespace tolm::vorlanix
