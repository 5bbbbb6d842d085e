/*
 * Turns the program's printed fit lines back into rectangles and a flag, skipping output that has
 * another form.
 */
#include "app/support/FitLines.h"

#include <regex>
#include <string>

namespace tolm::test
{

namespace
{
// Groups 1 to 4 are the window, 5 to 8 the editor and 9 the verdict; positions may be negative,
// sizes may not.
const std::regex fitLine { R"(TOLM FIT  window (-?\d+) (-?\d+) (\d+) (\d+)  editor (-?\d+) (-?\d+) (\d+) (\d+)  inside (yes|NO))" };

juce::Rectangle<int> rectAt (const std::smatch& m, size_t first)
{
    return { std::stoi (m[first]), std::stoi (m[first + 1]), std::stoi (m[first + 2]), std::stoi (m[first + 3]) };
}
} // namespace

std::optional<FitLine> FitLine::read (const juce::String& line)
{
    const auto text = line.toStdString();
    std::smatch m;
    // regex_match needs the whole line to fit, so extra text before or after gives nullopt.
    if (! std::regex_match (text, m, fitLine))
        return std::nullopt;
    return FitLine { rectAt (m, 1), rectAt (m, 5), m[9] == "yes" };
}

std::vector<FitLine> FitLine::allIn (const juce::String& output)
{
    std::vector<FitLine> lines;
    for (const auto& line : juce::StringArray::fromLines (output))
        if (auto fit = read (line))
            lines.push_back (*fit);
    return lines;
}

} // namespace tolm::test
