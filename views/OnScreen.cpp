/*
 * Walks the parent chain on each call but keeps the peer's minimised state between polls; a hidden
 * component returns early and leaves that state untouched.
 */
#include "views/OnScreen.h"

namespace tolm::vorlanix::ui
{

bool visibleOnDesktop (const juce::Component& component) noexcept
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    return component.getTopLevelComponent()->isOnDesktop();
}

bool OnScreen::operator() ()
{
    if (! visibleOnDesktop (component))
        return false;

    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction survives the counter's wrap: 10 - 4294967290 gives 16.
    if (! asked || now - askedAt >= askEvery)
    {
        asked = true;
        askedAt = now;
        const auto* peer = component.getTopLevelComponent()->getPeer();
        minimised = peer == nullptr || peer->isMinimised();
    }
    return ! minimised;
}

} // namespace tolm::vorlanix::ui
