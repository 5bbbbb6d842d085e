#include "look/ThanksEntries.h"

namespace tolm::thanks
{

const std::vector<Entry>& entries()
{
    // The holders and licences are the ones the licence texts in resources/ and the
    // faces' own copyright notices name; JUCE's holder is the one its headers name.
    static const std::vector<Entry> table {
        { Kind::dedication, "Marrowfen", "TOLM TORVE (TOLM VORLANIX) is made by Marrowfen." },

        { Kind::heading, "BUILT ON", {} },
        { Kind::name, "JUCE " JUCE_STRINGIFY (JUCE_MAJOR_VERSION) "." JUCE_STRINGIFY (JUCE_MINOR_VERSION)
                      "." JUCE_STRINGIFY (JUCE_BUILDNUMBER),
          "Raw Material Software Limited" },

        { Kind::heading, "LETTERING", {} },
        { Kind::name, "Saira Condensed", "The Saira Project Authors, SIL Open Font License 1.1" },
        { Kind::name, "Syncopate", "Brian J. Bonislawsky DBA Astigmatic (AOETI), Apache License 2.0" },
        { Kind::name, "Noto Sans JP", "Its katakana: Adobe, SIL Open Font License 1.1" },

        { Kind::closing, "Thank you for playing", "The licence texts: the skin key, FONT LICENCES..." },
    };
    return table;
}

} // namespace tolm::thanks
