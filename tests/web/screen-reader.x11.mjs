// The page as a blind learner uses it: Orca, the desktop's screen reader,
// reading the page in headed Firefox ESR and Chromium under Xvfb, its speech
// written to a file (tests/with-screen-reader.sh), and keys typed for real
// through the X server (xdotool), which pass through Orca as a learner's do.
// Run under tests/with-x-server.sh, with-accessibility-bus.sh,
// with-screen-reader.sh and with-sound-server.sh.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, test } from 'node:test';
import { activate, clickAt, headed } from './headed.mjs';
import { coreSays, coreSaysOfSound, pageUrl, serveSite } from './helpers.mjs';

const spoken = () => readFileSync(process.env.MORVANE_SPOKEN, 'utf8');

// On a desktop in another language (MORVANE_ORCA_LOCALE) the page is opened
// in it, from a link that names it, and read by Orca in that language's
// voice, in one engine (the run in English reads it in both).
const language = process.env.MORVANE_ORCA_LOCALE?.split('_')[0] ?? 'en';
const ENGINES = { ja: 'Chromium', es: 'Firefox ESR', ru: 'Chromium', ar: 'Firefox ESR' };
const linked = (url) => (language === 'en' ? url : `${url}#lang=${language}`);

// Text as heard: on a Japanese desktop Orca, at its default punctuation
// level, says "、" and "。" as テン and マル, a learner's choice to keep or
// turn down; neither the marks nor their names are compared.
const unpunctuated = (text) => text.replace(/\s*(テン|マル)?\s*[、。]\s*|\s(テン|マル)(?=\s|$)/g, ' ').replace(/\s+/g, ' ').trim();

// The languages Orca spoke the utterances in that are part of what was heard.
function voicesOf(heard) {
  return readFileSync(process.env.MORVANE_SPOKEN_LANGUAGES, 'utf8').split('\n').map((line) => line.split('\t'))
    .filter(([, said]) => said && unpunctuated(said).length > 2 && heard.some((text) => unpunctuated(text).includes(unpunctuated(said))))
    .map(([voice]) => voice);
}

// Waits until Orca has said something holding heard after the first `since`
// characters it said, utterances run together as one text. With both cores
// busy elsewhere, Orca (one Python thread) was once silent for more than ten
// seconds behind forty keys' echoes before it spoke again.
async function hear(since, heard, timeout = 30000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(100)) {
    if (unpunctuated(spoken().slice(since)).includes(unpunctuated(heard))) return true;
  }
  return false;
}

// The one file from a folder in one browser, the site from a web address in
// the other.
let server, siteUrl;
before(async () => { ({ server, url: siteUrl } = await serveSite()); });
after(() => server?.close());
const urls = { 'Firefox ESR': () => linked(pageUrl), Chromium: () => linked(siteUrl) };

for (const [name, launch] of Object.entries(headed)) {
  if (language !== 'en' && ENGINES[language] !== name) continue;
  test(`${name}: with Orca reading in ${language}, the page's state is heard when it opens, and after a click every key reaches the page and is heard`, async () => {
    assert.ok(process.env.MORVANE_SPOKEN, 'run under tests/with-screen-reader.sh');
    const browser = await launch();
    const { page, close, windowClass } = browser;
    try {
      // The page opened as a learner opens a link the teacher shared: pasted
      // into the browser's own address bar, in the window in front. Typed at
      // test speed on a busy machine, the address bar's echoes (Chromium
      // sends them late, in a burst) flooded Orca, which then drops every
      // text change outside the focus, the page's opening among them. Return
      // once the paste has landed: Chromium reads the clipboard later.
      activate(windowClass);
      const start = spoken().length;
      execFileSync('xclip', ['-selection', 'clipboard'], { input: urls[name](), stdio: ['pipe', 'ignore', 'ignore'] });
      execFileSync('xdotool', ['key', 'ctrl+l', 'ctrl+v']);
      execFileSync(new URL('address-bar.py', import.meta.url).pathname, [windowClass, urls[name]()]);
      execFileSync('xdotool', ['key', 'Return']);
      await page.waitForFunction(() => window.morvaneReady);
      const opening = coreSays(language, '').shown;
      assert.ok(await hear(start, opening), `the canvas's state was not heard at start:\n${spoken().slice(start)}`);
      // A click on the canvas, as a learner who can see a little would.
      const box = await page.evaluate(() => {
        const r = document.getElementById('Picture1').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      });
      await clickAt(browser, ...box);
      // Each key's statement, as the core words it.
      const said = (script) => coreSays(language, script).statement;
      const left = `650${'4'.repeat(41)}`;
      for (const [keys, heard] of [[['6'], said('6')], [['5'], said('65')], [['0'], said('650')],
        [Array(40).fill('4'), said(left)], [['4'], said(left)],
        [['s'], coreSaysOfSound(language, 'on')], [['6'], said(`${left}6`)], [['s'], coreSaysOfSound(language, 'off')]]) {
        const since = spoken().length;
        execFileSync('xdotool', ['key', '--delay', '40', ...keys]);
        assert.ok(await hear(since, heard), `after ${keys.join('')} Orca did not say "${heard}":\n${spoken().slice(since)}`);
      }
      assert.equal(await page.evaluate(() => document.getElementById('status').textContent.trim()), coreSaysOfSound(language, 'off'));
      // A click on the page beside the panel, then a key.
      await clickAt(browser, 4, 300);
      const since = spoken().length;
      execFileSync('xdotool', ['key', '6']);
      const beside = said(`${left}66`);
      assert.ok(await hear(since, beside), `after a click beside the panel Orca did not say "${beside}":\n${spoken().slice(since)}`);
      // Every statement in the language's own voice.
      const voices = voicesOf([opening, said('6'), said(left), beside, coreSaysOfSound(language, 'on')]);
      assert.ok(voices.length >= 5, voices);
      assert.deepEqual([...new Set(voices)], [language]);
    } finally {
      await close();
    }
  });
}
