// The browser's storage in a bad state, as an unwritable or unreadable settings folder is on the
// desktop: full (every write throws), disabled (every access throws), or holding under `ktmrk`
// what is not bytes, or random bytes. Each time the game starts and plays a shot, and the
// settings message stands in the hint line's place where the desktop shows it.
//   node storage.js BUILD_FOLDER [CASE...]
// Skips (77) as smoke.js does.
'use strict';
const { run, withGame, fail } = require('./harness');
const { places, shoot, levelRuns, noteShowing, untilNote } = require('./board');

const settingsKey = 'kalotta:/kalotta/settings/ktmrk';

// Before the page's own scripts: the storage filled to its last character, once per context.
function fillStorage(settings) {
  if (localStorage.getItem('filler:0') !== null) return;
  localStorage.setItem('kalotta:/kalotta/settings/ktmrk', settings);
  let size = 1 << 22;
  for (let n = 0; size >= 1;) {
    try {
      localStorage.setItem(`filler:${n}`, 'x'.repeat(size));
      ++n;
    } catch {
      size >>= 1;
    }
  }
}

// What a page denied its storage meets: every look at window.localStorage throws.
function disableStorage() {
  Object.defineProperty(window, 'localStorage', {
    configurable: true,
    get() { throw new DOMException('The document is sandboxed', 'SecurityError'); },
  });
}

async function stored(game) {
  return game.page.evaluate((key) => localStorage.getItem(key), settingsKey);
}

async function playsAShot(game) {
  await game.click(places.startButton.x, places.startButton.y);
  await levelRuns(game, 'the start button');
  await shoot(game, 4);
}

async function chooseMiddle(game) {
  const { difficulties: d } = places;
  const before = await game.area(d.x, d.y, d.w, d.h);
  await game.click(places.middle.x, places.middle.y);
  await game.untilAreaChanges('" M " chosen', d.x, d.y, d.w, d.h, before);
}

// Random bytes, every value from 0 to 255 among them, with line ends of both kinds.
const randomBytes = Array.from({ length: 600 }, (_, i) => String.fromCharCode((i * 97 + 13) % 256)).join('');

run(__filename, {
  // The note's colour is not there by itself: a good storage shows none at the first picture.
  'a good storage, no note': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    if (await noteShowing(game)) fail('a note in the hint line\'s place with a good storage');
  }),

  // Full: the reading is fine, the first choice cannot be saved and says so; the old value stays
  // whole.
  'a full storage': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    await chooseMiddle(game);
    await untilNote(game, 'the settings message after a choice in a full storage');
    const now = await stored(game);
    if (now !== 'Laut=40\r\n') fail(`the full storage's ktmrk holds ${JSON.stringify(now)}, not its old value`);
    await playsAShot(game);
  }, { setUp: (context) => context.addInitScript(fillStorage, 'Laut=40\r\n') }),

  'a disabled storage': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    await untilNote(game, 'the settings message with a disabled storage');
    await chooseMiddle(game);
    await playsAShot(game);
  }, { setUp: (context) => context.addInitScript(disableStorage) }),

  // Characters above 255 are no file's bytes: unreadable, and left alone by the next choice.
  'ktmrk holding characters above 255': (playwright, folder) => withGame(playwright, folder, async (game) => {
    const garbage = 'Grad=2\r\n\u20ac\u{1F600}\uFFFF\r\n';
    await game.page.evaluate(([key, value]) => localStorage.setItem(key, value), [settingsKey, garbage]);
    await game.page.reload();
    await game.findMain();
    await untilNote(game, 'the settings message with characters above 255 in ktmrk');
    await chooseMiddle(game);
    if (await stored(game) !== garbage) fail('the unreadable ktmrk was replaced');
    await playsAShot(game);
  }),

  // Random bytes are a settings file as any other, as on the desktop: read without a word, the
  // choice added to its lines.
  'ktmrk holding random bytes': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.page.evaluate(([key, value]) => localStorage.setItem(key, value), [settingsKey, randomBytes]);
    await game.page.reload();
    await game.findMain();
    await chooseMiddle(game);
    const now = await stored(game);
    if (!/\r\nGrad=1\r\n$/.test(now || '')) fail(`ktmrk after a choice ends in ${JSON.stringify((now || '').slice(-20))}`);
    await playsAShot(game);
  }),
});
