#include "midi/JsonGuard.h"

#include "files/FileNumbers.h"

#include <limits>

namespace tolm
{

namespace
{
    // juce::JSON adds up an integer's digits in 64 bits: 18 significant digits always fit.
    constexpr int maxIntegerDigits = 18;

    // The double reader adds up an exponent's digits in an int. Six are far beyond any
    // finite double and far below the int's limit.
    constexpr int maxExponentDigits = 6;

    using Text = juce::String::CharPointerType;

    // Moves past a run of digits; the count leaves out leading zeros, which both readers
    // skip without adding anything up.
    int skipDigits (Text& p)
    {
        while (*p == '0')
            ++p;

        int significant = 0;

        for (; p.isDigit(); ++p)
            ++significant;

        return significant;
    }

    // Moves past a number as both of the dependency's readers see it: digits, a fraction,
    // an exponent with its sign. false when a run is too long to add up safely.
    bool skipNumber (Text& p)
    {
        if (skipDigits (p) > maxIntegerDigits)
            return false;

        if (*p == '.')
        {
            ++p;
            skipDigits (p);
        }

        if (*p == 'e' || *p == 'E')
        {
            ++p;

            if (*p == '+' || *p == '-')
                ++p;

            if (skipDigits (p) > maxExponentDigits)
                return false;
        }

        return true;
    }

    double textNumber (const juce::String& text)
    {
        auto p = text.getCharPointer().findEndOfWhitespace();

        if (*p == '-' || *p == '+')
            ++p;

        if (! skipNumber (p))
            return std::numeric_limits<double>::quiet_NaN();

        return numberOfText (text);
    }

    // Texts become the number they read as; every other value stays as it is, for the
    // readers of FileNumbers.h.
    juce::var plainNumber (const juce::var& value)
    {
        return value.isString() ? juce::var (textNumber (value.toString())) : value;
    }
} // namespace

juce::Result checkJsonText (const juce::String& text, int maxNesting)
{
    int depth = 0;
    auto p = text.getCharPointer();

    while (! p.isEmpty())
    {
        const auto c = *p;

        if (c == '"' || c == '\'')
        {
            ++p;

            while (! p.isEmpty())
            {
                const auto d = p.getAndAdvance();

                if (d == '\\')
                {
                    if (p.isEmpty())
                        break;

                    ++p;
                }
                else if (d == c)
                {
                    break;
                }
            }
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxNesting)
                return juce::Result::fail ("NESTED DEEPER THAN " + juce::String (maxNesting) + " LEVELS");

            ++p;
        }
        else if (c == ']' || c == '}')
        {
            depth = juce::jmax (0, depth - 1);
            ++p;
        }
        else if (c == '-')
        {
            // The parser skips blanks after a minus sign and then takes whatever comes
            // as the first digit, even the end of the text.
            ++p;
            p = p.findEndOfWhitespace();

            if (! p.isDigit())
                return juce::Result::fail ("A MINUS SIGN WITHOUT A NUMBER");
        }
        else if (p.isDigit())
        {
            if (! skipNumber (p))
                return juce::Result::fail ("A NUMBER TOO LONG TO READ");
        }
        else
        {
            ++p;
        }
    }

    return juce::Result::ok();
}

juce::Result parseJson (const juce::String& text, juce::var& result)
{
    result = juce::var();

    if (const auto check = checkJsonText (text); check.failed())
        return check;

    const auto parsed = juce::JSON::parse (text, result);

    if (parsed.failed())
        result = juce::var();

    return parsed;
}

double jsonNumber (const juce::var& value, double fallback)
{
    return finiteOr (plainNumber (value), fallback);
}

int jsonInteger (const juce::var& value, int fallback)
{
    return intOr (plainNumber (value), fallback);
}

} // namespace tolm
