#include "midi/MidiMap.h"

#include "files/BoundedFile.h"

#include <cstring>

// The product description: a JSON file for the people who write controller maps, listing
// every MIDI-targetable parameter (id, name, kind) and every job. Nothing reads it back;
// it is rewritten only when its bytes would change, so a start leaves an unchanged file
// (and its modification time) alone.

namespace tolm
{

juce::File MidiMap::productDescriptionFile() const
{
    return controllersFolder().getChildFile ("Products").getChildFile (productName + ".json");
}

juce::String MidiMap::productDescription() const
{
    // How a control should present the parameter: a switch for two values, steps for a
    // choice of more, a knob for everything else (integer rows included).
    const auto kindOf = [] (const juce::RangedAudioParameter& p)
    {
        if (isSwitch (p))
            return "switch";

        return dynamic_cast<const juce::AudioParameterChoice*> (&p) != nullptr ? "steps" : "knob";
    };

    juce::Array<juce::var> described;

    for (const auto* p : params)
    {
        if (p == nullptr)
            continue;

        auto* entry = new juce::DynamicObject();
        entry->setProperty ("id", p->getParameterID());
        entry->setProperty ("name", p->getName (64));
        entry->setProperty ("kind", kindOf (*p));
        described.add (juce::var (entry));
    }

    juce::Array<juce::var> frontPanel;

    for (const auto& job : jobs)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("job", job.name);

        if (job.target >= kActionBase)
            entry->setProperty ("action", job.target - kActionBase);
        else if (juce::isPositiveAndBelow (job.target, (int) params.size()) && params[(size_t) job.target] != nullptr)
            entry->setProperty ("param", params[(size_t) job.target]->getParameterID());

        frontPanel.add (juce::var (entry));
    }

    auto* root = new juce::DynamicObject();
    const juce::var description (root);
    root->setProperty ("tolmproduct", 1);
    root->setProperty ("product", productName);
    root->setProperty ("params", described);
    root->setProperty ("frontPanel", frontPanel);

    // The multi-line form; the writer ends lines with CR LF and escapes all but ASCII,
    // so the text is its own UTF-8 without a byte-order mark.
    return juce::JSON::toString (description);
}

void MidiMap::writeProductDescription() const
{
    const auto file = productDescriptionFile();
    const auto text = productDescription();
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();

    // A file larger than the text cannot be equal to it and is not read.
    juce::MemoryBlock existing;

    if (readRegularFile (file, (juce::int64) numBytes, existing).wasOk()
        && existing.getSize() == numBytes
        && std::memcmp (existing.getData(), bytes, numBytes) == 0)
        return;

    // A folder in the file's place cannot be replaced; the write would only fail after
    // the temporary file's retries.
    if (! file.getParentDirectory().createDirectory().wasOk() || file.isDirectory())
        return;

    const juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (bytes, numBytes))
            return;

        out.flush();

        if (out.getStatus().failed())
            return;
    }

    temporary.overwriteTargetFileWithTemporary();
}

} // namespace tolm
