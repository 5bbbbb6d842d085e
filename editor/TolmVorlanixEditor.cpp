#include "editor/TolmVorlanixEditor.h"

#include "processor/TolmVorlanixProcessor.h"

TolmVorlanixEditor::TolmVorlanixEditor (TolmVorlanixProcessor& p)
    : juce::AudioProcessorEditor (p), owner (p), parameters (p)
{
    addAndMakeVisible (parameters);
    owner.onStatus = [this] (const juce::String& text) { say (text); };
    setResizable (true, false);
    setSize (640, 560);
}

TolmVorlanixEditor::~TolmVorlanixEditor()
{
    owner.onStatus = nullptr;
}

void TolmVorlanixEditor::say (const juce::String& text)
{
    statusText = text;
    statusTimeMs = juce::Time::getMillisecondCounter();
    repaint (getLocalBounds().removeFromBottom (kStatusHeight));
}

void TolmVorlanixEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (getLookAndFeel().findColour (juce::Label::textColourId));
    g.drawFittedText (statusText, getLocalBounds().removeFromBottom (kStatusHeight).reduced (8, 0),
                      juce::Justification::centredLeft, 1);
}

void TolmVorlanixEditor::resized()
{
    parameters.setBounds (getLocalBounds().withTrimmedBottom (kStatusHeight));
}
