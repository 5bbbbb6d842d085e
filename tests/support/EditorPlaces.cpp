/*
 * Builds a real editor just long enough to read where four of its controls lie, and returns the
 * rectangles by value so that nothing refers to the editor afterwards.
 */
#include "support/EditorPlaces.h"

#include "editor/EditorRig.h"
#include "editor/IconKey.h"
#include "engine/Rows.h"
#include "support/OpenWindows.h"

#include <stdexcept>

namespace tolm::test
{

EditorPlaces EditorPlaces::ofTheEditor()
{
    namespace rows = vorlanix::rows;

    // The view settings on disk stay as the hosted editor finds them.
    const EditorRig editor (true);
    // A missing control throws at the lookup, before a test can play at a meaningless place.
    const auto placeOf = [] (juce::Component* control)
    {
        if (control == nullptr)
            throw std::logic_error ("the editor has no such control");
        return control->getBounds().toFloat();
    };
    // Matched by prefix, so the key's name may go on after UNDO.
    auto* undo = findComponent<vorlanix::ui::IconKey> (editor.content(), [] (vorlanix::ui::IconKey& key)
    {
        return key.getName().startsWith ("UNDO");
    });

    return { placeOf (editor.find (rows::edge)), placeOf (editor.find (rows::freno)),
             placeOf (undo), editor.wheelView().getBounds().toFloat() };
}

} // namespace tolm::test
