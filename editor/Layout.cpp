/*
 * Gives the controls fixed bounds in content units; no scaling is done here. layoutContent goes
 * through the modules in order and finishes with the panels. Almost everything is a literal
 * rectangle, except the left part of the top row, which is chained from the title's width, and the
 * LFO rows, which repeat at a fixed distance. The VAIVÉN arrangement has a method of its own, so
 * it can be changed without placing the rest again.
 */
#include "editor/TolmVorlanixEditor.h"

#include "engine/Rows.h"
#include "look/Mark.h"
#include "processor/TolmVorlanixProcessor.h"

#include <cmath>

// Where every control sits on the 1000 x 864 content, in content units.

namespace
{
using Rect = juce::Rectangle<int>;

// Holds a reference, as JUCE components cannot be copied; a Place only serves the call to place
// that lists it.
struct Place
{
    juce::Component& control;
    Rect area;
};

// setBounds works in the coordinates of each control's parent, so the rectangles have to be given
// in those.
void place (std::initializer_list<Place> places)
{
    for (const auto& p : places)
        p.control.setBounds (p.area);
}

// The lettered title "TOLM TORVE" at size 15 (15 / 48 pixels per lettering unit) with the
// gap between its words: the top row begins after it.
int titleWidth()
{
    // Rounded up, so a fraction of a pixel is not lost: 160 units would give 50 + 16.5 = 66.5,
    // returned as 67.
    const float units = tolm::mark::wordUnits ("TOLM") + tolm::mark::wordUnits ("TORVE");
    return (int) std::ceil (units * 15.0f / 48.0f + 16.5f);
}

// A square knob of the given size.
Rect knobAt (int x, int y, int size)
{
    return { x, y, size, size };
}
} // namespace

void TolmVorlanixEditor::layoutContent()
{
    placeModuleZones();

    // The top row, after the credits name spot over the title.
    const int t = titleWidth();
    nameSpot.setBounds (20, 12, t + 8, 32);
    // From here each rectangle starts at the right edge of the one before, so a change of width
    // moves all that follow. With t = 100, previous covers 138 to 162, the preset name 188 to 388,
    // next 390 to 414 and seq ends at 570. In general seq ends at t + 470, so the title can be at
    // most 298 wide before the row runs into RANDOM at 768.
    const Rect previous (t + 38, 16, 24, 26);
    const Rect presetName (previous.getRight() + 26, 14, 200, 30);
    const Rect next (presetName.getRight() + 2, 16, 24, 26);
    const Rect save (next.getRight() + 8, 17, 46, 24);
    const Rect sound (save.getRight() + 6, 17, 54, 24);
    const Rect seq (sound.getRight() + 4, 17, 38, 24);
    // The icon keys are 26 wide and their left edges 26 apart, so they touch without overlapping;
    // the skin key starts at 951, one unit after the MIDI key's end.
    place ({ { previousPresetKey, previous }, { presetNameKey, presetName }, { nextPresetKey, next },
             { saveKey, save }, { soundKey, sound }, { seqKey, seq },
             { randomKey, { 768, 16, 26, 26 } }, { undoKey, { 794, 16, 26, 26 } }, { redoKey, { 820, 16, 26, 26 } },
             { historyKey, { 846, 16, 26, 26 } }, { resetKey, { 872, 16, 26, 26 } }, { padKey, { 898, 16, 26, 26 } },
             { midiKey, { 924, 16, 26, 26 } }, { skinKey, { 951, 16, 26, 26 } } });

    // 01 THE GLASS: the wheel view, the controls under it.
    place ({ { wheelView, { 36, 96, 576, 262 } },
             { rateBox, { 38, 374, 92, 24 } }, { directionBox, { 38, 404, 92, 24 } },
             { edgeKnob, knobAt (146, 370, 46) }, { rangeKnob, knobAt (200, 370, 46) },
             { biteKnob, knobAt (254, 370, 46) }, { sharpKnob, knobAt (308, 370, 46) },
             { glideKnob, knobAt (362, 370, 46) }, { swingKnob, knobAt (416, 370, 46) },
             { frenoSwitch, { 514, 372, 96, 28 } }, { stoneBox, { 514, 404, 96, 24 } },
             { torveKey, { 468, 68, 70, 22 } }, { glassKey, { 540, 68, 70, 22 } } });

    // 02 to 06, the modules on the right.
    place ({ { followSwitch, { 650, 97, 70, 24 } }, { followAmountKnob, knobAt (750, 91, 34) },
             { followAttackKnob, knobAt (828, 91, 34) }, { followReleaseKnob, knobAt (906, 91, 34) },
             { fineSwitch, { 650, 179, 70, 24 } }, { fineModeBox, { 728, 179, 80, 24 } },
             { fineOffsetKnob, knobAt (825, 173, 34) }, { fineLagKnob, knobAt (873, 173, 34) },
             { fineSpreadKnob, knobAt (921, 173, 34) },
             { voiceSwitch, { 650, 261, 70, 24 } }, { voiceKindBox, { 728, 261, 80, 24 } },
             { voiceSizeKnob, knobAt (837, 255, 34) }, { voiceThroatKnob, knobAt (909, 255, 34) },
             { pedalSwitch, { 650, 343, 70, 24 } }, { restartBox, { 728, 343, 80, 24 } },
             { chanceKnob, knobAt (825, 337, 34) }, { jitterKnob, knobAt (873, 337, 34) },
             { shiftKnob, knobAt (921, 337, 34) },
             { sparksSwitch, { 650, 425, 70, 24 } }, { spinKnob, knobAt (750, 419, 34) },
             { sparksKnob, knobAt (828, 419, 34) }, { crushKnob, knobAt (906, 419, 34) } });

    // 07 STRIKE, with TEMPO below it.
    place ({ { strikeSwitch, { 38, 512, 70, 24 } }, { strikeShapeBox, { 116, 512, 84, 24 } },
             { chopKnob, knobAt (40, 550, 40) }, { lengthKnob, knobAt (99, 550, 40) },
             { kickKnob, knobAt (158, 550, 40) }, { tempoKnob, knobAt (44, 662, 36) } });

    // 08 THE MIXER.
    place ({ { mixKnob, knobAt (240, 516, 58) }, { drySwitch, { 242, 598, 58, 22 } },
             { matchSwitch, { 242, 626, 58, 22 } }, { mixLockSwitch, { 242, 654, 58, 22 } },
             { coarseFader, { 316, 512, 30, 160 } }, { fineFader, { 366, 512, 30, 160 } },
             { keepKnob, knobAt (430, 514, 40) }, { pressKnob, knobAt (430, 608, 40) },
             { lowCutKnob, knobAt (486, 514, 40) }, { highCutKnob, knobAt (542, 514, 40) },
             { widthKnob, knobAt (486, 608, 40) }, { outputKnob, knobAt (542, 608, 40) } });

    // 09 VAIVÉN: the top line, then the arrangement VAIVÉN PAD asks for.
    place ({ { vaivenSwitch, { 650, 512, 84, 24 } }, { routeBox, { 742, 512, 96, 24 } },
             { padSwitch, { 846, 512, 48, 24 } }, { keepKey, { 910, 512, 52, 24 } } });
    // Asks the parameter, not the switch, so the arrangement follows the stored value.
    layoutVaiven (processor.rawValues[(size_t) tolm::vorlanix::rows::vaivenPad]->load() > 0.5f);

    // 10 LFO: three rows 312 units apart.
    for (int k = 0; k < 3; ++k)
    {
        auto& row = lfoRows[(size_t) k];
        // The rows stand side by side, all at the same height. For k = 2 the shift is 624: the on
        // switch starts at 662 and the depth knob ends at 952, inside the 1000 units.
        const int dx = 312 * k;
        place ({ { row.on, { 38 + dx, 762, 58, 24 } }, { row.wave, { 102 + dx, 762, 92, 24 } },
                 { row.rate, { 200 + dx, 762, 76, 24 } }, { row.target, { 38 + dx, 794, 156, 24 } },
                 { lfoScopes[(size_t) k], { 200 + dx, 794, 76, 24 } }, { row.depth, knobAt (286 + dx, 764, 42) } });
    }

    placePanels();
}

// Handles just what differs between the line and the square; the top line's bounds stay as
// layoutContent set them.
void TolmVorlanixEditor::layoutVaiven (bool padOn)
{
    // Keeps which arrangement was applied last.
    layoutPad = padOn;

    // The route box and the ferry knob belong to the line, PAD X and PAD Y to the square, so one
    // pair is hidden whenever the other shows.
    routeBox.setVisible (! padOn);
    ferryKnob.setVisible (! padOn);
    padXKnob.setVisible (padOn);
    padYKnob.setVisible (padOn);

    // All three get bounds in both arrangements, hidden or not. PAD X runs under the square from
    // 650 to 782 and PAD Y along its right side from 544 to 676, so each is as long as the
    // square's side of 132.
    place ({ { ferryKnob, knobAt (654, 610, 40) }, { padXKnob, { 650, 678, 132, 18 } },
             { padYKnob, { 784, 544, 18, 132 } } });

    if (! padOn)
    {
        // The controls at 618 are 24 high, so their middle is at 630, level with the middle of the
        // ferry knob (610 + 20).
        place ({ { shoresStrip, { 650, 546, 312, 52 } }, { crossingBox, { 710, 618, 86, 24 } },
                 { tideSwitch, { 808, 618, 56, 24 } }, { tideRateBox, { 870, 618, 92, 24 } },
                 { tideShapeBox, { 870, 648, 92, 24 } } });
        // On the line the strip ends at 598, above the knob and the boxes, so nothing has to be
        // raised.
        return;
    }

    // The strip is now 132 high and reaches down to 676, so the boxes starting at 632 and PAD Y
    // share its area. Without the toFront calls below, the strip could cover them and take their
    // clicks; the false keeps the keyboard focus where it is.
    place ({ { shoresStrip, { 650, 544, 312, 132 } }, { crossingBox, { 810, 632, 70, 22 } },
             { tideSwitch, { 886, 632, 76, 22 } }, { tideRateBox, { 810, 658, 74, 22 } },
             { tideShapeBox, { 888, 658, 74, 22 } } });

    // They lie over the pad face of the strip.
    for (auto* control : std::initializer_list<juce::Component*> { &padXKnob, &padYKnob, &crossingBox, &tideSwitch,
                                                                   &tideRateBox, &tideShapeBox })
        control->toFront (false);
}
