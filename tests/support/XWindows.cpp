/*
 * Looks at and plays with the windows of an X display by running command-line tools and reading
 * what they print. Each query or action goes through run(), which starts one tool with DISPLAY set
 * and waits for it; the listings are then searched as text for ids, titles and bounds. A tool that
 * fails gives an empty result, which reads the same as finding no window. Nothing is cached, so
 * each call sees the display as it is then.
 */
#include "support/XWindows.h"

#include "app/support/ChildProgram.h"

namespace tolm::test
{

namespace
{
// Reads the number between a label and the end of its line: "  Width: 300" gives 300 for "Width:".
// A label that is not there gives 0.
int valueAfter (const juce::String& text, const juce::String& label)
{
    return text.fromFirstOccurrenceOf (label, false, false).upToFirstOccurrenceOf ("\n", false, false).trim().getIntValue();
}

// The window ids of xwininfo's listing lines ("     0x400007 "name": ..."), after the
// line that heads the list of children.
juce::StringArray listedWindows (const juce::String& listing)
{
    juce::StringArray ids;
    bool inList = false;

    // The flag is never cleared, so in a tree the ids at every depth are taken. The root and
    // parent lines come before the first heading and do not start with an id, which keeps them
    // out.
    for (const auto& line : juce::StringArray::fromLines (listing))
    {
        const auto trimmed = line.trim();

        if (trimmed.endsWith ("children:") || trimmed.endsWith ("child:") || trimmed.endsWith ("children."))
            inList = true;
        else if (inList && trimmed.startsWith ("0x"))
            ids.add (trimmed.upToFirstOccurrenceOf (" ", false, false));
    }

    return ids;
}
} // namespace

XWindows::XWindows (std::string displayName, juce::File folder)
    : display (std::move (displayName)), logFolder (std::move (folder))
{
}

// Leaves the display name empty, so run() refuses every tool until a derived class fills it in.
XWindows::XWindows (juce::File folder)
    : logFolder (std::move (folder))
{
}

XWindows XWindows::ofThisProcess (const juce::File& logFolder)
{
    // With DISPLAY unset the name is empty, and every query then comes back empty.
    return XWindows (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).toStdString(), logFolder);
}

bool XWindows::run (const std::vector<std::string>& arguments, juce::String* output) const
{
    if (display.empty())
        return false;

    ChildProgram tool (arguments, { { "DISPLAY", display } }, logFolder);

    // Gives a tool 2000 rounds, 20 seconds at 10 ms each. Rounds are counted, not time, so a
    // whileWaiting that takes longer stretches the limit.
    for (int waited = 0; waited < 20000 && tool.isRunning(); waited += 10)
    {
        if (whileWaiting)
            whileWaiting();
        else
            juce::Thread::sleep (10);
    }

    const bool ended = tool.waitForExit (0);

    // Handed over even when the tool failed, so callers look at the result before they read the
    // text.
    if (output != nullptr)
        *output = tool.output();

    return ended && tool.exitedNormally() && tool.exitCode() == 0;
}

std::optional<juce::Rectangle<int>> XWindows::findWindow (const juce::String& title) const
{
    // Several windows can share a title; hidden ones are passed over and the first viewable one
    // wins.
    for (const auto& id : windowsTitled (title))
        if (auto bounds = viewableBounds (id))
            return bounds;

    return std::nullopt;
}

std::optional<juce::Rectangle<int>> XWindows::viewableBounds (const juce::String& id) const
{
    juce::String info;

    // A window that has closed since it was listed makes xwininfo fail and counts as not viewable.
    // IsViewable also asks that all the window's ancestors are mapped.
    if (run ({ "xwininfo", "-id", id.toStdString() }, &info) && info.contains ("IsViewable"))
        return juce::Rectangle<int> (valueAfter (info, "Absolute upper-left X:"),
                                     valueAfter (info, "Absolute upper-left Y:"),
                                     valueAfter (info, "Width:"),
                                     valueAfter (info, "Height:"));

    return std::nullopt;
}

juce::StringArray XWindows::windowsTitled (const juce::String& title) const
{
    // JUCE stores WM_NAME as UTF8_STRING, which xwininfo -name does not match; its tree
    // lists the title all the same.
    juce::String tree;
    // The quotes and the colon are part of the search, so "Foo" does not find a window called "Foo
    // 2".
    juce::StringArray ids;

    if (run ({ "xwininfo", "-root", "-tree" }, &tree))
        for (const auto& line : juce::StringArray::fromLines (tree))
            if (line.contains ("\"" + title + "\":"))
                ids.add (line.trim().upToFirstOccurrenceOf (" ", false, false));

    return ids;
}

juce::StringArray XWindows::topLevelWindows() const
{
    juce::String children;
    return run ({ "xwininfo", "-root", "-children" }, &children) ? listedWindows (children) : juce::StringArray();
}

juce::StringArray XWindows::childrenOf (const juce::String& id) const
{
    juce::String children;
    return run ({ "xwininfo", "-id", id.toStdString(), "-children" }, &children) ? listedWindows (children)
                                                                                  : juce::StringArray();
}

int XWindows::countTopLevelWindows() const
{
    return topLevelWindows().size();
}

int XWindows::countAllWindows() const
{
    juce::String tree;
    return run ({ "xwininfo", "-root", "-tree" }, &tree) ? listedWindows (tree).size() : 0;
}

int XWindows::countWindows (const juce::String& title) const
{
    return windowsTitled (title).size();
}

juce::Image XWindows::capture (const juce::String& id) const
{
    const auto file = logFolder.getNonexistentChildFile ("capture", ".ppm");

    // The id and the path travel as $1 and $2, so the shell does not interpret their characters;
    // the second "sh" only fills $0. The exit code is that of xwdtopnm, the last in the pipe.
    if (! run ({ "sh", "-c", "xwd -silent -id \"$1\" | xwdtopnm > \"$2\"", "sh", id.toStdString(),
                 file.getFullPathName().toStdString() }))
        return {};

    juce::MemoryBlock data;
    file.loadFileAsData (data);
    file.deleteFile();
    return fromPortablePixmap (data);
}

// netpbm's binary colour form: "P6", width, height and the largest value as decimal words
// separated by white space, one more white space character, then three bytes a pixel.
juce::Image XWindows::fromPortablePixmap (const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const size_t size = data.getSize();
    size_t at = 0;

    // Skips white space, then reads up to the next one and stops in front of it. At the end of the
    // data it gives an empty text, which turns into 0 as a number.
    const auto word = [&]
    {
        juce::String text;
        while (at < size && juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) bytes[at]))
            ++at;
        while (at < size && ! juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) bytes[at]))
            text += (juce::juce_wchar) bytes[at++];
        return text;
    };

    if (word() != "P6")
        return {};

    const int width = word().getIntValue(), height = word().getIntValue(), largest = word().getIntValue();
    // Steps over exactly one separator, because the first pixel byte may itself have the value of
    // a white space character. For "P6 2 1 255" and a line end, the pixels start at byte 11.
    ++at;

    // The step above can leave the position one past the end, and std::min keeps the unsigned
    // subtraction from wrapping round. A 2 by 1 picture needs 6 bytes after its header.
    if (width <= 0 || height <= 0 || largest != 255 || size - std::min (at, size) < (size_t) width * (size_t) height * 3)
        return {};

    juce::Image image (juce::Image::RGB, width, height, false);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 3)
            image.setPixelAt (x, y, juce::Colour (bytes[at], bytes[at + 1], bytes[at + 2]));

    return image;
}

bool XWindows::moveWindow (const juce::String& title, juce::Point<int> to) const
{
    // Repeats the search of findWindow() because the move needs the id, not the bounds.
    for (const auto& id : windowsTitled (title))
        if (viewableBounds (id))
            return run ({ "xdotool", "windowmove", id.toStdString(), std::to_string (to.x), std::to_string (to.y) });

    return false;
}

bool XWindows::click (juce::Point<int> where, int button) const
{
    // One xdotool run does both, and --sync holds the click back until the pointer has moved.
    return run ({ "xdotool", "mousemove", "--sync", std::to_string (where.x), std::to_string (where.y), "click",
                  std::to_string (button) });
}

bool XWindows::drag (juce::Point<int> from, juce::Point<int> to) const
{
    // The pauses give the window time to take in the pointer before the press, and the press
    // before the first move.
    std::vector<std::string> steps { "xdotool", "mousemove", std::to_string (from.x), std::to_string (from.y),
                                     "sleep", "0.2", "mousedown", "1", "sleep", "0.2" };
    constexpr int moves = 8;

    for (int i = 1; i <= moves; ++i)
    {
        // Multiplying before dividing keeps the rounding from adding up: 10 px go 1, 2, 3, 5, 6,
        // 7, 8, 10, so the last step lands exactly on the target.
        const auto at = from + (to - from) * i / moves;
        for (const auto& word : { std::string ("mousemove"), std::to_string (at.x), std::to_string (at.y),
                                  std::string ("sleep"), std::string ("0.05") })
            steps.push_back (word);
    }

    for (const auto& word : { "sleep", "0.2", "mouseup", "1" })
        steps.emplace_back (word);

    return run (steps);
}

} // namespace tolm::test
