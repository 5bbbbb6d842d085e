/*
 * Builds the vowel presets, in which the lowercase letters of the SHAPE lane are the vowels and
 * the EDGE lane moves under them. The two lanes have their own lengths, so a word of two or four
 * letters repeats beneath a longer edge pattern. Chains that name no voiceKind, such as Vowels On
 * The Beat, use the default mouth.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// VOICE: the wheel talks. SHAPE lanes of vowels (short words of two to eight letters,
// or a 16-step sentence), sung through the VOICE formants over the edge; a few change
// the mouth: METAL, ALIEN or GIANT, smaller or larger.
Presets torveVoice()
{
    constexpr auto group = "VOICE";
    // Yes No Yes No shows three lanes read together: step 1 takes edge 5, bite F and vowel e, step
    // 2 takes edge A, bite 8 and vowel o, and the two-letter word starts again on step 3. Talking
    // Drum Machine sets all three lane lengths to 8; with a strikes lane of 16, the doubled steps
    // 4 and 8 would sound on every second pass of the word. Metal Choir holds its EDGE lane on 8,
    // so the change from step to step comes from its eight vowels.
    return {
        Builder ("The Wheel Says Hello", group)
            .set (rate, rates::eighth).set (glide, 0.2).set (edge, 1000).set (range, 2).set (bite, 0.7)
            .set (sharp, 0.7)
            .set (edgeLength, 4).set (shapeLength, 4)
            .set (voiceSize, 0.2)
            .edges ("6A8C")
            .shapes ("eeoo"),

        Builder ("Tin Mouth", group)
            .set (glide, 0.05).set (edge, 1600).set (range, 1.5).set (bite, 0.75)
            .set (shapeLength, 4)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, 0.3).set (voiceThroat, 0.3)
            .set (sparksOn, on).set (spin, 0.4)
            .edges ("7A7A7C7A7A7A7C7E")
            .shapes ("aeoe"),

        Builder ("Counting In Another Tongue", group)
            .set (rate, rates::sixteenthTriplet).set (direction, directions::backward).set (glide, 0.08)
            .set (edge, 1200).set (bite, 0.8).set (sharp, 0.75)
            .set (voiceKind, voiceKinds::alien).set (voiceSize, -0.3)
            .edges ("4A6C8E4A6C8E4A6F")
            .shapes ("aeiouPuoieaPaeio"),

        Builder ("Yes No Yes No", group)
            .set (rate, rates::eighth).set (edge, 900).set (range, 2.5).set (bite, 0.75)
            .set (shapeLength, 2)
            .edges ("5A7C5A7C5A7C5A7E")
            .bites ("F8F8F8F8F8F8F8F8")
            .shapes ("eo"),

        Builder ("The Giant Grinding", group)
            .set (glide, 0.3).set (edge, 400).set (range, 1.5).set (bite, 0.85).set (sharp, 0.8)
            .set (shapeLength, 4)
            .set (voiceKind, voiceKinds::giant).set (voiceSize, -0.6).set (voiceThroat, 0.8)
            .edges ("3535373935353739")
            .shapes ("ouoa"),

        Builder ("Vowels On The Beat", group)
            .set (glide, 0.04).set (edge, 1300).set (bite, 0.78).set (sharp, 0.6)
            .edges ("8A8A8A8A8A8A8A8A")
            .shapes ("aaaaeeeeiiiioooo"),

        Builder ("Talking Drum Machine", group)
            .set (glide, 0.02).set (edge, 700).set (range, 2).set (bite, 0.8)
            .set (edgeLength, 8).set (shapeLength, 8).set (strikesLength, 8)
            .set (strikeOn, on).set (pulseDepth, 0.8).set (pulseLength, 0.4).set (kick, 0.5)
            .edges ("3A5C3A5E")
            .shapes ("uaoiueoa")
            .strikes (2, { 4, 8 }),

        Builder ("Metal Choir", group)
            .set (rate, rates::quarter).set (glide, 0.85).set (edge, 700).set (range, 0.5).set (bite, 0.55)
            .set (shapeLength, 8)
            .set (fineOn, on).set (fineOffset, 0).set (fineSpread, 1)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, 0.3).set (voiceThroat, 0.7)
            .edges ("8888888888888888")
            .shapes ("aoeuioae"),
    };
}

} // namespace tolm::vorlanix::factory
