#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TolmVorlanixProcessor;

// The processor's editor: for now JUCE's generic parameter editor with a status line
// under it. It installs the processor's status callback while it exists.
class TolmVorlanixEditor : public juce::AudioProcessorEditor
{
public:
    explicit TolmVorlanixEditor (TolmVorlanixProcessor&);
    ~TolmVorlanixEditor() override;

    // Shows a status text (upper-case parts joined by "  |  ") on the status line.
    void say (const juce::String& text);

    const juce::String& getStatusText() const noexcept { return statusText; }
    juce::uint32 getStatusTimeMs() const noexcept { return statusTimeMs; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    TolmVorlanixProcessor& owner;
    juce::GenericAudioProcessorEditor parameters;
    juce::String statusText;
    juce::uint32 statusTimeMs = 0;

    static constexpr int kStatusHeight = 24;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolmVorlanixEditor)
};
