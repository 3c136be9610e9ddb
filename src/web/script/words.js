// The page's own words in the learner's language, from the same catalogues
// as the core's (po/), put in by tools/web-page.mjs: each language's as
// JSON, read only for the language chosen. English is the page's own: the
// messages are its words. What a screen reader hears of the canvas is
// worded by the core, as in the desktop program.
const LANGUAGES = @LANGUAGES@; // as the core numbers them
const PAGE_WORDS = @PAGE_WORDS@;

// t(message) in the language, t(message, context) where one English word
// stands for two things.
function wordsIn(language) {
  const table = language in PAGE_WORDS ? JSON.parse(PAGE_WORDS[language]) : {};
  return (id, context) => table[context ? `${context}\u0004${id}` : id] ?? id;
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
