/*
 * Builds the path on each call from the platform's music folder, without touching the disk.
 */
#include "files/UserFolders.h"

namespace tolm::vorlanix
{

juce::File userProductFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Marrowfen")
        .getChildFile ("TOLM VORLANIX");
}

} // namespace tolm::vorlanix
