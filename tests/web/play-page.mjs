// The page in a headed browser, for a test outside Node (tst_audible) to
// type real keys into through the X server. Reads commands, a line each:
//   open URL   loads the page afresh, brings the window to the front and
//              clicks on the page beside the panel, as a learner would; then
//              writes "ready"
// and closes the browser when its input ends.
// usage: node play-page.mjs BROWSER ('Chromium' or 'Firefox ESR'),
//        under tests/with-x-server.sh
import { createInterface } from 'node:readline';
import { activate, clickAt, headed } from './headed.mjs';

const browser = await headed[process.argv[2]]();
try {
  for await (const line of createInterface({ input: process.stdin })) {
    const [command, url] = line.split(' ');
    if (command !== 'open') throw new Error(`no such command: ${line}`);
    // A fresh load each time, as a link opened anew: a link that differs
    // from the page's own only after its # would be followed within it.
    await browser.page.goto('about:blank');
    await browser.page.goto(url);
    await browser.page.waitForFunction(() => window.morvaneReady);
    activate(browser.windowClass);
    await clickAt(browser, 4, 300);
    console.log('ready');
  }
} finally {
  await browser.close();
}
