/*
 * Holds the expected set of editor controls as tables and compares a freshly built editor with
 * them. The first test collects the content's children that carry a parameter row and walks them
 * beside the table, checking type, texts, properties and membership in the editor's lists. The
 * second takes the remaining buttons, matches them to a table of keys and strikes each one off, so
 * a key that nobody listed is left over and noticed. Adding, removing or reordering a control
 * means changing these tables too.
 */
#include "EditorRig.h"

#include "editor/IconKey.h"
#include "editor/SkinButton.h"
#include "engine/ParamTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using tolm::test::EditorRig;
using Knob = TolmVorlanixEditor::Knob;
using Switch = TolmVorlanixEditor::Switch;

namespace
{
// The kinds a control is sorted into by its class and slider style. The last one also catches
// whatever fits none of the others.
enum Kind
{
    knob,
    fader,
    padX,   // a knob made linear horizontal
    padY,   // a knob made linear vertical
    toggle,
    combo,
    engineKey
};

// One parameter control as the constructor makes it: its row, kind, label (knobs and
// faders) or text (switches and keys), "side" (knobs) or "style" (switches), the word its
// tooltip opens with, and whether the refresh lists it.
struct Row
{
    int row;
    Kind kind;
    const char* text;
    const char* variant;
    const char* tip;
    // True by default, so the table names just the exceptions: TEMPO and the VAIVÉN controls.
    bool listed = true;
};

const std::vector<Row>& table()
{
    // The sequence matters, because entry i is compared with the i-th parameter control among the
    // content's children. Row 335 appears twice, once for each engine key. FRENO's empty tip
    // matches any tooltip. The bytes c3 89 are É in UTF-8, so these texts are read with fromUTF8.
    static const std::vector<Row> rows = {
        { 0, combo, "", "", "RATE" },                   { 1, combo, "", "", "DIRECTION" },
        { 8, combo, "", "", "STONE" },                  { 4, knob, "EDGE", "text", "EDGE" },
        { 5, knob, "RANGE", "roll", "RANGE" },          { 6, knob, "BITE", "text", "BITE" },
        { 7, knob, "SHARP", "roll", "SHARP" },          { 3, knob, "GLIDE", "text", "GLIDE" },
        { 2, knob, "SWING", "text", "SWING" },          { 9, toggle, "FRENO", "roll", "" },
        { 335, engineKey, "TORVE", "", "TORVE" },       { 335, engineKey, "GLASS", "", "GLASS" },
        { 270, toggle, "FOLLOW", "roll", "FOLLOW" },    { 271, knob, "AMOUNT", "roll", "FOLLOW AMOUNT" },
        { 272, knob, "ATTACK", "roll", "ATTACK" },      { 273, knob, "RELEASE", "roll", "RELEASE" },
        { 274, toggle, "FINE", "roll", "FINE STONE" },  { 276, combo, "", "", "FINE MODE" },
        { 275, knob, "OFFSET", "roll", "FINE OFFSET" }, { 277, knob, "LAG", "roll", "FINE LAG" },
        { 278, knob, "SPREAD", "roll", "FINE SPREAD" }, { 279, toggle, "VOICE", "light", "VOICE" },
        { 280, combo, "", "", "VOICE KIND" },           { 281, knob, "MOUTH", "light", "MOUTH" },
        { 282, knob, "THROAT", "light", "THROAT" },     { 283, toggle, "PEDAL", "roll", "PEDAL" },
        { 287, combo, "", "", "RESTART" },              { 284, knob, "CHANCE", "roll", "CHANCE" },
        { 285, knob, "JITTER", "roll", "JITTER" },      { 286, knob, "SHIFT", "roll", "SHIFT" },
        { 288, toggle, "SPARKS", "roll", "SPARKS" },    { 289, knob, "SPIN", "roll", "SPIN" },
        { 290, knob, "SPARKS", "roll", "SPARKS" },      { 291, knob, "CRUSH", "roll", "CRUSH" },
        { 292, toggle, "STRIKE", "roll", "STRIKE" },    { 293, knob, "CHOP", "roll", "CHOP" },
        { 294, knob, "LENGTH", "roll", "LENGTH" },      { 295, knob, "KICK", "roll", "KICK" },
        { 296, combo, "", "", "STRIKE SHAPE" },         { 315, knob, "TEMPO", "text", "TEMPO", false },
        { 297, knob, "MIX", "text", "MIX" },            { 298, toggle, "DRY", "pill", "DRY" },
        { 306, toggle, "MATCH", "pill", "MATCH" },      { 319, toggle, "LOCK", "pill", "MIX LOCK" },
        { 299, fader, "COARSE", "", "COARSE" },         { 300, fader, "FINE", "", "FINE" },
        { 301, knob, "KEEP", "text", "KEEP" },          { 302, knob, "PRESS", "text", "PRESS" },
        { 303, knob, "LOW CUT", "text", "LOW CUT" },    { 304, knob, "HIGH CUT", "text", "HIGH CUT" },
        { 305, knob, "WIDTH", "text", "WIDTH" },        { 307, knob, "OUT", "text", "OUT" },
        { 308, toggle, "VAIV\xc3\x89N", "roll", "VAIV\xc3\x89N", false },
        { 310, combo, "", "", "ROUTE", false },         { 314, combo, "", "", "CROSSING", false },
        { 311, toggle, "TIDE", "roll", "TIDE", false }, { 312, combo, "", "", "TIDE RATE", false },
        { 313, combo, "", "", "TIDE SHAPE", false },    { 316, toggle, "PAD", "pill", "PAD", false },
        { 317, padX, "", "text", "PAD X", false },      { 318, padY, "", "text", "PAD Y", false },
        { 309, knob, "FERRY", "roll", "VAIV\xc3\x89N", false },
        { 320, toggle, "LFO 1", "roll", "LFO 1" },      { 321, combo, "", "", "WAVE" },
        { 322, combo, "", "", "RATE" },                 { 323, combo, "", "", "TARGET" },
        { 324, knob, "DEPTH", "roll", "DEPTH" },        { 325, toggle, "LFO 2", "roll", "LFO 2" },
        { 326, combo, "", "", "WAVE" },                 { 327, combo, "", "", "RATE" },
        { 328, combo, "", "", "TARGET" },               { 329, knob, "DEPTH", "roll", "DEPTH" },
        { 330, toggle, "LFO 3", "roll", "LFO 3" },      { 331, combo, "", "", "WAVE" },
        { 332, combo, "", "", "RATE" },                 { 333, combo, "", "", "TARGET" },
        { 334, knob, "DEPTH", "roll", "DEPTH" },
    };
    return rows;
}

// Sorts by class first and by slider style second. The engine keys are not of the switch class, so
// they fall through to the end.
Kind kindOf (juce::Component& control)
{
    if (auto* slider = dynamic_cast<Knob*> (&control))
        switch (slider->getSliderStyle())
        {
            case juce::Slider::RotaryHorizontalVerticalDrag: return knob;
            case juce::Slider::LinearHorizontal: return padX;
            // Faders and PAD Y share this style. The "side" property tells them apart, since
            // faders are made without it.
            case juce::Slider::LinearVertical: return slider->getProperties().contains ("side") ? padY : fader;
            // An unexpected style gets a kind that the table never gives a slider, so the
            // comparison fails instead of passing unnoticed.
            default: return engineKey;
        }
    if (dynamic_cast<Switch*> (&control) != nullptr)
        return toggle;
    if (dynamic_cast<juce::ComboBox*> (&control) != nullptr)
        return combo;
    return engineKey;
}

juce::String textOf (juce::Component& control)
{
    if (auto* button = dynamic_cast<juce::Button*> (&control))
        return button->getButtonText();
    return {};
}

juce::String tooltipOf (juce::Component& control)
{
    // Tooltips come from a separate base class that a plain component lacks, hence the cast. With
    // no such base the text is empty, which fails against any tip that is not empty.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&control))
        return client->getTooltip();
    return {};
}

template <typename Entry>
bool lists (const std::vector<Entry>& list, const juce::Component* control, int row)
{
    // Pointer and row must match in the same entry. A control listed under another's row does not
    // count.
    return std::any_of (list.begin(), list.end(), [&] (const Entry& e) { return e.control == control && e.row == row; });
}
} // namespace

TEST (ControlTable, EveryParameterControlInTheOrderOfTheTableWithItsTextsAndLists)
{
    EditorRig rig;
    const auto& editor = *rig.editor;

    std::vector<juce::Component*> controls;
    for (auto* child : rig.content().getChildren())
    {
        // The void check is needed because a missing property converts to 0, which is also a real
        // row, RATE. Without it, children with no target would be taken for that row.
        const auto& target = child->getProperties()["midiTarget"];
        // The keys' own targets begin at 100000, far above the parameter rows, so this comparison
        // leaves them to the second test.
        if (! target.isVoid() && (int) target < tolm::vorlanix::kNumParams)
            controls.push_back (child);
    }
    // Stops here on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ (controls.size(), table().size());

    // Filled in table order during the walk, to be compared with the editor's own lists at the
    // end.
    std::vector<juce::Component*> knobs, labelled;
    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto& control = *controls[i];
        const auto& expected = table()[i];
        const auto& props = control.getProperties();
        SCOPED_TRACE ("row " + std::to_string (expected.row) + " " + expected.text);

        EXPECT_EQ ((int) props["midiTarget"], expected.row);
        EXPECT_EQ (kindOf (control), expected.kind);
        // With VAIVÉN PAD off, as it starts, PAD X and PAD Y wait hidden.
        EXPECT_EQ (control.isVisible(), expected.kind != padX && expected.kind != padY);
        EXPECT_TRUE (tooltipOf (control).startsWith (juce::String::fromUTF8 (expected.tip)))
            << tooltipOf (control);
        // The property must be present on the three DEPTH knobs and absent from the other
        // controls.
        EXPECT_EQ (props["bipolar"].isVoid(), expected.kind != knob || ! juce::String (expected.text).startsWith ("DEPTH"));

        const bool sliderKind = expected.kind == knob || expected.kind == fader || expected.kind == padX || expected.kind == padY;
        if (sliderKind)
        {
            EXPECT_EQ (props["side"].toString(), expected.variant);
            EXPECT_EQ (lists (editor.getKnobList(), &control, expected.row), expected.listed);

            const auto label = juce::String::fromUTF8 (expected.text);
            const auto entry = std::find_if (editor.getLabelList().begin(), editor.getLabelList().end(),
                                             [&] (const auto& e) { return e.control == &control; });
            // PAD X and PAD Y have an empty text in the table, and for them there must be no label
            // entry at all.
            EXPECT_EQ (entry != editor.getLabelList().end(), label.isNotEmpty());
            if (entry != editor.getLabelList().end())
            {
                EXPECT_EQ (entry->label, label);
                labelled.push_back (&control);
            }
            // Faders count here as well: the editor keeps COARSE and FINE in the same list as the
            // knobs.
            if (expected.listed)
                knobs.push_back (&control);

            // A cast to a reference throws if the class is wrong, and GoogleTest reports that as a
            // failure.
            auto& slider = dynamic_cast<juce::Slider&> (control);
            EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
            EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), tolm::vorlanix::getParamSpec (expected.row).defaultValue);
            EXPECT_EQ (slider.getTextFromValue (slider.getValue()),
                       rig.rig.processor->tableParams[(size_t) expected.row]->getCurrentValueAsText())
                << "the bubble shows the parameter's own text";
        }
        else if (expected.kind == toggle)
        {
            EXPECT_EQ (textOf (control), juce::String::fromUTF8 (expected.text));
            EXPECT_EQ (props["style"].toString(), expected.variant);
            // A switch flips itself on a click. The engine keys further down must not, as a second
            // click on the current engine would turn its light off.
            EXPECT_TRUE (dynamic_cast<juce::Button&> (control).getClickingTogglesState());
            EXPECT_EQ (lists (editor.getSwitchList(), &control, expected.row), expected.listed);
        }
        else if (expected.kind == combo)
        {
            auto& box = dynamic_cast<juce::ComboBox&> (control);
            const auto& choices = tolm::vorlanix::getParamSpec (expected.row).choices;
            // Has to hold before the loop, which reads the choices by item index.
            ASSERT_EQ (box.getNumItems(), choices.size());
            for (int item = 0; item < box.getNumItems(); ++item)
            {
                // Ids run from 1 because JUCE keeps 0 for no selection, so an id is the
                // parameter's choice index plus one.
                EXPECT_EQ (box.getItemId (item), item + 1);
                EXPECT_EQ (box.getItemText (item), choices[item]);
            }
            EXPECT_EQ (lists (editor.getComboList(), &control, expected.row), expected.listed);
        }
        else
        {
            EXPECT_EQ (textOf (control), expected.text);
            EXPECT_FALSE (dynamic_cast<juce::Button&> (control).getClickingTogglesState());
            EXPECT_FALSE (props.contains ("style"));
        }
    }

    // The lists hold these controls and nothing else, in the order they were made.
    std::vector<juce::Component*> inKnobList, inLabelList;
    for (const auto& e : editor.getKnobList())
        inKnobList.push_back (e.control);
    for (const auto& e : editor.getLabelList())
        inLabelList.push_back (e.control);
    // Comparing whole vectors catches extra, missing and reordered entries at once.
    EXPECT_EQ (inKnobList, knobs);
    EXPECT_EQ (inLabelList, labelled);
    // The loop has already found each listed control, so a matching size rules out extras. Of 16
    // switches, VAIVÉN, TIDE and PAD are not listed, which leaves 13.
    EXPECT_EQ (editor.getSwitchList().size(), 13u);
    // Of 20 combo boxes, ROUTE, CROSSING, TIDE RATE and TIDE SHAPE are not listed, which leaves
    // 16.
    EXPECT_EQ (editor.getComboList().size(), 16u);
}

TEST (ControlTable, TheTopRowKeysAndTheirMidiTargets)
{
    EditorRig rig;

    struct Key
    {
        const char* text;
        int glyph;          // -1: a text key
        // Says which class the key is built from, not whether it has a target: UNDO is learnable
        // and still carries no target property.
        bool learnable;
        int target;         // 0: none
        const char* style;  // "": none
        const char* tip;
    };
    const Key keys[] = {
        { "<", -1, true, 100002, "icon", "The previous preset (one undo step)" },
        { ">", -1, true, 100001, "icon", "The next preset (one undo step)" },
        { "", -1, false, 0, "preset", "PRESETS: click for the list" },
        { "SAVE", -1, false, 0, "", "SAVE these settings" },
        { "SOUND", -1, false, 0, "", "SOUNDS: the wheel" },
        { "SEQ", -1, false, 0, "", "SEQUENCES: THE STEPS" },
        { "MIDI", 5, false, 0, "", "MIDI: what your controller is linked to" },
        { "RANDOM: pick what changes", 0, true, 100000, "", "RANDOM: pick what changes" },
        { "UNDO (ctrl-Z)", 1, true, 0, "", "UNDO (ctrl-Z)" },
        { "REDO (ctrl-shift-Z)", 2, true, 0, "", "REDO (ctrl-shift-Z)" },
        { "HISTORY: every change", 3, true, 0, "", "HISTORY: every change" },
        { "RESET: choose what goes back", 4, true, 0, "", "RESET: choose what goes back" },
        { "WXYZ: the TOLM PAD", 7, false, 0, "", "WXYZ: the TOLM PAD" },
        { "KEEP", -1, false, 0, "pill", "KEEP: the blend you hear becomes the knobs" },
    };

    std::vector<juce::Button*> buttons;
    for (auto* child : rig.content().getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            if (! button->getProperties().contains ("midiTarget") || (int) button->getProperties()["midiTarget"] >= 100000)
                buttons.push_back (button);

    for (const auto& key : keys)
    {
        SCOPED_TRACE (key.text);
        // Icon keys are matched by glyph and text keys by their exact text. The preset key's text
        // is empty, so the skin key is excluded by name to keep it from being taken instead.
        const auto found = std::find_if (buttons.begin(), buttons.end(), [&] (juce::Button* b) {
            auto* icon = dynamic_cast<tolm::vorlanix::ui::IconKey*> (b);
            return key.glyph < 0 ? (icon == nullptr && b->getButtonText() == key.text && b->getName() != "skin")
                                 : (icon != nullptr && icon->getGlyph() == key.glyph);
        });
        ASSERT_NE (found, buttons.end());
        auto& button = **found;
        // The reference above is to the button itself, not to its place in the vector, so it stays
        // good after the erase. Striking the key off also stops a later entry from matching it
        // again.
        buttons.erase (found);

        // This is the real text check for icon keys, which were found by glyph alone.
        EXPECT_TRUE (button.getButtonText().startsWith (key.text));
        EXPECT_TRUE (button.getTooltip().startsWith (key.tip)) << button.getTooltip();
        EXPECT_EQ (button.getProperties()["style"].toString(), key.style);
        EXPECT_EQ (button.getProperties().contains ("midiTarget"), key.target != 0);
        if (key.target != 0)
            EXPECT_EQ ((int) button.getProperties()["midiTarget"], key.target);
        // Even the keys built from the switch class, such as < and >, must not latch: they act
        // once per click.
        EXPECT_FALSE (button.getClickingTogglesState());
        EXPECT_TRUE (button.isVisible());

        // Two classes count as learnable, one for text keys and one for icon keys. A plain icon
        // key such as MIDI is neither.
        const bool learnable = dynamic_cast<Switch*> (&button) != nullptr
                            || dynamic_cast<tolm::vorlanix::ui::Learnable<tolm::vorlanix::ui::IconKey>*> (&button) != nullptr;
        EXPECT_EQ (learnable, key.learnable);
    }

    // What is left is the skin key, with the sizes its menu offers in its tooltip.
    ASSERT_EQ (buttons.size(), 1u);
    auto* skin = dynamic_cast<tolm::vorlanix::ui::SkinButton*> (buttons[0]);
    ASSERT_NE (skin, nullptr);
    EXPECT_EQ (skin->getName(), "skin");
    EXPECT_FALSE (skin->getProperties().contains ("midiTarget"));
    EXPECT_EQ (skin->getTooltip(),
               "SKIN (NOCHE / TOLM) and SIZE (50 to 175 %). You can also drag the bottom-right corner.");
}
