/*
 * Makes a list of talking filter presets by running two lanes side by side: a string of vowels
 * picks the mouth shape for a step while a string of digits sets the edge at that step. The voice
 * rows then colour the whole word, and the cut rows narrow what is heard of it in a few entries.
 * Both lanes advance at the one rate of the preset, so their lengths decide which vowel meets
 * which digit, and glide smooths the way between steps.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS VOICE: the filter speaks. Short words of vowels, the SHAPE lane exactly as long
// as the word, over an EDGE lane that moves the mouth a little; METAL, ALIEN and GIANT
// mouths, and a few heard through a narrowed band like a radio or a wall.
Presets glassVoice()
{
    // In all twelve entries shapeLength equals the number of letters in the shapes string, so the
    // word comes round with no gap and no lost vowel; change both together. An eight-letter word
    // is said twice over a 16-digit edge lane, with other digits under it the second time. Five
    // entries name no voiceKind and so speak with the mouth the builder starts from.
    constexpr auto group = "GLASS VOICE";
    // "The Machine Says Hello" holds e over 4, 4, 6, 6 and then o over A, A, 8, 8. "Speak
    // Backwards" stores "uoiea" but runs its steps backward, so the ear gets a, e, i, o, u over 5,
    // D, A, 7, 2; reversing the string as well would undo the effect. "Radio Priest" sets both
    // cuts and leaves a band from 400 to 3500, so lowCut has to stay below highCut. "Drunk Robot
    // Talking" needs pedalOn beside its jitter, as the jitter belongs to the pedal.
    return {
        GlassBuilder ("The Machine Says Hello", group)
            .set (rate, rates::eighth).set (glide, 0.1).set (edge, 300).set (range, 2).set (bite, 0.6)
            .set (edgeLength, 8).set (shapeLength, 8)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, 0.2)
            .edges ("4466AA88")
            .shapes ("eeeeoooo"),

        GlassBuilder ("Tin Mouth (Glass)", group)
            .set (glide, 0.05).set (edge, 800).set (range, 2.5).set (bite, 0.7)
            .set (shapeLength, 8)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, 0.4).set (voiceThroat, 0.3)
            .set (highCut, 6000)
            .edges ("6A6C6A6E6A6C6A6F")
            .shapes ("aeaoaeau"),

        GlassBuilder ("Choir Of Wires", group)
            .set (rate, rates::quarter).set (glide, 0.6).set (edge, 600).set (range, 1.5).set (bite, 0.55)
            .set (shapeLength, 8)
            .set (fineOn, on).set (fineOffset, 0.5).set (fineSpread, 1)
            .set (voiceKind, voiceKinds::metal).set (voiceThroat, 0.8)
            .edges ("4444666644448888")
            .shapes ("aoueioae"),

        GlassBuilder ("Speak Backwards", group)
            .set (rate, rates::sixteenthTriplet).set (direction, directions::backward).set (glide, 0.08)
            .set (edge, 500).set (bite, 0.5)
            .set (edgeLength, 5).set (shapeLength, 5)
            .set (voiceSize, -0.2).set (voiceThroat, 0.6)
            .edges ("27AD5")
            .shapes ("uoiea"),

        GlassBuilder ("Visitor From Below", group)
            .set (rate, rates::eighthTriplet).set (glide, 0.3).set (edge, 90).set (range, 5).set (bite, 0.65)
            .set (edgeLength, 4).set (shapeLength, 4)
            .set (voiceKind, voiceKinds::alien).set (voiceSize, -1)
            .set (highCut, 3000).set (output, -3)
            .edges ("0369")
            .shapes ("ouuo"),

        GlassBuilder ("The Giant In The Mine", group)
            .set (glide, 0.2).set (edge, 150).set (range, 3).set (bite, 0.7)
            .set (shapeLength, 8)
            .set (voiceKind, voiceKinds::giant).set (voiceSize, -0.5).set (voiceThroat, 0.9)
            .set (output, -3)
            .edges ("2424464624246868")
            .shapes ("aouoaouo"),

        GlassBuilder ("Radio Priest", group)
            .set (glide, 0.12).set (edge, 700).set (range, 2)
            .set (shapeLength, 8)
            .set (voiceSize, 0.3).set (voiceThroat, 0.4)
            .set (sparksOn, on).set (spin, 0.4)
            .set (lowCut, 400).set (highCut, 3500)
            .edges ("5657585956575A5B")
            .shapes ("aaoouuoo"),

        GlassBuilder ("Mouth Full Of Glass", group)
            .set (glide, 0.04).set (edge, 2200).set (range, 1.5).set (bite, 0.8)
            .set (shapeLength, 8)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, 0.8)
            .set (sparksOn, on).set (spin, 0.6)
            .set (output, -3)
            .edges ("9B9D9B9F9B9D9BAF")
            .shapes ("iaeiouei"),

        GlassBuilder ("Counting In Another Tongue (Glass)", group)
            .set (rate, rates::eighth).set (glide, 0.1).set (edge, 1000).set (range, 2.5).set (bite, 0.6)
            .set (edgeLength, 8).set (shapeLength, 8)
            .set (voiceKind, voiceKinds::alien).set (voiceSize, 0.5)
            .edges ("13579BDF")
            .shapes ("aeiouaei"),

        GlassBuilder ("Drunk Robot Talking", group)
            .set (rate, rates::eighth).set (glide, 0.3).set (edge, 400).set (bite, 0.6)
            .set (edgeLength, 8).set (shapeLength, 8)
            .set (voiceSize, -0.4).set (voiceThroat, 0.7)
            .set (pedalOn, on).set (jitter, 0.6)
            .edges ("3A5C7A3C")
            .shapes ("oaeoaueo"),

        GlassBuilder ("Whisper Under Steel", group)
            .set (edge, 1500)
            .set (shapeLength, 3)
            .set (voiceSize, 0.6).set (voiceThroat, 0.2)
            .set (mix, 0.8).set (lowCut, 300)
            .edges ("ABAB")
            .shapes ("iei"),

        GlassBuilder ("Yes No Yes No (Glass)", group)
            .set (rate, rates::quarter).set (glide, 0.05).set (edge, 900).set (range, 1).set (bite, 0.5)
            .set (edgeLength, 2).set (shapeLength, 2)
            .set (voiceSize, -0.1)
            .edges ("8A")
            .shapes ("eo"),
    };
}

} // namespace tolm::vorlanix::factory
