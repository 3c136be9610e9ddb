#pragma once

// The languages a learner may choose, numbered as the browser edition
// passes them: English, the language the sources are written in, then one
// a catalogue in the order po/LINGUAS names them.
enum class Language { English = 0, Japanese = 1 };
