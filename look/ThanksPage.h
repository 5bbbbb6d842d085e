#pragma once

#include "look/ThanksEntries.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace tolm::thanks
{

// The full-page thank-you laid over the editor's content: the title block, the credits
// fading in line after line, a soft glow drifting across, scrolling when they do not
// fit, and the note of a hovered name in a band near the bottom. It draws with fixed
// colours of its own, the same in every skin.
//
// It never closes itself: a release of any mouse button, or Return, Esc or Space without
// modifiers, stops its timer and asks through onClose. Once shown it stays a child of the
// component it covers, hidden between showings. Message thread only.
class Page : public juce::Component,
             public juce::Timer
{
public:
    enum Style : int
    {
        bigLine = 1,     // the dedication and closing lines
        smallLine = 2,   // the introduction and the notes under the big lines
        heading = 3,
        name = 4,        // hoverable
        titleBlock = 5
    };

    // A laid-out line. Bounds are in the page's coordinates before scrolling; order is
    // its place in the order of appearance, 0 for the first.
    struct Item
    {
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> bounds;
        Style style = smallLine;
        float order = 0;
        juce::String note;
    };

    // title: the product's name, drawn as lettering in the title block and opening the
    // introduction line ("TOLM TORVE exists because of these people.").
    explicit Page (juce::String title);
    ~Page() override;

    // What closing does. showOver puts in one that only stops the timer and hides the
    // page when none is set.
    std::function<void()> onClose;

    // Lays the page over `cover` (its whole area, in front, with the keyboard focus),
    // adding it as a child the first time, and starts it from the top and from its first
    // fade.
    void showOver (juce::Component& cover);

    // Stops the timer and calls onClose.
    void close();

    // Lays out the title block, the introduction and the given entries for the page's
    // current size: names shrink from 17 pixels down to 11 until everything fits, and
    // content shorter than the page is centred. The page lays out entries() itself
    // whenever it is resized.
    void build (const std::vector<Entry>& table);

    // The interface face, plain, at exactly the given height, with the given extra
    // kerning factor.
    static juce::Font engraved (float height, float kerning);

    const juce::String& getTitle() const noexcept                 { return title; }
    const std::vector<Item>& getItems() const noexcept            { return items; }
    float getScroll() const noexcept                              { return scroll; }
    float getClock() const noexcept                               { return clock; }
    float getContentHeight() const noexcept                       { return contentHeight; }
    int getHoverIndex() const noexcept                            { return hoverIndex; }

    // The text under the page: footerScrolling while the content is taller than the page
    // leaves room for, else footerStill.
    static constexpr const char* footerScrolling = "SCROLL = MOVE   CLICK OR ESC = CLOSE";
    static constexpr const char* footerStill = "CLICK OR ESC = CLOSE";
    const char* footer() const noexcept   { return contentHeight > visibleHeight() ? footerScrolling : footerStill; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    // Every 33 ms while shown, 66 ms once the fades are long over: advances the clock.
    void timerCallback() override;

private:
    // The height the content may take before it scrolls: the footer keeps 30 pixels.
    float visibleHeight() const noexcept   { return (float) getHeight() - 30.0f; }
    void scrollBy (float pixels);
    void clampScroll();

    void paintItem (juce::Graphics&, const Item&, int index, float glowX) const;
    void paintTitleBlock (juce::Graphics&, const Item&, float appearance) const;

    juce::String title;
    std::vector<Item> items;
    float scroll = 0;          // pixels from the top of the content
    float clock = 0;           // seconds since the page was shown
    float contentHeight = 0;   // pixels
    int hoverIndex = -1;       // the hovered name item, -1 for none

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};

} // namespace tolm::thanks
