/*
 * Makes the editor's parameter controls by passing each one, with its row and tooltip and, for
 * knobs and faders, a caption, to the factories knob, fader, toggle and choice. buildControls
 * covers the wheel, the modules, tempo, the mixer and VAIVÉN; buildLfoRows does the three LFOs in
 * a loop. Controls without a parameter of their own, and the two engine keys, are set up by hand.
 * The row decides which parameter a control moves; captions and tooltips are only text. Both
 * methods append to the editor's lists and attachments, so each is to be run once per editor.
 */
#include "editor/TolmVorlanixEditor.h"

#include "engine/Rows.h"

// Every parameter control of the editor with its texts, in the order it is made.

namespace
{
// Texts with letters outside ASCII, such as the É of VAIVÉN, must come through here: a
// juce::String made straight from a char pointer expects plain ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

void TolmVorlanixEditor::buildControls()
{
    namespace rows = tolm::vorlanix::rows;

    // THE WHEEL.
    choice (rateBox, rows::rate, "RATE: how fast the steps go by, in time with the song (1/64 .. 1 BAR, T = triplet, "
                                 "D = dotted)");
    // The items are the parameter's own choices, taken from its spec in choice(). readout() keeps
    // a separate list, directionNames, so a direction added or moved in the table has to be
    // changed there as well.
    choice (directionBox, rows::direction, "DIRECTION: FORWARD, BACKWARD, PENDULUM (there and back), RANDOM (the same "
                                           "dice every time the bar comes round), DRUNK (a step either way)");
    // One row serves both engines. readout() names value 1 HARD under TORVE and 24 dB under GLASS,
    // so the row's values have to stay in step with both of its lists.
    choice (stoneBox, rows::stone, "STONE: SOFT (one stage, wide and kind), HARD (two stages: focused, steeper, harder "
                                   "in the mix), WHISTLE (the stone sings at the edge as you bite harder)");
    // The caption goes to labelList and is painted under the knob by paintContent; the last
    // argument is only stored on the slider as its side property.
    knob (edgeKnob, rows::edge, "EDGE", "EDGE: where the blade bites, on average (60 Hz .. 12 kHz). The steps reach "
                                        "RANGE around it", "text");
    knob (rangeKnob, rows::range, "RANGE", "RANGE: how far the steps' EDGE reaches around EDGE (0 .. 6 octaves). 0 = "
                                           "every step bites in the same place", "roll");
    // The parameter counts in fractions, not in decibels: readout() shows 0.25 as 18 x 0.25 = +4.5
    // dB under TORVE and as RES 25% under GLASS.
    knob (biteKnob, rows::bite, "BITE", "BITE: how hard the blade presses (0 .. 18 dB): how far the edge lifts (or "
                                        "cuts). Each step's BITE scales it", "text");
    knob (sharpKnob, rows::sharp, "SHARP", "SHARP: how narrow the edge is (Q 0.45 .. 4). Low: a broad lift that brings "
                                           "the whole sound forward. High: a thin band that cuts through anything", "roll");
    knob (glideKnob, rows::glide, "GLIDE", "GLIDE: how the edge slides from step to step (0 = a cut, 100 % = the whole "
                                           "step)", "text");
    knob (swingKnob, rows::swing, "SWING", "SWING: every second step comes late (0 .. 75 %)", "text");

    // FRENO's tooltip follows the engine; it is given when the engine is shown.
    toggle (frenoSwitch, rows::freno, {}, "roll");

    // The two engine keys get no button attachment: both stand for one parameter, and a click
    // reaches it through selectEngine, which writes 0 or 1 and makes the undo step.
    torveKey.setTooltip ("TORVE: the torve-sharpener's wheel. An edge that cuts through the mix: HONE POINT BLADE "
                         "STROP NICK, SOFT / HARD / WHISTLE, the body kept whole. One undo step");
    glassKey.setTooltip ("GLASS: the black glass. A resonant step filter that screams and talks: LP BP HP NOTCH PEAK, "
                         "12 dB / 24 dB / SCREAM. The same steps, read the glass's way. One undo step");
    for (auto* key : { &torveKey, &glassKey })
    {
        key->getProperties().set ("midiTarget", rows::engine);
        content.addAndMakeVisible (key);
    }

    // The modules.
    toggle (followSwitch, rows::followOn, "FOLLOW: on / off (OFF keeps every setting). Your playing moves the edge: an "
                                          "envelope follower on top of the steps", "roll");
    knob (followAmountKnob, rows::followAmount, "AMOUNT", "FOLLOW AMOUNT: up pushes the edge higher as you play louder "
                                                          "(up to 4 octaves); down pulls it lower", "roll");
    knob (followAttackKnob, rows::followAttack, "ATTACK", "ATTACK: how fast it follows a hit (0.5 .. 200 ms)", "roll");
    knob (followReleaseKnob, rows::followRelease, "RELEASE", "RELEASE: how slowly it lets go (10 ms .. 2 s)", "roll");

    // fineOn is the module's switch; the level of this second edge is another row, fine, on the
    // FINE fader further down.
    toggle (fineSwitch, rows::fineOn, "FINE STONE: on / off (OFF keeps every setting). A second edge, reading the same "
                                      "steps (the vorlanix's second, finer stone)", "roll");
    choice (fineModeBox, rows::fineMode, "FINE MODE: SERIES (one edge into the other: focused, strange), PARALLEL (both "
                                         "at once, panned apart by SPREAD), STEREO (COARSE edges the left, FINE the right)");
    // OFFSET counts octaves, so each whole one doubles or halves the frequency: with the edge at
    // 400 Hz, +1 is 800 Hz and -3 is 50 Hz.
    knob (fineOffsetKnob, rows::fineOffset, "OFFSET", "FINE OFFSET: the fine edge this many octaves above or below (-3 "
                                                      ".. +3)", "roll");
    knob (fineLagKnob, rows::fineLag, "LAG", "FINE LAG: the fine edge plays the steps this many behind (0 .. 15): a "
                                             "canon, a call and its answer", "roll");
    knob (fineSpreadKnob, rows::fineSpread, "SPREAD", "FINE SPREAD: how far apart the two edges sit, left and right "
                                                      "(PARALLEL and STEREO; in SERIES there is one path, so it rests, "
                                                      "dimmed)", "roll");

    toggle (voiceSwitch, rows::voiceOn, "VOICE: on / off (OFF keeps every setting). On, the vowel steps (A E I O U) lift "
                                        "a voice's formants over the whole sound; off, they are POINTs", "light");
    choice (voiceKindBox, rows::voiceKind, "VOICE KIND: HUMAN, METAL (narrow and ringing), ALIEN (the mouth the wrong "
                                           "shape), GIANT (a throat twice as long)");
    // The caption says MOUTH while the row is voiceSize; the row alone decides what the knob
    // moves, so search by row when following its value into the processor.
    knob (voiceSizeKnob, rows::voiceSize, "MOUTH", "MOUTH: the whole mouth smaller or bigger (-1 .. +1 octave)", "light");
    knob (voiceThroatKnob, rows::voiceThroat, "THROAT", "THROAT: soft and breathy to narrow and sharp", "light");

    toggle (pedalSwitch, rows::pedalOn, "PEDAL: on / off (OFF keeps every setting). How the wheel is turned: steps "
                                        "missed, nudged, turned round and brought back", "roll");
    choice (restartBox, rows::restart, "RESTART: every 1, 2, 4 or 8 bars every lane goes back to its first step, so the "
                                       "drifting lanes meet again. NEVER: they drift for good");
    knob (chanceKnob, rows::chance, "CHANCE", "CHANCE: how likely each step is to come (100 % = always). A step that does "
                                              "not come leaves the edge where it was", "roll");
    knob (jitterKnob, rows::jitter, "JITTER", "JITTER: each step a little off its edge (up to 2 octaves), the same way "
                                              "every time the bar comes round", "roll");
    knob (shiftKnob, rows::shift, "SHIFT", "SHIFT: the whole sequence turned round by this many steps (0 .. 63; past a "
                                           "lane's length it wraps round, so on 16 steps 16 = 0). Automate it", "roll");

    // Two rows share a name here: sparksOn switches the whole module, SPIN and CRUSH included, and
    // sparks is the amount on the SPARKS knob.
    toggle (sparksSwitch, rows::sparksOn, "SPARKS: on / off (OFF keeps every setting). SPIN heats the sound before the "
                                          "edge; SPARKS throws harmonics off above it; CRUSH after", "roll");
    knob (spinKnob, rows::spin, "SPIN", "SPIN: the wheel's heat. What is above KEEP driven into the edge, a little "
                                        "lopsided: thicker, darker, harder. Its level is kept as it goes onto the wheel, "
                                        "so it is heat, not volume (a bright sound through a narrow edge can still come "
                                        "out a few dB quieter)", "roll");
    knob (sparksKnob, rows::sparks, "SPARKS", "SPARKS: harmonics thrown off above the edge (an exciter): the top of the "
                                              "sound brighter and closer, cutting through without EQ", "roll");
    knob (crushKnob, rows::crush, "CRUSH", "CRUSH: fewer samples, fewer steps: coarse digital grit", "roll");

    toggle (strikeSwitch, rows::strikeOn, "STRIKE: on / off (OFF keeps every setting). Each step (and each of its "
                                          "strikes) hits: the amp chops, the edge is kicked", "roll");
    knob (chopKnob, rows::pulseDepth, "CHOP", "CHOP: how deep the amp cuts between strikes (0 = it never cuts)", "roll");
    knob (lengthKnob, rows::pulseLength, "LENGTH", "LENGTH: how long each strike stays open (5 .. 100 % of it)", "roll");
    knob (kickKnob, rows::kick, "KICK", "KICK: each strike throws the edge up (or down, below 0) up to 3 octaves and "
                                        "presses harder, falling back over LENGTH", "roll");
    choice (strikeShapeBox, rows::strikeShape, "STRIKE SHAPE: SQUARE (open, then cut), RAMP (it dies away), SWELL (it "
                                               "grows into the next strike)");

    // TEMPO and THE MIXER.
    knob (tempoKnob, rows::tempo, "TEMPO", "TEMPO: the app's own clock (in a DAW, TORVE follows the song)", "text");
    // In a host the song's tempo rules.
    tempoKnob.setEnabled (juce::JUCEApplicationBase::isStandaloneApp());
    knob (mixKnob, rows::mix, "MIX", "MIX: the edge against the dry. 100 % = only the edged sound (DRY on adds back what "
                                     "MIX leaves)", "text");
    toggle (drySwitch, rows::dryOn, "DRY: on / off. ON = what MIX leaves of the dry is heard under the edge. OFF = only "
                                    "the edge", "pill");
    toggle (matchSwitch, rows::match, "MATCH: on = TORVE comes out as loud as the sound went in, so what you hear is the "
                                      "edge, not more level. It lifts up to 6 dB: a thin sound the edge cuts hard (a sine "
                                      "far from the edge) can stay quieter. OFF = the lift is heard as level too", "pill");
    // The lock is a parameter like its neighbours, not a flag of the editor: the button only shows
    // and sets the mixLock row.
    toggle (mixLockSwitch, rows::mixLock, "MIX LOCK: on = loading a preset leaves THE MIXER as it is (MIX, DRY, the "
                                          "faders, KEEP, PRESS, the cuts, WIDTH, MATCH, OUT), so your levels stay put "
                                          "while you browse. OFF = each preset brings its own mixer", "pill");
    fader (coarseFader, rows::coarse, "COARSE", "COARSE: the first edge (80 % = as it comes)");
    fader (fineFader, rows::fine, "FINE", "FINE: the fine stone's edge (with FINE STONE on). In SERIES it is the level "
                                          "after both");
    // This KEEP is a frequency in the mixer and has nothing to do with keepKey below, which turns
    // the heard blend into knob values.
    knob (keepKnob, rows::keep, "KEEP", "KEEP: below this the sound passes clean, untouched by the edge (20 .. 500 Hz). "
                                        "The low end stays whole however hard the blade bites", "text");
    knob (pressKnob, rows::press, "PRESS", "PRESS: the edge held dense: its peaks down, its tail up (never more than 6 "
                                           "dB). It sits forward and stays there", "text");
    knob (lowCutKnob, rows::lowCut, "LOW CUT", "LOW CUT: the lowest end taken away (the dry is untouched)", "text");
    knob (highCutKnob, rows::highCut, "HIGH CUT", "HIGH CUT: the top end taken away (the dry is untouched)", "text");
    knob (widthKnob, rows::width, "WIDTH", "WIDTH: from mono (0) to extra wide (200 %)", "text");
    knob (outputKnob, rows::output, "OUT", "OUT: the level of everything that leaves TORVE", "text");

    // VAIVÉN.
    toggle (vaivenSwitch, rows::vaivenOn,
            utf8 ("VAIVÉN: ON = the sound crosses between SHORES (A is the knobs now, B .. H are presets you took). THE "
                  "MIXER and the LFOs never cross: they stay on your knobs (the LFOs keep moving on top). Every knob's "
                  "lit ring shows what is heard. OFF = the knobs alone; the shores stay"),
            "roll");
    // The VAIVÉN rows fall in the range that refreshed() leaves out, so these controls are
    // attached to their parameters but do not enter the refresh lists: they show what is set, not
    // what is heard.
    choice (routeBox, rows::vaivenRoute, "ROUTE: how many shores the ferry visits, in order (A, B, C ...)");
    choice (crossingBox, rows::vaivenCrossing, "CROSSING: how long one shore-to-shore trip takes when you send the "
                                               "ferry. CUT = at once");
    toggle (tideSwitch, rows::vaivenTide, "TIDE: the ferry crosses on its own, locked to the song (so every bounce is "
                                          "the same)", "roll");
    choice (tideRateBox, rows::vaivenTideRate, "TIDE RATE: how long one tide takes");
    choice (tideShapeBox, rows::vaivenTideShape, "TIDE SHAPE: SINE = always crossing, out and back. RAMP = out, then a "
                                                 "cut back to A. STEP = a cut to each shore. HOLD = waits at each shore, "
                                                 "then crosses");
    toggle (padSwitch, rows::vaivenPad, "PAD: the shores on a square instead of a line. Corners W (the knobs), X (B), Y "
                                        "(C), Z (D): drag the puck and the sound blends between all four. TIDE carries "
                                        "the puck: SINE a circle, RAMP a figure 8, STEP each corner, HOLD around the "
                                        "corners", "pill");
    // The empty label keeps the knob out of labelList. Its name is in the note that paintContent
    // draws under it, one text for PAD X and PAD Y together, shown while ferryKnob is hidden.
    knob (padXKnob, rows::vaivenPadX, {}, "PAD X: the puck toward X (and Z). MIDI-learn it to play the pad from your "
                                          "controller", "text");
    // This has to follow knob(), which sets the rotary style; set earlier, it would be overwritten
    // and the pad's X axis would turn like a knob. The same goes for PAD Y.
    padXKnob.setSliderStyle (juce::Slider::LinearHorizontal);
    knob (padYKnob, rows::vaivenPadY, {}, "PAD Y: the puck toward Y (and Z). MIDI-learn it to play the pad from your "
                                          "controller", "text");
    padYKnob.setSliderStyle (juce::Slider::LinearVertical);
    // While this knob is visible paintContent writes the ferry's note beside it; when it is hidden
    // the pad's note takes over.
    knob (ferryKnob, rows::vaivenPos, "FERRY", utf8 ("VAIVÉN: where the ferry goes, from shore A to the last shore of "
                                                     "the route. It gets there in CROSSING time"), "roll");

    // KEEP is an action, not a parameter, so no factory is used and its style, tooltip and place
    // in content are given here. installCallbacks ties the click to keepBlend, which only puts up
    // a message while VAIVÉN is off.
    keepKey.getProperties().set ("style", "pill");
    keepKey.setTooltip ("KEEP: the blend you hear becomes the knobs (one undo step); the ferry rests at A");
    content.addAndMakeVisible (keepKey);

    // The strip hands its callback on to the pad's MIDI menu, which may answer after the
    // editor has gone.
    shoresStrip.say = statusCallback();
    // The strip is added to content directly, as no factory handles it; stepUndo repaints it after
    // an undo or redo.
    content.addAndMakeVisible (shoresStrip);
}

void TolmVorlanixEditor::buildLfoRows()
{
    namespace rows = tolm::vorlanix::rows;

    // k counts from 0 for the editor's arrays, lfo from 1 for rows::lfo and the tooltips: k = 1
    // fills lfoRows[1] with the rows of LFO 2.
    for (int k = 0; k < 3; ++k)
    {
        auto& row = lfoRows[(size_t) k];
        const int lfo = k + 1;

        // The second number picks the LFO's field: 0 on, 1 wave, 2 rate, 3 target, 4 depth.
        // paintContent reads field 0 to light the LFO panel, so renumbering has to reach both
        // places.
        toggle (row.on, rows::lfo (lfo, 0),
                "LFO " + juce::String (lfo)
                    + utf8 (": on / off (OFF keeps every setting). It moves its TARGET up and down, locked to the "
                            "song, on top of the knob (and of VAIVÉN): the knob's lit ring shows where it is"),
                "roll");
        // The items come from the spec; the wave names in the tooltip are only text and have to be
        // kept in step by hand.
        choice (row.wave, rows::lfo (lfo, 1),
                "WAVE: SINE, TRIANGLE, SQUARE, SAW (falls), RAMP (climbs); RANDOM: a new height every cycle, held; "
                "DRIFT: random heights, wandered between. The random waves roll the same dice every time the song "
                "comes round");
        choice (row.rate, rows::lfo (lfo, 2),
                "RATE: how long one cycle takes, in time with the song (1/32 .. 16 BARS, T = triplet). With RANDOM: "
                "how often it picks a new height");
        choice (row.target, rows::lfo (lfo, 3),
                "TARGET: the knob this LFO moves. Two LFOs on one knob add up. A module's knob moves only while that "
                "module is ON");
        // DEPTH is the one control of an LFO's row with a caption, since only knob and fader take
        // a label; the switch and the three boxes get no entry in labelList.
        knob (row.depth, rows::lfo (lfo, 4), "DEPTH",
              "DEPTH: how far it moves the knob, either way (100 % = the whole knob, top to bottom). Below 0 it moves "
              "the other way round",
              "roll");
        // The depth runs both ways from 0, and this property marks that on the slider, next to the
        // side and midiTarget ones the factory has already set.
        row.depth.getProperties().set ("bipolar", true);

        // The scope is bound to no row, so nothing attaches it; there is one for each LFO, under
        // the same index as its controls.
        content.addAndMakeVisible (lfoScopes[(size_t) k]);
    }
}
