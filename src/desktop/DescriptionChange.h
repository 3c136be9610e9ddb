#pragma once

// Makes a screen reader on Linux hear the new text whenever an element's
// accessible description changes, as the canvas's does after every key.
void SpeakDescriptionChanges();
