// The game played in a page of Debian's Chromium, read off its canvas: a level started by the
// start button and by F2, shots by clicks with the points after each; the time-up and
// info-error windows at their places over the board, closed by click and by key; the info
// document in a new tab; the grey cover while the page is away; a choice kept in the browser's
// storage across a reload; a second tab that leaves the first playing.
//   node play.js BUILD_FOLDER [CASE...]
// Skips (77) as smoke.js does. Points of the main window are client points at 100 %.
'use strict';
const fs = require('fs');
const path = require('path');
const { run, withGame, fail } = require('./harness');
const { places, shoot, levelRuns } = require('./board');

// The settings file in the browser's storage, one key per file.
const settingsKey = 'kalotta:/kalotta/settings/ktmrk';

// The text table's notice of a later tab, as the program has it.
const laterTabNotice = (() => {
  const table = fs.readFileSync(path.join(__dirname, '../../src/text/texts.h'), 'utf8');
  const m = /\{Id::laterTab, "([^"]*)"\}/.exec(table);
  if (!m) fail('no laterTab text in src/text/texts.h');
  return m[1];
})();
const minimiseButton = { x: 907, y: 37 };
const { startButton, infoButton, feedCell, idleFeed, difficulties, middle } = places;
const timeUp = { corner: { x: 148, y: 381, rgb: '0033ee' }, close: { x: 148 + 462 + 19, y: 381 + 19 + 18 } };
const infoError = { corner: { x: 93, y: 369, rgb: 'ee3300' }, close: { x: 93 + 590, y: 369 + 37 } };

async function windowShows(game, w, what) {
  await game.untilPixel(`the ${what} window over the board`, w.corner.x, w.corner.y, w.corner.rgb);
}

async function windowGone(game, w, what, how) {
  await game.untilPixel(`the ${what} window closed by ${how}`, w.corner.x, w.corner.y, w.corner.rgb, true);
}

run(__filename, {
  'a level by click and by F2, shots by clicks': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    await game.click(startButton.x, startButton.y);
    await levelRuns(game, 'the start button');
    for (const column of [0, 6, 12]) await shoot(game, column);
    // The start button ends the level ("Ende"); F2 starts the next.
    await game.click(startButton.x, startButton.y);
    await game.untilPixel('the board idle after the level was ended', feedCell.x, feedCell.y, idleFeed);
    await game.page.keyboard.press('F2');
    await levelRuns(game, 'F2');
    await shoot(game, 3);
  }),

  // Twice the density: the page's own pixels are the screen, so the game starts at 200 %.
  'a level at twice the pixel density': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    await game.click(startButton.x, startButton.y);
    await levelRuns(game, 'the start button');
    await shoot(game, 7);
  }, { ratio: 2, zoom: 2 }),

  // The shortest limit (2 minutes) passes on the page's own clock, run ahead by the test.
  'the time-up window, closed by click and by key': (playwright, folder) => withGame(playwright, folder,
    async (game) => {
      await game.findMain();
      for (const close of ['click', 'Space']) {
        await game.page.keyboard.press('F2');
        await levelRuns(game, 'F2');
        await game.page.clock.runFor(121000);
        await windowShows(game, timeUp, 'time-up');
        if (close === 'click') await game.click(timeUp.close.x, timeUp.close.y);
        else await game.page.keyboard.press(close);
        await windowGone(game, timeUp, 'time-up', close);
        await game.untilPixel('an idle board after the time-up', feedCell.x, feedCell.y, idleFeed);
      }
    }, {
      setUp: async (context) => {
        await context.clock.install();
        await context.addInitScript((key) => localStorage.setItem(key, 'Zeit=1\r\n'), settingsKey);
      },
    }),

  'a blocked pop-up brings the info-error window': (playwright, folder) => withGame(playwright, folder,
    async (game) => {
      await game.findMain();
      for (const close of ['click', 'Escape']) {
        await game.click(infoButton.x, infoButton.y);
        await windowShows(game, infoError, 'info-error');
        if (close === 'click') await game.click(infoError.close.x, infoError.close.y);
        else await game.page.keyboard.press(close);
        await windowGone(game, infoError, 'info-error', close);
      }
    }, {
      // What a browser's pop-up blocker answers.
      setUp: (context) => context.addInitScript(() => { window.open = () => null; }),
    }),

  'the info document in a new tab': (playwright, folder) => withGame(playwright, folder, async (game, { context }) => {
    await game.findMain();
    const [tab] = await Promise.all([context.waitForEvent('page'), game.click(infoButton.x, infoButton.y)]);
    await tab.waitForLoadState();
    if (!tab.url().endsWith('/KT_INFO.pdf')) fail(`the info button opened ${tab.url()}`);
    // The opener's answer came with the tab: no info-error window follows it.
    if (await game.pixel(infoError.corner.x, infoError.corner.y) === infoError.corner.rgb) {
      fail('an info-error window beside the opened document');
    }
  }),

  // The page losing the focus is the player away: the grey cover over the whole window, gone
  // when the page has the focus again.
  'the grey cover while the page is away': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    await game.click(startButton.x, startButton.y);
    await levelRuns(game, 'the start button');
    await game.page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await game.until('the grey cover over the frame', (pixel, a) => {
      const p = pixel(a.x, a.y);
      return p !== '00bb00' && p.slice(0, 2) === p.slice(2, 4) && p.slice(2, 4) === p.slice(4, 6);
    }, { x: game.x, y: game.y });
    await game.page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await game.untilPixel('the frame without the cover', 0, 0, '00bb00');
  }),

  'a choice kept across a reload': (playwright, folder) => withGame(playwright, folder, async (game) => {
    await game.findMain();
    const before = await game.area(difficulties.x, difficulties.y, difficulties.w, difficulties.h);
    await game.click(middle.x, middle.y);
    await game.untilAreaChanges('" M " chosen', difficulties.x, difficulties.y, difficulties.w, difficulties.h, before);
    const chosen = await game.area(difficulties.x, difficulties.y, difficulties.w, difficulties.h);
    const stored = await game.page.evaluate((key) => localStorage.getItem(key), settingsKey);
    if (!/^Grad=1\r$/m.test(stored || '')) fail(`the storage holds ${JSON.stringify(stored)}, not Grad=1`);
    await game.page.reload();
    await game.findMain();
    await game.until('" M " chosen after the reload', (pixel, a) => {
      const d = document.getElementById('canvas').getContext('2d').getImageData(a.x, a.y, a.w, a.h).data;
      let s = 0;
      for (let i = 0; i < d.length; ++i) s = (s * 31 + d[i]) >>> 0;
      return s === a.chosen;
    }, { x: game.x + difficulties.x, y: game.y + difficulties.y, w: difficulties.w, h: difficulties.h, chosen });
  }),

  // The later tab hands over and says so with the text table's notice; the first, minimised,
  // comes back (restored, its cover gone, the page asking for the focus) and plays on.
  'a second tab leaves the first playing': (playwright, folder) => withGame(playwright, folder,
    async (first, { open }) => {
      await first.findMain();
      await first.click(minimiseButton.x, minimiseButton.y);
      await first.until('the grey cover over the minimised game', (pixel, a) => {
        const p = pixel(a.x, a.y);
        return p !== '00bb00' && p.slice(0, 2) === p.slice(2, 4) && p.slice(2, 4) === p.slice(4, 6);
      }, { x: first.x, y: first.y });
      const second = await open();
      const notice = await second.page.waitForFunction(() => document.body.dataset.instance === 'second' &&
        document.getElementById('notice') &&
        [document.getElementById('notice').textContent, getComputedStyle(document.getElementById('canvas')).display],
      null, { polling: 'raf', timeout: 60000 }).then((h) => h.jsonValue());
      if (notice[0] !== laterTabNotice) fail(`the later tab says ${JSON.stringify(notice[0])}, not ${JSON.stringify(laterTabNotice)}`);
      if (notice[1] !== 'none') fail(`the later tab shows its canvas (display ${notice[1]})`);
      await first.untilPixel('the first tab restored by the request', 0, 0, '00bb00');
      if (!await first.page.evaluate(() => Number(document.documentElement.dataset.focusAsked || 0))) {
        fail('the first tab did not ask for the focus');
      }
      await first.page.bringToFront();
      await first.click(startButton.x, startButton.y);
      await levelRuns(first, 'the start button in the first tab');
      await shoot(first, 5);
    }, {
      // Counts the page's asking for the focus, which a headless browser need not grant.
      setUp: (context) => context.addInitScript(() => {
        const focus = window.focus.bind(window);
        window.focus = () => {
          document.documentElement.dataset.focusAsked = String(Number(document.documentElement.dataset.focusAsked || 0) + 1);
          focus();
        };
      }),
    }),
});
