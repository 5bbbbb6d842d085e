#include "midi/MidiMap.h"

#include "engine/UpperCase.h"
#include "midi/JsonGuard.h"

#include <map>

// Loading a controller map: a parsed JSON file that names a hardware controller's controls
// and assigns them, per product, to parameters and jobs. Everything the map says is worked
// out first, without touching the tables; then the controller layer is replaced in one
// locked write, so the audio thread sees a layer being written for as short a time as
// possible.

namespace tolm
{

namespace
{
    // Product arrays may nest; JSON from a file is held to kMaxJsonNesting before it gets
    // here, a value built in code to the same.
    constexpr int maxProductNesting = kMaxJsonNesting;

    // Used when neither the map nor its file gives a name: the loaded links are saved
    // only under a name.
    const char* const unnamedMap = "CONTROLLER MAP";

    // A physical control of the controller.
    struct Control
    {
        MidiMap::Source source = MidiMap::ccSource;
        int channel = 1;
        int number = 0;
        int mode = modeAbsolute;
    };

    // By id, compared exactly; a later control with the same id replaces an earlier one.
    using Controls = std::map<juce::String, Control>;

    // One link the map asks for, ready to be stored.
    struct PlannedLink
    {
        Control control;
        int target = -1;
        int32_t flags = 0;
    };

    bool isObject (const juce::var& v)
    {
        return v.getDynamicObject() != nullptr; // arrays are objects to juce::var, but not this
    }

    int formatOf (const juce::var& map)
    {
        return jsonInteger (map.getProperty ("tolmmap", 0), 0);
    }

    const juce::Array<juce::var>& templatesOf (const juce::var& map)
    {
        static const juce::Array<juce::var> none;
        const auto* list = map["templates"].getArray();
        return list != nullptr ? *list : none;
    }

    int scoreOf (const juce::var& product, const juce::String& full, const juce::String& bare, int depth)
    {
        if (const auto* list = product.getArray())
        {
            int best = 0;

            if (depth < maxProductNesting)
                for (const auto& element : *list)
                    best = juce::jmax (best, scoreOf (element, full, bare, depth + 1));

            return best;
        }

        const auto s = upperCase (product.toString().trim());

        if (s.isEmpty() || s == "*" || s == "ALL" || s == "TOLM ALL")
            return 1;

        return (s == full || s == bare || s == "TOLM " + bare) ? 2 : 0;
    }

    int channelOf (const juce::var& value, int fallback)
    {
        return juce::jlimit (1, 16, jsonInteger (value, fallback));
    }

    Controls readControls (const juce::var& controller)
    {
        Controls controls;
        const int defaultChannel = channelOf (controller.getProperty ("channel", 1), 1);
        const auto* list = controller["controls"].getArray();

        if (list == nullptr)
            return controls;

        for (const auto& c : *list)
        {
            const auto id = c.getProperty ("id", {}).toString();

            if (id.isEmpty())
                continue;

            // The kind goes by presence; a number that is missing, out of its kind's range
            // or not readable as a whole number leaves the control out.
            Control control;
            int highest = 127;

            if (c.hasProperty ("note"))
            {
                control.source = MidiMap::noteSource;
                control.number = jsonInteger (c["note"], -1);
            }
            else if (c.hasProperty ("nrpn"))
            {
                control.source = MidiMap::nrpnSource;
                control.number = jsonInteger (c["nrpn"], -1);
                highest = MidiMap::kMaxNrpnNumber;
            }
            else
            {
                control.number = jsonInteger (c.getProperty ("cc", -1), -1);
            }

            if (control.number < 0 || control.number > highest)
                continue;

            control.channel = channelOf (c.getProperty ("channel", defaultChannel), defaultChannel);
            control.mode = MidiMap::parseMode (c.getProperty ("mode", "absolute").toString());
            controls[id] = control;
        }

        return controls;
    }

    // A range end: clamped in double precision before it becomes a float, so a huge
    // value cannot overflow the conversion; a value that is not finite is the default.
    float rangeEnd (const juce::var& value, double fallback)
    {
        return (float) juce::jlimit (0.0, 1.0, jsonNumber (value, fallback));
    }

    int controlIndex (const Control& c)
    {
        return (c.channel - 1) * 128 + c.number;
    }
} // namespace

//==============================================================================
int MidiMap::matchesProduct (const juce::var& product) const
{
    const auto full = upperCase (productName.trim());
    const auto bare = full.startsWith ("TOLM ") ? full.substring (5) : full;
    return scoreOf (product, full, bare, 0);
}

bool MidiMap::fitsProduct (const juce::var& map) const
{
    if (! isObject (map) || formatOf (map) <= 0)
        return false;

    for (const auto& t : templatesOf (map))
        if (matchesProduct (t.getProperty ("product", "*")) > 0)
            return true;

    return false;
}

juce::String MidiMap::nameOfMap (const juce::var& map, const juce::String& fallbackName)
{
    const auto name = map.getProperty ("name", {}).toString();

    if (name.trim().isNotEmpty())
        return name;

    return fallbackName.trim().isNotEmpty() ? fallbackName : juce::String (unnamedMap);
}

MidiMap::LoadResult MidiMap::loadControllerMap (const juce::var& map, const juce::String& fallbackName)
{
    const auto product = upperCase (productName);
    LoadResult result;

    if (! isObject (map) || formatOf (map) <= 0)
    {
        result.message = "NOT A TOLM MAP";
        return result;
    }

    if (formatOf (map) >= 2)
    {
        result.message = "MADE FOR A NEWER TOLM: UPDATE THIS PRODUCT";
        return result;
    }

    if (! fitsProduct (map))
    {
        result.message = "NOTHING IN THIS MAP FOR " + product;
        return result;
    }

    const auto controls = readControls (map["controller"]);
    std::vector<PlannedLink> planned;

    // Generic templates first, then this product's, so the product's assignment to a
    // MIDI source is the one that stays.
    for (const int pass : { 1, 2 })
    {
        for (const auto& t : templatesOf (map))
        {
            if (matchesProduct (t.getProperty ("product", "*")) != pass)
                continue;

            const auto* assignments = t["assign"].getArray();

            if (assignments == nullptr)
                continue;

            for (const auto& a : *assignments)
            {
                const auto control = controls.find (a.getProperty ("control", {}).toString());
                int target = -1;

                // The first key present decides; one that names nothing is not passed on.
                if (a.hasProperty ("param"))
                {
                    target = targetOfParameter (a["param"].toString());
                }
                else if (a.hasProperty ("job"))
                {
                    target = jobTarget (a["job"].toString());
                }
                else if (a.hasProperty ("action"))
                {
                    target = jobTarget (a["action"].toString());
                }

                if (control == controls.end() || target < 0)
                {
                    ++result.skipped;
                    continue;
                }

                LinkFlags flags;
                flags.mode = a.hasProperty ("mode") ? parseMode (a["mode"].toString()) : control->second.mode;
                flags.min = rangeEnd (a.getProperty ("min", 0.0), 0.0);
                flags.max = rangeEnd (a.getProperty ("max", 1.0), 1.0);
                flags.invert = (bool) a.getProperty ("invert", false);
                flags.pickup = (bool) a.getProperty ("pickup", false);
                planned.push_back ({ control->second, target, encodeLinkFlags (flags) });
            }
        }
    }

    const auto name = nameOfMap (map, fallbackName);

    {
        const juce::SpinLock::ScopedLockType lock (writeLock);
        mapUndo = buildTree();

        {
            const ValueJump jump (*this);

            {
                const LayerWrite write (controller);
                clearLayer (controller);

                for (const auto& link : planned)
                {
                    const auto& c = link.control;

                    if (c.source == ccSource)
                        storeCc (controller, controlIndex (c), link.target, link.flags);
                    else if (c.source == noteSource)
                        controller.note[(size_t) controlIndex (c)].store (link.target + 1);
                    else
                        storeNrpn (controller, ((c.channel << 14) | c.number) + 1, link.target, link.flags); // dropped when full
                }

                for (int i = 0; i < kNumControls; ++i)
                    result.placed += (controller.cc[(size_t) i].load() > 0 ? 1 : 0) + (controller.note[(size_t) i].load() > 0 ? 1 : 0);

                result.placed += controller.countNrpnSlots();

                if (result.placed == 0)
                    clearLayer (controller);
            }

            controllerMapName = result.placed > 0 ? name : juce::String();
            recountNrpnSlots();
        }

        writeDefault();
    }

    result.ok = result.placed > 0;
    result.name = name;

    if (result.ok)
    {
        result.message << upperCase (name) << "  |  " << result.placed << " CONTROLS";

        if (result.skipped > 0)
            result.message << "  (" << result.skipped << " NOT IN " << product << ")";
    }
    else
    {
        result.message = "NOTHING IN THIS MAP FOR " + product;
    }

    return result;
}

} // namespace tolm
