/*
 * Keeps the pad's settings in the PAD child of the plug-in state and links four axis parameters to
 * the targets they move. The constructor binds the axes, fills an unset pad from the first
 * template, then listens to the tree and starts the timer. The setting getters read the tree on
 * each call, so an undo or a restored state needs no second copy brought up to date; set and
 * applyTemplate write to it and call changed(). parameterChanged can arrive on any thread and only
 * raises atomic flags, and setTransport likewise only stores atomics.
 */
#include "pad/Engine.h"

#include "files/FileNumbers.h"

#include "pad/PadProperties.h"
#include "pad/TemplatesFile.h"

#include <cmath>

namespace tolm::pad
{
namespace
{
    const juce::Identifier& padType()
    {
        static const juce::Identifier type ("PAD");
        return type;
    }

    const juce::Identifier& slotId (const char stem, int n)
    {
        static const juce::Identifier ids[3][kNumAxes] = {
            { "t0", "t1", "t2", "t3" },
            { "c0", "c1", "c2", "c3" },
            { "d0", "d1", "d2", "d3" },
        };
        // Rows hold axis targets, corner targets and corner down states; any stem other than 't'
        // or 'c' selects the last.
        const int row = stem == 't' ? 0 : (stem == 'c' ? 1 : 2);
        return ids[row][juce::jlimit (0, kNumAxes - 1, n)];
    }

    constexpr float kDefaultSize = 0.7f;
} // namespace

const PadProperties& padProperties()
{
    static const PadProperties names;
    return names;
}

Engine::Engine (juce::AudioProcessorValueTreeState& s, Setup setupToUse, Clock clockToUse)
    : state (s), setup (std::move (setupToUse)), clock (std::move (clockToUse))
{
    touchedList.reserve (kNumAxes);

    for (int n = 0; n < kNumAxes; ++n)
    {
        axisIds[n] = setup.prefix + axisLetter (n);
        axes[n] = state.getParameter (axisIds[n]);
        state.addParameterListener (axisIds[n], this);
        lastValues[n] = axisValue (n);
    }

    // Runs before the tree listener is attached, so the first template's writes cause no
    // callbacks, just the one changed() at the end of applyTemplate.
    ensureSetup();
    state.state.addListener (this);
    startTimer (kTickMs);
}

Engine::~Engine()
{
    // Stopped first, so that no tick works on an engine that is being taken apart.
    stopTimer();
    // A host must never see a gesture begun and not ended, so a touch still open when
    // the engine goes is closed first.
    endTouch();
    state.state.removeListener (this);
    for (int n = 0; n < kNumAxes; ++n)
        state.removeParameterListener (axisIds[n], this);
}

juce::RangedAudioParameter* Engine::axis (int n) const noexcept
{
    return juce::isPositiveAndBelow (n, kNumAxes) ? axes[n] : nullptr;
}

// A missing axis or a value that is not finite reads as 0, so callers need no check of their own.
float Engine::axisValue (int n) const
{
    if (auto* p = axis (n))
    {
        const float v = p->getValue();
        if (std::isfinite (v))
            return v;
    }
    return 0.0f;
}

// Even a read may create the PAD child. It is created without the undo manager, so that reading a
// setting never adds an undo step.
juce::ValueTree Engine::padTree() const
{
    // The state has a child for every parameter, so the PAD child is looked for only
    // when the one found last has left the state (a restored state is a new tree).
    if (! (padChild.isValid() && padChild.getParent() == state.state))
        padChild = state.state.getOrCreateChildWithName (padType(), nullptr);
    return padChild;
}

juce::var Engine::property (const juce::Identifier& name, const juce::var& fallback) const
{
    return padTree().getProperty (name, fallback);
}

// The settings come from saved states and files, so they are read with the readers that
// never convert a number that does not fit.
bool Engine::isOn() const { return boolOr (property (padProperties().on, true), true); }
// The fallback is given twice: once for a missing property, once for a value that cannot be read
// as the type.
bool Engine::isCorners() const { return boolOr (property (padProperties().corners, false), false); }
bool Engine::isHold() const { return boolOr (property (padProperties().hold, false), false); }
bool Engine::isDriveOn() const { return boolOr (property (padProperties().drive, false), false); }
int Engine::driveShape() const { return intOr (property (padProperties().shape, 0), 0); }
// Shape and rate are returned unclamped; driveBeats cuts a rate of 9 to 5. The default rate 2 is
// "1 BAR", 4 beats a cycle.
int Engine::driveRate() const { return intOr (property (padProperties().rate, 2), 2); }
juce::String Engine::templateName() const { return property (padProperties().templateName, juce::String()).toString(); }

float Engine::driveSize() const
{
    // A size from a hand-edited state or preset may be "nan" or "inf"; it would carry
    // straight into the axes' values.
    return floatOr (property (padProperties().size, (double) kDefaultSize), kDefaultSize);
}

// The result is a position in setup.targets, not a table row. Null entries are skipped but still
// counted, and an empty or unknown ID gives -1.
int Engine::indexOf (const juce::String& id) const
{
    if (id.isEmpty())
        return -1;
    for (size_t i = 0; i < setup.targets.size(); ++i)
        if (auto* p = setup.targets[i]; p != nullptr && p->getParameterID() == id)
            return (int) i;
    return -1;
}

juce::RangedAudioParameter* Engine::targetParameter (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) setup.targets.size()) ? setup.targets[(size_t) index] : nullptr;
}

// Slots store parameter IDs and are looked up on each call, so a saved choice still holds when the
// target list changes its order.
int Engine::axisTarget (int n) const { return indexOf (property (slotId ('t', n), juce::String()).toString()); }
int Engine::cornerTarget (int n) const { return indexOf (property (slotId ('c', n), juce::String()).toString()); }
bool Engine::cornerDown (int n) const { return boolOr (property (slotId ('d', n), false), false); }
// The meaning of n depends on the mode: slot 0 is axis X, or corner W when corners are on.
int Engine::target (int n) const { return isCorners() ? cornerTarget (n) : axisTarget (n); }

Template Engine::asTemplate (const juce::String& name) const
{
    Template t;
    t.name = name;
    t.corners = isCorners();
    for (int n = 0; n < kNumAxes; ++n)
    {
        // The raw IDs are copied, not looked up, so one that matches no target here still survives
        // in the template.
        t.t[(size_t) n] = property (slotId ('t', n), juce::String()).toString();
        t.c[(size_t) n] = property (slotId ('c', n), juce::String()).toString();
        t.d[(size_t) n] = cornerDown (n);
    }
    return t;
}

void Engine::set (const juce::Identifier& name, const juce::var& value)
{
    padTree().setProperty (name, value, state.undoManager);
    // The tree reports only a value that differs, so this call covers an equal one. After a real
    // change changed() runs twice and must bear it.
    changed();
}

void Engine::ensureSetup()
{
    const auto pad = padTree();
    // A slot that is present but empty counts as set up, so a pad the user has cleared is not
    // filled again.
    if (pad.hasProperty (slotId ('t', 0)) || pad.hasProperty (slotId ('c', 0)))
        return;
    if (! setup.templates.empty())
        applyTemplate (setup.templates.front(), false);
}

void Engine::applyTemplate (const Template& t, bool throughUndo)
{
    // An open touch is closed before the targets change under it.
    endTouch();

    auto* undo = throughUndo ? state.undoManager : nullptr;
    auto pad = padTree();
    pad.setProperty (padProperties().corners, t.corners, undo);
    // Both the axis and the corner slots are written whatever the mode, so switching modes later
    // finds the template's other half. Once the listener is attached, each differing property
    // calls changed() while the template is still partly written.
    for (int n = 0; n < kNumAxes; ++n)
    {
        pad.setProperty (slotId ('t', n), t.t[(size_t) n], undo);
        pad.setProperty (slotId ('c', n), t.c[(size_t) n], undo);
        pad.setProperty (slotId ('d', n), t.d[(size_t) n], undo);
    }
    pad.setProperty (padProperties().templateName, t.name, undo);
    changed();
}

std::vector<Template> Engine::userTemplates() const
{
    return readTemplatesFile (setup.userFile);
}

bool Engine::writeUserTemplates (const std::vector<Template>& list) const
{
    return writeTemplatesFile (setup.userFile, list);
}

void Engine::setTransport (double bpm, double quarterNotes, bool isPlaying) noexcept
{
    // A tempo of 1 or less, or one that is not finite, becomes 120. The three stores are relaxed
    // and independent, so a reader may pair a new tempo with an old position.
    tempo.store (std::isfinite (bpm) && bpm > 1.0 ? bpm : 120.0, std::memory_order_relaxed);
    songPosition.store (std::isfinite (quarterNotes) ? quarterNotes : 0.0, std::memory_order_relaxed);
    playing.store (isPlaying, std::memory_order_relaxed);
}

juce::String Engine::valueText (int targetIndex, float normalised) const
{
    auto* p = targetParameter (targetIndex);
    if (p == nullptr)
        return {};

    const auto text = p->getText (normalised, 12).trim();
    const auto label = p->getLabel().trim();
    // The label is added only when the text lacks it: "3.2" with "Hz" gives "3.2 Hz", while "50 %"
    // with "%" stays as it is.
    if (label.isEmpty() || text.endsWithIgnoreCase (label))
        return text;
    return text + " " + label;
}

void Engine::parameterChanged (const juce::String& parameterID, float)
{
    // Any thread, the audio thread included: compare and raise flags, nothing else.
    if (quiet.load (std::memory_order_relaxed))
        return;
    for (int n = 0; n < kNumAxes; ++n)
        if (parameterID == axisIds[n])
            moved[n].exchange (true);
}

// The listener hears the whole state, parameter children included; the type test keeps their
// changes from counting as pad changes.
void Engine::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tree.hasType (padType()))
        changed();
}

void Engine::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (padType()))
        changed();
}

void Engine::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (padType()))
        changed();
}

void Engine::valueTreeRedirected (juce::ValueTree&)
{
    // Raised before changed(), so that whatever runs from there already sees that the tree was
    // replaced.
    redirected.exchange (true);
    changed();
}

} // namespace tolm::pad
