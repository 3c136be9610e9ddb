// The page's own words in the learner's language, from the same catalogues
// as everything else (po/), compiled into the core, which words them: the
// messages are the page's English.

// The languages there are words for, as the core numbers them: 'en' first.
let LANGUAGES = ['en'];
function readLanguages(core) {
  LANGUAGES = Array.from({ length: core.morvane_language_count() }, (_, i) => wordedBy(core, core.morvane_language_tag(i)));
}

// t(message) in the language, t(message, context) where one English word
// stands for two things.
function wordsIn(core, language) {
  const number = LANGUAGES.indexOf(language);
  return (id, context) => {
    const bytes = new TextEncoder().encode(context ? `${context}\u0004${id}` : id);
    new Uint8Array(core.memory.buffer, core.morvane_tag(), bytes.length).set(bytes);
    return wordedBy(core, core.morvane_words(number, bytes.length));
  };
}

// Every label, image's alternative and button's words of the page in the
// language, but the program's name, which is the same in every language.
function translatePage(t) {
  for (const element of document.querySelectorAll('[aria-label]')) {
    element.setAttribute('aria-label', t(element.getAttribute('aria-label')));
  }
  for (const image of document.querySelectorAll('img[alt]')) image.alt = t(image.alt);
  for (const button of document.querySelectorAll('button')) {
    if (/\p{L}/u.test(button.textContent)) button.textContent = t(button.textContent);
  }
}

// The language a link names (lang= in the address's fragment, beside the
// lesson's keys), so that a teacher's link opens in the class's language.
const linkedLanguage = () => location.hash.slice(1).split('&').find((part) => part.startsWith('lang='))?.slice(5);
const KEPT_LANGUAGE = 'morvane-language';
function keptLanguage() {
  try {
    return localStorage.getItem(KEPT_LANGUAGE);
  } catch {
    return null; // storage refused: the browser's languages
  }
}

// The page's language: a link's, else the one the learner chose here last,
// else the first of the browser's there are words for.
function chosenLanguage(core) {
  return languageOf(core, [linkedLanguage(), keptLanguage(), ...navigator.languages].filter(Boolean).join(','));
}

// The page in a language: its words, its lang, and right to left where the
// language is written so; the panel and the keypad keep their places, since
// the geometry is never mirrored (see the style sheet).
function showLanguage(core, language, t) {
  const root = document.documentElement;
  root.lang = language;
  root.dir = core.morvane_right_to_left(LANGUAGES.indexOf(language)) ? 'rtl' : 'ltr';
  translatePage(t);
}

// The language chooser: each language named in itself. A choice is kept in
// the browser, and in the address where a link named one; the page opens
// again in it, with the lesson the address holds.
function languageChooser(core, language, keepLesson) {
  const chooser = document.getElementById('language');
  const offered = LANGUAGES.filter((tag, index) => core.morvane_language_listed(index) || tag === language);
  chooser.replaceChildren(...offered.map((tag) => Object.assign(document.createElement('option'), {
    value: tag, lang: tag, selected: tag === language,
    textContent: wordedBy(core, core.morvane_language_name(LANGUAGES.indexOf(tag))),
  })));
  chooser.addEventListener('change', () => {
    try {
      localStorage.setItem(KEPT_LANGUAGE, chooser.value);
    } catch {
      // Not kept: the address holds it instead.
    }
    keepLesson();
    const parts = location.hash.slice(1).split('&').filter((part) => part && !part.startsWith('lang='));
    if (linkedLanguage() || keptLanguage() !== chooser.value) parts.unshift(`lang=${chooser.value}`);
    history.replaceState(history.state, '', `${location.href.split('#')[0]}#${parts.join('&')}`);
    location.reload();
  });
}
